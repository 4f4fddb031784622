/*
 * Turns calls on a handle into changes to the engine's tween nodes. Each method first resolves the
 * handle through Live; when that gives null, setters do nothing and queries return false or 0.
 * Plain settings are written straight into the node or its cold part, while completing, killing,
 * restarting and seeking go to the engine by slot index. Several settings are refused for a part
 * nested in a sequence, and some once the tween has started.
 */
#include "platform/tween/TweenRef.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenNode.h"

namespace rg {

TweenNode* TweenRef::Live() const {
    return engine_ ? engine_->Resolve(index_, generation_) : nullptr;
}

bool TweenRef::IsActive() const {
    return Live() != nullptr;
}

bool TweenRef::IsPlaying() const {
    const TweenNode* n = Live();
    if (!n) return false;
    // Climbs to the outermost sequence, because DoPause and DoPlay skip nested nodes, so a part's
    // own paused flag says nothing.
    while (n->nested())
        n = &engine_->Node(n->c().parent);  // a part plays when its sequence does
    return !n->paused();
}

float TweenRef::Elapsed() const {
    const TweenNode* n = Live();
    if (!n || !n->started()) return 0;
    // A finished tween reports exactly duration times loops, whatever `position` still holds: 3
    // loops of 2 seconds give 6, where adding a leftover position of 2 would give 8.
    if (!n->Endless() && n->completedLoops >= n->c().loops)
        return n->duration * static_cast<float>(n->c().loops);
    return n->duration * static_cast<float>(n->completedLoops) + n->position;
}

float TweenRef::Duration() const {
    const TweenNode* n = Live();
    if (!n || (n->speedBased && !n->started())) return 0;
    return n->duration;
}

int TweenRef::CompletedLoops() const {
    const TweenNode* n = Live();
    return n ? n->completedLoops : 0;
}

bool TweenRef::IsSequence() const {
    const TweenNode* n = Live();
    return n && n->kind == NodeKind::Sequence;
}

void TweenRef::Kill(bool complete) const {
    TweenNode* n = Live();
    if (!n) return;
    // For a nested part `complete` is ignored: the part is killed without the jump to its end.
    if (complete && !n->nested()) engine_->CompleteNode(index_);
    engine_->KillNode(index_, true);
}

void TweenRef::Complete() const {
    TweenNode* n = Live();
    // Unlike Kill(true), this leaves a nested part untouched.
    if (!n || n->nested()) return;
    engine_->CompleteNode(index_);
    engine_->KillNode(index_, true);
}

void TweenRef::DoSetId(TweenId id) const {
    if (TweenNode* n = Live()) n->c().id = engine_->Intern(id);
}

void TweenRef::DoSetTarget(const void* target) const {
    if (TweenNode* n = Live()) n->c().target = target;
}

void TweenRef::DoSetEase(Ease ease, float overshoot, float period) const {
    if (TweenNode* n = Live()) {
        n->ease = ease;
        n->c().overshoot = overshoot;
        n->c().period = period;
    }
}

void TweenRef::DoSetDelay(float seconds) const {
    TweenNode* n = Live();
    // The delay can change only before the start, and a negative one becomes 0.
    if (n && !n->started() && !n->nested()) n->c().delay = std::max(0.0f, seconds);
}

void TweenRef::DoSetLoops(int count, LoopType type) const {
    TweenNode* n = Live();
    if (!n || n->nested()) return;
    // Every negative count is stored as -1 and 0 is raised to 1, so this setter never stores 0
    // loops.
    n->c().loops = count < 0 ? -1 : std::max(1, count);
    n->loopType = type;
    n->Replan();
}

void TweenRef::DoSetUnscaled(bool unscaled) const {
    if (TweenNode* n = Live()) n->unscaled = unscaled;
}

void TweenRef::DoSetTimeScale(float scale) const {
    if (TweenNode* n = Live()) n->timeScale = std::max(0.0f, scale);
}

void TweenRef::DoSetLink(LifeToken life) const {
    if (TweenNode* n = Live()) {
        n->c().link = std::move(life);
        const bool wasBound = n->hasLife;
        // Two sources can bind a node, so clearing the link leaves it bound while `transformLife`
        // is set. The old flag has to be read before this line: MarkBound runs only when an
        // unbound node becomes bound, not when one link replaces another.
        n->hasLife = n->c().link || n->c().transformLife;
        if (n->hasLife && !wasBound && !n->nested()) engine_->MarkBound(index_);
    }
}

void TweenRef::DoSetSpeedBased(bool speedBased) const {
    TweenNode* n = Live();
    // Refused after the start, since the duration of a speed-based tween is settled by then, and
    // for node kinds other than these three.
    if (n && !n->started() && !n->nested() &&
        (n->kind == NodeKind::Value || n->kind == NodeKind::Virtual || n->kind == NodeKind::Transform)) {
        n->speedBased = speedBased;
    }
}

void TweenRef::DoSetRelative(bool relative) const {
    TweenNode* n = Live();
    // A part of a sequence may take this too, unlike delay and speed, as long as it has not
    // started.
    if (n && !n->started()) n->relative = relative;
}

void TweenRef::DoSetCallback(Hook hook, TweenCallback callback) const {
    TweenNode* n = Live();
    if (!n) return;
    TweenCold& calls = engine_->Cold(index_);
    switch (hook) {
        case Hook::Start:
            calls.onStart = std::move(callback);
            break;
        case Hook::Update:
            calls.onUpdate = std::move(callback);
            // This flag on the node mirrors whether an update callback is set, so the two must
            // change together.
            n->hasOnUpdate = static_cast<bool>(calls.onUpdate);
            break;
        case Hook::StepComplete:
            calls.onStepComplete = std::move(callback);
            break;
        case Hook::Complete:
            calls.onComplete = std::move(callback);
            break;
        case Hook::Kill:
            calls.onKill = std::move(callback);
            break;
    }
}

void TweenRef::DoPause() const {
    TweenNode* n = Live();
    if (n && !n->nested()) n->Set(TweenNode::kPaused, true);
}

void TweenRef::DoPlay() const {
    TweenNode* n = Live();
    if (n && !n->nested()) n->Set(TweenNode::kPaused, false);
}

void TweenRef::DoRestart() const {
    if (Live()) engine_->RestartNode(index_);
}

void TweenRef::DoGoto(float time, bool andPlay) const {
    if (Live()) engine_->GotoNode(index_, time, andPlay);
}

}  // namespace rg
