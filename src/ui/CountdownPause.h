#pragma once
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Text;

// The 3-2-1 countdown that resumes play after the pause popup and after a revival. It stops time at once
// and counts on real time, one number a second, then lets time run again.
class CountdownPause : public Component {
public:
    int maxCountdown = 3;
    Ref<Text> textMesh;  // the big number (set by the scene)
    int shown = 0;       // countdowns started
    int current = 0;     // the number on screen

    void Show();

private:
    Routine CountDown();
    void SetNumber(int number);
};

}  // namespace rg
