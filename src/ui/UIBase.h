#pragma once
#include <string>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Animator;
class Button;

// A popup that opens and closes with its animator's "Active" and "Deactive" states. Derived popups act
// after the animations through CallActived and CallClosed.
class UIBase : public Component {
public:
    Ref<Animator> animator;  // looked up on the object itself when not set
    int instanceId = 0;      // makes the closing sequence's id unique per popup
    Ref<Button> closeButton;

    void Awake() override;
    void Start() override;
    virtual void ActiveAction();
    virtual void Close();
    virtual void CloseAction();
    virtual void CallActived() {}
    virtual void CallClosed() {}

    // Plays the state `name` from its start and returns its length.
    float RunAnim(const std::string& name, bool isOpen);
    void Active();
    // The closing sequence's id: "Deactive" followed by the instance id.
    std::string CloseTweenId() const { return "Deactive" + std::to_string(instanceId); }

private:
    bool Unscaled() const;
};

}  // namespace rg
