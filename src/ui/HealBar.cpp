#include "ui/HealBar.h"

#include <algorithm>

#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

void HealBar::SetUp(int maxHpIn) {
    // A pooled owner sets its bar up at every life: the fill of the last life must not hide this one.
    Stop();
    maxHp = maxHpIn;
    hpImmediateFill = hpFill = 1;
    currentHpText = maxHpIn;
    gameObject().SetActive(!isAutoDeactive);
}

void HealBar::UpdateHpFill(int target) {
    if (target < 0) target = 0;
    if (isAutoDeactive) gameObject().SetActive(true);
    const float f = maxHp > 0 ? static_cast<float>(target) / static_cast<float>(maxHp) : 0.0f;
    hpImmediateFill = f;
    currentHpText = target;
    Move move;
    move.target = f;
    move.duration = std::max(0.0f, durrationFillAmount);
    move.toZero = target == 0;
    waiting_.push_back(move);
    world().AddAnimator(*this);
}

void HealBar::UpdateHpFillImmediate(int target) {
    if (target < 0) target = 0;
    const float f = maxHp > 0 ? static_cast<float>(target) / static_cast<float>(maxHp) : 0.0f;
    hpImmediateFill = hpFill = f;
    currentHpText = target;
    if (target == 0 || isAutoDeactive) gameObject().SetActive(false);
}

void HealBar::ChangeMaxHp(int currentHp, int maxHpIn) {
    maxHp = maxHpIn;
    hpImmediateFill = hpFill = maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
}

void HealBar::Animate(float dt) {
    if (dt <= 0) return;  // paused: updates made now set off with the clock
    // Oldest first, so the newest move has the last word on the fill.
    for (size_t i = 0; i < older_.size();) {
        if (Step(older_[i], dt)) {
            ++i;
            continue;
        }
        const Move ended = older_[i];
        older_.erase(older_.begin() + static_cast<std::ptrdiff_t>(i));
        End(ended);
    }
    if (moving_ && !Step(current_, dt)) {
        moving_ = false;
        End(current_);
    }
    // Each waiting update sets off from the fill the one before it left.
    for (size_t i = 0; i < waiting_.size(); ++i) {
        Move move = waiting_[i];
        move.start = hpFill;
        move.change = move.target - move.start;
        if (!Step(move, dt)) {  // shorter than a frame: over at once, the move before it goes on
            End(move);
            continue;
        }
        if (moving_) GiveWay(current_, move.duration);
        current_ = move;
        moving_ = true;
    }
    waiting_.clear();
    if (!moving_ && older_.empty()) world().RemoveAnimator(*this);
}

bool HealBar::Step(Move& move, float dt) {
    const float position = move.elapsed + dt;
    const bool going = position < move.duration;
    float t = 1;
    if (going) {
        move.elapsed = position;
        t = position / move.duration;
    }
    hpFill = move.start + move.change * (t * (2 - t));  // out-quad
    return going;
}

void HealBar::End(const Move& move) {
    if (move.toZero || isAutoDeactive) gameObject().SetActive(false);
}

void HealBar::GiveWay(const Move& older, float duration) {
    // A move no longer than the newer one ends by the time that one does (their clocks run alike), and
    // the newer one writes the fill after it: unless its end hides the bar, it no longer shows.
    if (older.toZero || isAutoDeactive || older.duration > duration) older_.push_back(older);
}

void HealBar::Stop() {
    waiting_.clear();
    older_.clear();
    moving_ = false;
    world().RemoveAnimator(*this);
}

void HealBar::OnDestroy() {
    world().RemoveAnimator(*this);
}

}  // namespace rg
