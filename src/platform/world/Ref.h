#pragma once
#include <cassert>
#include <cstddef>

#include "platform/world/LifeToken.h"

namespace rg {

// A weak handle to a GameObject or a Component. It never dangles: after Destroy it reads as empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle
    Ref(T* object) {        // NOLINT: handles are made from raw pointers freely
        if (object) {
            ptr_ = object;
            life_ = object->life();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT: upcast

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    LifeToken life_;
};

}  // namespace rg
