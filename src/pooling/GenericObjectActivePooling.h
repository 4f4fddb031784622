#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"
#include "platform/world/Template.h"
#include "platform/world/World.h"

namespace rg {

// A pool of objects made from one template: an object is in use exactly while it is active. Showing takes
// the first inactive object in creation order, or makes a new one; returning deactivates it. It grows by
// one whenever every object is busy and never shrinks. Each object tells the pool when its activity
// changes, so the pool keeps its free objects in a list in creation order instead of looking at them all.
template <class T>
class GenericObjectActivePooling : public Component, public ActivityObserver {
public:
    ~GenericObjectActivePooling() override {
        for (auto& o : pools)
            if (o && o->gameObject().activityObserver() == this)
                o->gameObject().SetActivityObserver(nullptr, 0);
    }

    const Template* templateObj = nullptr;
    std::vector<Ref<T>> pools;  // every object this pool made, in creation order
    bool autoDeactive = true;
    float deactiveTime = 1;

    // The show operations a concrete pool supports (`rot` is Euler angles in degrees).
    virtual T* Show(Vec3 /*pos*/) { return nullptr; }
    virtual T* ShowAndReturn(Vec3 /*pos*/) { return nullptr; }
    virtual T* ShowAndReturn(Vec3 /*point*/, Vec3 /*rot*/, int /*damage*/, float /*critPercent*/,
                             float /*damageCritPercent*/) {
        return nullptr;
    }
    virtual T* Show(Vec3 /*point*/, Vec3 /*rot*/) { return nullptr; }
    virtual T* Show(Vec3 /*point*/, int /*damage*/, float /*critPercent*/, float /*damageCritPercent*/) {
        return nullptr;
    }
    virtual T* Show(Vec3 /*point*/, Vec3 /*rot*/, int /*damage*/, float /*critPercent*/,
                    float /*damageCritPercent*/) {
        return nullptr;
    }
    virtual void ReturnToPool(T* obj) {
        if (obj) obj->gameObject().SetActive(false);
    }

    // The first object not active in the scene (activated), or a new one under this pool.
    T* GetObjPossible() { return Take(freeInHierarchy_); }
    // The same, but free means the object's own flag is off, whatever its parents (HUD pools).
    T* GetObjPossibleLocal() { return Take(freeSelf_); }

    void ReturnAllToPool() {
        for (auto& o : pools)
            if (o) o->gameObject().SetActive(false);
        ClearPending();
    }
    // Timed returns, checked once a frame; they lapse when the pool object is disabled.
    void DelayDeactive(T* obj) { DelayDeactive(obj, deactiveTime); }
    void DelayDeactive(T* obj, float lifeTime) {
        if (!autoDeactive || !obj) return;
        const double due = world().time().time() + lifeTime;
        if (pendingReturns_.size() > pendingHead_ && due < pendingReturns_.back().due)
            pendingInOrder_ = false;
        // One of this pool's own objects is named by its place: the pool hears when it goes, so the
        // return needs no handle (whose life token would be one more scattered line each way).
        uint32_t slot = SlotOf(*obj);
        if (slot == kForeign) {
            if (freeForeign_.empty()) {
                freeForeign_.push_back(static_cast<uint32_t>(foreignReturns_.size()));
                foreignReturns_.emplace_back();
            }
            slot = kForeignBit | freeForeign_.back();
            freeForeign_.pop_back();
            foreignReturns_[slot & ~kForeignBit] = obj;
        }
        pendingReturns_.push_back({due, slot});
        WakeUpdate();
    }
    void DelayToDeactiveObj(T* obj) { DelayDeactive(obj); }

    void Update() override {
        if (pendingHead_ == pendingReturns_.size()) {  // nothing to return until DelayDeactive
            SleepUpdate();
            return;
        }
        const double now = world().time().time();
        // Returning may show or return more; walk by index and compact afterwards. While the returns
        // are in order of their times (one lifetime for all, the usual case), those due are the front
        // of the list: the walk stops at the first one not due, and the front is dropped by moving on.
        size_t i = pendingHead_;
        for (; i < pendingReturns_.size(); ++i) {
            Pending& p = pendingReturns_[i];
            if (p.due > now && pendingInOrder_) break;
            if (p.due > now) continue;
            T* obj = TakePending(p);
            if (obj) ReturnToPool(obj);
        }
        if (pendingInOrder_) {
            pendingHead_ = i;
            if (pendingHead_ == pendingReturns_.size()) {
                ClearPending();
            } else if (2 * pendingHead_ > pendingReturns_.size()) {
                pendingReturns_.erase(pendingReturns_.begin(),
                                      pendingReturns_.begin() + static_cast<std::ptrdiff_t>(pendingHead_));
                pendingHead_ = 0;
            }
            return;
        }
        pendingReturns_.erase(pendingReturns_.begin(),
                              pendingReturns_.begin() + static_cast<std::ptrdiff_t>(pendingHead_));
        pendingHead_ = 0;
        for (Pending& p : pendingReturns_)
            if (!PeekPending(p)) TakePending(p);
        std::erase_if(pendingReturns_, [](const Pending& p) { return p.slot == kForeign; });
        pendingInOrder_ = std::is_sorted(pendingReturns_.begin(), pendingReturns_.end(),
                                         [](const Pending& a, const Pending& b) { return a.due < b.due; });
    }
    void OnDisable() override { ClearPending(); }

    // The objects active in the scene, counted from the bits kept with every change (a look at each
    // object would read every object of the pool).
    size_t activeCount() const {
        size_t n = 0;
        for (uint64_t word : active_)
            n += static_cast<size_t>(std::popcount(word));
        return n;
    }

    void OnActivityChanged(GameObject& object, uint32_t slot) override {
        if (slot >= objects_.size()) return;
        T* obj = objects_[slot];
        if (obj && (&obj->gameObject() != &object || object.destroyed() || obj->destroyed()))
            objects_[slot] = obj = nullptr;  // going (or no longer this pool's): never handed out again
        if (!obj) {
            Mark(slot, false, false, false);
            return;
        }
        Mark(slot, !object.activeInHierarchy(), !object.activeSelf(), object.activeInHierarchy());
    }

protected:
    // One bit per object of `pools`, set while it is free in that sense, and the first word that may
    // still hold a set bit: a busy pool's taker skips its busy front at once.
    struct FreeBits {
        std::vector<uint64_t> words;
        size_t first = 0;
    };

    T* Take(FreeBits& free) {
        for (size_t w = free.first; w < free.words.size(); ++w) {
            while (free.words[w]) {
                const size_t slot = w * 64 + static_cast<size_t>(std::countr_zero(free.words[w]));
                T* obj = objects_[slot];
                const bool isFree =
                    obj && (&free == &freeInHierarchy_ ? !obj->gameObject().activeInHierarchy()
                                                       : !obj->gameObject().activeSelf());
                if (!isFree) {  // cannot happen while every change is told; never hand out a busy one
                    free.words[w] &= ~(uint64_t{1} << (slot % 64));
                    continue;
                }
                free.first = w;
                obj->gameObject().SetActive(true);
                return obj;
            }
        }
        free.first = free.words.size();
        if (!templateObj) return nullptr;
        GameObject* made = world().Instantiate(*templateObj, &transform());
        T* obj = made ? made->GetComponentInChildren<T>(true) : nullptr;
        if (obj) {
            const auto slot = static_cast<uint32_t>(pools.size());
            pools.push_back(obj);
            objects_.push_back(obj);
            obj->gameObject().SetActivityObserver(this, slot);
            OnActivityChanged(obj->gameObject(), slot);
        }
        return obj;
    }

private:
    static constexpr uint32_t kForeign = UINT32_MAX;

    // The place of one of this pool's objects, or kForeign for an object it did not make.
    uint32_t SlotOf(const T& obj) const {
        const GameObject& o = obj.gameObject();
        if (o.activityObserver() != this) return kForeign;
        const uint32_t slot = o.activitySlot();
        return slot < objects_.size() && objects_[slot] == &obj ? slot : kForeign;
    }

    void Mark(uint32_t slot, bool freeInHierarchy, bool freeSelf, bool active) {
        const size_t words = pools.size() / 64 + 1;
        if (freeInHierarchy_.words.size() < words) {
            freeInHierarchy_.words.resize(words);
            freeSelf_.words.resize(words);
            active_.resize(words);
        }
        Mark(freeInHierarchy_, slot, freeInHierarchy);
        Mark(freeSelf_, slot, freeSelf);
        const uint64_t bit = uint64_t{1} << (slot % 64);
        active_[slot / 64] = active ? active_[slot / 64] | bit : active_[slot / 64] & ~bit;
    }
    static void Mark(FreeBits& free, uint32_t slot, bool isFree) {
        const uint64_t bit = uint64_t{1} << (slot % 64);
        uint64_t& word = free.words[slot / 64];
        word = isFree ? word | bit : word & ~bit;
        if (isFree) free.first = std::min(free.first, static_cast<size_t>(slot / 64));
    }

    FreeBits freeInHierarchy_;
    FreeBits freeSelf_;
    std::vector<uint64_t> active_;  // a bit per object of `pools`, set while it is active in the scene
    // The objects of `pools` by place, null from the moment the pool hears one is going: what the busy
    // paths read instead of a handle's life token.
    std::vector<T*> objects_;

    // A timed return: one of this pool's objects by its place (read empty once the pool has heard that
    // it goes), or, with kForeignBit, the place of a handle to any other object in foreignReturns_.
    struct Pending {
        double due;
        uint32_t slot;  // kForeign once done
    };
    static constexpr uint32_t kForeignBit = 0x80000000u;
    T* PeekPending(const Pending& p) const {
        if (p.slot == kForeign) return nullptr;
        if (p.slot & kForeignBit) return foreignReturns_[p.slot & ~kForeignBit].get();
        return objects_[p.slot];
    }
    T* TakePending(Pending& p) {  // the object once: a return runs at most once
        T* obj = PeekPending(p);
        if (p.slot != kForeign && (p.slot & kForeignBit)) {
            foreignReturns_[p.slot & ~kForeignBit].reset();
            freeForeign_.push_back(p.slot & ~kForeignBit);
        }
        p.slot = kForeign;
        return obj;
    }
    std::vector<Pending> pendingReturns_;
    size_t pendingHead_ = 0;              // those before it are done
    bool pendingInOrder_ = true;          // each return due no earlier than the one before it
    std::vector<Ref<T>> foreignReturns_;  // handles of the timed returns of objects not made here
    std::vector<uint32_t> freeForeign_;   // the places in it not in use

    void ClearPending() {
        pendingReturns_.clear();
        foreignReturns_.clear();
        freeForeign_.clear();
        pendingHead_ = 0;
        pendingInOrder_ = true;
    }
};

}  // namespace rg
