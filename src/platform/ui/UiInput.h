#pragma once
#include <vector>

#include "platform/ui/UiPointerTarget.h"
#include "platform/world/Input.h"
#include "platform/world/Ref.h"

namespace rg {

class Component;
class GameObject;
class UiSystem;
class World;

// Routes pointer events to the UI ahead of everything else. A press goes to the top-most element that
// takes touches (see UiSystem::Raycast), handed to the nearest UiPointerTarget at or above it; that target
// keeps the pointer until it is released. A press on an element with no target is still taken (the element
// covers what lies under it). While a barrier is up every new press is swallowed. A press over no element
// is left for the handlers below (the joystick).
class UiInput : public PointerHandler {
public:
    static constexpr int kPriority = 1000;

    UiInput() = default;
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    bool HandlePointer(const PointerEvent& event) override;
    // The component holding pointer `pointerId`, or null.
    Component* owner(int pointerId) const;
    // The target for a touch on `hit`: the nearest active UiPointerTarget at or above it.
    static Component* TargetFor(GameObject* hit);

private:
    friend class UiSystem;
    struct Press {
        int pointerId = 0;
        Ref<Component> target;
        UiPointer pointer;
    };
    void Bind(World& world, UiSystem& ui);
    Press* Find(int pointerId);
    void Release(Press& press, bool mayClick);

    World* world_ = nullptr;
    UiSystem* ui_ = nullptr;
    std::vector<Press> presses_;
};

}  // namespace rg
