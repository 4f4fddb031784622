/*
 * Places and scales scene objects against the screen's edge markers or fit factor, and moves two
 * kinds of decoration. The fitting is done in Start, so a marker or factor that changes later is
 * not followed. The movers work in Update and multiply by the frame's delta time, which keeps
 * their speed independent of the frame rate.
 */
#include "ui/ScreenFit.h"

#include "level/ScaleCamera.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// The marker's position, or none when the scene has no such marker.
bool MarkerAt(Ref<GameObject> UiManager::*marker, Vec3& out) {
    // The pointer to member lets the four edge placers share this lookup. On false `out` is
    // untouched, and the callers leave their object where it was.
    UiManager* ui = UiManager::Instance();
    if (!ui || !(ui->*marker)) return false;
    out = (ui->*marker)->transform().position();
    return true;
}

constexpr float kSpinDegreesPerSecond = 100;

}  // namespace

void LeftBound::Start() {
    Vec3 m, p = transform().position();
    // Only x comes from the marker: with the marker at x = -5 and an offset of (1, 2), the object
    // goes to x = -4 and its own y rises by 2. z becomes 0.
    if (MarkerAt(&UiManager::leftBound, m)) transform().SetPosition({m.x + offset.x, p.y + offset.y, 0});
}

void RightBound::Start() {
    Vec3 m, p = transform().position();
    if (MarkerAt(&UiManager::rightBound, m)) transform().SetPosition({m.x + offset.x, p.y + offset.y, 0});
}

void TopBound::Start() {
    Vec3 m, p = transform().position();
    if (MarkerAt(&UiManager::topBound, m)) transform().SetPosition({p.x + offset.x, m.y + offset.y, 0});
}

void BotBound::Start() {
    Vec3 m, p = transform().position();
    if (MarkerAt(&UiManager::botBound, m)) transform().SetPosition({p.x + offset.x, m.y + offset.y, 0});
}

void ScalePosition::Start() {
    const float k = ScaleCamera::Scale();
    Vec3 p = transform().position();
    // Scales the distance from the world's origin: at a factor of 1.2, x = 5 becomes 6. An axis
    // not chosen is kept, but z is set to 0.
    transform().SetPosition({isScaleX ? p.x * k : p.x, isScaleY ? p.y * k : p.y, 0});
}

void ScaleScale::Start() {
    // Multiplies the authored scale, so running it twice would apply the factor twice.
    transform().SetLocalScale(transform().localScale() * ScaleCamera::Scale());
}

void AutoScroll::Update() {
    const Vec3 p = transform().position();
    transform().SetPosition({p.x - speed * world().time().deltaTime(), p.y, p.z});
}

void Rotate::Start() {
    // The spin continues from the authored angles.
    angle = transform().localEulerAngles();
}

void Rotate::Update() {
    // Accumulates in the field rather than reading the angles back from the transform, so x and z
    // stay as Start found them. A frame of 0.02 s adds 2 degrees.
    angle.y += kSpinDegreesPerSecond * world().time().deltaTime();
    transform().SetLocalEulerAngles(angle);
}

}  // namespace rg
