#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SmallFunction.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenValue.h"
#include "platform/world/Ref.h"

namespace rg {

class Transform;

// What a node drives.
enum class NodeKind : uint8_t {
    Value,      // a getter/setter pair (valueKind says which type)
    Virtual,    // a float from/to handed to a callback
    Empty,      // nothing; a delayed call is an empty tween whose OnComplete is the call
    Callback,   // a callback placed in a sequence; runs when the sequence passes its time
    Transform,  // a transform property (property and shape say which)
    Sequence,   // parts driven on one timeline
};

enum class TransformProperty : uint8_t { Position, LocalPosition, LocalScale, Euler, LocalEuler };
enum class TransformShape : uint8_t { Full, X, Y, Jump, Punch, Shake };

// Ids as stored: texts by their interned index, so that comparing never touches the text.
struct StoredId {
    TweenId::Kind kind = TweenId::Kind::None;
    uintptr_t value = 0;
    bool operator==(const StoredId&) const = default;
};

// One part of a sequence: a node placed at a time, spanning its delay and all its loops.
struct SequencePart {
    uint32_t node;
    float start;
    float span;
};

inline constexpr uint32_t kNoNode = 0xFFFFFFFFu;

// What a record keeps beside its hot part: everything read only at the start, on events, by transform
// and sequence updates, or by handles; and the callbacks. A sequence callback keeps its call in onComplete.
// Its first line holds what a running transform tween or a tween bound to a life also reads each update
// (the lives it answers to, its transform and property, the revision, the ease's shape), so that such a
// step costs one line here and the rest stays cold.
struct alignas(64) TweenCold {
    // Line 0.
    Transform* transform = nullptr;
    LifeToken transformLife;  // the transform's object: a transform tween never outlives it
    LifeToken link;           // an optional life the tween is bound to
    uint32_t revision = 0;    // bumped by kills and jumps, so a timeline step can tell a callback moved it
    int loops = 1;            // -1: endless
    float overshoot = kUsualEaseParameter;
    float period = kUsualEaseParameter;
    TransformProperty property = TransformProperty::Position;
    TransformShape shape = TransformShape::Full;
    RotateMode rotateMode = RotateMode::Shortest;
    TweenValueKind valueKind = TweenValueKind::Float;
    uint32_t generation = 1;

    // Line 1 on.
    float delay = 0;
    float delayElapsed = 0;
    float input[4] = {};  // the end value as given (or the punch, or the shake strength)
    float param[4] = {};  // jump: power, count; punch: vibrato, elasticity; shake: vibrato, randomness, fade
    StoredId id;
    const void* target = nullptr;
    uint32_t parent = kNoNode;

    // Sequences.
    std::vector<SequencePart> parts;  // ordered by start time, then by insertion
    float lastStart = 0;              // where the last appended or inserted part begins (for Join)
    float sequencePosition = -1;      // the time the parts were last driven to; -1 before the first

    // Shake and punch: the offsets visited, ending at zero.
    std::vector<Vec3> path;

    SmallFunction<void(float*)> getter;
    SmallFunction<void()> onStart;
    SmallFunction<void()> onUpdate;
    SmallFunction<void()> onStepComplete;
    SmallFunction<void()> onComplete;
    SmallFunction<void()> onKill;
};

// The hot part of the engine's record of a tween or a sequence: what a running value tween reads each
// update, in two cache lines (state, times, start and change; the setter), so that the update sweep walks
// 128 bytes a tween. The rest sits in its TweenCold, reached through `cold` (paired for the pool's life).
// Records live in the engine's pool and are reused; handles reach them through index and generation.
// Engine-internal: game code uses Tween and Sequence.
struct alignas(64) TweenNode {
    // Line 0: state, times and values.
    TweenCold* cold = nullptr;
    float duration = 0;  // one loop; the speed until a speed-based tween starts
    float position = 0;  // time within the current loop
    float timeScale = 1;
    int completedLoops = 0;
    // The flags an update asks first, in one byte so that one test answers them (see the accessors below):
    // dead: killed or finished, the slot is freed at the next safe point; nested: a part of a sequence,
    // driven by it; paused; started: start values read, OnStart run; plain: a value or virtual tween with
    // no incremental loops.
    enum : uint8_t { kDead = 1, kNested = 2, kPaused = 4, kStarted = 8, kPlain = 16 };
    uint8_t state = 0;
    bool inUse : 1 = false;
    bool delayDone : 1 = false;
    bool complete : 1 = false;  // a part that reached its end (it may run again when its sequence loops)
    bool unscaled : 1 = false;
    bool hasLife : 1 = false;      // link or transformLife is set
    bool hasOnUpdate : 1 = false;  // onUpdate is set
    bool speedBased : 1 = false;
    bool relative : 1 = false;
    NodeKind kind = NodeKind::Empty;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    uint8_t dims = 1;  // floats in use in the value arrays
    alignas(32) float start[4] = {};
    float change[4] = {};

    // Line 1.
    SmallFunction<void(const float*)> setter;

    TweenCold& c() const { return *cold; }
    // Links the tween to a dead object: it must not touch anything any more.
    bool Orphaned() const {
        return hasLife &&
               ((cold->link && !cold->link->alive) || (cold->transformLife && !cold->transformLife->alive));
    }
    bool Endless() const { return cold->loops < 0; }
    // Called where kind or loop type are set: a plain tween, once started and while it plays inside a loop,
    // takes the update's shortest path.
    void Replan() {
        Set(kPlain,
            (kind == NodeKind::Value || kind == NodeKind::Virtual) && loopType != LoopType::Incremental);
    }

    bool dead() const { return (state & kDead) != 0; }
    bool nested() const { return (state & kNested) != 0; }
    bool paused() const { return (state & kPaused) != 0; }
    bool started() const { return (state & kStarted) != 0; }
    bool plain() const { return (state & kPlain) != 0; }
    void Set(uint8_t flag, bool on) { state = static_cast<uint8_t>(on ? state | flag : state & ~flag); }
};

static_assert(offsetof(TweenCold, generation) + sizeof(uint32_t) <= 64,
              "what a transform or bound tween's update reads sits in the first line of its cold part");
static_assert(offsetof(TweenNode, change) + sizeof(float[4]) <= 64 && offsetof(TweenNode, setter) == 64 &&
                  sizeof(TweenNode) == 128,
              "the per-update fields fill two cache lines and nothing else comes with them");

inline TweenNode& TweenEngine::Node(uint32_t index) const {
    return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
}

inline TweenCold& TweenEngine::Cold(uint32_t index) const {
    return coldChunks_[index >> kChunkShift][index & (kChunkSize - 1)];
}

}  // namespace rg
