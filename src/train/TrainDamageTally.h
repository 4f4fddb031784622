#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rg {

// What has hurt the train since the level started, by where it came from: the enemy kind, the enemy
// bullet or the boss that dealt it. Hits the train ignores (it is already destroyed) are not counted.
class TrainDamageTally {
public:
    struct Entry {
        std::string source;  // a data name; empty for a hit that named none
        int damage = 0;
        int hits = 0;
    };

    void Add(std::string_view source, int damage);
    void Clear() { entries_.clear(); }
    int Total() const;
    // In the order each source first hit.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace rg
