/*
 * Loads win-rate bands per bot from JSON, parses further bands from text, and checks measured
 * level stats against them. Load fills the bands by bot and the rise limit, while ParseBand only
 * fills a Band that the caller then adds. Check asks BandFor for the band of each stat, so bands
 * have to be in place before it runs. File problems are collected as messages and reading goes on,
 * so one load can report several.
 */
#include "app/BalanceTargets.h"

#include <charconv>

#include <fmt/format.h>

#include "app/BalanceStats.h"
#include "app/BotPlayer.h"
#include "platform/assets/DataBounds.h"
#include "platform/assets/DataFile.h"
#include "platform/assets/JsonFields.h"

namespace rg {

namespace {

constexpr Bound kLevelNumber{1, 10000, false, ""};
constexpr Bound kWinPercent{0, 100, false, "percent"};
constexpr Bound kRisePoints{0, 100, false, "points"};

void ReadBands(const Json& list, const std::string& path, DataErrors& errors,
               std::vector<BalanceTargets::Band>& out) {
    for (size_t i = 0; i < list.items().size(); ++i) {
        JsonFields f(list.items()[i], path + "[" + std::to_string(i) + "]", errors);
        if (!f.ok()) {
            errors.Add(list.items()[i].line(), f.path(),
                       "expected a band {\"levels\": [A, B], \"winPercent\": [MIN, MAX]}");
            continue;
        }
        const std::vector<int> levels = f.IntList("levels", kLevelNumber);
        const std::vector<float> win = f.FloatList("winPercent", kWinPercent);
        // The size message is kept to a field that is present; the check after these two skips the
        // entry whenever either list is not a pair.
        if (f.Has("levels") && levels.size() != 2)
            f.Error("levels", "expected two level numbers [first, last]");
        if (f.Has("winPercent") && win.size() != 2)
            f.Error("winPercent", "expected two percentages [min, max]");
        if (levels.size() != 2 || win.size() != 2) continue;
        // A reversed pair is reported but still stored; the recorded error is what makes Load
        // return false.
        if (levels[0] > levels[1]) f.Error("levels", "the first level comes after the last");
        if (win[0] > win[1]) f.Error("winPercent", "the minimum is above the maximum");
        out.push_back({levels[0], levels[1], win[0], win[1]});
    }
}

bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it can't use, so the end check refuses trailing text
    // such as "60x".
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseLevel(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 1;
}

// "A-B" or "A" into a pair; false when it is neither.
template <class T, class Parse>
bool ParseRange(std::string_view text, T& first, T& last, Parse parse) {
    // The search starts at index 1, so a leading minus stays with the number: "5-9" splits into 5
    // and 9, while "-5" goes whole to the parser. Empty text finds no dash and is refused by the
    // parser.
    const size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) {
        if (!parse(text, first)) return false;
        last = first;
        return true;
    }
    return parse(text.substr(0, dash), first) && parse(text.substr(dash + 1), last);
}

}  // namespace

// Messages are appended to `errors`, and `out` may already be partly filled when this returns
// false. Bands from the command line are left as they are.
bool BalanceTargets::Load(const std::string& path, BalanceTargets& out, std::vector<std::string>& errors) {
    DataErrors e(path);
    JsonParse parse;
    if (ReadJsonFile(path, e, parse)) {
        JsonFields top(parse.root, "", e);
        top.OptString("description", "");
        out.maxRiseToNextLevel = top.Float("maxRiseToNextLevel", kRisePoints, 100);
        if (const Json* bots = top.Object("bots")) {
            for (const auto& [name, list] : bots->members()) {
                BotPlayer::Kind kind;
                if (!BotPlayer::ParseKind(name, kind)) {
                    e.Add(list.line(), "bots." + name,
                          "no bot of that name (known: " + std::string(BotPlayer::KindNames()) + ")");
                    continue;
                }
                if (!list.isArray()) {
                    e.Add(list.line(), "bots." + name, "expected a list of bands, got " + list.Describe());
                    continue;
                }
                std::vector<Band> bands;
                ReadBands(list, "bots." + name, e, bands);
                // Replaces the bands this bot had before, even with an empty list.
                out.bots_[name] = std::move(bands);
            }
        }
    }
    for (const std::string& m : e.messages())
        errors.push_back(m);
    return e.ok();
}

bool BalanceTargets::ParseBand(const std::string& text, Band& out, std::string& why) {
    // The format message is set up front so that the early returns carry it; success clears it.
    why = "expected LEVELS:MIN-MAX with win percentages, such as 1:98-100 or 5-9:60-90, got \"" + text + "\"";
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string_view levels = std::string_view(text).substr(0, colon);
    const std::string_view win = std::string_view(text).substr(colon + 1);
    // Parsed into a local because ParseRange may set one end before the other fails; `out` changes
    // only on success.
    Band b;
    if (!ParseRange(levels, b.firstLevel, b.lastLevel, ParseLevel) ||
        !ParseRange(win, b.minWinPercent, b.maxWinPercent, ParseNumber))
        return false;
    if (b.firstLevel > b.lastLevel || b.minWinPercent > b.maxWinPercent || b.minWinPercent < 0 ||
        b.maxWinPercent > 100) {
        why = "in \"" + text + "\": levels and percentages go from low to high, percentages from 0 to 100";
        return false;
    }
    out = b;
    why.clear();
    return true;
}

// The pointer refers into this object's vectors, so adding or replacing bands can invalidate it.
const BalanceTargets::Band* BalanceTargets::BandFor(const std::string& bot, int level) const {
    // The last band given wins, on the command line as in the file.
    for (auto it = commandLine_.rbegin(); it != commandLine_.rend(); ++it)
        if (it->Covers(level)) return &*it;
    auto found = bots_.find(bot);
    if (found == bots_.end()) return nullptr;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it)
        if (it->Covers(level)) return &*it;
    return nullptr;
}

// Both tests are strict, so a rate exactly on a limit passes. A level can yield two lines, one for
// its band and one for its rise.
std::vector<std::string> BalanceTargets::Check(const std::vector<LevelStats>& stats) const {
    std::vector<std::string> out;
    const LevelStats* before = nullptr;
    for (const LevelStats& s : stats) {
        if (const Band* band = BandFor(s.bot, s.level);
            band && (s.winPercent < band->minWinPercent || s.winPercent > band->maxWinPercent))
            out.push_back(fmt::format("{} level {}: won {:.1f} % of {} runs, outside its band {:g}-{:g} %",
                                      s.bot, s.level, s.winPercent, s.runs, band->minWinPercent,
                                      band->maxWinPercent));
        // Only neighbouring entries of the same bot with consecutive levels are compared, so a gap
        // in the levels skips the test. With a limit of 10, going from 60 % to 75.5 % is reported
        // as 15.5 points; a drop never is.
        if (before && before->bot == s.bot && before->level + 1 == s.level &&
            s.winPercent - before->winPercent > maxRiseToNextLevel)
            out.push_back(fmt::format(
                "{} level {}: won {:.1f} %, {:.1f} points more than level {} ({:.1f} %); at most {:g}", s.bot,
                s.level, s.winPercent, s.winPercent - before->winPercent, before->level, before->winPercent,
                maxRiseToNextLevel));
        before = &s;
    }
    return out;
}

}  // namespace rg
