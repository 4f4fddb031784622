/*
 * Keeps the canvases and barriers of a world and answers two questions about them: what a touch
 * hits and what to draw, in which order. Both go through Walk, which sorts the active canvases
 * into layers and descends each tree parent first, handing a visitor the transform, size, alpha,
 * greying and clip built up on the way. Sharing that walk keeps hit order and draw order the same.
 * CollectDrawList does not refresh the canvases, while Raycast does so itself.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ui/RectMask.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Barrier.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEffect.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

UiSystem& UiSystem::Of(World& world) {
    UiSystem& ui = world.Static<UiSystem>();
    // A null world_ marks a system not bound yet, so input is registered once, on first use.
    if (!ui.world_) ui.Bind(world);
    return ui;
}

const UiSystem* UiSystem::Find(const World& world) {
    return world.FindStatic<UiSystem>();
}

void UiSystem::Bind(World& world) {
    world_ = &world;
    input_.Bind(world, *this);
}

std::optional<Vec2> UiSystem::SpriteSize(const std::string& key) const {
    auto it = spriteSizes_.find(key);
    if (it == spriteSizes_.end()) return std::nullopt;
    return it->second;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Removing first prevents duplicates and moves a canvas added again to the end, which puts it
    // above others of equal sorting order.
    RemoveCanvas(canvas);
    canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Entries whose canvas is gone are swept out along the way.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c == canvas; });
}

void UiSystem::AddBarrier(Barrier* barrier) {
    RemoveBarrier(barrier);
    barriers_.push_back(barrier);
}

void UiSystem::RemoveBarrier(Barrier* barrier) {
    std::erase_if(barriers_, [barrier](const Ref<Barrier>& b) { return !b || b == barrier; });
}

bool UiSystem::barrierActive() const {
    return std::any_of(barriers_.begin(), barriers_.end(),
                       [](const Ref<Barrier>& b) { return b && b->isActiveAndEnabled(); });
}

void UiSystem::RefreshCanvases() {
    for (size_t i = 0; i < canvases_.size(); ++i)
        if (Canvas* c = canvases_[i].get(); c && c->isActiveAndEnabled()) c->Refresh();
}

void UiSystem::CollectLayers() const {
    layers_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        // A canvas that sorts under another one is no layer of its own; WalkNode reaches it as
        // part of the outer tree.
        if (c && c->isActiveAndEnabled() && c->sortingCanvas() == c) layers_.push_back(c);
    }
    // Stable insertion sort: few layers, and no scratch buffer to allocate each frame.
    for (size_t i = 1; i < layers_.size(); ++i) {
        Canvas* c = layers_[i];
        size_t j = i;
        // The strict comparison keeps equal orders as registered: 0, 5, 0 becomes 0, 0, 5 with the
        // first 0 still in front.
        for (; j > 0 && layers_[j - 1]->sortingOrder > c->sortingOrder; --j)
            layers_[j] = layers_[j - 1];
        layers_[j] = c;
    }
}

namespace {

// The object's only T, or none: true and `out` set; false when there are several or one is going.
template <class T>
bool Sole(const GameObject& object, const T*& out) {
    out = object.SoleComponent<T>();
    return out || !object.HasAnyComponent<T>();
}

// One component could be the sole match for two of the types. That case goes to the loop in Apply,
// whose else-if chain counts it once. Nulls never clash.
bool Distinct(const Component* a, const Component* b, const Component* c) {
    return (!a || (a != b && a != c)) && (!b || b != c);
}

}  // namespace

// Folds the object's own groups, effects and buttons into the state inherited from above. Size,
// transform and clip are left alone.
void UiSystem::Apply(const GameObject& object, WalkState& state) {
    // Most elements carry none of the three (the object keeps the answer).
    if (!object.HasAnyComponent<CanvasGroup>() && !object.HasAnyComponent<UiEffect>() &&
        !object.HasAnyComponent<Button>())
        return;
    // At most one of each, three different components (the usual case): read them without a type check
    // per component. A group's alpha and raycast blocking come from it alone and greying only adds up, so
    // their order on the object does not matter.
    auto applyGroup = [&state](const CanvasGroup& g) {
        // With 0.5 above and an own alpha of 0.5 the result is 0.25, but 0.5 when parents are
        // ignored. Greying from above stays in either case.
        if (g.ignoreParentGroups) {
            state.alpha = g.alpha();
            state.blocksRaycasts = g.blocksRaycasts;
        } else {
            state.alpha *= g.alpha();
            state.blocksRaycasts = state.blocksRaycasts && g.blocksRaycasts;
        }
    };
    const CanvasGroup* group = nullptr;
    const UiEffect* effect = nullptr;
    const Button* button = nullptr;
    if (Sole(object, group) && Sole(object, effect) && Sole(object, button) &&
        Distinct(group, effect, button)) {
        // The lookups also find disabled components, so enabled() has to be checked here.
        if (group && group->enabled()) applyGroup(*group);
        if (effect && effect->enabled()) state.grey = state.grey || effect->grey();
        if (button && button->enabled()) state.grey = state.grey || button->showsGreyOut();
        return;
    }
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(comp)) {
            applyGroup(*g);
        } else if (auto* e = dynamic_cast<const UiEffect*>(comp)) {
            state.grey = state.grey || e->grey();
        } else if (auto* b = dynamic_cast<const Button*>(comp)) {
            state.grey = state.grey || b->showsGreyOut();
        }
    }
}

// Leaves out the object itself, because WalkNode applies that one; counting it here too would
// multiply its alpha twice.
UiSystem::WalkState UiSystem::StateAbove(const GameObject& object) {
    // Ancestors top-down, so a group ignoring its parents resets what lies above it.
    const Transform* chain[64];
    int n = 0;
    for (const Transform* t = object.transform().parent(); t && n < 64; t = t->parent())
        chain[n++] = t;
    WalkState s;
    for (int i = n - 1; i >= 0; --i)
        Apply(chain[i]->gameObject(), s);
    return s;
}

// Combines two maps so that `in` acts first and this one second. If this doubles both axes and
// `in` moves by 3 in x, the result doubles and moves by 6.
UiSystem::Affine2 UiSystem::Affine2::Then(const Affine2& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

// Reads the map off three points: the images of the unit points minus that of the origin are its
// columns. With scale 2 at x = 5, the origin lands on 5 and (1, 0) on 7, giving a = 2 and tx = 5.
// Depth is dropped.
UiSystem::Affine2 UiSystem::WorldAffine(const Transform& t) {
    Vec3 o = t.TransformPoint({0, 0, 0}), x = t.TransformPoint({1, 0, 0}), y = t.TransformPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

// The local origin is the pivot, so a 100 by 40 element with pivot (0.5, 0.5) spans -50 to 50 and
// -20 to 20. The order matches UiDrawItem::corners.
void UiSystem::Corners(const WalkState& s, Vec2 pivot, Vec2 (&out)[4]) {
    float x0 = -pivot.x * s.size.x, y0 = -pivot.y * s.size.y, x1 = x0 + s.size.x, y1 = y0 + s.size.y;
    out[0] = s.toScreen.Apply({x0, y0});
    out[1] = s.toScreen.Apply({x0, y1});
    out[2] = s.toScreen.Apply({x1, y1});
    out[3] = s.toScreen.Apply({x1, y0});
}

// Visits an object and then its subtree. `state` is passed by value, so what one child changes
// never reaches its siblings.
template <class F>
void UiSystem::WalkNode(GameObject& object, WalkState state, const Canvas& layer,
                        const Affine2& worldToScreen, bool layerRoot, F& visit) {
    if (!object.activeInHierarchy()) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (!layerRoot && rect) {
        Canvas* own = rect->ownCanvas();
        // The same test as in CollectLayers, so a subtree that is its own layer is visited once,
        // from its own root. A canvas failing it is walked like any other element.
        if (own && own->isActiveAndEnabled() && own->sortingCanvas() == own)
            return;  // drawn as its own layer
    }
    const Transform& t = object.transform();
    Vec3 euler = t.localEulerAngles();
    if (layerRoot || !state.planar || euler.x != 0 || euler.y != 0) {
        // Exact through the transform chain; below a tilt every element takes this path.
        state.toScreen = worldToScreen.Then(WorldAffine(t));
        state.planar = state.planar && euler.x == 0 && euler.y == 0;
    } else {
        Vec3 p = t.localPosition(), s = t.localScale();
        float cz, sz;
        t.LocalZCosSin(cz, sz);
        // Scale, then rotation about z, then the move. At 90 degrees with scale (2, 1) the x axis
        // becomes (0, 2) and the y axis (-1, 0).
        Affine2 local{cz * s.x, sz * s.x, -sz * s.y, cz * s.y, p.x, p.y};
        state.toScreen = state.toScreen.Then(local);
    }
    // Sizes are resolved against the parent size already in the state, which must therefore still
    // be the parent's here. An object without a rectangle passes zero size on to its children.
    state.size = !rect ? Vec2{} : (layerRoot ? rect->size() : rect->SizeWithin(state.size));
    Apply(object, state);
    visit(object, rect, state, layer);
    // Done after the visit, so a mask clips what is below it but not graphics on its own object.
    // Nested masks narrow the clip to their overlap, and a rotated mask clips to its bounding box.
    if (rect) {
        const RectMask* mask = object.GetComponent<RectMask>();
        if (mask && mask->enabled()) {
            Vec2 corners[4];
            Corners(state, rect->pivot(), corners);
            UiRect own = UiRect::FromCorners(corners);
            state.clip = state.clipped ? state.clip.Intersect(own) : own;
            state.clipped = true;
        }
    }
    const auto& children = t.children();
    for (size_t i = 0; i < children.size(); ++i)
        WalkNode(children[i]->gameObject(), state, layer, worldToScreen, false, visit);
}

// layers_ is refilled by each walk, so a visitor must not start another one while this loop is
// reading it.
template <class F>
void UiSystem::Walk(F&& visit) const {
    CollectLayers();
    for (size_t i = 0; i < layers_.size(); ++i) {
        Canvas* layer = layers_[i];
        // World to screen is affine for the UI's cameras; read it off three points once per layer.
        Vec2 o = layer->WorldToScreen({0, 0, 0}), x = layer->WorldToScreen({1, 0, 0}),
             y = layer->WorldToScreen({0, 1, 0});
        Affine2 worldToScreen{x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
        WalkNode(layer->gameObject(), StateAbove(layer->gameObject()), *layer, worldToScreen, true, visit);
    }
}

GameObject* UiSystem::Raycast(Vec2 screen) {
    GameObject* hit = nullptr;
    Raycast({&screen, 1}, {&hit, 1});
    return hit;
}

// Tests all points in one walk. `hits` needs room for as many entries as `points`; a point over
// nothing stays null.
void UiSystem::Raycast(std::span<const Vec2> points, std::span<GameObject*> hits) {
    RefreshCanvases();  // touches may come before the frame's LateUpdate has placed a resized screen
    std::fill(hits.begin(), hits.end(), nullptr);
    Walk([&](GameObject& o, RectTransform* rect, const WalkState& s, const Canvas&) {
        // Alpha plays no part here: a fully transparent element still takes touches unless a group
        // stops it.
        if (!rect || !s.blocksRaycasts) return;
        bool takes = false, hasGraphic = false;
        if (const Graphic* g = o.SoleComponent<Graphic>()) {  // the object keeps the answer
            hasGraphic = true;
            takes = g->raycastTarget && g->enabled();
        } else if (o.HasAnyComponent<Graphic>()) {
            for (const auto& c : o.components()) {
                if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
                    hasGraphic = true;
                    takes = takes || (g->raycastTarget && g->enabled());
                }
            }
        }
        // A button takes touches over its whole rectangle only when its object has no graphic. If
        // there is one, its raycastTarget decides, even when that lets the touch through.
        if (!hasGraphic) {
            auto* b = o.GetComponent<Button>();
            takes = b && b->enabled();
        }
        if (!takes) return;
        Vec2 corners[4];
        Corners(s, rect->pivot(), corners);
        for (size_t i = 0; i < points.size(); ++i)
            if ((!s.clipped || s.clip.Contains(points[i])) && QuadContains(corners, points[i]))
                hits[i] = &o;  // later means higher
    });
}

// `out` is refilled from empty, and `extra` is asked only about enabled components that are not
// graphics.
void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out, ExtraDrawable extra) const {
    out.clear();
    Walk([&](GameObject& o, RectTransform* rect, const WalkState& s, const Canvas& layer) {
        if (!rect) return;
        bool placed = false;
        UiDrawItem item;
        for (const auto& c : o.components()) {
            const Component* comp = c.get();
            if (!comp->enabled()) continue;
            auto* g = dynamic_cast<const Graphic*>(comp);
            if (!g && !(extra && extra(*comp))) continue;
            // The geometry is worked out at the first component to be drawn and shared by the
            // object's others; objects that draw nothing skip the cost.
            if (!placed) {
                Corners(s, rect->pivot(), item.corners);
                item.rect = UiRect::FromCorners(item.corners);
                Vec2 size = s.size;
                float w = Vec2::Distance(item.corners[0], item.corners[3]);
                float h = Vec2::Distance(item.corners[0], item.corners[1]);
                // An element 100 units wide whose bottom edge covers 200 pixels gets 2. A zero
                // size yields 0 instead of a division by zero.
                item.pixelsPerUnit = {size.x != 0 ? w / size.x : 0, size.y != 0 ? h / size.y : 0};
                item.sortingOrder = layer.sortingOrder;
                item.grey = s.grey;
                item.clipped = s.clipped;
                item.clip = s.clip;
                placed = true;
            }
            item.component = comp;
            item.graphic = g;
            item.kind =
                !g ? UiDrawItem::Kind::Other
                   : (g->kind() == Graphic::Kind::Text ? UiDrawItem::Kind::Text : UiDrawItem::Kind::Image);
            Color color = g ? g->color() : Color::White();
            color.a *= s.alpha;
            item.color = color;
            out.push_back(item);
        }
    });
}

}  // namespace rg
