/*
 * Keeps one entry per source, found by a linear search, so entries stay in first-hit order; hits
 * that name no source share one entry.
 */
#include "train/TrainDamageTally.h"

namespace rg {

void TrainDamageTally::Add(std::string_view source, int damage) {
    for (Entry& e : entries_)
        if (e.source == source) {
            e.damage += damage;
            ++e.hits;
            return;
        }
    entries_.push_back({std::string(source), damage, 1});
}

int TrainDamageTally::Total() const {
    int total = 0;
    for (const Entry& e : entries_)
        total += e.damage;
    return total;
}

}  // namespace rg
