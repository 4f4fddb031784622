#include "pooling/DamageTextActivePooling.h"

#include <bit>

#include "platform/tween/Ease.h"
#include "platform/world/Transform.h"
#include "pooling/FloatingText.h"

namespace rg {

namespace {
constexpr float kSideJitter = 0.3f;
constexpr float kEndScale = 0.5f;
constexpr float kSink = 1;
// The done front of the flights is dropped once it is this long and at least half of them.
constexpr uint32_t kDropAtLeast = 256;
constexpr uint32_t kAskAhead = 8;
}  // namespace

void DamageTextActivePooling::Awake() {
    ClassInstance<DamageTextActivePooling>::Set(this);
    world().AddAnimator(*this);
}

void DamageTextActivePooling::OnDestroy() {
    ClassInstance<DamageTextActivePooling>::Clear(this);
    world().RemoveAnimator(*this);
    for (uint32_t i = flightHead_; i < flights_.size(); ++i)
        if (FloatingText* text = flights_[i].text) text->flyingWith = nullptr;
    flights_.clear();
    waves_.clear();
    flightHead_ = waveHead_ = 0;
}

void DamageTextActivePooling::Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY) {
    FloatingText* text = GetObjPossible();
    if (!text) return;
    Place(*text, point, damage, isWithCrit, originOffsetY);
}

void DamageTextActivePooling::Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY,
                                   DamageNumberSlot& slot) {
    const double now = world().time().time();
    FloatingText* open = slot.text.get();
    if (open && now < slot.openUntil && open->flyingWith == this && open->show == slot.show &&
        open->gameObject().activeInHierarchy()) {
        // The sideways jitter is drawn all the same: the world's draws do not depend on what is drawn.
        (void)world().random().Range(-kSideJitter, kSideJitter);
        slot.total += damage;
        open->text = "-" + std::to_string(slot.total);
        if (isWithCrit) open->color = critColor.WithAlpha(open->color.a);
        return;
    }
    FloatingText* text = GetObjPossible();
    if (!text) return;
    Place(*text, point, damage, isWithCrit, originOffsetY);
    slot = {text, text->show, now + mergeTime, damage};
}

void DamageTextActivePooling::Place(FloatingText& shown, Vec3 point, int damage, bool isWithCrit,
                                    float originOffsetY) {
    FloatingText* text = &shown;
    const float dx = world().random().Range(-kSideJitter, kSideJitter);
    text->transform().SetPosition({point.x + dx, point.y + originOffsetY, point.z});
    text->SetScale(0);
    text->text = "-" + std::to_string(damage);
    if (isWithCrit) {
        text->color = critColor.WithAlpha(0);
        MoveDamage(*text, 1.2f, 1.6f);
    } else {
        text->color = Color::White().WithAlpha(0);
        MoveDamage(*text, 1, 1);
    }
}

void DamageTextActivePooling::MoveDamage(FloatingText& text, float offsetY, float targetScale) {
    Land(text);
    const auto index = static_cast<uint32_t>(flights_.size());
    // Numbers shown before the next step set off together.
    if (waves_.size() == waveHead_ || !waves_.back().fresh || waves_.back().move != durationMove ||
        waves_.back().hold != delayInactive)
        waves_.push_back({0, durationMove, delayInactive, index, true, false, false, 0});
    // In the pool's space: the rise needs no walk up the parent chain each frame.
    flights_.push_back({&text, &text.transform(), text.transform().localPosition(), text.color.a,
                        text.scale(), offsetY, targetScale});
    waves_.back().end = index + 1;
    text.flyingWith = this;
    text.flight = index;
    text.show = ++shows_;
}

void DamageTextActivePooling::Land(FloatingText& text) {
    if (text.flyingWith != this) return;
    if (text.flight < flights_.size() && flights_[text.flight].text == &text)
        flights_[text.flight].text = nullptr;
    text.flyingWith = nullptr;
}

void DamageTextActivePooling::Animate(float dt) {
    if (dt <= 0) return;  // paused: nothing moves, and what is shown now sets off with the clock
    uint32_t begin = flightHead_;
    for (size_t w = waveHead_; w < waves_.size(); ++w) {
        if (!waves_[w].over) StepWave(waves_[w], begin, dt);
        begin = waves_[w].end;
    }
    DropFinished();
}

// Rise with fade-in and growth (out-back), hold, then sink with fade-out and shrink (in-sine), on one
// clock from 0 to the whole show's length that ends at its last frame as a tween's would.
void DamageTextActivePooling::StepWave(Wave& wave, uint32_t begin, float dt) {
    const float d = wave.move, hold = wave.hold;
    const float total = 2 * d + hold;
    const float position = wave.elapsed + dt;
    const bool done = !(position < total);
    float time = total;
    if (!done) {
        wave.elapsed = position;
        time = total * (position / total);
    }
    const bool rising = time < d + hold;
    const float p = rising ? EaseValue(Ease::OutBack, time < d ? time / d : 1) : 0;
    const float q = rising ? 0 : EaseValue(Ease::InSine, (time - d - hold) / d);
    const float eased = rising ? p : q;
    const uint32_t end = wave.end;
    // Held at the top, every number of the wave already shows what this step would write.
    const bool same = !wave.fresh && rising == wave.rose &&
                      std::bit_cast<uint32_t>(eased) == std::bit_cast<uint32_t>(wave.eased);
    wave.fresh = false;
    wave.rose = rising;
    wave.eased = eased;
    for (uint32_t i = begin; i < end && !same; ++i) {
        // The texts lie all over the heap: ask a few numbers ahead for the lines the writes touch.
        if (i + kAskAhead < end) {
            const Flight& ahead = flights_[i + kAskAhead];
            if (ahead.text) {
                __builtin_prefetch(&ahead.text->color, 1);
                ahead.moved->PrefetchForWrite();
            }
        }
        const Flight& f = flights_[i];
        FloatingText* t = f.text;
        if (!t) continue;
        float alpha, scale, y;
        if (rising) {
            alpha = f.fromAlpha + (1 - f.fromAlpha) * p;
            scale = f.fromScale + (f.targetScale - f.fromScale) * p;
            y = f.start.y + f.offsetY * p;
        } else {
            alpha = 1 - q;
            scale = f.targetScale + (kEndScale - f.targetScale) * q;
            y = f.start.y + f.offsetY - kSink * q;
        }
        t->color.a = alpha;
        f.moved->SetLocalScale({scale, scale, scale});
        f.moved->SetLocalPosition({f.start.x, y, f.start.z});
    }
    if (!done) return;
    wave.over = true;
    for (uint32_t i = begin; i < end; ++i) {
        FloatingText* t = flights_[i].text;
        if (!t) continue;
        Land(*t);
        t->gameObject().SetActive(false);
    }
}

void DamageTextActivePooling::DropFinished() {
    while (waveHead_ < waves_.size() && waves_[waveHead_].over)
        flightHead_ = waves_[waveHead_++].end;
    if (waveHead_ == waves_.size()) {
        flights_.clear();
        waves_.clear();
        flightHead_ = waveHead_ = 0;
        return;
    }
    if (flightHead_ < kDropAtLeast || 2 * flightHead_ < flights_.size()) return;
    flights_.erase(flights_.begin(), flights_.begin() + flightHead_);
    for (uint32_t i = 0; i < flights_.size(); ++i)
        if (FloatingText* t = flights_[i].text) t->flight = i;
    waves_.erase(waves_.begin(), waves_.begin() + waveHead_);
    for (Wave& wave : waves_)
        wave.end -= flightHead_;
    flightHead_ = waveHead_ = 0;
}

}  // namespace rg
