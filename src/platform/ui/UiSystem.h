#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiInput.h"
#include "platform/world/Ref.h"

namespace rg {

class Barrier;
class Canvas;
class Component;
class GameObject;
class RectTransform;
class World;

// The UI state of one world: its canvases in draw order, the barrier, the sprite size table the game
// provides, hit-testing, the draw list for the renderer and the input routing. Reached with Of(world);
// the first canvas to wake up installs it.
class UiSystem {
public:
    static UiSystem& Of(World& world);
    // For readers that must not change the world (drawing); null when the world has no UI yet.
    static const UiSystem* Find(const World& world);
    UiSystem() = default;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    World& world() const { return *world_; }
    UiInput& input() { return input_; }

    // Pixel sizes of sprites by key (for SetNativeSize and preserved aspects).
    void SetSpriteSize(const std::string& key, Vec2 pixels) { spriteSizes_[key] = pixels; }
    std::optional<Vec2> SpriteSize(const std::string& key) const;
    // True the first time a sprite is found without a size, so that it is reported once, not per card.
    bool FirstTimeUnsized(const std::string& key) { return unsizedReported_.insert(key).second; }

    bool barrierActive() const;

    // Lays every root canvas out for the current screen and camera.
    void RefreshCanvases();
    // The top-most object under the screen point that takes touches (a raycast-target graphic, or a button
    // without a graphic, whose canvas groups block raycasts), or null.
    GameObject* Raycast(Vec2 screen);
    // The same for several points in one walk of the UI: hits[i] is what Raycast(points[i]) returns.
    void Raycast(std::span<const Vec2> points, std::span<GameObject*> hits);
    // Every visible graphic, bottom first: canvas layers by sort order, then hierarchy order within a
    // layer (a parent before its children, siblings in order). Fills `out` after clearing it. Components
    // that `extra` accepts (enabled, on active objects with a RectTransform) join the list as Other items.
    using ExtraDrawable = bool (*)(const Component&);
    void CollectDrawList(std::vector<UiDrawItem>& out, ExtraDrawable extra = nullptr) const;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddBarrier(Barrier* barrier);
    void RemoveBarrier(Barrier* barrier);

private:
    // A map from an element's own plane to screen pixels: p -> (a p.x + c p.y + tx, b p.x + d p.y + ty).
    struct Affine2 {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine2 Then(const Affine2& inner) const;  // this after inner
    };
    struct WalkState {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool grey = false;
        // Geometry of the element being visited: its own plane to the screen, and its rectangle's size.
        Affine2 toScreen;
        Vec2 size;
        bool planar = true;    // no rotation out of the screen's plane on the way down
        bool clipped = false;  // below a RectMask
        UiRect clip;
    };
    // The element's corners on the screen: bottom-left, top-left, top-right, bottom-right.
    static void Corners(const WalkState& s, Vec2 pivot, Vec2 (&out)[4]);
    static Affine2 WorldAffine(const Transform& t);
    void Bind(World& world);
    void CollectLayers() const;
    static WalkState StateAbove(const GameObject& object);
    static void Apply(const GameObject& object, WalkState& state);
    // Visits the UI trees as laid out at the canvases' last refresh (every LateUpdate).
    template <class F>
    void Walk(F&& visit) const;
    template <class F>
    static void WalkNode(GameObject& object, WalkState state, const Canvas& layer,
                         const Affine2& worldToScreen, bool layerRoot, F& visit);

    World* world_ = nullptr;
    UiInput input_;
    std::vector<Ref<Canvas>> canvases_;  // enabled canvases, in the order they were enabled
    std::vector<Ref<Barrier>> barriers_;
    mutable std::vector<Canvas*> layers_;  // scratch for each walk
    std::unordered_map<std::string, Vec2> spriteSizes_;
    std::unordered_set<std::string> unsizedReported_;
};

}  // namespace rg
