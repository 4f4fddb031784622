/*
 * Turns the finished runs and per-level statistics of an Input into an HTML page, two CSV texts
 * and a plain-text table. For the page, chart builders first reduce the statistics to Chart
 * values, one drawing function turns those into inline SVG, and table builders append their rows
 * to the same growing string. Bots, levels and damage sources are derived afresh from the Input
 * wherever they are needed, by the same helpers, so columns and colours agree between parts.
 * LevelStats::worst holds indices into Input::runs, so the runs must keep the order they had when
 * the statistics were made. Only Write touches the disk.
 */
#include "app/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/BotPlayer.h"

namespace rg {

namespace {

// Series take these by position, so reordering the entries recolours the charts.
const char* const kPalette[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
                                "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};

// Wraps around past the end of the palette: with ten colours, index 10 gets the same one as index
// 0, so no index is out of range.
const char* Colour(size_t i) {
    return kPalette[i % std::size(kPalette)];
}

// Makes text fit for HTML content and for attributes in double quotes. A single quote passes
// through unchanged, so attributes that hold escaped text must keep their double quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string Field(const std::string& text) {
    // Text without special characters goes out as it is, so ordinary names stay unquoted in the
    // file.
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string out = "\"";
    // A quote inside a quoted field is written twice, so a"b becomes "a""b" and a reader does not
    // take it for the end of the field.
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Fixed-point text, with the number of decimals filled in through the nested braces: 12.34 gives
// 12.3 by default and 12 with none.
std::string Num(double v, int decimals = 1) {
    return fmt::format("{:.{}f}", v, decimals);
}

// Distinct bots in order of first appearance. The position in this list picks the bot's colour in
// WinChart and MeasureChart, so a bot looks the same in both.
std::vector<std::string> Bots(const BalanceReport::Input& in) {
    std::vector<std::string> bots;
    for (const LevelStats& s : in.levels)
        if (std::find(bots.begin(), bots.end(), s.bot) == bots.end()) bots.push_back(s.bot);
    return bots;
}

// Distinct levels in ascending order, however the statistics are ordered. Svg depends on this, as
// it takes the first and last entries as the ends of its axis.
std::vector<int> Levels(const BalanceReport::Input& in) {
    std::vector<int> levels;
    for (const LevelStats& s : in.levels)
        if (std::find(levels.begin(), levels.end(), s.level) == levels.end()) levels.push_back(s.level);
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A source that has no entry for this bot and level counts as 0, so the damage charts and table
// columns have a value at each level.
double DamageOf(const LevelStats& s, const std::string& source) {
    for (const LevelStats::Source& d : s.damage)
        if (d.source == source) return d.damage.mean;
    return 0;
}

// The target win range as text, or nothing when there are no targets or none covers this bot and
// level. Trailing zeros are dropped: 40.0 and 55.5 give 40-55.5.
std::string BandText(const BalanceTargets* targets, const LevelStats& s) {
    const BalanceTargets::Band* band = targets ? targets->BandFor(s.bot, s.level) : nullptr;
    return band ? fmt::format("{:g}-{:g}", band->minWinPercent, band->maxWinPercent) : "";
}

// One line chart across the levels: a point per level and series, with a bar or a shaded band for its
// spread, and optional target bands behind.
struct Series {
    // Svg walks these vectors by the index of x, so y must be as long as x, and low and high must
    // both be empty or both have that length.
    std::string name;
    std::string colour;
    std::vector<double> x, y, low, high;  // low/high empty: no spread drawn
};
struct Chart {
    std::string title;
    std::string unit;
    std::vector<Series> series;
    struct Box {
        // Here x is a level and low and high are in the unit of the vertical axis; Svg converts
        // them to pixels.
        double x, low, high;
        std::string colour;
    };
    std::vector<Box> targets;
    bool percent = false;  // the axis runs from 0 to 100
};

// Rounds up to 1, 2, 2.5, 5 or 10 times a power of ten, for an axis with readable grid values. For
// 210 the power is 100; 100 and 200 are too small, so the result is 250.
double NiceCeiling(double v) {
    // The logarithm below needs a positive value, and Svg divides by the result, so a chart with
    // no data or only zeros gets an axis up to 1.
    if (v <= 0) return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (v <= m * p) return m * p;
    // By the arithmetic v does not exceed 10 * p, so this is reached only through rounding in the
    // logarithm or a value that is not a number.
    return 10 * p;
}

// Draws back to front, since later SVG elements cover earlier ones: target boxes, grid and labels,
// then the series, then the legend. The level list is passed in so that charts with different gaps
// in their data still share one horizontal axis.
std::string Svg(const Chart& c, const std::vector<int>& levels) {
    // The margins leave a plot area 494 wide and 176 high: 560 - 52 - 14 and 260 - 50 - 34.
    constexpr double W = 560, H = 260, left = 52, right = 14, top = 50, bottom = 34;
    // Without levels both ends become 1, which avoids reading an empty vector and sends px to its
    // centred case.
    const double minX = levels.empty() ? 1 : levels.front(), maxX = levels.empty() ? 1 : levels.back();
    double maxY = 0;
    // The upper ends of the spreads count as well as the middle values, otherwise a tall spread
    // would run out of the plot.
    for (const Series& s : c.series)
        for (size_t i = 0; i < s.y.size(); ++i)
            maxY = std::max({maxY, s.y[i], s.high.empty() ? 0.0 : s.high[i]});
    // The 5 % of headroom is added before rounding: a largest value of 200 becomes 210 and then
    // 250. Percent charts keep a fixed 100, so they can be compared by eye.
    maxY = c.percent ? 100 : NiceCeiling(maxY * 1.05);
    // With a single level the range is zero wide and cannot be divided by, so the point goes to
    // the middle of the plot, at 299.
    auto px = [&](double x) {
        return maxX > minX ? left + (x - minX) / (maxX - minX) * (W - left - right) : (left + W - right) / 2;
    };
    // SVG counts y downwards, hence the 1 - y / maxY: the value 0 lands at 226, the bottom of the
    // plot, and maxY at 50, its top.
    auto py = [&](double y) { return top + (1 - y / maxY) * (H - top - bottom); };
    // Average distance in pixels between neighbouring levels, used only to size the target boxes.
    // Fourteen levels give 494 / 13, about 38; a single level has no neighbour and gets a fixed
    // 40.
    const double step = levels.size() > 1 ? (W - left - right) / static_cast<double>(levels.size() - 1) : 40;

    std::string out = fmt::format(
        "<svg class=\"chart\" viewBox=\"0 0 {} {}\" width=\"{}\" height=\"{}\" role=\"img\">"
        "<title>{}</title><text x=\"{}\" y=\"18\" class=\"title\">{}</text>",
        W, H, W, H, Escape(c.title), left, Escape(c.title + (c.unit.empty() ? "" : " (" + c.unit + ")")));
    for (const Chart::Box& b : c.targets) {
        // At most 80 % of the step, so boxes of evenly spaced levels do not touch, and at most 30
        // when there are few levels.
        const double w = std::min(step * 0.8, 30.0);
        // A rectangle is placed by its top left corner, so it starts at the high end and half a
        // width left of the level. The minimum height of 1 keeps a band with equal ends visible.
        out += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" "
            "fill-opacity=\"0.13\"/>",
            px(b.x) - w / 2, py(b.high), w, std::max(1.0, py(b.low) - py(b.high)), b.colour);
    }
    // Five lines at the quarters of the axis; an axis up to 250 is marked 0, 62.5, 125, 187.5 and
    // 250.
    for (int t = 0; t <= 4; ++t) {
        const double v = maxY * t / 4;
        out += fmt::format(
            "<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" class=\"grid\"/>"
            "<text x=\"{}\" y=\"{:.1f}\" class=\"axis\" text-anchor=\"end\">{:g}</text>",
            left, W - right, py(v), py(v), left - 6, py(v) + 4, v);
    }
    // Up to 12 levels are all labelled, 13 to 25 every second one, more than that every fifth. The
    // count goes by position, and the last level is always added: levels 1 to 30 show 1, 6, 11,
    // 16, 21, 26 and 30.
    const size_t labelEvery = levels.size() > 25 ? 5 : levels.size() > 12 ? 2 : 1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (i % labelEvery == 0 || i + 1 == levels.size())
            out += fmt::format("<text x=\"{:.1f}\" y=\"{}\" class=\"axis\" text-anchor=\"middle\">{}</text>",
                               px(levels[i]), H - bottom + 16, levels[i]);
    out += fmt::format("<text x=\"{:.1f}\" y=\"{}\" class=\"axis\" text-anchor=\"middle\">level</text>",
                       (left + W - right) / 2, H - 4);
    for (const Series& s : c.series) {
        if (!s.low.empty()) {
            std::string band;
            for (size_t i = 0; i < s.x.size(); ++i)
                band += fmt::format("{:.1f},{:.1f} ", px(s.x[i]), py(s.high[i]));
            // The upper edge was traced left to right, so the lower one must come back right to
            // left, or the outline would cross itself. Testing before decrementing lets the
            // unsigned index reach 0 without wrapping.
            for (size_t i = s.x.size(); i-- > 0;)
                band += fmt::format("{:.1f},{:.1f} ", px(s.x[i]), py(s.low[i]));
            out += fmt::format("<polygon points=\"{}\" fill=\"{}\" fill-opacity=\"0.15\"/>", band, s.colour);
            // The bars mark the spread at each measured level, and still show when a series has a
            // single point and the polygon has no area.
            for (size_t i = 0; i < s.x.size(); ++i)
                out += fmt::format(
                    "<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
                    "stroke-width=\"1.5\"/>",
                    px(s.x[i]), py(s.low[i]), py(s.high[i]), s.colour);
        }
        // Levels missing from the series leave no gap here: the line runs straight between the
        // points on either side.
        std::string line;
        for (size_t i = 0; i < s.x.size(); ++i)
            line += fmt::format("{:.1f},{:.1f} ", px(s.x[i]), py(s.y[i]));
        out += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>", line,
                           s.colour);
        // The dots show where data exists, and make a one-point series visible, for which the line
        // alone draws nothing. Hovering gives the exact value.
        for (size_t i = 0; i < s.x.size(); ++i)
            out += fmt::format(
                "<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\" fill=\"{}\"><title>{} level {:g}: "
                "{:.1f}</title></circle>",
                px(s.x[i]), py(s.y[i]), s.colour, Escape(s.name), s.x[i], s.y[i]);
    }
    // The legend under the title, wrapping onto the plot's top line when long.
    double lx = left, ly = 24;
    for (const Series& s : c.series) {
        // The text cannot be measured here, so its width is estimated: 22 for the colour square
        // and gaps plus 6.2 per byte, which makes 146 for a name of 20 bytes.
        const double width = 22 + 6.2 * static_cast<double>(s.name.size());
        // An entry that would cross the right edge starts a new row. The second test keeps an
        // entry wider than a whole row from wrapping when its row is still empty.
        if (lx + width > W - right && lx > left) {
            lx = left;
            ly += 12;
        }
        out += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"9\" height=\"9\" fill=\"{}\"/>"
            "<text x=\"{:.1f}\" y=\"{:.1f}\" class=\"legend\">{}</text>",
            lx, ly, s.colour, lx + 12, ly + 8.5, Escape(s.name));
        lx += width;
    }
    return out + "</svg>\n";
}

// A chart of one measure per bot: the middle value and its spread.
Chart MeasureChart(const BalanceReport::Input& in, const std::string& title, const std::string& unit,
                   const std::function<const Spread&(const LevelStats&)>& of, bool percent) {
    // Filled by position, as are the Series below, so changing the member order of Chart or Series
    // means changing these lists too.
    Chart c{title, unit, {}, {}, percent};
    const std::vector<std::string> bots = Bots(in);
    for (size_t b = 0; b < bots.size(); ++b) {
        Series s{bots[b] + " median, 10-90 %", Colour(b), {}, {}, {}, {}};
        for (const LevelStats& l : in.levels) {
            // Levels without values are left out rather than drawn as 0. Health left needs this,
            // as it has no values at a level where the bot won no run.
            if (l.bot != bots[b] || of(l).count == 0) continue;
            s.x.push_back(l.level);
            s.y.push_back(of(l).median);
            s.low.push_back(of(l).p10);
            s.high.push_back(of(l).p90);
        }
        c.series.push_back(std::move(s));
    }
    return c;
}

// Unlike MeasureChart this takes the win rate with its confidence interval, and adds a box for
// each level that has a target, in the colour of its bot so that the two can be matched.
Chart WinChart(const BalanceReport::Input& in) {
    Chart c{"Win rate", "%, with its 95 % interval; target bands shaded", {}, {}, true};
    const std::vector<std::string> bots = Bots(in);
    for (size_t b = 0; b < bots.size(); ++b) {
        Series s{bots[b], Colour(b), {}, {}, {}, {}};
        for (const LevelStats& l : in.levels) {
            if (l.bot != bots[b]) continue;
            s.x.push_back(l.level);
            s.y.push_back(l.winPercent);
            s.low.push_back(l.winLowPercent);
            s.high.push_back(l.winHighPercent);
            if (const BalanceTargets::Band* band = in.targets ? in.targets->BandFor(l.bot, l.level) : nullptr)
                c.targets.push_back(
                    {static_cast<double>(l.level), band->minWinPercent, band->maxWinPercent, Colour(b)});
        }
        c.series.push_back(std::move(s));
    }
    return c;
}

// One line per damage source for a single bot. Low and high stay empty, so Svg draws plain lines
// without spreads.
Chart DamageChart(const BalanceReport::Input& in, const std::string& bot) {
    Chart c{"Damage taken by source, " + bot, "mean hit points per run", {}, {}, false};
    const std::vector<std::string> sources = BalanceReport::Sources(in);
    for (size_t i = 0; i < sources.size(); ++i) {
        // Starting two colours further on keeps the first sources apart from the colours of the
        // first two bots; from the ninth source on the palette wraps.
        Series s{sources[i], Colour(i + 2), {}, {}, {}, {}};
        for (const LevelStats& l : in.levels) {
            if (l.bot != bot) continue;
            s.x.push_back(l.level);
            s.y.push_back(DamageOf(l, sources[i]));
        }
        c.series.push_back(std::move(s));
    }
    return c;
}

// Shows the median with the 10th to 90th percentile, and puts mean, deviation and extremes into
// the hover text. A spread without values shows a dash, so it cannot be mistaken for a measured 0.
std::string SpreadCell(const Spread& s, int decimals = 0) {
    if (s.count == 0) return "<td>-</td>";
    return fmt::format("<td title=\"mean {} sd {} min {} max {}\">{} <small>{}-{}</small></td>",
                       Num(s.mean, decimals), Num(s.sd, decimals), Num(s.min, decimals), Num(s.max, decimals),
                       Num(s.median, decimals), Num(s.p10, decimals), Num(s.p90, decimals));
}

// A level without a target counts as in band, so it is never marked as out. Both ends belong to
// the band: with 40 to 60, a win rate of 60 is in and 60.1 is out.
bool InBand(const BalanceReport::Input& in, const LevelStats& s) {
    const BalanceTargets::Band* band = in.targets ? in.targets->BandFor(s.bot, s.level) : nullptr;
    return !band || (s.winPercent >= band->minWinPercent && s.winPercent <= band->maxWinPercent);
}

// The outer loop over the levels puts the bots of one level next to each other, though the
// statistics come bot by bot. The row cells must stay in step with the 13 headings.
std::string NumbersTable(const BalanceReport::Input& in) {
    std::string out =
        "<table class=\"numbers\"><tr><th>level</th><th>bot</th><th>runs</th><th>won %</th><th>95 %</th>"
        "<th>band %</th><th>game s</th><th>health left %</th><th>abilities</th><th>coins</th><th>seed "
        "exp</th>"
        "<th>revived</th><th>stalled</th></tr>\n";
    for (int level : Levels(in))
        for (const LevelStats& s : in.levels) {
            if (s.level != level) continue;
            // The link leads to the section that LevelSection writes for this level, so both must
            // build the same id.
            out += fmt::format(
                "<tr class=\"{}\"><td><a href=\"#level-{}\">{}</a></td><td>{}</td><td>{}</td><td>{}</td>"
                "<td>{}-{}</td><td>{}</td>",
                InBand(in, s) ? "" : "out", s.level, s.level, Escape(s.bot), s.runs, Num(s.winPercent),
                Num(s.winLowPercent), Num(s.winHighPercent), BandText(in.targets, s));
            out += SpreadCell(s.seconds) + SpreadCell(s.hpLeftPercent) + SpreadCell(s.abilities, 1) +
                   SpreadCell(s.coins) + SpreadCell(s.seedExp);
            out += fmt::format("<td>{}</td><td>{}</td></tr>\n", s.revived, s.stalled);
        }
    return out + "</table>\n";
}

std::string LevelSection(const BalanceReport::Input& in, int level) {
    std::string out = fmt::format("<section id=\"level-{0}\"><h3>Level {0}</h3>\n", level);
    // Taken from the whole report, not just this level, so the tables of different levels have the
    // same damage columns.
    const std::vector<std::string> sources = BalanceReport::Sources(in);
    out +=
        "<table><tr><th>bot</th><th>won</th><th>lost</th><th>stalled</th><th>won %</th><th>band %</th>"
        "<th>game s, mean ± sd</th><th>health left %, mean ± sd</th><th>checkpoints passed</th>"
        "<th>abilities</th><th>coins</th><th>seed exp</th>";
    for (const std::string& source : sources)
        out += "<th>damage: " + Escape(source) + "</th>";
    out += "</tr>\n";
    for (const LevelStats& s : in.levels) {
        if (s.level != level) continue;
        // Mean and deviation here, where the numbers table has median and percentiles. The sign
        // between them is not ASCII and relies on the charset that Html declares.
        auto ms = [](const Spread& v, int d = 0) {
            return v.count ? Num(v.mean, d) + " ± " + Num(v.sd, d) : std::string("-");
        };
        out += fmt::format(
            "<tr class=\"{}\"><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>"
            "<td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td>",
            InBand(in, s) ? "" : "out", Escape(s.bot), s.won, s.lost, s.stalled, Num(s.winPercent),
            BandText(in.targets, s), ms(s.seconds), ms(s.hpLeftPercent), ms(s.checkpointsPassed, 1),
            ms(s.abilities, 1), ms(s.coins), ms(s.seedExp));
        for (const std::string& source : sources)
            out += "<td>" + Num(DamageOf(s, source), 0) + "</td>";
        out += "</tr>\n";
    }
    out += "</table>\n<p>Worst runs:</p><ol class=\"worst\">\n";
    for (const LevelStats& s : in.levels) {
        if (s.level != level) continue;
        // These are positions in the full run list, not in the runs of this level, and come worst
        // first.
        for (size_t i : s.worst) {
            const BalanceRun& r = in.runs[i];
            // Despite its name trainHpPercent is a fraction, so 0.35 is printed as 35 %.
            out += fmt::format(
                "<li>{} seed {}: {} after {} s, {} checkpoint{} passed, health left {} %: "
                "<code>{}</code></li>\n",
                Escape(r.bot), r.seed, Simulator::OutcomeName(r.result.outcome), Num(r.result.seconds),
                r.result.checkpointsPassed, r.result.checkpointsPassed == 1 ? "" : "s",
                Num(r.result.trainHpPercent * 100, 0), Escape(BalanceReport::ReplayCommand(in, r)));
        }
    }
    return out + "</ol></section>\n";
}

// The class names must match those written by Svg, the table builders and Html. The rules go into
// the page itself, so it needs no other file to look right.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:24px;color:#222;max-width:1200px}"
    "h1{margin-bottom:4px}.verdict{padding:8px 12px;border-radius:4px}.ok{background:#e3f4e1}"
    ".bad{background:#fbe3e1}.charts{display:flex;flex-wrap:wrap;gap:8px}"
    ".chart{border:1px solid #ddd;background:#fff}.title{font-size:13px;font-weight:bold}"
    ".axis{font-size:11px;fill:#555}.legend{font-size:11px}.grid{stroke:#eee}"
    "table{border-collapse:collapse;margin:6px 0 14px;font-size:13px}"
    "td,th{border:1px solid #ccc;padding:3px 6px;text-align:right}th{background:#f3f3f3}"
    "td:nth-child(2),th:nth-child(2){text-align:left}tr.out td{background:#fbe3e1}"
    "small{color:#777}code{font-size:12px;background:#f5f5f5;padding:1px 3px}";

}  // namespace

// Reads the level statistics, not the runs, so a source found only in the runs gets no column. The
// order decides the damage columns of the tables and both CSVs and the colours in DamageChart.
std::vector<std::string> BalanceReport::Sources(const Input& in) {
    std::vector<std::string> sources;
    for (const LevelStats& s : in.levels)
        for (const LevelStats::Source& d : s.damage)
            if (std::find(sources.begin(), sources.end(), d.source) == sources.end())
                sources.push_back(d.source);
    return sources;
}

// With the default prefix, level 3, seed 100030002 and bot careful give: railguard sim --start 3
// --seed 100030002 --bot careful. The parts are joined without shell quoting.
std::string BalanceReport::ReplayCommand(const Input& in, const BalanceRun& run) {
    return fmt::format("{} --start {} --seed {} --bot {}", in.replayPrefix, run.level, run.seed, run.bot);
}

// A row has 13 fixed columns, five for each of six spreads, and one per damage source. Header and
// rows are built separately, so a new column must be added to both in the same place.
std::string BalanceReport::LevelsCsv(const Input& in) {
    const std::vector<std::string> sources = Sources(in);
    std::string out =
        "bot,level,runs,won,lost,stalled,revived,win_percent,win_low_percent,win_high_percent,band_min_"
        "percent,"
        "band_max_percent,in_band";
    // Must list the measures in the same order as the pointers in the row loop below, or values
    // end up under the wrong heading.
    const char* const spreads[] = {"seconds", "hp_left_percent", "abilities",
                                   "coins",   "seed_exp",        "checkpoints_passed"};
    for (const char* m : spreads)
        out += fmt::format(",{0}_mean,{0}_sd,{0}_p10,{0}_median,{0}_p90", m);
    for (const std::string& source : sources)
        out += ",damage_mean_" + Field(source);
    out += "\n";
    for (const LevelStats& s : in.levels) {
        // Without a target the two band columns stay empty while in_band is 1, so a reader can
        // tell a missing target from a met one by the empty columns.
        const BalanceTargets::Band* band = in.targets ? in.targets->BandFor(s.bot, s.level) : nullptr;
        out += fmt::format("{},{},{},{},{},{},{},{:.2f},{:.2f},{:.2f},{},{},{}", Field(s.bot), s.level,
                           s.runs, s.won, s.lost, s.stalled, s.revived, s.winPercent, s.winLowPercent,
                           s.winHighPercent, band ? fmt::format("{:g}", band->minWinPercent) : "",
                           band ? fmt::format("{:g}", band->maxWinPercent) : "", InBand(in, s) ? 1 : 0);
        for (const Spread* v :
             {&s.seconds, &s.hpLeftPercent, &s.abilities, &s.coins, &s.seedExp, &s.checkpointsPassed})
            out +=
                fmt::format(",{:.2f},{:.2f},{:.2f},{:.2f},{:.2f}", v->mean, v->sd, v->p10, v->median, v->p90);
        for (const std::string& source : sources)
            out += fmt::format(",{:.2f}", DamageOf(s, source));
        out += "\n";
    }
    return out;
}

// One row per run in the order of the Input: 14 fixed columns, one per damage source, then the
// replay command. Here too the header must be kept in step with the rows.
std::string BalanceReport::RunsCsv(const Input& in) {
    const std::vector<std::string> sources = Sources(in);
    std::string out =
        "bot,level,seed,result,seconds,hp_left_percent,checkpoints_passed,abilities,coins,seed_exp,"
        "train_level,revived,bosses_met,bosses_beaten";
    for (const std::string& source : sources)
        out += ",damage_" + Field(source);
    out += ",replay\n";
    // Puts a list of names into one column, parted by spaces; an empty list gives an empty field.
    auto join = [](const std::vector<std::string>& names) {
        std::string j;
        for (const std::string& n : names)
            j += (j.empty() ? "" : " ") + n;
        return j;
    };
    for (const BalanceRun& r : in.runs) {
        const Simulator::LevelResult& x = r.result;
        out += fmt::format("{},{},{},{},{:.2f},{:.1f},{},{},{},{:g},{},{},{},{}", Field(r.bot), r.level,
                           r.seed, Simulator::OutcomeName(x.outcome), x.seconds, x.trainHpPercent * 100,
                           x.checkpointsPassed, x.abilities, x.coins, x.seedExp, x.trainLevel,
                           x.revived ? 1 : 0, Field(join(x.bossesMet)), Field(join(x.bossesKilled)));
        // One source can occur several times in a run, so its entries are added up: 5 and 7 give
        // 12. A source that did not hurt this run gives 0, which keeps the columns aligned.
        for (const std::string& source : sources) {
            int dealt = 0;
            for (const Simulator::LevelResult::Damage& d : x.damageTaken)
                if (d.source == source) dealt += d.damage;
            out += fmt::format(",{}", dealt);
        }
        out += "," + Field(ReplayCommand(in, r)) + "\n";
    }
    return out;
}

// The heading and the rows use the same column widths, so a width must be changed in both. A
// longer text is not cut but pushes the rest of its line to the right.
std::string BalanceReport::Table(const Input& in) {
    std::string out =
        fmt::format("{:<8} {:>5} {:>5} {:>6} {:>13} {:>8} {:>17} {:>13} {:>9} {:>6} {:>6} {:>7}\n", "bot",
                    "level", "runs", "won %", "95 % range", "band %", "game s (p10-p90)", "health left %",
                    "abilities", "coins", "seeds", "revived");
    for (const LevelStats& s : in.levels) {
        // Ranges are formatted to a string first so that they are padded as one column. Time and
        // health left are medians, while abilities, coins and seeds are means; OUT follows the
        // last column for a level outside its band.
        out += fmt::format(
            "{:<8} {:>5} {:>5} {:>6.1f} {:>13} {:>8} {:>17} {:>13} {:>9.1f} {:>6.0f} {:>6.0f} {:>7}{}\n",
            s.bot, s.level, s.runs, s.winPercent,
            fmt::format("{:.1f}-{:.1f}", s.winLowPercent, s.winHighPercent), BandText(in.targets, s),
            fmt::format("{:.0f} ({:.0f}-{:.0f})", s.seconds.median, s.seconds.p10, s.seconds.p90),
            s.hpLeftPercent.count ? fmt::format("{:.0f}", s.hpLeftPercent.median) : "-", s.abilities.mean,
            s.coins.mean, s.seedExp.mean, s.revived, InBand(in, s) ? "" : "  OUT");
    }
    return out;
}

std::string BalanceReport::Html(const Input& in) {
    const std::vector<int> levels = Levels(in);
    const std::vector<std::string> bots = Bots(in);
    // Levels can have different numbers of runs, for instance when some could not be set up, so
    // the page states the largest.
    int runsPerLevel = 0;
    for (const LevelStats& s : in.levels)
        runsPerLevel = std::max(runsPerLevel, s.runs);
    // Names are escaped while joining, so the finished list goes into the page without a second
    // pass, which would escape the ampersands again.
    std::string botList;
    for (const std::string& b : bots)
        botList += (botList.empty() ? "" : ", ") + Escape(b);
    // The test keeps front and back away from an empty list. A single level 3 reads 3-3.
    const std::string range = levels.empty() ? "" : fmt::format("{}-{}", levels.front(), levels.back());

    std::string out =
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>railguard balance, levels " +
        range + "</title><style>" + kStyle + "</style></head><body>\n";
    out += "<h1>Balance, levels " + range + "</h1>\n";
    out += fmt::format(
        "<p>Bots {}; {} runs per level and bot; {} runs on {} threads in {:.0f} s of wall time.<br>"
        "<code>{}</code></p>\n",
        botList, runsPerLevel, in.runs.size(), in.jobs, in.wallSeconds, Escape(in.commandLine));
    // The verdict depends on the findings of the caller alone, whereas the red table rows come
    // from InBand; the two are worked out separately.
    if (in.findings.empty()) {
        out += "<p class=\"verdict ok\">Every level is within its targets.</p>\n";
    } else {
        out += fmt::format("<div class=\"verdict bad\"><p>{} outside the targets:</p><ul>\n",
                           in.findings.size());
        for (const std::string& f : in.findings)
            out += "<li>" + Escape(f) + "</li>\n";
        out += "</ul></div>\n";
    }
    out += "<h2>Across the levels</h2>\n<div class=\"charts\">\n";
    out += Svg(WinChart(in), levels);
    // The return type of these lambdas must be spelled out: without it they would return a copy,
    // and the reference handed on by std::function would point to a Spread that no longer exists.
    out += Svg(MeasureChart(
                   in, "Game time", "seconds", [](const LevelStats& s) -> const Spread& { return s.seconds; },
                   false),
               levels);
    out += Svg(MeasureChart(
                   in, "Health left when won", "% of the train's maximum",
                   [](const LevelStats& s) -> const Spread& { return s.hpLeftPercent; }, true),
               levels);
    // One chart per bot, since a line for each source of several bots would be too crowded to tell
    // apart by colour.
    for (const std::string& bot : bots)
        out += Svg(DamageChart(in, bot), levels);
    // With an empty unit Svg leaves out the brackets after the title.
    out += Svg(MeasureChart(
                   in, "Abilities taken", "",
                   [](const LevelStats& s) -> const Spread& { return s.abilities; }, false),
               levels);
    out += Svg(MeasureChart(
                   in, "Coins", "", [](const LevelStats& s) -> const Spread& { return s.coins; }, false),
               levels);
    out += Svg(
        MeasureChart(
            in, "Seed experience", "", [](const LevelStats& s) -> const Spread& { return s.seedExp; }, false),
        levels);
    out +=
        "</div>\n<h2>Numbers</h2>\n<p>Each cell with a spread shows the median and, small, the 10th to 90th "
        "percentile of the runs. Health left counts the won runs only; game time counts every run.</p>\n";
    out += NumbersTable(in);
    out +=
        "<h2>Level by level</h2>\n<p>The worst runs are the lost ones that got least far, then the won ones "
        "with the least health left; each command replays its run.</p>\n";
    for (int level : levels)
        out += LevelSection(in, level);
    return out + "</body></html>\n";
}

bool BalanceReport::Write(const Input& in, const std::string& dir, std::string& error) {
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir + ": " + ec.message();
        return false;
    }
    // All three texts are complete before the first file is opened. They are then written in this
    // order, and a failure leaves those already written in place.
    const std::pair<const char*, std::string> files[] = {
        {"index.html", Html(in)}, {"levels.csv", LevelsCsv(in)}, {"runs.csv", RunsCsv(in)}};
    for (const auto& [name, text] : files) {
        const std::string path = (std::filesystem::path(dir) / name).string();
        // Binary mode keeps the line ends as they were built; text mode would turn them into two
        // characters on Windows.
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Closing flushes what is still buffered, so an error such as a full disk shows up in the
        // test below. That test also catches a file that could not be opened.
        out.close();
        if (!out) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace rg
