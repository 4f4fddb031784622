/*
 * Runs tweens and sequences from a pool of records, each split into a hot node and a cold part
 * with the same index. Creation takes a slot and lists it in roots_; Update sweeps that list, and
 * Step or Advance moves each tween on and writes its value. A sequence drives its parts through
 * DriveParts and SetElapsed. Killing only marks a record dead: slots are freed while depth_ shows
 * no sweep under way. Handles are checked by generation, and a changed revision tells running code
 * that a callback has jumped or killed the tween.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"
#include "platform/tween/TweenNode.h"
#include "platform/world/GameObject.h"
#include "platform/world/Transform.h"

namespace rg {

namespace {

// How many roots ahead of the current one the sweep asks the processor to load.
constexpr size_t kPrefetchAhead = 8;

// Marks engine code that holds node references while user callbacks run: slots are freed only outside.
struct DepthGuard {
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    // A copy would take the count down twice for one step up.
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// The switch covers the enumerators; the zero vector at the end answers any other value.
Vec3 ReadProperty(const Transform& t, TransformProperty p) {
    switch (p) {
        case TransformProperty::Position:
            return t.position();
        case TransformProperty::LocalPosition:
            return t.localPosition();
        case TransformProperty::LocalScale:
            return t.localScale();
        case TransformProperty::Euler:
            return t.eulerAngles();
        case TransformProperty::LocalEuler:
            return t.localEulerAngles();
    }
    return {};
}

void WriteProperty(Transform& t, TransformProperty p, Vec3 v) {
    switch (p) {
        case TransformProperty::Position:
            t.SetPosition(v);
            break;
        case TransformProperty::LocalPosition:
            t.SetLocalPosition(v);
            break;
        case TransformProperty::LocalScale:
            t.SetLocalScale(v);
            break;
        case TransformProperty::Euler:
            t.SetEulerAngles(v);
            break;
        case TransformProperty::LocalEuler:
            t.SetLocalEulerAngles(v);
            break;
    }
}

bool IsRotation(TransformProperty p) {
    return p == TransformProperty::Euler || p == TransformProperty::LocalEuler;
}

// Height factor of `count` even up-and-down arcs at linear progress t: 0 at each take-off and landing, 1 at
// each top.
float JumpArc(float t, int count) {
    // With 2 arcs, t = 0.25 gives p = 0.5 and height 1, and t = 0.5 gives p = 0, the landing
    // between the arcs.
    if (count <= 0 || t <= 0 || t >= 1) return 0;
    float p = t * static_cast<float>(count);
    p -= std::floor(p);
    return 4 * p * (1 - p);
}

// The offset along a path that leaves from zero and visits path[0..n-1] in even steps, path.back() being
// zero; each step eases in and out so the swings turn smoothly.
Vec3 PathOffset(const std::vector<Vec3>& path, float e) {
    // With 4 points and e = 0.375, x is 1.5: segment 1, halfway, so the result lies midway between
    // path[0] and path[1]. The min keeps the index in range should x round up to the path's size.
    if (path.empty() || e >= 1) return path.empty() ? Vec3{} : path.back();
    if (e <= 0) return {};
    float x = e * static_cast<float>(path.size());
    size_t segment = std::min(static_cast<size_t>(x), path.size() - 1);
    float u = x - static_cast<float>(segment);
    u = u * u * (3 - 2 * u);
    Vec3 from = segment == 0 ? Vec3{} : path[segment - 1];
    return from + (path[segment] - from) * u;
}

// Loop index and time within it, a finished tween reading as the end of its last loop.
void LoopPosition(const TweenNode& n, int& loop, float& position) {
    // AdvanceBy leaves a finished tween with position 0 and all loops counted. For 3 loops of 2
    // seconds this reads as loop 2 at position 2, so the elapsed time comes to 6 and the last
    // frame is drawn, not the first.
    if (!n.Endless() && n.completedLoops >= n.c().loops) {
        loop = n.c().loops - 1;
        position = n.duration;
    } else {
        loop = n.completedLoops;
        position = n.position;
    }
}

// Loops count from 0, so the odd ones, the second, the fourth and so on, run back.
bool Backwards(const TweenNode& n, int loop) {
    return n.loopType == LoopType::Yoyo && (loop & 1) != 0;
}

// A target the sequence computes may miss the exact end by rounding; this close counts as the end.
bool AtOrPast(float target, float total) {
    // The tolerance grows with the length: 0.00001 for totals up to 1 second, 0.001 for 100
    // seconds.
    return target >= total - 1e-5f * std::max(1.0f, total);
}

// A transform tween at linear progress t, eased progress e and loop-adjusted progress k.
void RenderTransform(TweenNode& n, float t, float e, float k) {
    Transform& transform = *n.c().transform;
    Vec3 start{n.start[0], n.start[1], n.start[2]};
    Vec3 change{n.change[0], n.change[1], n.change[2]};
    switch (n.c().shape) {
        case TransformShape::Full:
            WriteProperty(transform, n.c().property, start + change * k);
            break;
        case TransformShape::X: {
            // A one-axis tween reads the vector afresh and changes one component, so other code or
            // another tween may move the remaining axes meanwhile. Its start and change sit in
            // slot 0 for x and y alike.
            Vec3 v = ReadProperty(transform, n.c().property);
            v.x = n.start[0] + n.change[0] * k;
            WriteProperty(transform, n.c().property, v);
            break;
        }
        case TransformShape::Y: {
            Vec3 v = ReadProperty(transform, n.c().property);
            v.y = n.start[0] + n.change[0] * k;
            WriteProperty(transform, n.c().property, v);
            break;
        }
        case TransformShape::Jump: {
            Vec3 v = start + change * k;
            // The arc follows linear progress while the ground movement is eased, so the hops stay
            // even in time whatever the ease. param[0] is the height and param[1] the number of
            // hops.
            v.y += n.c().param[0] * JumpArc(t, static_cast<int>(n.c().param[1]));
            WriteProperty(transform, n.c().property, v);
            break;
        }
        case TransformShape::Punch:
        case TransformShape::Shake:
            // The path is read with e, not k, so an incremental loop does not add up. The clamp is
            // for the Back and Elastic eases, which leave the range the path covers.
            WriteProperty(transform, n.c().property, start + PathOffset(n.c().path, math::Clamp01(e)));
            break;
    }
}

// The eased progress at linear progress t: the default ease and linear, the most used by far, without
// the call.
inline float Eased(const TweenNode& n, float t) {
    // The shortcut must stay equal to EaseValue's OutQuad formula. It also avoids reading the cold
    // part for the two commonest eases.
    return n.ease == Ease::OutQuad  ? t * (2 - t)
           : n.ease == Ease::Linear ? t
                                    : EaseValue(n.ease, t, n.c().overshoot, n.c().period);
}

// A value or transform tween at linear progress t of loop `loop`.
void RenderAt(TweenNode& n, int loop, float t) {
    // For an incremental tween in loop 2 at e = 0.5, k is 2.5: with start 10 and change 4 the
    // value is 20.
    const float e = Eased(n, t);
    // Incremental loops carry on from where the last loop ended.
    float k = n.loopType == LoopType::Incremental ? static_cast<float>(loop) + e : e;
    if (n.kind == NodeKind::Transform) {
        RenderTransform(n, t, e, k);
        return;
    }
    float v[4];
    if (n.dims == 1) {  // a float or an int: no loop over the components
        v[0] = n.start[0] + n.change[0] * k;
    } else {
        for (int i = 0; i < n.dims; ++i)
            v[i] = n.start[i] + n.change[i] * k;
    }
    n.setter(v);
}

// A value tween's values at linear progress t within a loop that is not incremental.
struct Values {
    float v[4];
};
// Works like RenderAt without its loop index, so callers must keep incremental tweens away from
// it.
inline Values Interpolate(const TweenNode& n, float t) {
    const float e = Eased(n, t);
    Values out{};
    if (n.dims == 1) {  // a float or an int: no loop over the components
        out.v[0] = n.start[0] + n.change[0] * e;
    } else {
        for (int d = 0; d < n.dims; ++d)
            out.v[d] = n.start[d] + n.change[d] * e;
    }
    return out;
}

}  // namespace

TweenEngine::TweenEngine(Random& random) : random_(random) {
    roots_.reserve(kChunkSize);
}

TweenEngine::~TweenEngine() = default;

// ---------------------------------------------------------------------------------------------- pool

TweenNode* TweenEngine::Resolve(uint32_t index, uint32_t generation) const {
    // A handle is good only while its generation equals the slot's. Killing and freeing both raise
    // the number, so a handle kept past its tween gives null even after the slot has a new owner.
    if (index >= PoolSize()) return nullptr;
    TweenNode& n = Node(index);
    return n.inUse && !n.dead() && n.c().generation == generation ? &n : nullptr;
}

uint32_t TweenEngine::Allocate() {
    // Before the pool grows, slots held by dead roots are won back. That is allowed only at depth
    // 0, where no engine code is holding on to a node.
    if (free_.empty() && rootsDirty_ && depth_ == 0) Compact();
    if (free_.empty()) {
        auto base = static_cast<uint32_t>(chunks_.size() * kChunkSize);
        // A chunk is never moved once made, so node references stay valid when the pool grows;
        // only the vector of chunk pointers is reallocated.
        chunks_.push_back(std::make_unique<TweenNode[]>(kChunkSize));
        coldChunks_.push_back(std::make_unique<TweenCold[]>(kChunkSize));
        for (uint32_t i = 0; i < kChunkSize; ++i)
            chunks_.back()[i].cold = &coldChunks_.back()[i];
        free_.reserve(free_.size() + kChunkSize);
        // Pushed from high to low, because slots are taken from the back: a new chunk is handed
        // out starting at its first record.
        for (uint32_t i = kChunkSize; i-- > 0;)
            free_.push_back(base + i);
    }
    uint32_t index = free_.back();
    free_.pop_back();
    TweenNode& n = Node(index);
    TweenCold& c = Cold(index);
    // Fresh settings: Free left nothing behind to release (its lists went back to the pools, its callbacks
    // and lives were dropped), so both parts are simply built again in place.
    const uint32_t generation = c.generation;
    // The generation is carried across the rebuild; starting it again from its initial value could
    // make an old handle match the new tween.
    std::destroy_at(&c);
    std::construct_at(&c);
    c.generation = generation;
    std::destroy_at(&n);
    std::construct_at(&n);
    // Building the node again has wiped its link to the cold part, so it is set once more before
    // use.
    n.cold = &c;
    n.inUse = true;
    return index;
}

// Gives a slot back together with the slots of its parts, which have no lasting root entry and are
// freed nowhere else. The inUse test at the top makes a second call harmless.
void TweenEngine::Free(uint32_t index) {
    TweenNode& n = Node(index);
    if (!n.inUse) return;
    TweenCold& c = Cold(index);
    n.inUse = false;
    n.Set(TweenNode::kDead, true);
    // Raised here as well as on killing, so that handles also fail for a record that is freed
    // without having been killed itself.
    ++c.generation;
    for (const SequencePart& part : c.parts)
        Free(part.node);
    // Lists go back to their pools with their capacity, for later sequences and paths to use
    // again.
    partLists_.Give(std::move(c.parts));
    pathLists_.Give(std::move(c.path));
    n.setter.Reset();
    c.getter.Reset();
    c.onStart.Reset();
    c.onUpdate.Reset();
    c.onStepComplete.Reset();
    c.onComplete.Reset();
    c.onKill.Reset();
    c.link.reset();
    c.transformLife.reset();
    // The slot is listed last. A capture's destructor may create a tween, and that tween must not
    // be given a record still being cleared.
    free_.push_back(index);
}

void TweenEngine::Compact() {
    DepthGuard guard(depth_);  // capture destructors may call back in
    graveyard_.clear();
    size_t kept = 0;
    for (const Root& root : roots_)
        if (Keep(root)) roots_[kept++] = root;
    // The list is put in order and the flag cleared before anything is freed, so a destructor that
    // creates or kills tweens finds a sound list and can mark it dirty again.
    roots_.resize(kept);
    rootsDirty_ = false;
    FreeGraveyard();
}

[[gnu::always_inline]] inline bool TweenEngine::Keep(const Root& root) {
    // Nesting is asked before death: a dead part left in the roots is dropped here but freed with
    // its sequence, so listing it too would try to free it twice. Otherwise this puts a dead root
    // in the graveyard, so it should be asked once per entry.
    if (root.node->nested()) return false;  // now a part: it goes with its sequence
    if (!root.node->dead()) return true;
    graveyard_.push_back(root.index);
    return false;
}

template <class F>
void TweenEngine::ForEachRoot(F&& f) const {
    // Only the roots present now: those created by callbacks on the way are left alone.
    for (size_t i = 0, n = roots_.size(); i < n; ++i) {
        const Root root = roots_[i];  // a copy: callbacks on the way may grow the list
        // A null node marks the old place of an entry that a compacting sweep has moved down; the
        // entry is met at its new place.
        if (root.node) f(root);
    }
}

void TweenEngine::FreeGraveyard() {
    for (uint32_t index : graveyard_)
        Free(index);
    graveyard_.clear();
}

// ---------------------------------------------------------------------------------------------- ids

StoredId TweenEngine::Intern(const TweenId& id) {
    // Turns an id into a small value that can be compared directly. A text is stored once and
    // stands for its index from then on, so the same words give the same number each time.
    switch (id.kind()) {
        case TweenId::Kind::None:
            return {};
        case TweenId::Kind::Int:
            // Going through 32 unsigned bits stops a negative id from being widened with its sign;
            // Lookup does the same, so the two agree.
            return {TweenId::Kind::Int, static_cast<uintptr_t>(static_cast<uint32_t>(id.intValue()))};
        case TweenId::Kind::Object:
            return {TweenId::Kind::Object, reinterpret_cast<uintptr_t>(id.object())};
        case TweenId::Kind::Text: {
            auto found = textIndex_.find(id.text());
            if (found != textIndex_.end()) return {TweenId::Kind::Text, found->second};
            auto index = static_cast<uint32_t>(texts_.size());
            texts_.emplace_back(id.text());
            textIndex_.emplace(texts_.back(), index);
            return {TweenId::Kind::Text, index};
        }
    }
    return {};
}

// The asking side of Intern. It adds no text to the table, and an id of kind None matches nothing,
// not even tweens without an id.
bool TweenEngine::Lookup(const TweenId& id, StoredId& out) const {
    switch (id.kind()) {
        case TweenId::Kind::None:
            return false;
        case TweenId::Kind::Int:
            out = {TweenId::Kind::Int, static_cast<uintptr_t>(static_cast<uint32_t>(id.intValue()))};
            return true;
        case TweenId::Kind::Object:
            out = {TweenId::Kind::Object, reinterpret_cast<uintptr_t>(id.object())};
            return true;
        case TweenId::Kind::Text: {
            auto found = textIndex_.find(id.text());
            if (found == textIndex_.end()) return false;  // never given to a tween: nothing can match
            out = {TweenId::Kind::Text, found->second};
            return true;
        }
    }
    return false;
}

bool TweenEngine::Matches(const TweenNode& n, const StoredId& query) const {
    // Parts cannot be reached by id on their own, as the sequence stands for them. A tween whose
    // object is gone does not match either, even before it has been cleared away.
    if (!n.inUse || n.dead() || n.nested() || n.Orphaned()) return false;
    if (n.c().id == query) return true;
    // An object id also finds tweens by their target. Transform tweens set that to the transform,
    // so they can be stopped through it without having been given an id.
    return query.kind == TweenId::Kind::Object && reinterpret_cast<uintptr_t>(n.c().target) == query.value;
}

template <class F>
int TweenEngine::ForEachMatch(TweenId id, F&& f) {
    StoredId query;
    if (!Lookup(id, query)) return 0;
    // The functions run here call user callbacks, which could otherwise set off a compaction and
    // pull the nodes away. Each root is matched when its turn comes, so one killed by an earlier
    // callback is neither visited nor counted.
    DepthGuard guard(depth_);
    int count = 0;
    ForEachRoot([&](const Root& root) {
        if (!Matches(*root.node, query)) return;
        ++count;
        f(root.index);
    });
    return count;
}

// ---------------------------------------------------------------------------------------------- creation

void TweenEngine::MarkBound(uint32_t index) {
    // Almost always the tween just made, at the back.
    for (size_t i = roots_.size(); i-- > 0;)
        if (roots_[i].index == index && roots_[i].node) {
            // The sweep reads this flag to load the cold part early; it changes no result.
            roots_[i].bound = true;
            return;
        }
}

Tween TweenEngine::MakeTween(uint32_t index) {
    // hasLife is copied into the root entry, so it has to be set before this call. The entry goes
    // to the back, where a sweep already running will not reach it.
    roots_.push_back({&Node(index), index, Node(index).hasLife});
    return Tween(this, index, Node(index).c().generation);
}

// Only the end value is stored now. The start is read by the getter when the tween first moves, so
// a delayed tween sets out from the value found then.
Tween TweenEngine::CreateValue(TweenValueKind kind, SmallFunction<void(float*)> getter,
                               SmallFunction<void(const float*)> setter, const float* end, float duration) {
    uint32_t index = Allocate();
    TweenNode& n = Node(index);
    n.kind = NodeKind::Value;
    n.c().valueKind = kind;
    switch (kind) {
        case TweenValueKind::Float:
        case TweenValueKind::Int:
            n.dims = 1;
            break;
        case TweenValueKind::Vec2:
            n.dims = 2;
            break;
        case TweenValueKind::Vec3:
            n.dims = 3;
            break;
        case TweenValueKind::Color:
            n.dims = 4;
            break;
    }
    Cold(index).getter = std::move(getter);
    n.setter = std::move(setter);
    // Four floats are copied whatever the kind, so `end` must point to four.
    std::copy(end, end + 4, n.c().input);
    // A negative duration becomes 0, which puts the tween at its end on its first step.
    n.duration = std::max(0.0f, duration);
    n.Replan();
    return MakeTween(index);
}

Tween TweenEngine::CreateVirtual(float from, float to, float duration,
                                 SmallFunction<void(const float*)> setter) {
    uint32_t index = Allocate();
    TweenNode& n = Node(index);
    n.kind = NodeKind::Virtual;
    // Both ends are known here, so there is no getter; StartNode only works out the difference.
    n.start[0] = from;
    n.c().input[0] = to;
    n.setter = std::move(setter);
    n.duration = std::max(0.0f, duration);
    n.Replan();
    return MakeTween(index);
}

// A tween without a value whose length is the delay and whose completion is the callback. Killing
// it in time therefore cancels the call, and completing it makes the call early.
Tween TweenEngine::DelayedCall(float delay, TweenCallback callback) {
    uint32_t index = Allocate();
    TweenNode& n = Node(index);
    n.kind = NodeKind::Empty;
    n.duration = std::max(0.0f, delay);
    Cold(index).onComplete = std::move(callback);
    return MakeTween(index);
}

// The shared maker behind the transform tweens. It stores the object's life along with the
// pointer, so that Orphaned can be asked before the transform is touched. `input` is the end value
// for moves and the strength for punches and shakes.
Tween TweenEngine::CreateTransform(Transform& transform, uint8_t property, uint8_t shape, Vec3 input,
                                   float duration) {
    uint32_t index = Allocate();
    TweenNode& n = Node(index);
    n.kind = NodeKind::Transform;
    n.c().property = static_cast<TransformProperty>(property);
    n.c().shape = static_cast<TransformShape>(shape);
    // A one-axis tween has a single component, held in slot 0.
    n.dims = n.c().shape == TransformShape::X || n.c().shape == TransformShape::Y ? 1 : 3;
    n.c().transform = &transform;
    n.c().transformLife = transform.gameObject().life();
    n.hasLife = true;
    n.c().target = &transform;
    n.c().input[0] = input.x;
    n.c().input[1] = input.y;
    n.c().input[2] = input.z;
    n.duration = std::max(0.0f, duration);
    return MakeTween(index);
}

namespace {
constexpr auto P(TransformProperty p) {
    return static_cast<uint8_t>(p);
}
constexpr auto S(TransformShape s) {
    return static_cast<uint8_t>(s);
}
}  // namespace

Tween TweenEngine::Move(Transform& t, Vec3 end, float duration) {
    return CreateTransform(t, P(TransformProperty::Position), S(TransformShape::Full), end, duration);
}
Tween TweenEngine::MoveLocal(Transform& t, Vec3 end, float duration) {
    return CreateTransform(t, P(TransformProperty::LocalPosition), S(TransformShape::Full), end, duration);
}
Tween TweenEngine::MoveX(Transform& t, float endX, float duration) {
    return CreateTransform(t, P(TransformProperty::Position), S(TransformShape::X), {endX, 0, 0}, duration);
}
// endY is passed in the x place on purpose: one-axis tweens read their end from input[0],
// whichever axis they move.
Tween TweenEngine::MoveY(Transform& t, float endY, float duration) {
    return CreateTransform(t, P(TransformProperty::Position), S(TransformShape::Y), {endY, 0, 0}, duration);
}
Tween TweenEngine::MoveLocalX(Transform& t, float endX, float duration) {
    return CreateTransform(t, P(TransformProperty::LocalPosition), S(TransformShape::X), {endX, 0, 0},
                           duration);
}
Tween TweenEngine::MoveLocalY(Transform& t, float endY, float duration) {
    return CreateTransform(t, P(TransformProperty::LocalPosition), S(TransformShape::Y), {endY, 0, 0},
                           duration);
}
Tween TweenEngine::Scale(Transform& t, Vec3 end, float duration) {
    return CreateTransform(t, P(TransformProperty::LocalScale), S(TransformShape::Full), end, duration);
}
Tween TweenEngine::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

Tween TweenEngine::Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::Euler), S(TransformShape::Full), endEuler, duration);
    // Setting the mode after creation is in time, because StartNode reads it only at the first
    // move.
    Node(tween.index_).c().rotateMode = mode;
    return tween;
}
Tween TweenEngine::RotateLocal(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalEuler), S(TransformShape::Full), endEuler, duration);
    Node(tween.index_).c().rotateMode = mode;
    return tween;
}

Tween TweenEngine::Jump(Transform& t, Vec3 end, float power, int numJumps, float duration) {
    Tween tween = CreateTransform(t, P(TransformProperty::Position), S(TransformShape::Jump), end, duration);
    TweenNode& n = Node(tween.index_);
    n.c().param[0] = power;
    // With 0 jumps JumpArc gives no height and the tween is a plain move; negative counts are
    // taken as 0.
    n.c().param[1] = static_cast<float>(std::max(0, numJumps));
    return tween;
}
Tween TweenEngine::JumpLocal(Transform& t, Vec3 end, float power, int numJumps, float duration) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalPosition), S(TransformShape::Jump), end, duration);
    TweenNode& n = Node(tween.index_);
    n.c().param[0] = power;
    n.c().param[1] = static_cast<float>(std::max(0, numJumps));
    return tween;
}

namespace {
// The param slots mean different things by shape. Here they hold the swings per second, at least
// 1, and how far the return swing goes, from 0 to 1.
void SetPunch(TweenNode& n, int vibrato, float elasticity) {
    n.c().param[0] = static_cast<float>(std::max(1, vibrato));
    n.c().param[1] = math::Clamp01(elasticity);
}
// Holds swings per second, the spread of the direction in degrees, and whether the strength dies
// away. BuildPath reads them back at the start.
void SetShake(TweenNode& n, int vibrato, float randomness, bool fadeOut) {
    n.c().param[0] = static_cast<float>(std::max(1, vibrato));
    n.c().param[1] = math::Clamp(randomness, 0.0f, 180.0f);
    n.c().param[2] = fadeOut ? 1.0f : 0.0f;
}
}  // namespace

Tween TweenEngine::PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalPosition), S(TransformShape::Punch), punch, duration);
    SetPunch(Node(tween.index_), vibrato, elasticity);
    return tween;
}
Tween TweenEngine::PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalScale), S(TransformShape::Punch), punch, duration);
    SetPunch(Node(tween.index_), vibrato, elasticity);
    return tween;
}
Tween TweenEngine::PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalEuler), S(TransformShape::Punch), punch, duration);
    SetPunch(Node(tween.index_), vibrato, elasticity);
    return tween;
}

Tween TweenEngine::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalPosition), S(TransformShape::Shake), strength, duration);
    SetShake(Node(tween.index_), vibrato, randomness, fadeOut);
    return tween;
}
Tween TweenEngine::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    // A single strength shakes x and y and leaves z still; the rotation form below turns about z
    // only.
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
Tween TweenEngine::ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalEuler), S(TransformShape::Shake), strength, duration);
    SetShake(Node(tween.index_), vibrato, randomness, fadeOut);
    return tween;
}
Tween TweenEngine::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return ShakeRotation(t, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}
Tween TweenEngine::ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    Tween tween =
        CreateTransform(t, P(TransformProperty::LocalScale), S(TransformShape::Shake), strength, duration);
    SetShake(Node(tween.index_), vibrato, randomness, fadeOut);
    return tween;
}
Tween TweenEngine::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakeScale(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Sequence TweenEngine::NewSequence() {
    uint32_t index = Allocate();
    TweenNode& n = Node(index);
    n.kind = NodeKind::Sequence;
    n.ease = Ease::Linear;  // a sequence runs its timeline straight unless told otherwise
    // Before time 0, so that a callback placed at 0 is passed by the first move: it fires when
    // from < start and start <= to, and -1 < 0 holds.
    n.c().sequencePosition = -1;
    roots_.push_back({&n, index, false});
    return Sequence(this, index, n.c().generation);
}

// ---------------------------------------------------------------------------------------------- update

// The sweep's body, kept inline so that the common case costs no call.
[[gnu::always_inline]] inline void TweenEngine::Step(uint32_t index, TweenNode& n, float scaledDt,
                                                     float unscaledDt) {
    if (n.dead() || n.nested()) return;
    if (n.paused()) {
        if (n.Orphaned()) KillSilently(index);  // a paused tween on a dead object holds its slot
        return;
    }
    float dt = (n.unscaled ? unscaledDt : scaledDt) * n.timeScale;
    // A tween that gains no time, such as one with time scale 0, is left as it is. An orphaned one
    // still goes on to Advance, which removes it.
    if (dt <= 0 && !n.Orphaned()) return;
    // The common case inline: a running value tween or delayed call staying inside its current loop.
    // A tween bound to a life that still goes on takes it too (a damage number on its text, every
    // transform tween).
    if (n.started() && n.kind != NodeKind::Sequence && n.kind != NodeKind::Callback &&
        n.position + dt < n.duration && (!n.hasLife || !n.Orphaned())) {
        n.position += dt;
        if (n.kind == NodeKind::Empty) {  // a delayed call only counts its time
            if (n.hasOnUpdate) Cold(index).onUpdate();
            return;
        }
        // The test above has shown the position to be below the duration, so this does not divide
        // by zero.
        float t = n.position / n.duration;
        if (Backwards(n, n.completedLoops)) t = 1 - t;
        if (n.kind != NodeKind::Transform && !n.hasLife && n.loopType != LoopType::Incremental) {
            // A plain value: nothing a setter does can move it under us, so no revision to watch.
            n.setter(Interpolate(n, t).v);
            if (n.hasOnUpdate && !n.dead()) Cold(index).onUpdate();
            return;
        }
        // A setter or the transform write may restart, move or kill this very tween. Each of these
        // raises the revision, and OnUpdate is then skipped, as it would report a step that no
        // longer stands.
        const uint32_t revision = n.c().revision;
        RenderValue(n, n.completedLoops, t);
        const bool moved = n.c().revision != revision && (n.hasLife || n.kind == NodeKind::Transform);
        if (n.hasOnUpdate && !n.dead() && !moved) Cold(index).onUpdate();
        return;
    }
    // Everything else goes the long way: delays, the first move, the end of a loop, sequences and
    // tweens whose object is gone.
    Advance(index, n, dt);
}

void TweenEngine::Update(float scaledDt, float unscaledDt) {
    // When something has died or become a part since the last sweep, this sweep also closes up the roots,
    // keeping the order, so that no second walk over the running tweens is needed. It does so only when no
    // engine call is under way. What dies during the sweep is dropped by the next one. While it runs, the
    // entries it has moved down read empty at their old places, and those it dropped read dead or nested.
    if (depth_ == 0 && rootsDirty_) {
        Sweep<true>(scaledDt, unscaledDt);
        DepthGuard guard(depth_);  // capture destructors may call back in
        FreeGraveyard();
    } else {
        Sweep<false>(scaledDt, unscaledDt);
    }
}

template <bool kCompact>
void TweenEngine::Sweep(float scaledDt, float unscaledDt) {
    // Keeps the depth above 0 for the whole sweep, so no slot is freed and no second compaction
    // starts under it.
    DepthGuard guard(depth_);
    const size_t count = roots_.size();
    size_t kept = 0;
    // Cleared before the walk, so that a kill on the way sets it again and the next update closes
    // the gap.
    if constexpr (kCompact) rootsDirty_ = false;
    // Tweens created on the way (by callbacks) wait for the next update.
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            // Records sit wherever their slots are: ask ahead of time for the first line an update reads
            // (the processor brings the setter's line beside it), and for a transform tween or a tween
            // bound to a life, which reads it too, the first line of its cold part.
            const Root& ahead = roots_[i + kPrefetchAhead];
            __builtin_prefetch(ahead.node);
            if (ahead.bound) __builtin_prefetch(&Cold(ahead.index));
        }
        const Root root = roots_[i];
        TweenNode& n = *root.node;
        // The shortest path: a plain tween that has started, plays and stays inside its current loop (and
        // whose life, if it is bound to one, goes on). It does what Step does for it, without the questions
        // that cannot apply.
        constexpr uint8_t kAsked = TweenNode::kDead | TweenNode::kNested | TweenNode::kPaused |
                                   TweenNode::kStarted | TweenNode::kPlain;
        // One comparison answers five questions: started and plain must be set, while dead, nested
        // and paused must be clear.
        if ((n.state & kAsked) == (TweenNode::kStarted | TweenNode::kPlain)) {
            const float dt = (n.unscaled ? unscaledDt : scaledDt) * n.timeScale;
            if (dt > 0 && n.position + dt < n.duration && !n.Orphaned()) {
                n.position += dt;
                float t = n.position / n.duration;
                if (Backwards(n, n.completedLoops)) t = 1 - t;
                // A bound tween whose setter jumps it (a Goto or Restart) has moved under us: no OnUpdate.
                const bool watch = n.hasLife && n.hasOnUpdate;
                const uint32_t revision = watch ? n.c().revision : 0;
                n.setter(Interpolate(n, t).v);
                if (n.hasOnUpdate && !n.dead() && !(watch && n.c().revision != revision)) n.c().onUpdate();
            } else if (dt > 0 || n.hasLife) {
                // The tween reaches the end of its loop, or is bound to a life that may have
                // ended. Without time to add and without a life there is nothing to do.
                Step(root.index, n, scaledDt, unscaledDt);
            }
        } else {
            Step(root.index, n, scaledDt, unscaledDt);
        }
        if constexpr (kCompact) {
            // Asked after the step, so a tween that ends in its own step is dropped in this pass.
            // One killed after its place was passed waits for the next.
            if (Keep(root)) {
                if (kept != i) {
                    // With roots A, B and C and B dead, C moves to place 1 and place 2 is emptied.
                    roots_[kept] = root;
                    roots_[i].node = nullptr;  // moved: engine-wide calls on the way must not see it twice
                }
                ++kept;
            }
        }
    }
    if constexpr (kCompact) {
        // Tweens created during the sweep lie behind `count`. They have not been stepped, and
        // slide down behind the survivors in the order they were made.
        for (size_t i = count; i < roots_.size(); ++i)
            if (Keep(roots_[i])) roots_[kept++] = roots_[i];
        roots_.resize(kept);
    }
}

void TweenEngine::Invoke(const SmallFunction<void()>& callback) {
    if (callback) callback();
}

void TweenEngine::Advance(uint32_t index, TweenNode& n, float dt) {
    if (n.Orphaned()) {
        KillSilently(index);
        return;
    }
    if (!n.delayDone) {
        n.c().delayElapsed += dt;
        if (n.c().delayElapsed < n.c().delay) return;
        // Time beyond the delay is not lost: with a delay of 1, 0.9 elapsed and a step of 0.25,
        // the tween starts and moves on by 0.15.
        dt = n.c().delayElapsed - n.c().delay;
        n.delayDone = true;
    }
    if (!n.started()) {
        uint32_t revision = n.c().revision;
        StartNode(index, n, true);
        // The getter or OnStart may have killed or moved the tween; the time left over then no
        // longer belongs to it.
        if (n.dead() || n.c().revision != revision) return;
    }
    AdvanceBy(index, n, dt, true);
}

// Reads the start value and works out the change, once per tween: callers ask started() first.
// With `fire` false OnStart is kept quiet.
void TweenEngine::StartNode(uint32_t index, TweenNode& n, bool fire) {
    if (n.Orphaned()) {
        KillSilently(index);
        return;
    }
    // Marked before any user code runs, so a getter or OnStart that calls back in finds the tween
    // started and does not start it again.
    n.Set(TweenNode::kStarted, true);
    n.delayDone = true;
    bool measurable = false;
    switch (n.kind) {
        case NodeKind::Value:
            Cold(index).getter(n.start);
            measurable = true;
            break;
        case NodeKind::Virtual:
            measurable = true;
            break;
        case NodeKind::Transform: {
            Vec3 v = ReadProperty(*n.c().transform, n.c().property);
            switch (n.c().shape) {
                case TransformShape::X:
                    n.start[0] = v.x;
                    measurable = true;
                    break;
                case TransformShape::Y:
                    n.start[0] = v.y;
                    measurable = true;
                    break;
                case TransformShape::Full:
                case TransformShape::Jump:
                case TransformShape::Punch:
                case TransformShape::Shake:
                    n.start[0] = v.x;
                    n.start[1] = v.y;
                    n.start[2] = v.z;
                    // For a punch or shake the input is a strength, not an end value, so there is
                    // no difference to take.
                    measurable = n.c().shape == TransformShape::Full || n.c().shape == TransformShape::Jump;
                    break;
            }
            break;
        }
        case NodeKind::Empty:
        case NodeKind::Callback:
        case NodeKind::Sequence:
            break;
    }
    if (measurable) {
        // From 10 to 25 the change is 15; a relative tween takes 25 as the change and ends at 35.
        for (int i = 0; i < n.dims; ++i)
            n.change[i] = n.relative ? n.c().input[i] : n.c().input[i] - n.start[i];
        // From 350 to 10 degrees the plain difference is -340, the same turn as 20. Relative turns
        // are left alone, so a full circle or more can be asked for.
        if (n.kind == NodeKind::Transform && IsRotation(n.c().property) &&
            n.c().rotateMode == RotateMode::Shortest && !n.relative) {
            for (int i = 0; i < n.dims; ++i)
                n.change[i] = math::WrapAngle(n.change[i]);
        }
        // Until now the duration held a speed. A change of (3, 4) at speed 10 is a distance of 5
        // and takes 0.5 seconds; a speed of 0 gives a zero-length tween.
        if (n.speedBased) {
            float sum = 0;
            for (int i = 0; i < n.dims; ++i)
                sum += n.change[i] * n.change[i];
            float distance = std::sqrt(sum);
            n.duration = n.duration > 0 ? distance / n.duration : 0;
        }
    }
    if (n.kind == NodeKind::Transform &&
        (n.c().shape == TransformShape::Punch || n.c().shape == TransformShape::Shake)) {
        // Made at the first move, when the duration that sets the number of swings is final.
        BuildPath(n);
    }
    // Last, so that OnStart sees a tween whose start, change and duration are complete.
    if (fire) Invoke(Cold(index).onStart);
}

// Lays out the swings of a punch or shake as offsets from the start value, for PathOffset to walk
// through.
void TweenEngine::BuildPath(TweenNode& n) {
    Vec3 input{n.c().input[0], n.c().input[1], n.c().input[2]};
    // Swings per second times seconds: 10 over 0.5 seconds makes 5. Short tweens still get one.
    int steps = std::max(1, static_cast<int>(std::lround(n.c().param[0] * n.duration)));
    float stepsF = static_cast<float>(steps);
    n.c().path.clear();
    // The extra place is for the closing zero. A list too small is traded for a pooled one with
    // room, so the pushes below need not grow it.
    if (n.c().path.capacity() < static_cast<size_t>(steps) + 1) {
        pathLists_.Give(std::move(n.c().path));
        n.c().path = pathLists_.Take(static_cast<size_t>(steps) + 1);
    }
    if (n.c().shape == TransformShape::Punch) {
        float elasticity = n.c().param[1];
        // With 4 steps and elasticity 0.5 the factors are 1, -0.375, 0.5 and -0.125. Elasticity 0
        // makes the odd points zero, so the value never swings past the start.
        for (int k = 0; k < steps; ++k) {
            float amplitude = 1 - static_cast<float>(k) / stepsF;
            float side = (k & 1) == 0 ? 1.0f : -elasticity;
            n.c().path.push_back(input * (amplitude * side));
        }
    } else {
        float randomness = n.c().param[1];
        bool fadeOut = n.c().param[2] != 0;
        float angle = random_.Range(0.0f, 360.0f);
        for (int k = 0; k < steps; ++k) {
            // Each swing turns about half a circle from the last. With randomness 0 it goes
            // strictly back and forth; with 180 any direction may follow.
            if (k > 0) angle += 180 + random_.Range(-randomness, randomness);
            float fade = fadeOut ? 1 - static_cast<float>(k) / stepsF : 1.0f;
            float r = angle * math::kDeg2Rad;
            // z swings with y, so a rotation shake about z (strength on z only) still swings back and forth.
            Vec3 direction{std::cos(r), std::sin(r), std::sin(r)};
            n.c().path.push_back(Vec3::Scale(direction, input) * fade);
        }
    }
    // PathOffset counts on this last zero point: it brings the value back exactly to where it
    // started.
    n.c().path.push_back({});
}

// Moves a started tween on by dt through as many loop ends as the time covers. With duration 1, 3
// loops, position 0.8 and dt 1.5, the sum is 2.3: two loops end, and 0.3 is left as the position
// in the third. An infinite dt runs to the last loop's end, so the tween must not be endless then.
void TweenEngine::AdvanceBy(uint32_t index, TweenNode& n, float dt, bool fire) {
    const float d = n.duration;
    float pos = n.position + dt;
    const uint32_t revision = n.c().revision;
    // Asked after each piece of user code. Once true, the tween's fields belong to whoever jumped
    // or killed it, and this call must leave without writing them.
    auto interrupted = [&] { return n.dead() || n.c().revision != revision; };
    if (pos < d) {
        n.position = pos;
        Render(index, n, fire);
        if (fire && n.hasOnUpdate && !interrupted()) Cold(index).onUpdate();
        return;
    }
    for (;;) {
        // The exact end is drawn before the loop is counted, so that Render still sees the index
        // of the loop that is ending.
        n.position = d;
        Render(index, n, fire);
        if (interrupted()) return;
        pos -= d;
        ++n.completedLoops;
        n.position = 0;
        if (!n.Endless() && n.completedLoops >= n.c().loops) {
            // At the last loop's end OnUpdate comes first, then OnStepComplete, then OnComplete
            // from Finish.
            if (fire && n.hasOnUpdate) Cold(index).onUpdate();
            if (interrupted()) return;
            if (fire) Invoke(Cold(index).onStepComplete);
            if (interrupted()) return;
            Finish(index, n);
            return;
        }
        if (fire) Invoke(Cold(index).onStepComplete);
        if (interrupted()) return;
        BeginNextLoop(n);
        if (interrupted()) return;
        // A zero-length tween with a fixed number of loops does not break here and goes through
        // all of them in one update.
        if (d <= 0 ? n.Endless() : pos < d) break;  // an endless zero-length tween loops once per update
    }
    n.position = std::max(0.0f, pos);
    Render(index, n, fire);
    if (fire && n.hasOnUpdate && !interrupted()) Cold(index).onUpdate();
}

// Puts a tween at `target` seconds from its start, loops included and delay not counted. Going
// forward passes through AdvanceBy and its callbacks; going back sets the values directly.
void TweenEngine::SetElapsed(uint32_t index, TweenNode& n, float target, bool fire) {
    const float d = n.duration;
    const float total =
        n.Endless() ? std::numeric_limits<float>::infinity() : d * static_cast<float>(n.c().loops);
    int loop;
    float pos;
    LoopPosition(n, loop, pos);
    float current = static_cast<float>(loop) * d + pos;
    if (!n.Endless() && AtOrPast(target, total)) {
        // A part stays in its finished state while its sequence plays on; without this it would
        // complete again at each step.
        if (n.complete) return;
        // Infinity rather than the difference, so that rounding cannot leave the tween a hair
        // short of its end.
        AdvanceBy(index, n, std::numeric_limits<float>::infinity(), fire);
        return;
    }
    if (target >= current) {
        AdvanceBy(index, n, target - current, fire);
        return;
    }
    // Backwards (a sequence rewinding or playing a yoyo loop, or a Goto): values only.
    n.complete = false;
    // For 2-second loops a target of 3 becomes loop 1 at position 1. The loop index is capped so
    // that rounding cannot name a loop past the last.
    target = std::max(0.0f, target);
    if (d > 0) {
        loop = static_cast<int>(target / d);
        if (!n.Endless()) loop = std::min(loop, n.c().loops - 1);
        pos = target - static_cast<float>(loop) * d;
    } else {
        loop = 0;
        pos = 0;
    }
    n.completedLoops = loop;
    n.position = pos;
    uint32_t revision = n.c().revision;
    Render(index, n, fire);
    if (fire && n.hasOnUpdate && !n.dead() && n.c().revision == revision) Cold(index).onUpdate();
}

void TweenEngine::Render(uint32_t index, TweenNode& n, bool fire) {
    // Asked just before drawing, since a callback in the same step may have destroyed the object.
    if (n.Orphaned()) {
        KillSilently(index);
        return;
    }
    int loop;
    float pos;
    LoopPosition(n, loop, pos);
    const float d = n.duration;
    switch (n.kind) {
        case NodeKind::Empty:
        case NodeKind::Callback:
            return;
        case NodeKind::Sequence: {
            // A yoyo loop runs the whole timeline in reverse, and an ease on the sequence bends
            // its time rather than any value.
            float local = Backwards(n, loop) ? d - pos : pos;
            if (n.ease != Ease::Linear && d > 0)
                local = d * EaseValue(n.ease, local / d, n.c().overshoot, n.c().period);
            DriveParts(n, n.c().sequencePosition, local, fire);
            return;
        }
        default: {
            // A zero-length tween is drawn at its end.
            float t = d > 0 ? pos / d : 1;
            if (Backwards(n, loop)) t = 1 - t;
            RenderValue(n, loop, t);
            return;
        }
    }
}

void TweenEngine::RenderValue(TweenNode& n, int loop, float t) {
    RenderAt(n, loop, t);
}

// Moves a sequence's timeline between two times. Parts are sorted by start; they are taken in that
// order going forward and in reverse going back, so where parts share a property the earlier one
// has the last word on a rewind.
void TweenEngine::DriveParts(TweenNode& s, float from, float to, bool fire) {
    const uint32_t revision = s.c().revision;
    const size_t count = s.c().parts.size();
    if (to >= from) {
        for (size_t i = 0; i < count; ++i) {
            DrivePart(s.c().parts[i], from, to, fire);
            // A callback has jumped or killed the sequence. The position is left unwritten, as the
            // jump has already stored its own.
            if (s.dead() || s.c().revision != revision) return;
        }
    } else {
        for (size_t i = count; i-- > 0;) {
            DrivePart(s.c().parts[i], from, to, fire);
            if (s.dead() || s.c().revision != revision) return;
        }
    }
    s.c().sequencePosition = to;
}

void TweenEngine::DrivePart(const SequencePart& part, float from, float to, bool fire) {
    const uint32_t index = part.node;
    TweenNode& c = Node(index);
    if (c.dead()) return;
    if (c.kind == NodeKind::Callback) {
        // The range leaves out the time come from and includes the time reached, so a callback at
        // 1 fires on the step from 0.5 to 1 and not again from 1 to 1.5. Going back it fires on
        // arriving at 1 from above.
        bool passed =
            to >= from ? (from < part.start && part.start <= to) : (to <= part.start && part.start < from);
        if (fire && passed) Invoke(Cold(index).onComplete);
        return;
    }
    float local = to - part.start;
    if (local < 0) {
        // Before the part: put it back at its start if it has moved (a rewind or a yoyo pass).
        if (c.started() && (c.position > 0 || c.completedLoops > 0 || c.complete)) Rewind(index, c);
        return;
    }
    if (!c.started()) {
        // During its own delay the part stays unstarted and its start value unread.
        if (local < c.c().delay) return;
        StartNode(index, c, fire);  // the part reads its start value now that the sequence reaches it
        if (c.dead()) return;
    }
    // Going back, the part's values are restored but its callbacks keep quiet. If it had started,
    // going back into its delay holds it at its start.
    SetElapsed(index, c, std::max(0.0f, local - c.c().delay), fire && to >= from);
}

// Returns a started tween to time 0 without callbacks. The counters are cleared first, so the
// drawing below already belongs to the first loop.
void TweenEngine::Rewind(uint32_t index, TweenNode& n) {
    n.complete = false;
    n.completedLoops = 0;
    n.position = 0;
    if (n.Orphaned()) {
        KillSilently(index);
        return;
    }
    switch (n.kind) {
        case NodeKind::Sequence:
            // The target -1 lies before every part, so even those starting at 0 are put back, and
            // the stored -1 lets a callback at 0 fire again.
            DriveParts(n, n.c().sequencePosition, -1, false);
            break;
        case NodeKind::Value:
        case NodeKind::Virtual:
        case NodeKind::Transform:
            RenderValue(n, 0, 0);
            break;
        case NodeKind::Empty:
        case NodeKind::Callback:
            break;
    }
}

void TweenEngine::BeginNextLoop(TweenNode& n) {
    // Other kinds draw from loop and position alone and need no preparation. A yoyo sequence turns
    // round where it is, so its parts must stay at their ends.
    if (n.kind != NodeKind::Sequence || n.loopType == LoopType::Yoyo) return;
    // Restart: every part back to its start, silently, so the next pass plays (and calls back) again.
    DriveParts(n, n.c().sequencePosition, -1, false);
}

void TweenEngine::Finish(uint32_t index, TweenNode& n) {
    // Set before OnComplete runs, so that a Complete called from inside it is recognised and does
    // not complete the tween twice.
    n.complete = true;
    // A finished part stays alive, because its sequence may rewind or repeat it; it dies with the
    // sequence.
    if (n.nested()) {
        Invoke(Cold(index).onComplete);
        return;
    }
    const uint32_t revision = n.c().revision;
    Invoke(Cold(index).onComplete);
    // A tween restarted by its own OnComplete lives on.
    if (!n.dead() && n.c().revision == revision) KillNode(index, true);
}

// ---------------------------------------------------------------------------------------------- control

void TweenEngine::KillNode(uint32_t index, bool fireOnKill) {
    TweenNode& n = Node(index);
    if (!n.inUse || n.dead()) return;
    // From here handles no longer resolve, and code in the middle of this tween's step sees the
    // new revision and leaves. The slot itself waits for a compaction. All of this comes before
    // OnKill, so that a kill from inside it does nothing.
    n.Set(TweenNode::kDead, true);
    ++n.c().generation;
    ++n.c().revision;
    if (n.kind == NodeKind::Sequence) MarkPartsDead(n);
    if (!n.nested()) rootsDirty_ = true;
    if (fireOnKill && Cold(index).onKill) {
        // Keeps the slot from being reused while its own callback is running from it.
        DepthGuard guard(depth_);
        Cold(index).onKill();
    }
}

void TweenEngine::MarkPartsDead(TweenNode& s) {
    // Parts go down with their sequence, nested ones included, without their OnKill being called.
    // Free returns their slots later.
    for (const SequencePart& part : s.c().parts) {
        TweenNode& c = Node(part.node);
        if (c.dead()) continue;
        c.Set(TweenNode::kDead, true);
        ++c.c().generation;
        ++c.c().revision;
        if (c.kind == NodeKind::Sequence) MarkPartsDead(c);
    }
}

void TweenEngine::CompleteNode(uint32_t index) {
    DepthGuard guard(depth_);
    TweenNode& n = Node(index);
    if (!n.inUse || n.dead() || n.nested()) return;
    if (n.complete) {  // asked again from its own OnComplete
        KillNode(index, true);
        return;
    }
    if (n.Orphaned()) {
        KillSilently(index);
        return;
    }
    // Makes any step of this tween that is already under way stop when control returns to it.
    ++n.c().revision;
    if (!n.started()) {
        // A tween still waiting in its delay is started at once, so OnStart comes before
        // OnComplete.
        StartNode(index, n, true);
        if (n.dead()) return;
    }
    // An endless tween is given an end, that of its current loop; otherwise the infinite target
    // below would never be used up.
    if (n.Endless()) n.c().loops = n.completedLoops + 1;
    SetElapsed(index, n, std::numeric_limits<float>::infinity(), true);
}

void TweenEngine::RestartNode(uint32_t index) {
    DepthGuard guard(depth_);
    TweenNode& n = Node(index);
    if (!n.inUse || n.dead() || n.nested()) return;
    ++n.c().revision;
    n.complete = false;
    n.Set(TweenNode::kPaused, false);
    n.c().delayElapsed = 0;
    n.delayDone = false;
    // A tween that has not moved has no value to put back. A started one keeps the start value it
    // first read and returns to that.
    if (!n.started()) return;
    Rewind(index, n);
}

void TweenEngine::GotoNode(uint32_t index, float time, bool andPlay) {
    DepthGuard guard(depth_);
    TweenNode& n = Node(index);
    if (!n.inUse || n.dead() || n.nested()) return;
    if (n.Orphaned()) {
        KillSilently(index);
        return;
    }
    ++n.c().revision;
    // The target time does not include the delay, so jumping to a time ends the wait.
    n.delayDone = true;
    if (!n.started()) {
        StartNode(index, n, true);
        if (n.dead()) return;
    }
    // Without andPlay the paused state stays as it was; a running tween is not paused.
    if (andPlay) n.Set(TweenNode::kPaused, false);
    SetElapsed(index, n, std::max(0.0f, time), true);
}

// Hands a tween over to a sequence at time `at`. From then on the part is reached only through the
// sequence's list, and the next compaction drops it from the roots.
void TweenEngine::AddPart(uint32_t sequence, float at, const TweenRef& part, bool setLastStart) {
    TweenNode& s = Node(sequence);
    TweenNode* c = part.engine_ == this ? part.Live() : nullptr;
    if (!c) {
        Log::Warning("Tween sequence: the part to add is not an active tween of this engine");
        return;
    }
    if (s.started() || s.nested()) {
        Log::Warning("Tween sequence: parts are added before the sequence starts and before it is nested");
        return;
    }
    if (c == &s || c->nested() || c->started()) {
        Log::Warning("Tween sequence: a part must be a tween of its own that has not started");
        return;
    }
    c->Set(TweenNode::kNested, true);
    c->c().parent = sequence;
    // A part is stopped and started by its sequence, so a pause of its own is lifted.
    c->Set(TweenNode::kPaused, false);
    rootsDirty_ = true;
    if (c->Endless()) c->c().loops = 1;
    if (c->speedBased) {
        Log::Warning("Tween sequence: a speed-based part takes its speed as its duration");
        c->speedBased = false;
    }
    // A delay of 0.5 and 3 loops of 2 seconds take up 6.5 seconds. The span is fixed here, which
    // is why an endless part is cut to one loop above.
    float span = c->c().delay + c->duration * static_cast<float>(c->c().loops);
    at = std::max(0.0f, at);
    // Finds the place after parts with the same start, so the list stays sorted and equal starts
    // run in the order they were added.
    auto where = std::upper_bound(s.c().parts.begin(), s.c().parts.end(), at,
                                  [](float time, const SequencePart& p) { return time < p.start; });
    // Kept as a number because Grow may move the list, which would leave the iterator pointing
    // into the old one.
    const auto offset = where - s.c().parts.begin();
    partLists_.Grow(s.c().parts);
    s.c().parts.insert(s.c().parts.begin() + offset, SequencePart{part.index_, at, span});
    // A part placed inside the existing timeline does not change its length; only one reaching
    // further extends it.
    s.duration = std::max(s.duration, at + span);
    if (setLastStart) s.c().lastStart = at;
}

void TweenEngine::AddCallback(uint32_t sequence, float at, TweenCallback callback) {
    if (Node(sequence).started() || Node(sequence).nested()) {
        Log::Warning(
            "Tween sequence: callbacks are added before the sequence starts and before it is nested");
        return;
    }
    // The callback takes a slot but no root entry, so only the sequence reaches it, and it is
    // freed along with it.
    uint32_t index = Allocate();
    TweenNode& c = Node(index);
    c.kind = NodeKind::Callback;
    c.Set(TweenNode::kNested, true);
    c.c().parent = sequence;
    c.Set(TweenNode::kStarted, true);
    Cold(index).onComplete = std::move(callback);
    TweenNode& s = Node(sequence);
    at = std::max(0.0f, at);
    auto where = std::upper_bound(s.c().parts.begin(), s.c().parts.end(), at,
                                  [](float time, const SequencePart& p) { return time < p.start; });
    const auto offset = where - s.c().parts.begin();
    partLists_.Grow(s.c().parts);
    // A callback has no length. It may push the sequence's end out to its own time, but lastStart
    // stays, so a later Join still goes beside the last tween.
    s.c().parts.insert(s.c().parts.begin() + offset, SequencePart{index, at, 0});
    s.duration = std::max(s.duration, at);
}

// ---------------------------------------------------------------------------------------------- engine-wide

int TweenEngine::Kill(TweenId id, bool complete) {
    return ForEachMatch(id, [&](uint32_t index) {
        // Completing normally kills the tween as well, and the second call then finds it dead. It
        // matters for a tween that its own OnComplete has restarted.
        if (complete) CompleteNode(index);
        KillNode(index, true);
    });
}

int TweenEngine::Complete(TweenId id) {
    return ForEachMatch(id, [&](uint32_t index) {
        CompleteNode(index);
        KillNode(index, true);
    });
}

int TweenEngine::Pause(TweenId id) {
    // Counts each match, whether or not it was paused already.
    return ForEachMatch(id, [&](uint32_t index) { Node(index).Set(TweenNode::kPaused, true); });
}

int TweenEngine::Play(TweenId id) {
    return ForEachMatch(id, [&](uint32_t index) { Node(index).Set(TweenNode::kPaused, false); });
}

int TweenEngine::Count(TweenId id) const {
    StoredId query;
    if (!Lookup(id, query)) return 0;
    int count = 0;
    ForEachRoot([&](const Root& root) { count += Matches(*root.node, query) ? 1 : 0; });
    return count;
}

int TweenEngine::KillAll(bool complete) {
    // Callbacks run during the walk, so slots must stay put. Tweens they create lie beyond the
    // range being walked and survive.
    DepthGuard guard(depth_);
    int count = 0;
    ForEachRoot([&](const Root& root) {
        const TweenNode& node = *root.node;
        if (node.dead() || node.nested()) return;
        // A tween whose object is gone is cleared without counting or calling back.
        if (node.Orphaned()) {
            KillSilently(root.index);
            return;
        }
        ++count;
        if (complete) CompleteNode(root.index);
        KillNode(root.index, true);
    });
    return count;
}

int TweenEngine::PauseAll() {
    int count = 0;
    ForEachRoot([&](const Root& root) {
        TweenNode& n = *root.node;
        if (n.dead() || n.nested()) return;
        n.Set(TweenNode::kPaused, true);
        ++count;
    });
    return count;
}

int TweenEngine::PlayAll() {
    int count = 0;
    ForEachRoot([&](const Root& root) {
        TweenNode& n = *root.node;
        if (n.dead() || n.nested()) return;
        n.Set(TweenNode::kPaused, false);
        ++count;
    });
    return count;
}

int TweenEngine::ActiveCount() const {
    int count = 0;
    ForEachRoot([&](const Root& root) {
        const TweenNode& n = *root.node;
        // Paused and still waiting tweens count. A sequence counts as one, whatever the number of
        // its parts.
        count += !n.dead() && !n.nested() && !n.Orphaned() ? 1 : 0;
    });
    return count;
}

}  // namespace rg
