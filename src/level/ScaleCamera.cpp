/*
 * Compares the screen's aspect with 16:9 and keeps the resulting factor in per-world state, where
 * the static getters read it without needing the singleton. FitScreen does the measuring, on awake
 * and on each later call, and sizes the camera and the canvases from the same aspect. Shakes are
 * tweens on the main camera's transform.
 */
#include "level/ScaleCamera.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"

namespace rg {

namespace {
struct ScalerState {
    float scaler = 1;
};
}  // namespace

float ScaleCamera::Scaler() {
    World* world = World::Current();
    return world ? world->Static<ScalerState>().scaler : 1.0f;
}

float ScaleCamera::Scale() {
    // A 2400x1080 screen has aspect 2.222, so Scaler is 0.8 and this gives 1.25. A 4:3 screen has
    // Scaler 1.333 and gives 1.
    float s = Scaler();
    return s < 1 ? 1 / s : 1;
}

float ScaleCamera::FittedHalfHeight(const ScaleCameraDef& def, float aspect) {
    constexpr float kReferenceAspect = 1.7777778f;
    const float scaler = aspect > 0 ? kReferenceAspect / aspect : 1.0f;
    // On a 4:3 screen the scaler is 1.333, so a half-height of 5.4 grows to 7.2.
    return def.canChangeOrthographicSize && scaler > 1 ? scaler * def.originOrthor : def.originOrthor;
}

void ScaleCamera::OnSingletonAwake() {
    mainCamera = Camera::Main(world());
    originScaler = 1.7777778f;
    FitScreen();
}

void ScaleCamera::FitScreen() {
    Vec2 screen = world().screenSize();
    // A screen of height 0 counts as 16:9, which avoids the division and leaves the factor at 1.
    newScaler = screen.y > 0 ? screen.x / screen.y : originScaler;
    float scaler = originScaler / newScaler;
    world().Static<ScalerState>().scaler = scaler;
    if (def && mainCamera) mainCamera->SetOrthographicSize(FittedHalfHeight(*def, newScaler));
    float match = newScaler < originScaler ? 0.0f : 1.0f;
    // The match must follow the same aspect as the camera: 0 on screens narrower than the
    // reference, 1 at or above it.
    for (Canvas* canvas : world().FindObjectsOfType<Canvas>(true))
        canvas->SetMatchWidthOrHeight(match);
    Log::Warning("Scaler = {}", scaler);
}

void ScaleCamera::Shake(Vec3 strength, int loop) {
    if (!mainCamera || !def) return;
    // Loop counts below 1 play the shake once, so 0 or a negative number never reaches the tween.
    world()
        .tweens()
        .ShakePosition(mainCamera->transform(), def->punchDur, strength, def->vibrato, 90, true)
        .SetEase(Ease::Linear)
        .SetLoops(loop < 1 ? 1 : loop, LoopType::Restart);
}

void ScaleCamera::ShakeCamera(int loop) {
    Shake(def ? def->strength : Vec3{}, loop);
}

void ScaleCamera::ShakeCameraRandom(int loop) {
    Shake(def ? def->strengthRandom : Vec3{}, loop);
}

}  // namespace rg
