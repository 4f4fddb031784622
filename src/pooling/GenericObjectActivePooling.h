#pragma once
#include <vector>

#include "platform/math/Vec.h"
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"
#include "platform/world/Template.h"
#include "platform/world/World.h"

namespace rg {

// A pool of objects made from one template: an object is in use exactly while it is active. Showing takes
// the first inactive object in creation order, or makes a new one; returning deactivates it. It grows by
// one whenever every object is busy and never shrinks.
template <class T>
class GenericObjectActivePooling : public Component {
public:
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
    T* GetObjPossible() {
        return Take([](const GameObject& o) { return !o.activeInHierarchy(); });
    }
    // The same, but free means the object's own flag is off, whatever its parents (HUD pools).
    T* GetObjPossibleLocal() {
        return Take([](const GameObject& o) { return !o.activeSelf(); });
    }

    void ReturnAllToPool() {
        for (auto& o : pools)
            if (o) o->gameObject().SetActive(false);
        pendingReturns_.clear();
    }
    // Timed returns, checked once a frame; they lapse when the pool object is disabled.
    void DelayDeactive(T* obj) { DelayDeactive(obj, deactiveTime); }
    void DelayDeactive(T* obj, float lifeTime) {
        if (!autoDeactive || !obj) return;
        pendingReturns_.push_back({obj, world().time().time() + lifeTime});
    }
    void DelayToDeactiveObj(T* obj) { DelayDeactive(obj); }

    void Update() override {
        if (pendingReturns_.empty()) return;
        const double now = world().time().time();
        // Returning may show or return more; walk by index and compact afterwards.
        for (size_t i = 0; i < pendingReturns_.size(); ++i) {
            Pending& p = pendingReturns_[i];
            if (p.due > now || !p.obj) continue;
            T* obj = p.obj.get();
            p.obj.reset();
            ReturnToPool(obj);
        }
        std::erase_if(pendingReturns_, [](const Pending& p) { return !p.obj; });
    }
    void OnDisable() override { pendingReturns_.clear(); }

    size_t activeCount() const {
        size_t n = 0;
        for (auto& o : pools)
            n += o && o->gameObject().activeInHierarchy();
        return n;
    }

protected:
    template <class Free>
    T* Take(Free isFree) {
        for (auto& o : pools) {
            if (o && isFree(o->gameObject())) {
                o->gameObject().SetActive(true);
                return o.get();
            }
        }
        if (!templateObj) return nullptr;
        GameObject* made = world().Instantiate(*templateObj, &transform());
        T* obj = made ? made->GetComponentInChildren<T>(true) : nullptr;
        if (obj) pools.push_back(obj);
        return obj;
    }

private:
    struct Pending {
        Ref<T> obj;
        double due;
    };
    std::vector<Pending> pendingReturns_;
};

}  // namespace rg
