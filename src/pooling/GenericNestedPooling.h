#pragma once
#include <map>
#include <string>
#include <vector>

#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// Several pools of one kind of object under integer keys (enemy kind, bullet kind, effect kind), each made
// on demand from the template of its key.
template <class T, class SubPool>
class GenericNestedPooling : public Component {
public:
    std::vector<const Template*> miniTemplates;  // by key; an entry may be empty
    bool subPoolAutoDeactive = true;             // the settings of the sub-pools made
    float subPoolDeactiveTime = 1;
    std::map<int, Ref<SubPool>> poolingDicts;

    bool ExistMiniTemplate(int index) const {
        return index >= 0 && index < static_cast<int>(miniTemplates.size()) &&
               miniTemplates[static_cast<size_t>(index)];
    }
    // Makes the sub-pool of `index` the first time, named after its template with "_Pooling".
    SubPool* CheckAndAddPooling(int index) {
        auto it = poolingDicts.find(index);
        if (it != poolingDicts.end() && it->second) return it->second.get();
        if (!ExistMiniTemplate(index)) return nullptr;
        const Template* tmpl = miniTemplates[static_cast<size_t>(index)];
        GameObject* holder = world().CreateObject(tmpl->name + "_Pooling", &transform());
        SubPool* pool = holder->AddComponent<SubPool>();
        pool->templateObj = tmpl;
        pool->autoDeactive = subPoolAutoDeactive;
        pool->deactiveTime = subPoolDeactiveTime;
        poolingDicts[index] = pool;
        order_.push_back(index);
        return pool;
    }
    // The sub-pool of a key that can show (null when its template is empty).
    SubPool* Sub(int index) { return ExistMiniTemplate(index) ? CheckAndAddPooling(index) : nullptr; }

    virtual void ReturnToPool(T* obj) {
        if (obj) obj->gameObject().SetActive(false);
    }
    void ReturnAllToPool() {
        for (auto& [key, pool] : poolingDicts)
            if (pool) pool->ReturnAllToPool();
    }
    // Keys in the order their sub-pools were made.
    const std::vector<int>& keysInOrder() const { return order_; }

private:
    std::vector<int> order_;
};

}  // namespace rg
