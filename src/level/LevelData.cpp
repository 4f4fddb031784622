#include "level/LevelData.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/DataBounds.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

namespace rg {

namespace {

// The bytes of `word` equal to `c`, each marked by its high bit (no false marks: no carry crosses a byte).
uint64_t BytesEqual(uint64_t word, char c) {
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    const uint64_t x = word ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The fields of one line, as views into the text. The room for them is kept from line to line, so that a
// table's lines split without allocating once its widest line has been read.
class Fields {
public:
    void Split(std::string_view line, char separator) {
        const char* const begin = line.data();
        const size_t size = line.size();
        size_t count = 0, start = 0, i = 0;
        // Eight characters at a time, visiting only the separators among them: a table's fields are
        // short and often empty, and a test per character mispredicts on them. Before each step there
        // is room for all the fields it can cut and the last one.
        if constexpr (std::endian::native == std::endian::little)
            for (; i + 8 <= size; i += 8) {
                std::string_view* room = Room(count + 9);
                uint64_t word;
                std::memcpy(&word, begin + i, 8);
                for (uint64_t marks = BytesEqual(word, separator); marks != 0; marks &= marks - 1) {
                    const size_t at = i + static_cast<size_t>(std::countr_zero(marks)) / 8;
                    room[count++] = std::string_view(begin + start, at - start);
                    start = at + 1;
                }
            }
        std::string_view* room = Room(count + (size - i) + 1);
        for (; i < size; ++i)
            if (begin[i] == separator) {
                room[count++] = std::string_view(begin + start, i - start);
                start = i + 1;
            }
        room[count++] = std::string_view(begin + start, size - start);
        count_ = count;
    }
    size_t size() const { return count_; }
    std::string_view operator[](size_t field) const { return room_[field]; }

private:
    std::string_view* Room(size_t fields) {
        if (room_.size() < fields) room_.resize(std::max(fields, 2 * room_.size()));
        return room_.data();
    }
    std::vector<std::string_view> room_;
    size_t count_ = 0;
};

// The next line of `text` from `pos` (without its '\n'); false past the end. A text ending in '\n' has an
// empty last line, as a split at every '\n' gives.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    if (pos > text.size()) return false;
    const char* begin = text.data() + pos;
    const size_t left = text.size() - pos;
    const void* at = left == 0 ? nullptr : std::memchr(begin, '\n', left);
    const size_t length = at ? static_cast<size_t>(static_cast<const char*>(at) - begin) : left;
    line = std::string_view(begin, length);
    pos += length + 1;
    return true;
}

// ' ', or one of '\t', '\n', '\v', '\f' and '\r', which follow one another.
bool IsSpace(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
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

// The plain forms nearly every number of a table takes ("3", "1.25"), read without the general parser.
// Up to 9 digits fit an int.
bool ReadDigits(std::string_view t, int& value) {
    if (t.empty() || t.size() > 9) return false;
    int v = 0;
    for (char c : t) {
        const unsigned digit = static_cast<unsigned>(c) - '0';
        if (digit > 9) return false;
        v = v * 10 + static_cast<int>(digit);
    }
    value = v;
    return true;
}

// Digits with at most one '.' between two of them, 15 characters at most: the digits make an integer
// below 2^53 and the power of ten is exact too, so their one rounded quotient is the nearest double to
// the text, as the general parser gives it.
bool ReadDecimal(std::string_view t, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    if (t.empty() || t.size() > 15 || t.front() == '.' || t.back() == '.') return false;
    uint64_t digits = 0;
    size_t point = t.size();
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '.') {
            if (point != t.size()) return false;
            point = i;
            continue;
        }
        const unsigned digit = static_cast<unsigned>(t[i]) - '0';
        if (digit > 9) return false;
        digits = digits * 10 + digit;
    }
    const size_t decimals = point == t.size() ? 0 : t.size() - point - 1;
    value = static_cast<double>(digits) / kPowersOfTen[decimals];
    return true;
}

// Reads the numbers of one data line. A field that does not parse stops the import with its message; a
// number that parses but lies outside its bound is reported and the import goes on, so that every bad
// value of the table is named at once.
class LineReader {
public:
    LineReader(const Fields& fields, int line, DataErrors& errors)
        : fields_(fields), line_(line), errors_(errors) {}

    // Each reads its field into `value`, or names what is wrong with it and gives false. Nearly every
    // field is plain digits within its bound, told at once; anything else goes the long way.
    bool Int(size_t field, int& value, const Bound& bound = bounds::kAny) {
        if (field < fields_.size() && ReadDigits(fields_[field], value) && bound.Contains(value)) return true;
        return ReadInt(field, value, bound);
    }
    // Invariant culture: '.' is the decimal point on every device.
    bool Float(size_t field, float& value, const Bound& bound = bounds::kAny) {
        double read = 0;
        if (field < fields_.size() && ReadDecimal(fields_[field], read) && bound.Contains(read)) {
            value = static_cast<float>(read);
            return true;
        }
        return ReadFloat(field, value, bound);
    }

private:
    bool ReadInt(size_t field, int& value, const Bound& bound) {
        std::string_view text;
        if (!Field(field, "an integer", text)) return false;
        std::string_view t = text;
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
            Fail(field, "expected an integer, got \"" + std::string(text) + "\"");
            return false;
        }
        if (!bound.Contains(value)) value = static_cast<int>(OutOfBound(field, value, bound));
        return true;
    }
    bool ReadFloat(size_t field, float& value, const Bound& bound) {
        std::string_view text;
        if (!Field(field, "a number", text)) return false;
        std::string_view t = text;
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        double read = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), read);
        if (r.ec == std::errc::result_out_of_range) read = HUGE_VAL;  // refused by the bound below
        if (t.empty() || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range) ||
            r.ptr != t.data() + t.size()) {
            std::string what = "expected a number, got \"" + std::string(text) + "\"";
            if (text.find(',') != std::string_view::npos || text.find(';') != std::string_view::npos)
                what += " (numbers take '.' as the decimal point)";
            Fail(field, what);
            return false;
        }
        if (!std::isfinite(read) || !bound.Contains(read)) read = OutOfBound(field, read, bound);
        value = static_cast<float>(read);
        return true;
    }
    // Names a number that parses but that the bound refuses, and gives the value the import goes on with.
    double OutOfBound(size_t field, double value, const Bound& bound) {
        errors_.Add(line_, FieldLabel(field), bound.Problem(value));
        return bound.Clamp(value);
    }
    bool Field(size_t field, const char* expected, std::string_view& text) {
        if (field >= fields_.size()) {
            Fail(field, std::string("expected ") + expected + ", the line has " +
                            std::to_string(fields_.size()) + " fields");
            return false;
        }
        text = Trim(fields_[field]);
        return true;
    }
    void Fail(size_t field, const std::string& what) { errors_.Add(line_, FieldLabel(field), what); }
    const Fields& fields_;
    int line_;
    DataErrors& errors_;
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

// What is wrong with the shape of a data line against the header, before its fields are read; empty when
// it fits (an empty text costs nothing to make). A line of 11 fields or more is not searched for a ';'.
std::string ShapeProblem(std::string_view line, size_t fieldCount, size_t headerFields) {
    if (fieldCount < 11 && line.find(';') != std::string_view::npos) return kSemicolonTable;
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

// Adds to `opened` the fields among 0-3 of `line` that are not empty.
void CountOpened(std::string_view line, size_t opened[4]) {
    // Most lines open nothing or only a turn: their first four separators are among their first eight
    // characters.
    if constexpr (std::endian::native == std::endian::little)
        if (line.size() >= 8) {
            uint64_t word;
            std::memcpy(&word, line.data(), 8);
            uint64_t marks = BytesEqual(word, ',');
            uint64_t fourth = marks;
            for (int dropped = 0; dropped < 3; ++dropped)
                fourth &= fourth - 1;
            if (fourth != 0) {
                int end = -1;  // where the previous field ended
                for (size_t field = 0; field < 4; ++field, marks &= marks - 1) {
                    const int at = std::countr_zero(marks) / 8;
                    opened[field] += at > end + 1;
                    end = at;
                }
                return;
            }
        }
    size_t field = 0, length = 0;
    for (char c : line) {
        if (c != ',') {
            ++length;
            continue;
        }
        if (length > 0) ++opened[field];
        if (++field == 4) return;
        length = 0;
    }
    if (length > 0) ++opened[field];
}

Openings CountOpenings(std::string_view text, size_t pos) {
    Openings o;
    std::string_view line;
    while (NextLine(text, pos, line)) {
        if (line.empty()) continue;
        ++o.lines;
        CountOpened(line, o.opened);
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
    Fields fields;
    fields.Split(header, ',');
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
        fields.Split(line, ',');
        if (std::string problem = ShapeProblem(line, fields.size(), headerFields); !problem.empty()) {
            // Everything below would land in the wrong level: nothing of the table is taken.
            errors.Add(fileLine, "", problem);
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
            int duration = 0;
            if (!read.Int(13, duration)) return false;
            CheckpointStation& opened = Open(result.checkpointStations_, *level, fileLine);
            opened.moveToCheckpointDuration = duration;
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
                Enemy& boss = opened.boss;
                if (!read.Int(4, boss.index) || !read.Float(5, boss.damageRate, bounds::kRate) ||
                    !read.Float(6, boss.hpRate, bounds::kRate))
                    return false;
                boss.count = 1;
            }
        }
        Enemy entry;
        if (!read.Int(7, entry.index) || !read.Int(8, entry.count) ||
            !read.Float(9, entry.damageRate, bounds::kRate) || !read.Float(10, entry.hpRate, bounds::kRate))
            return false;
        result.enemies_.push_back(entry);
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
