#pragma once
#include "core/Singleton.h"
#include "platform/math/Vec.h"
#include "platform/world/Ref.h"

namespace rg {

class Camera;

struct ScaleCameraDef {
    float originOrthor = 5.4f;  // the camera's reference half-height
    bool canChangeOrthographicSize = false;
    float punchDur = 0.3f;
    int vibrato = 10;
    Vec3 strength{0.2f, 0.2f, 0};
    Vec3 strengthRandom{0.4f, 0.4f, 0};
};

// Measures the screen's aspect once, publishes the factor that spreads positions on wide screens, fits
// the canvases, and shakes the camera on request.
class ScaleCamera : public Singleton<ScaleCamera> {
public:
    const ScaleCameraDef* def = nullptr;
    Ref<Camera> mainCamera;
    float originScaler = 1.7777778f;
    float newScaler = 1.7777778f;

    // Reference aspect over the screen's aspect, shared by every user in this world.
    static float Scaler();
    // 1 / Scaler on screens wider than 16:9, else 1.
    static float Scale();
    // The camera's half-height for a screen of `aspect` (width / height). With a changeable size, a screen
    // narrower than 16:9 sees more height so that it keeps the play field's whole width (a portrait phone
    // still sees the train, the gun and the enemies coming); wider screens keep the authored height, since
    // the positions spread by Scale must stay in sight.
    static float FittedHalfHeight(const ScaleCameraDef& def, float aspect);

    // Measures the screen again and fits the camera and the canvases to it (a resized window).
    void FitScreen();

    void ShakeCamera(int loop);
    void ShakeCameraRandom(int loop);

protected:
    void OnSingletonAwake() override;

private:
    void Shake(Vec3 strength, int loop);
};

}  // namespace rg
