/*
 * Converts points between world, viewport and screen space for an unrotated orthographic view, and
 * finds a world's main camera. Screen conversions go through the viewport ones, which scale
 * offsets from the transform's position by the view size. OnEnable and OnDisable keep a list per
 * world, which Main searches.
 */
#include "platform/world/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
// The cameras enabled in one world, in the order they were enabled.
struct CameraRegistry {
    std::vector<Ref<Camera>> cameras;
};
}  // namespace

float Camera::pixelWidth() const {
    return world().screenSize().x;
}
float Camera::pixelHeight() const {
    return world().screenSize().y;
}

// A screen without height gives 1, which avoids dividing by zero.
float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0 ? pixelWidth() / h : 1;
}

// With an orthographic size of 5 the view is 10 units high, so a point 2.5 above the eye gets y =
// 2.5 / 10 + 0.5 = 0.75.
Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 eye = transform().position();
    return {(w.x - eye.x) / viewWidth() + 0.5f, (w.y - eye.y) / viewHeight() + 0.5f, w.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 eye = transform().position();
    return {eye.x + (v.x - 0.5f) * viewWidth(), eye.y + (v.y - 0.5f) * viewHeight(), eye.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 v = WorldToViewportPoint(w);
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    float pw = pixelWidth(), ph = pixelHeight();
    return ViewportToWorldPoint({pw > 0 ? s.x / pw : 0, ph > 0 ? s.y / ph : 0, s.z});
}

void Camera::OnEnable() {
    world().Static<CameraRegistry>().cameras.push_back(this);
}

void Camera::OnDisable() {
    auto& list = world().Static<CameraRegistry>().cameras;
    // References that have gone empty are swept out along with this camera.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Ref<Camera>& c) { return !c || c == this; }),
        list.end());
}

Camera* Camera::Main(World& world) {
    world.Static<CameraRegistry>();
    return const_cast<Camera*>(Main(static_cast<const World&>(world)));
}

const Camera* Camera::Main(const World& world) {
    const CameraRegistry* registry = world.FindStatic<CameraRegistry>();
    if (!registry) return nullptr;
    const Camera* first = nullptr;
    for (const Ref<Camera>& ref : registry->cameras) {
        const Camera* c = ref.get();
        // Checked again here because SetEnabled clears the flag before the world is told to
        // disable the component.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

}  // namespace rg
