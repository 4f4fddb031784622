#include "pooling/DamageTextActivePooling.h"

#include <algorithm>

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
        if (FloatingText* text = flights_[i].text) Land(*text);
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
    // The time first: without merging (a merge time of 0) no number stays open, and the slot's handle
    // is neither read nor kept, which would touch its text's life token each way.
    FloatingText* open = now < slot.openUntil ? slot.text.get() : nullptr;
    if (open && open->flyingWith == this && open->show == slot.show &&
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
    const double openUntil = now + mergeTime;
    slot = {now < openUntil ? text : nullptr, text->show, openUntil, damage};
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
    // In the pool's space: the rise needs no walk up the parent chain.
    flights_.push_back(
        {&text, text.transform().localPosition(), text.color.a, text.scale(), offsetY, targetScale});
    waves_.back().end = index + 1;
    text.flyingWith = this;
    text.flight = index;
    text.show = ++shows_;
}

bool DamageTextActivePooling::InFlight(const FloatingText& text) const {
    return text.flyingWith == this && text.flight < flights_.size() && flights_[text.flight].text == &text;
}

void DamageTextActivePooling::Land(FloatingText& text) {
    if (text.flyingWith != this) return;
    if (InFlight(text)) {
        Flight& f = flights_[text.flight];
        Write(text, ShownAt(f, WaveOf(text.flight)));
        f.text = nullptr;
    }
    text.flyingWith = nullptr;
}

FloatingText::Look DamageTextActivePooling::LookOf(const FloatingText& text) const {
    if (!InFlight(text)) return {text.transform().position(), text.scale(), text.color};
    const Shown shown = ShownAt(flights_[text.flight], WaveOf(text.flight));
    const Transform* parent = text.transform().parent();
    return {parent ? parent->TransformPoint(shown.local) : shown.local, shown.scale,
            text.color.WithAlpha(shown.alpha)};
}

const DamageTextActivePooling::Wave& DamageTextActivePooling::WaveOf(uint32_t flight) const {
    const auto first = waves_.begin() + waveHead_;
    return *std::upper_bound(first, waves_.end(), flight,
                             [](uint32_t i, const Wave& wave) { return i < wave.end; });
}

// Rise with fade-in and growth (out-back), hold, then sink with fade-out and shrink (in-sine).
DamageTextActivePooling::Shown DamageTextActivePooling::ShownAt(const Flight& f, const Wave& wave) {
    if (wave.fresh) return {f.fromAlpha, f.fromScale, f.start};
    if (wave.rose) {
        const float p = wave.eased;
        return {f.fromAlpha + (1 - f.fromAlpha) * p,
                f.fromScale + (f.targetScale - f.fromScale) * p,
                {f.start.x, f.start.y + f.offsetY * p, f.start.z}};
    }
    const float q = wave.eased;
    return {1 - q,
            f.targetScale + (kEndScale - f.targetScale) * q,
            {f.start.x, f.start.y + f.offsetY - kSink * q, f.start.z}};
}

void DamageTextActivePooling::Write(FloatingText& text, const Shown& shown) {
    text.color.a = shown.alpha;
    text.transform().SetLocalScale({shown.scale, shown.scale, shown.scale});
    text.transform().SetLocalPosition(shown.local);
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

// One clock from 0 to the whole show's length that ends at its last frame as a tween's would.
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
    wave.fresh = false;
    wave.rose = rising;
    wave.eased = rising ? EaseValue(Ease::OutBack, time < d ? time / d : 1)
                        : EaseValue(Ease::InSine, (time - d - hold) / d);
    if (!done) return;
    wave.over = true;
    // The last frame: every number lands at the end of its curve and goes back (which may show others:
    // the wave is not touched again).
    const uint32_t end = wave.end;
    for (uint32_t i = begin; i < end; ++i) {
        if (i + kAskAhead < end)
            if (const FloatingText* ahead = flights_[i + kAskAhead].text) __builtin_prefetch(ahead);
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
