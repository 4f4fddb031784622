/*
 * Typed reads from the map, which fall back to the caller's default and never insert a key.
 */
#include "platform/store/MemoryStore.h"

namespace rg {

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds a string: after SetString("a", "5"), GetInt("a", 7) gives 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

}  // namespace rg
