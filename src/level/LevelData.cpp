#include "level/LevelData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/DataBounds.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace rg {

namespace {

// The pieces of `text` between separators into `out` (emptied first; its room is kept from line to line).
void SplitInto(std::string_view text, char separator, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)  // fields are short: a plain walk beats a search per field
        if (text[i] == separator) {
            out.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    out.push_back(text.substr(start));
}

// The next line of `text` from `pos` (without its '\n'); false past the end. A text ending in '\n' has an
// empty last line, as a split at every '\n' gives.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    if (pos > text.size()) return false;
    const size_t at = text.find('\n', pos);
    const size_t end = at == std::string_view::npos ? text.size() : at;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

const char* FieldName(size_t field) {
    switch (field) {
        case 4:
            return "boss index";
        case 5:
            return "boss damageRate";
        case 6:
            return "boss hpRate";
        case 7:
            return "enemy index";
        case 8:
            return "enemy count";
        case 9:
            return "enemy damageRate";
        case 10:
            return "enemy hpRate";
        case 13:
            return "moveToCheckpointDuration";
        default:
            return "field";
    }
}

std::string FieldLabel(size_t field) {
    return "field " + std::to_string(field) + " (" + FieldName(field) + ")";
}

// Reads the numbers of one data line. A field that does not parse stops the import with its message; a
// number that parses but lies outside its bound is reported and the import goes on, so that every bad
// value of the table is named at once.
class LineReader {
public:
    LineReader(const std::vector<std::string_view>& fields, int line, DataErrors& errors)
        : fields_(fields), line_(line), errors_(errors) {}

    std::optional<int> Int(size_t field, const Bound& bound = bounds::kAny) {
        auto text = Field(field, "an integer");
        if (!text) return std::nullopt;
        std::string_view t = *text;
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        int value = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
            Fail(field, "expected an integer, got \"" + std::string(*text) + "\"");
            return std::nullopt;
        }
        return static_cast<int>(Check(field, value, bound));
    }
    // Invariant culture: '.' is the decimal point on every device.
    std::optional<float> Float(size_t field, const Bound& bound = bounds::kAny) {
        auto text = Field(field, "a number");
        if (!text) return std::nullopt;
        std::string_view t = *text;
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        double value = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (r.ec == std::errc::result_out_of_range) value = HUGE_VAL;  // refused by the bound below
        if (t.empty() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) ||
            r.ptr != t.data() + t.size()) {
            std::string what = "expected a number, got \"" + std::string(*text) + "\"";
            if (text->find(',') != std::string_view::npos || text->find(';') != std::string_view::npos)
                what += " (numbers take '.' as the decimal point)";
            Fail(field, what);
            return std::nullopt;
        }
        return static_cast<float>(Check(field, value, bound));
    }

private:
    double Check(size_t field, double value, const Bound& bound) {
        if (std::isfinite(value) && bound.Contains(value)) return value;
        errors_.Add(line_, FieldLabel(field), bound.Problem(value));
        return bound.Clamp(value);
    }
    std::optional<std::string_view> Field(size_t field, const char* expected) {
        if (field >= fields_.size()) {
            Fail(field, std::string("expected ") + expected + ", the line has " +
                            std::to_string(fields_.size()) + " fields");
            return std::nullopt;
        }
        return Trim(fields_[field]);
    }
    void Fail(size_t field, const std::string& what) {
        errors_.Add(line_, FieldLabel(field), what);
        failed_ = true;
    }
    const std::vector<std::string_view>& fields_;
    int line_;
    DataErrors& errors_;
    bool failed_ = false;
};

// A line of nothing but separators and white space: every field of it is empty once trimmed.
bool IsBlank(std::string_view line, char separator) {
    for (char c : line)
        if (c != separator && !IsSpace(c)) return false;
    return true;
}

size_t Count(std::string_view text, char c) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), c));
}

// A table saved by a spreadsheet set to another language: ';' between fields, ',' as decimal point.
const char* kSemicolonTable =
    "the fields are separated by ';': save the table with ',' between fields and '.' as the decimal point";

// The shape of a data line against the header, before its fields are read; empty when it fits.
std::string ShapeProblem(std::string_view line, size_t fieldCount, size_t headerFields) {
    if (line.find(';') != std::string_view::npos && fieldCount < 11) return kSemicolonTable;
    if (fieldCount < headerFields)
        return "the line has " + std::to_string(fieldCount) + " fields, the header has " +
               std::to_string(headerFields);
    // A header that names the data columns tells a decimal comma ("1,5") by the field it adds.
    if (headerFields >= 11 && fieldCount > headerFields)
        return "the line has " + std::to_string(fieldCount) + " fields, the header has " +
               std::to_string(headerFields) + " (is a number written with a decimal comma? numbers take '.')";
    return "";
}

// Room for a whole table: how many lines follow and how many of them open a record in each of fields
// 0-3, so that every list of the table is allocated once, at its size, and never grows in steps.
struct Openings {
    size_t lines = 0;  // not empty
    size_t opened[4] = {};
};

Openings CountOpenings(std::string_view text, size_t pos) {
    Openings o;
    std::string_view line;
    while (NextLine(text, pos, line)) {
        if (line.empty()) continue;
        ++o.lines;
        size_t field = 0, length = 0;
        for (char c : line) {
            if (c != ',') {
                ++length;
                continue;
            }
            if (length > 0) ++o.opened[field];
            if (++field == 4) break;
            length = 0;
        }
        if (field < 4 && length > 0) ++o.opened[field];
    }
    return o;
}

constexpr size_t kHeaderLines = 3;
constexpr int kFirstDataLine = static_cast<int>(kHeaderLines) + 1;  // 1-based

// Appends a record to `list` and counts it in the run of its owner, the latest record of the kind above,
// whose run therefore always ends at the end of `list`.
template <class T>
T& Open(std::vector<T>& list, RecordRange& owner, int csvLine) {
    T& record = list.emplace_back();
    record.csvLine = csvLine;
    ++owner.count;
    return record;
}

}  // namespace

bool LevelData::ImportCsv(std::string_view text, const std::string& resourceName,
                          const LevelTableRules& rules, DataErrors& errors) {
    // Asked once: a big table has hundreds of thousands of rows, each with a line for the log.
    const bool logRows = Log::Wanted(LogLevel::Message);
    if (logRows) Log::Message("Start import {}length({})", resourceName, Count(text, '\n') + 1);

    const size_t errorsBefore = errors.messages().size();
    size_t pos = 0;
    std::string_view header;
    NextLine(text, pos, header);
    if (Count(header, ';') > Count(header, ',')) {
        errors.Add(1, "", kSemicolonTable);
        return false;
    }
    std::vector<std::string_view> fields;
    SplitInto(header, ',', fields);
    const size_t headerFields = fields.size();

    std::string_view line;
    for (size_t skip = 1; skip < kHeaderLines && NextLine(text, pos, line); ++skip) {
    }

    LevelData result;
    const Openings room = CountOpenings(text, pos);
    result.levels.reserve(room.opened[0] + 1);
    result.checkpointStations_.reserve(room.opened[1]);
    result.waves_.reserve(room.opened[2]);
    result.turns_.reserve(room.opened[3]);
    result.enemies_.reserve(room.lines);
    result.levels.emplace_back();  // entry 0: the placeholder

    // Each cursor is the run of the most recently opened record of its kind, where the records opened
    // under it go. A list grows only when a record of its kind opens, and that moves the cursor to the new
    // record, so no cursor is left pointing at a moved element; and since a record takes children only
    // while it is the latest of its kind, its children follow one another at the end of their list.
    // The cursors start out belonging to nothing: what is added before the first level opens is lost.
    RecordRange orphanLevel, orphanCheckpoint, orphanWave, orphanTurn;
    RecordRange* level = &orphanLevel;
    RecordRange* checkpoint = &orphanCheckpoint;
    RecordRange* wave = &orphanWave;
    RecordRange* turn = &orphanTurn;

    for (size_t i = kHeaderLines; NextLine(text, pos, line); ++i) {
        if (IsBlank(line, ',')) {
            result.entriesAfterBlank_.push_back(static_cast<uint32_t>(result.enemies_.size()));
            continue;
        }
        const int fileLine = static_cast<int>(i) + 1;
        SplitInto(line, ',', fields);
        if (std::string shape = ShapeProblem(line, fields.size(), headerFields); !shape.empty()) {
            // Everything below would land in the wrong level: nothing of the table is taken.
            errors.Add(fileLine, "", shape);
            return false;
        }
        if (logRows) Log::Message("Row - {}", i);
        LineReader read(fields, fileLine, errors);
        // A line shorter than the columns (under a header as short) reads as one whose last fields are
        // empty; the reader names the first one missing that a value needs.
        auto at = [&fields](size_t n) { return n < fields.size() ? fields[n] : std::string_view(); };

        if (!at(0).empty()) {
            Level& opened = result.levels.emplace_back();
            opened.csvLine = fileLine;
            opened.checkpointStations.first = static_cast<uint32_t>(result.checkpointStations_.size());
            level = &opened.checkpointStations;
        }
        if (!at(1).empty()) {
            if (logRows) Log::Message("row{}-{}", i, at(13));
            auto duration = read.Int(13);
            if (!duration) return false;
            CheckpointStation& opened = Open(result.checkpointStations_, *level, fileLine);
            opened.moveToCheckpointDuration = *duration;
            opened.waves.first = static_cast<uint32_t>(result.waves_.size());
            checkpoint = &opened.waves;
        }
        if (!at(2).empty()) {
            Wave& opened = Open(result.waves_, *checkpoint, fileLine);
            opened.turns.first = static_cast<uint32_t>(result.turns_.size());
            wave = &opened.turns;
        }
        if (!at(3).empty()) {
            Turn& opened = Open(result.turns_, *wave, fileLine);
            opened.enemies.first = static_cast<uint32_t>(result.enemies_.size());
            turn = &opened.enemies;
            if (!Trim(at(4)).empty()) {
                auto index = read.Int(4);
                auto damage = index ? read.Float(5, bounds::kRate) : std::nullopt;
                auto hp = damage ? read.Float(6, bounds::kRate) : std::nullopt;
                if (!hp) return false;
                opened.boss = Enemy(*index, 1, *damage, *hp);
            }
        }
        auto index = read.Int(7);
        auto count = index ? read.Int(8) : std::nullopt;
        auto damage = count ? read.Float(9, bounds::kRate) : std::nullopt;
        auto hp = damage ? read.Float(10, bounds::kRate) : std::nullopt;
        if (!hp) return false;
        result.enemies_.emplace_back(*index, *count, *damage, *hp);
        ++turn->count;
    }
    if (!result.Validate(rules, errors) || errors.messages().size() != errorsBefore) return false;
    *this = std::move(result);
    Log::Message("=> Finish import ");
    return true;
}

bool LevelData::ImportLevelDataCsv(const LevelTableRules& rules) {
    World* world = World::Current();
    const std::string* text = world ? world->assets().LoadTextResource("LD") : nullptr;
    DataErrors errors("LD.csv");
    if (!text) {
        Log::Error("LD.csv: the level table resource \"LD\" is missing");
        return false;
    }
    if (ImportCsv(*text, "LD", rules, errors)) return true;
    for (const std::string& m : errors.messages())
        Log::Error("{}", m);
    return false;
}

bool LevelData::HasBoss(const Wave& wave) const {
    for (const Turn& t : turns(wave))
        if (t.HasBoss()) return true;
    return false;
}

int LevelData::csvLine(const Enemy& entry) const {
    const size_t at = PositionIn(enemies_, entry);
    if (at == enemies_.size()) return 0;
    const size_t blanksBefore =
        static_cast<size_t>(std::upper_bound(entriesAfterBlank_.begin(), entriesAfterBlank_.end(), at) -
                            entriesAfterBlank_.begin());
    return kFirstDataLine + static_cast<int>(at + blanksBefore);
}

bool LevelData::Validate(const LevelTableRules& rules, DataErrors& errors) const {
    const size_t before = errors.messages().size();
    if (levels.size() < 2) errors.Add(1, "", "the table has no playable level (no line opens a level)");
    auto checkEntry = [&](const Enemy& e) {
        if (e.index < 1 || e.index > rules.enemyKindCount)
            errors.Add(csvLine(e), FieldLabel(7),
                       "enemy kind " + std::to_string(e.index) + " does not exist (kinds are 1 to " +
                           std::to_string(rules.enemyKindCount) + ")");
        if (e.count < 1)
            errors.Add(csvLine(e), FieldLabel(8),
                       "the count must be at least 1, got " + std::to_string(e.count));
        else if (!bounds::kPositiveCount.Contains(e.count))
            errors.Add(csvLine(e), FieldLabel(8), bounds::kPositiveCount.Problem(e.count));
    };
    for (size_t l = 1; l < levels.size(); ++l) {
        const Level& level = levels[l];
        if (level.checkpointStations.empty())
            errors.Add(level.csvLine, "field 1 (checkpoint)",
                       "level " + std::to_string(l) + " has no checkpoint");
        for (const CheckpointStation& cp : checkpointStations(level)) {
            if (cp.waves.empty()) errors.Add(cp.csvLine, "field 2 (wave)", "the checkpoint has no wave");
            if (cp.moveToCheckpointDuration < 1)
                errors.Add(cp.csvLine, FieldLabel(13),
                           "the travel time must be at least 1 second, got " +
                               std::to_string(cp.moveToCheckpointDuration));
            else if (!bounds::kTravelSeconds.Contains(cp.moveToCheckpointDuration))
                errors.Add(cp.csvLine, FieldLabel(13),
                           bounds::kTravelSeconds.Problem(cp.moveToCheckpointDuration));
            for (const Wave& wave : waves(cp)) {
                if (wave.turns.empty()) errors.Add(wave.csvLine, "field 3 (turn)", "the wave has no turn");
                for (const Turn& turn : turns(wave)) {
                    int64_t total = 0;  // the turn's kill target
                    for (const Enemy& e : enemies(turn)) {
                        checkEntry(e);
                        total += e.count;
                    }
                    if (total > bounds::kTurnEnemies.max)
                        errors.Add(turn.csvLine, "field 8 (enemy count)",
                                   "the turn's counts add up to " + std::to_string(total) + "; " +
                                       bounds::kTurnEnemies.Problem(static_cast<double>(total)));
                    if (turn.HasBoss() && rules.bossTemplatesKnown &&
                        (turn.boss.index < 1 || turn.boss.index >= rules.bossTemplateCount))
                        errors.Add(turn.csvLine, FieldLabel(4),
                                   rules.bossTemplateCount > 1
                                       ? "boss template " + std::to_string(turn.boss.index) +
                                             " does not exist (templates are 1 to " +
                                             std::to_string(rules.bossTemplateCount - 1) + ")"
                                       : "boss template " + std::to_string(turn.boss.index) +
                                             " does not exist (the game has no boss templates)");
                }
            }
        }
    }
    return errors.messages().size() == before;
}

void LevelData::Names::Set(size_t kind, size_t at, const std::string& name) {
    pieces[kind][at] = {static_cast<uint32_t>(text.size()), static_cast<uint32_t>(name.size())};
    text += name;
}

void LevelData::UpdateName() {
    Names names;
    names.pieces[0].resize(levels.size());
    names.pieces[1].resize(checkpointStations_.size());
    names.pieces[2].resize(waves_.size());
    names.pieces[3].resize(turns_.size());
    names.pieces[4].resize(enemies_.size());
    for (size_t l = 0; l < levels.size(); ++l) {
        const Level& level = levels[l];
        names.Set(0, l, "关卡 " + std::to_string(l));
        for (size_t c = 0; c < level.checkpointStations.size(); ++c) {
            const CheckpointStation& cp = checkpointStations_[level.checkpointStations.first + c];
            names.Set(1, level.checkpointStations.first + c, "Checkpoint " + std::to_string(c + 1));
            for (size_t w = 0; w < cp.waves.size(); ++w) {
                const Wave& wave = waves_[cp.waves.first + w];
                names.Set(2, cp.waves.first + w, "Wave " + std::to_string(w + 1));
                for (size_t t = 0; t < wave.turns.size(); ++t) {
                    const Turn& turn = turns_[wave.turns.first + t];
                    names.Set(3, wave.turns.first + t, "Turn " + std::to_string(t + 1));
                    for (size_t e = 0; e < turn.enemies.size(); ++e)
                        names.Set(4, turn.enemies.first + e, "Enemy " + std::to_string(e + 1));
                }
            }
        }
    }
    names_ = std::move(names);
}

}  // namespace rg
