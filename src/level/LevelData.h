#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataErrors.h"

namespace rg {

// The records a record holds, as a run of the table's shared list of their kind: `count` records from
// `first` on. The table hands them out (LevelData::waves and the like).
struct RecordRange {
    uint32_t first = 0;
    uint32_t count = 0;
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
};

// One line of a turn's spawn list (not a live enemy). For a boss entry `index` names the boss template
// and 0 means no boss.
struct Enemy {
    int index = 0;
    int count = 0;
    float damageRate = 1;
    float hpRate = 1;

    Enemy() = default;
    Enemy(int index_, int count_, float damageRate_, float hpRate_)
        : index(index_), count(count_), damageRate(damageRate_), hpRate(hpRate_) {}
};

struct Turn {
    RecordRange enemies;
    Enemy boss;
    int csvLine = 0;  // the line of LD.csv that opened it (1-based), for data messages; also its boss's
    bool HasBoss() const { return boss.index != 0; }
};

struct Wave {
    RecordRange turns;
    int csvLine = 0;
};

struct CheckpointStation {
    RecordRange waves;
    int moveToCheckpointDuration = 0;  // seconds
    int csvLine = 0;
};

struct Level {
    RecordRange checkpointStations;
    int csvLine = 0;
};

// What the rest of the game's data allows a level table to name.
struct LevelTableRules {
    int enemyKindCount = 3;     // regular kinds are 1..enemyKindCount
    int bossTemplateCount = 0;  // boss templates are 1..bossTemplateCount-1 (template 0 is never spawned)
    bool bossTemplatesKnown = true;  // false when the boss file was refused: boss indexes go unchecked
};

// The level table. levels[0] is the empty placeholder; level N is levels[N]. A big campaign has tens of
// thousands of records, so each kind lives in one list of small fixed-size records and a record names
// its children by their run in that list; the table gives those runs out as spans.
class LevelData {
public:
    std::vector<Level> levels;

    std::span<const CheckpointStation> checkpointStations(const Level& level) const {
        return Run(checkpointStations_, level.checkpointStations);
    }
    std::span<const Wave> waves(const CheckpointStation& checkpoint) const {
        return Run(waves_, checkpoint.waves);
    }
    std::span<const Turn> turns(const Wave& wave) const { return Run(turns_, wave.turns); }
    std::span<const Enemy> enemies(const Turn& turn) const { return Run(enemies_, turn.enemies); }
    // True when at least one of the wave's turns has a boss.
    bool HasBoss(const Wave& wave) const;
    // The line of LD.csv (1-based) an entry of this table came from; 0 for one that is not (a boss).
    int csvLine(const Enemy& entry) const;

    // Reads the text resource "LD" of the current world and replaces the table with it. A file that does
    // not parse, or whose tree the rules refuse, leaves the table as it was; the messages name the line
    // and field and are logged as errors.
    bool ImportLevelDataCsv(const LevelTableRules& rules = {});
    // The same from a text; errors are collected in `errors` (its file name prefixes each message).
    bool ImportCsv(std::string_view text, const std::string& resourceName, const LevelTableRules& rules,
                   DataErrors& errors);
    // Names every record: "关卡 i", "Checkpoint n", "Wave n", "Turn n", "Enemy n" (bosses unnamed).
    void UpdateName();
    // A record's name as UpdateName gave it; empty before, and for a record not of this table.
    std::string_view name(const Level& level) const { return names_.Of(levels, level, 0); }
    std::string_view name(const CheckpointStation& cp) const { return names_.Of(checkpointStations_, cp, 1); }
    std::string_view name(const Wave& wave) const { return names_.Of(waves_, wave, 2); }
    std::string_view name(const Turn& turn) const { return names_.Of(turns_, turn, 3); }
    std::string_view name(const Enemy& entry) const { return names_.Of(enemies_, entry, 4); }

    int maxLevel() const { return static_cast<int>(levels.size()) - 1; }

private:
    template <class T>
    static std::span<const T> Run(const std::vector<T>& list, RecordRange range) {
        return {list.data() + range.first, range.count};
    }
    // Where `record` sits in `list`, or list.size() when it is not one of its elements.
    template <class T>
    static size_t PositionIn(const std::vector<T>& list, const T& record) {
        const auto at = reinterpret_cast<uintptr_t>(&record),
                   begin = reinterpret_cast<uintptr_t>(list.data());
        if (at < begin || at >= begin + list.size() * sizeof(T)) return list.size();
        return (at - begin) / sizeof(T);
    }
    // Checks the shape and links of a parsed table.
    bool Validate(const LevelTableRules& rules, DataErrors& errors) const;

    // Every record's name in one text, each record's piece of it kept by kind and position.
    struct Names {
        struct Piece {
            uint32_t start = 0;
            uint32_t size = 0;
        };
        std::string text;
        std::vector<Piece> pieces[5];  // levels, checkpoints, waves, turns, entries

        template <class T>
        std::string_view Of(const std::vector<T>& list, const T& record, size_t kind) const {
            const size_t at = PositionIn(list, record);
            if (at >= pieces[kind].size()) return {};
            return std::string_view(text).substr(pieces[kind][at].start, pieces[kind][at].size);
        }
        void Set(size_t kind, size_t at, const std::string& name);
    };

    std::vector<CheckpointStation> checkpointStations_;
    std::vector<Wave> waves_;
    std::vector<Turn> turns_;
    std::vector<Enemy> enemies_;
    // Every data line that is not blank adds one entry, so entry g comes from the g-th such line. For
    // each blank line among them: the position of the entry that follows it.
    std::vector<uint32_t> entriesAfterBlank_;
    Names names_;
};

}  // namespace rg
