#include "pooling/DamageTextActivePooling.h"

#include "platform/tween/TweenEngine.h"
#include "pooling/FloatingText.h"

namespace rg {

namespace {
constexpr float kSideJitter = 0.3f;
constexpr float kEndScale = 0.5f;
constexpr float kSink = 1;
}  // namespace

void DamageTextActivePooling::Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY) {
    FloatingText* text = GetObjPossible();
    if (!text) return;
    Place(*text, point, damage, isWithCrit, originOffsetY);
}

void DamageTextActivePooling::Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY,
                                   DamageNumberSlot& slot) {
    const double now = world().time().time();
    FloatingText* open = slot.text.get();
    if (open && now < slot.openUntil && slot.motion.IsActive() && open->motion == slot.motion &&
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
    slot = {text, text->motion, now + mergeTime, damage};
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

// Rise with fade-in and growth (out-back), hold, then sink with fade-out and shrink (in-sine). One tween
// drives the three values, so a number costs one tween record however busy the fight.
void DamageTextActivePooling::MoveDamage(FloatingText& text, float offsetY, float targetScale) {
    FloatingText* t = &text;
    // In the pool's space: the rise needs no walk up the parent chain each frame.
    const Vec3 start = text.transform().localPosition();
    const float fromAlpha = text.color.a, fromScale = text.scale();
    const float d = durationMove, hold = delayInactive;
    text.motion.Kill();
    text.motion = world()
                      .tweens()
                      .Float(0, 2 * d + hold, 2 * d + hold,
                             [t, start, fromAlpha, fromScale, offsetY, targetScale, d, hold](float time) {
                                 float alpha, scale, y;
                                 if (time < d + hold) {
                                     const float p = EaseValue(Ease::OutBack, time < d ? time / d : 1);
                                     alpha = fromAlpha + (1 - fromAlpha) * p;
                                     scale = fromScale + (targetScale - fromScale) * p;
                                     y = start.y + offsetY * p;
                                 } else {
                                     const float q = EaseValue(Ease::InSine, (time - d - hold) / d);
                                     alpha = 1 - q;
                                     scale = targetScale + (kEndScale - targetScale) * q;
                                     y = start.y + offsetY - kSink * q;
                                 }
                                 t->color.a = alpha;
                                 t->SetScale(scale);
                                 t->transform().SetLocalPosition({start.x, y, start.z});
                             })
                      .SetEase(Ease::Linear)
                      .SetLink(text.life())
                      .OnComplete([t] { t->gameObject().SetActive(false); });
}

}  // namespace rg
