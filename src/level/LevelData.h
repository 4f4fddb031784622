#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/DataErrors.h"

namespace rg {

// One line of a turn's spawn list (not a live enemy). For a boss entry `index` names the boss template
// and 0 means no boss.
struct Enemy {
    std::string name;
    int index = 0;
    int count = 0;
    float damageRate = 1;
    float hpRate = 1;
    int csvLine = 0;  // the line of LD.csv it came from (1-based), for data messages

    Enemy() = default;
    Enemy(int index_, int count_, float damageRate_, float hpRate_)
        : index(index_), count(count_), damageRate(damageRate_), hpRate(hpRate_) {}
    // Copies the spawn values, not the name.
    Enemy(const Enemy& other)
        : index(other.index),
          count(other.count),
          damageRate(other.damageRate),
          hpRate(other.hpRate),
          csvLine(other.csvLine) {}
    Enemy& operator=(const Enemy& other) = default;
};

struct Turn {
    std::string name;
    std::vector<Enemy> enemies;
    Enemy boss;
    int csvLine = 0;
    bool HasBoss() const { return boss.index != 0; }
};

struct Wave {
    std::string name;
    std::vector<Turn> turns;
    int csvLine = 0;
    bool HasBoss() const {
        for (const Turn& t : turns)
            if (t.HasBoss()) return true;
        return false;
    }
};

struct CheckpointStation {
    std::string name;
    std::vector<Wave> waves;
    int moveToCheckpointDuration = 0;  // seconds
    int csvLine = 0;
};

struct Level {
    std::string name;
    std::vector<CheckpointStation> checkpointStations;
    int csvLine = 0;
};

// What the rest of the game's data allows a level table to name.
struct LevelTableRules {
    int enemyKindCount = 3;     // regular kinds are 1..enemyKindCount
    int bossTemplateCount = 0;  // boss templates are 1..bossTemplateCount-1 (template 0 is never spawned)
    bool bossTemplatesKnown = true;  // false when the boss file was refused: boss indexes go unchecked
};

// The level table. levels[0] is the empty placeholder; level N is levels[N].
class LevelData {
public:
    std::vector<Level> levels;

    // Reads the text resource "LD" of the current world and replaces `levels` with its tree. A file
    // that does not parse, or whose tree the rules refuse, leaves `levels` as it was; the messages name
    // the line and field and are logged as errors.
    bool ImportLevelDataCsv(const LevelTableRules& rules = {});
    // The same from a text; errors are collected in `errors` (its file name prefixes each message).
    bool ImportCsv(std::string_view text, const std::string& resourceName, const LevelTableRules& rules,
                   DataErrors& errors);
    // Names every record: "关卡 i", "Checkpoint n", "Wave n", "Turn n", "Enemy n" (bosses unnamed).
    void UpdateName();

    int maxLevel() const { return static_cast<int>(levels.size()) - 1; }
    // Checks the shape and links of a parsed table.
    static bool Validate(const std::vector<Level>& levels, const LevelTableRules& rules, DataErrors& errors);
};

}  // namespace rg
