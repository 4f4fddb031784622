#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/SmallFunction.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenValue.h"
#include "platform/tween/VectorPool.h"

namespace rg {

class Random;
class Transform;
struct TweenNode;
struct TweenCold;
struct StoredId;
struct SequencePart;

// Runs every tween and sequence of a world. The world calls Update once a frame, after the routines.
//
// The rules the game relies on:
// - A tween plays as soon as it is created and first moves on the next Update; its start value is read
//   then (after its delay), and a speed-based tween turns its speed into a duration at that moment.
// - Completion runs OnComplete, then OnKill; a kill runs only OnKill unless it asks to complete.
// - Killing, completing, pausing or creating tweens inside any callback is safe: a tween created during
//   Update first moves on the next one, and slots are only reused between updates.
// - Scaled tweens advance by the scaled frame time, unscaled ones by real time (so they run at time
//   scale 0); each also multiplies by its own time scale.
// - A transform tween never writes to a destroyed object: when its object's life ends it kills itself
//   without any callback. Any tween may be bound to a life the same way (SetLink).
// - Engine-wide calls by id act on the tweens and sequences that run on their own (the parts of a
//   sequence go with their sequence); an object matches both its object id and the tweens targeting it.
// - Records are pooled, callbacks are stored inline (SmallFunction) and the lists of sequences and shakes
//   come from pools by size, so creating and finishing tweens allocates nothing once the pools have grown
//   to the game's peak.
class TweenEngine {
public:
    explicit TweenEngine(Random& random);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    void Update(float scaledDt, float unscaledDt);

    // --- Value tweens on a getter and a setter: float, int, Vec2, Vec3 or Color (the getter's type).
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter,
             std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(kIsTweenValue<T>, "a tween drives float, int, Vec2, Vec3 or Color");
        float endValues[4] = {};
        TweenValue<T>::Write(end, endValues);
        return CreateValue(
            TweenValue<T>::kKind, SmallFunction<void(float*)>([g = std::move(getter)](float* out) mutable {
                TweenValue<T>::Write(g(), out);
            }),
            SmallFunction<void(const float*)>(
                [s = std::move(setter)](const float* in) mutable { s(TweenValue<T>::Read(in)); }),
            endValues, duration);
    }
    // A float from `from` to `to` handed to `onValue(float)` on every update (nothing is read).
    template <class OnValue>
    Tween Float(float from, float to, float duration, OnValue onValue) {
        return CreateVirtual(from, to, duration,
                             SmallFunction<void(const float*)>(
                                 [f = std::move(onValue)](const float* in) mutable { f(in[0]); }));
    }
    // Runs `callback` after `delay` seconds (as the tween's OnComplete; completing it runs it at once).
    Tween DelayedCall(float delay, TweenCallback callback);

    // --- Transform tweens. The target is the transform; each is bound to the transform's object.
    Tween Move(Transform& transform, Vec3 end, float duration);  // world position
    Tween MoveLocal(Transform& transform, Vec3 end, float duration);
    Tween MoveX(Transform& transform, float endX, float duration);  // world; the other axes are left alone
    Tween MoveY(Transform& transform, float endY, float duration);
    Tween MoveLocalX(Transform& transform, float endX, float duration);
    Tween MoveLocalY(Transform& transform, float endY, float duration);
    Tween Scale(Transform& transform, Vec3 end, float duration);  // local scale
    Tween Scale(Transform& transform, float end, float duration);
    Tween Rotate(Transform& transform, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
    Tween RotateLocal(Transform& transform, Vec3 endEuler, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // x and z follow the ease from start to end; y follows the eased start-to-end value plus `numJumps`
    // up-and-down arcs of height `power`, evenly spread over the duration.
    Tween Jump(Transform& transform, Vec3 end, float power, int numJumps, float duration);
    Tween JumpLocal(Transform& transform, Vec3 end, float power, int numJumps, float duration);
    // Swings around the start value (local position, local scale, local Euler angles): first by `punch`,
    // then back past the start by `elasticity` (0..1) of the swing, with a shrinking amplitude, ending
    // exactly at the start. `vibrato` is swings per second (at least one swing).
    Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    // Random offsets around the start value within `strength` per axis, `vibrato` per second, each
    // turning away from the opposite of the last one by at most `randomness` degrees, shrinking to
    // nothing when `fadeOut`, ending exactly at the start. The draws come from the world's generator.
    // A single-number strength shakes the axes the side view shows: position x and y, rotation z,
    // scale x and y.
    Tween ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
    Tween ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

    // --- Sequences.
    Sequence NewSequence();

    // --- Engine-wide control. Each returns how many tweens and sequences it reached.
    int Kill(TweenId id, bool complete = false);
    int Complete(TweenId id);
    int Pause(TweenId id);
    int Play(TweenId id);
    int Count(TweenId id) const;
    bool IsTweening(TweenId id) const { return Count(id) > 0; }
    int KillAll(bool complete = false);
    int PauseAll();
    int PlayAll();

    // Tweens and sequences running on their own (not the parts of sequences).
    int ActiveCount() const;
    // Records in the pool, used or free (it grows to the peak and never shrinks).
    size_t PoolSize() const { return chunks_.size() * kChunkSize; }
    // The pool grows by this many records at a time.
    static constexpr uint32_t kChunkShift = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;

private:
    friend class TweenRef;
    friend class Sequence;

    TweenNode& Node(uint32_t index) const;  // defined with TweenNode
    TweenCold& Cold(uint32_t index) const;  // defined with TweenNode
    TweenNode* Resolve(uint32_t index, uint32_t generation) const;
    uint32_t Allocate();
    void Free(uint32_t index);
    void Compact();
    struct Root;
    bool Keep(const Root& root);  // false for a record leaving the roots (a dead one goes to the graveyard)
    void FreeGraveyard();
    template <class F>
    void ForEachRoot(F&& f) const;  // in creation order, skipping the places a sweep under way moved from
    StoredId Intern(const TweenId& id);
    bool Lookup(const TweenId& id, StoredId& out) const;
    bool Matches(const TweenNode& node, const StoredId& query) const;
    template <class F>
    int ForEachMatch(TweenId id, F&& f);

    Tween CreateValue(TweenValueKind kind, SmallFunction<void(float*)> getter,
                      SmallFunction<void(const float*)> setter, const float* end, float duration);
    Tween CreateVirtual(float from, float to, float duration, SmallFunction<void(const float*)> setter);
    Tween CreateTransform(Transform& transform, uint8_t property, uint8_t shape, Vec3 input, float duration);
    Tween MakeTween(uint32_t index);

    // Timeline.
    template <bool kCompact>
    void Sweep(float scaledDt, float unscaledDt);  // every root once; kCompact: also drop the dead ones
    void Step(uint32_t index, TweenNode& node, float scaledDt, float unscaledDt);  // one root, one update
    void Advance(uint32_t index, TweenNode& node, float dt);
    void AdvanceBy(uint32_t index, TweenNode& node, float dt, bool fire);
    void SetElapsed(uint32_t index, TweenNode& node, float target, bool fire);
    void StartNode(uint32_t index, TweenNode& node, bool fire);
    void Render(uint32_t index, TweenNode& node, bool fire);
    void RenderValue(TweenNode& node, int loop, float t);
    void Rewind(uint32_t index, TweenNode& node);
    void DriveParts(TweenNode& sequence, float from, float to, bool fire);
    void DrivePart(const SequencePart& part, float from, float to, bool fire);
    void BeginNextLoop(TweenNode& node);
    void Finish(uint32_t index, TweenNode& node);
    void BuildPath(TweenNode& node);

    // Control.
    void KillNode(uint32_t index, bool fireOnKill);
    void KillSilently(uint32_t index) { KillNode(index, false); }
    void MarkPartsDead(TweenNode& sequence);
    void CompleteNode(uint32_t index);
    void RestartNode(uint32_t index);
    void GotoNode(uint32_t index, float time, bool andPlay);
    void AddPart(uint32_t sequence, float at, const TweenRef& part, bool setLastStart);
    void AddCallback(uint32_t sequence, float at, TweenCallback callback);
    static void Invoke(const SmallFunction<void()>& callback);

    Random& random_;
    std::vector<std::unique_ptr<TweenNode[]>> chunks_;
    std::vector<std::unique_ptr<TweenCold[]>> coldChunks_;  // beside chunks_, slot for slot
    std::vector<uint32_t> free_;
    // Nodes running on their own, in creation order, with their records' addresses for the update sweep.
    struct Root {
        TweenNode* node;
        uint32_t index;
        bool bound;  // bound to a life: the sweep asks ahead for the cold part too
    };
    void MarkBound(uint32_t index);
    std::vector<Root> roots_;
    std::vector<uint32_t> graveyard_;  // dead roots whose slots are freed once nothing holds them
    VectorPool<SequencePart> partLists_;
    VectorPool<Vec3> pathLists_;
    std::deque<std::string> texts_;  // interned id texts (stable addresses for the views below)
    std::unordered_map<std::string_view, uint32_t> textIndex_;
    int depth_ = 0;            // engine calls in progress that hold node references; slots free only at 0
    bool rootsDirty_ = false;  // roots_ holds dead or nested nodes
};

}  // namespace rg
