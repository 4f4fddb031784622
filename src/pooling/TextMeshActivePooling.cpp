#include "pooling/TextMeshActivePooling.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "pooling/FloatingText.h"

namespace rg {

namespace {
// The coin text: fade in to 0.8 (out-back) over 0.8 s, out to 0 over 0.2 s, while rising a unit in 1 s.
constexpr float kFadeIn = 0.8f, kFadeOut = 0.2f, kPeakAlpha = 0.8f, kRiseTime = 1, kRise = 1;
// The damage label: fade in, grow and rise a unit, all in 0.8 s.
constexpr float kDamageTime = 0.8f;
}  // namespace

FloatingText* TextMeshActivePooling::Take(Vec3 point, Color color) {
    FloatingText* text = GetObjPossible();
    if (!text) return nullptr;
    text->transform().SetPosition(point);
    text->color = color;
    return text;
}

void TextMeshActivePooling::Show(Vec3 point, int coinReward) {
    FloatingText* text = Take(point, Color::White().WithAlpha(0));
    if (!text) return;
    text->text = "+" + std::to_string(coinReward) + "<sprite=0>";
    Move(*text);
}

void TextMeshActivePooling::Show(Vec3 point, const std::string& content) {
    FloatingText* text = Take(point, Color::White().WithAlpha(0));
    if (!text) return;
    text->text = content;
    Move(*text);
}

void TextMeshActivePooling::Show(Vec3 point, int damage, bool isWithCrit) {
    FloatingText* text = Take(point, (isWithCrit ? critColor : Color::White()).WithAlpha(0));
    if (!text) return;
    text->text = "-" + std::to_string(damage);
    MoveDamage(*text, isWithCrit ? 1.2f : 1.0f);
}

// One tween drives the fades and the rise (which keeps the tweening library's default ease).
void TextMeshActivePooling::Move(FloatingText& text) {
    FloatingText* t = &text;
    const Vec3 p0 = text.transform().localPosition();  // in the pool's space
    const float a0 = text.color.a;
    text.motion.Kill();
    text.motion = world()
                      .tweens()
                      .Float(0, kRiseTime, kRiseTime,
                             [t, p0, a0](float time) {
                                 if (time < kFadeIn) {
                                     t->color.a =
                                         a0 + (kPeakAlpha - a0) * EaseValue(Ease::OutBack, time / kFadeIn);
                                 } else {
                                     const float q = std::min(1.0f, (time - kFadeIn) / kFadeOut);
                                     t->color.a = kPeakAlpha * (1 - EaseValue(kDefaultEase, q));
                                 }
                                 t->transform().SetLocalPosition(
                                     {p0.x, p0.y + kRise * EaseValue(kDefaultEase, time / kRiseTime), p0.z});
                             })
                      .SetEase(Ease::Linear)
                      .SetLink(text.life())
                      .OnComplete([t] { t->gameObject().SetActive(false); });
}

void TextMeshActivePooling::MoveDamage(FloatingText& text, float targetScale) {
    FloatingText* t = &text;
    const Vec3 p0 = text.transform().localPosition();  // in the pool's space
    const float a0 = text.color.a, s0 = text.scale();
    text.motion.Kill();
    text.motion = world()
                      .tweens()
                      .Float(0, 1, kDamageTime,
                             [t, p0, a0, s0, targetScale](float p) {
                                 t->color.a = a0 + (1 - a0) * p;
                                 t->SetScale(s0 + (targetScale - s0) * EaseValue(Ease::OutBack, p));
                                 t->transform().SetLocalPosition({p0.x, p0.y + kRise * p, p0.z});
                             })
                      .SetEase(Ease::Linear)
                      .SetLink(text.life())
                      .OnComplete([t] { t->gameObject().SetActive(false); });
}

}  // namespace rg
