#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace rg {

// Spare vectors kept by capacity (powers of two), so that the lists a tween record needs for a while (a
// sequence's parts, a shake's path) come from earlier records' lists: once every size class has grown to
// the most the game holds at once, taking and giving back allocates nothing, whatever record asks.
template <class T>
class VectorPool {
public:
    // An empty vector with room for at least `count` elements.
    std::vector<T> Take(size_t count) {
        const size_t c = ClassFor(count);
        std::vector<T> v;
        if (!spare_[c].empty()) {
            v = std::move(spare_[c].back());
            spare_[c].pop_back();
        } else {
            v.reserve(size_t{1} << c);
        }
        return v;
    }
    // Keeps `v`'s storage for a later Take (a vector that never held anything is dropped).
    void Give(std::vector<T>&& v) {
        if (v.capacity() == 0) return;
        v.clear();
        const size_t c = std::min<size_t>(std::bit_width(v.capacity()) - 1, kClasses - 1);
        spare_[c].push_back(std::move(v));
    }
    // Makes room in `v` for one more element, moving it to a spare vector twice its size when it is full.
    void Grow(std::vector<T>& v) {
        if (v.size() < v.capacity()) return;
        std::vector<T> bigger = Take(v.size() + 1);
        bigger.assign(std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
        Give(std::move(v));
        v = std::move(bigger);
    }

private:
    static constexpr size_t kClasses = 32;
    static constexpr size_t kSmallest = 2;  // 4 elements
    static size_t ClassFor(size_t count) {
        const size_t c = count <= 1 ? 0 : std::bit_width(count - 1);
        return std::min(std::max(c, kSmallest), kClasses - 1);
    }
    std::array<std::vector<std::vector<T>>, kClasses> spare_;
};

}  // namespace rg
