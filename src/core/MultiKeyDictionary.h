#pragma once
#include <map>

namespace rg {

// A map from a first key to an inner map from a second key to the value.
template <class K1, class K2, class V>
class MultiKeyDictionary {
public:
    // The inner map of `key`, created empty when missing.
    std::map<K2, V>& operator[](const K1& key) { return maps_[key]; }
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = maps_.find(key1);
        return it != maps_.end() && it->second.count(key2) > 0;
    }
    size_t size() const { return maps_.size(); }

private:
    std::map<K1, std::map<K2, V>> maps_;
};

}  // namespace rg
