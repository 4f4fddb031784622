#pragma once
#include <deque>

#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// The queue-style pool: only returned objects wait in `pools`. No pool of the game is built on it.
template <class T>
class GenericObjectPooling : public Component {
public:
    const Template* templateObj = nullptr;
    std::deque<Ref<T>> pools;
    float deactiveTime = 1;

    T* GetObjPossible() {
        while (!pools.empty()) {
            Ref<T> o = pools.front();
            pools.pop_front();
            if (!o) continue;
            o->gameObject().SetActive(true);
            return o.get();
        }
        if (!templateObj) return nullptr;
        GameObject* made = world().Instantiate(*templateObj, &transform());
        return made ? made->GetComponentInChildren<T>(true) : nullptr;
    }
    void ReturnToPool(T* obj) {
        if (!obj) return;
        obj->gameObject().SetActive(false);
        pools.push_back(obj);
    }
};

}  // namespace rg
