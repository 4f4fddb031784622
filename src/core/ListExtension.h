/*
 * Random picks and shuffles for vectors, operations at either end, emptiness checks and a clip
 * length with a fallback. Random draws go through Rng, so adding or removing one shifts the later
 * draws of the same session.
 */
#pragma once
#include <cassert>
#include <deque>
#include <queue>
#include <stack>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/world/World.h"

namespace rg {

// List helpers shared by the game. Their draws use the world's seeded generator so that a session
// replays exactly from its seed.
struct ListExtension {
    static Random& Rng() { return World::Current()->random(); }

    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        // The list must not be empty, and the assert vanishes in builds with NDEBUG. The result
        // refers into the list, so copy it before changing the list.
        assert(!list.empty());
        return list[static_cast<size_t>(Rng().Range(0, static_cast<int>(list.size())))];
    }
    // Fisher-Yates from the end.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            // k may equal n - 1 and leave the item in place, which an even shuffle needs. Three
            // items take two draws, from 3 and then from 2; one item or none takes no draw.
            int k = Rng().Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
        return list;
    }
    template <class T>
    static void Swap(std::vector<T>& list, int index1, int index2) {
        // at throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
        // is caught too.
        std::swap(list.at(static_cast<size_t>(index1)), list.at(static_cast<size_t>(index2)));
    }
    template <class T>
    static T& Front(std::vector<T>& list) {
        return list.front();
    }
    template <class T>
    static T& Back(std::vector<T>& list) {
        return list.back();
    }
    template <class T>
    static T RemoveFront(std::vector<T>& list) {
        // The item is moved out before erase shifts the rest down, so the cost grows with the
        // list, which must not be empty.
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }
    template <class T>
    static T RemoveBack(std::vector<T>& list) {
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }
    template <class T>
    static void AddFront(std::vector<T>& list, T item) {
        list.insert(list.begin(), std::move(item));
    }
    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }
    template <class T>
    static bool IsEmpty(const std::queue<T>& queue) {
        return queue.empty();
    }
    template <class T>
    static bool IsEmpty(const std::stack<T>& stack) {
        return stack.empty();
    }
    // The clip's length, or `defaultDuration` when there is no clip to read.
    static float GetDuration(const AudioClip* clip, float defaultDuration) {
        if (!clip) {
            Log::Warning("Fail to get duration of audio clip");
            return defaultDuration;
        }
        return clip->length;
    }
};

}  // namespace rg
