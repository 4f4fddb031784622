/*
 * Shows coin rewards, labels and damage texts, each moved by a single tween. A Show overload gets
 * a placed, transparent text from Take, writes its content and starts Move or MoveDamage. When the
 * tween completes it deactivates the object, which makes it free for the pool again.
 */
#include "pooling/TextMeshActivePooling.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "pooling/FloatingText.h"

namespace rg {

// Without def there is no motion to end the show, so no object is taken. The position is set here
// because the movers read it as their starting point.
FloatingText* TextMeshActivePooling::Take(Vec3 point, Color color) {
    FloatingText* text = def ? GetObjPossible() : nullptr;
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
    MoveDamage(*text, isWithCrit ? def->critScale : 1.0f);
}

// One tween drives the fades and the rise (which keeps the tweening library's default ease).
void TextMeshActivePooling::Move(FloatingText& text) {
    if (!def) return;
    FloatingText* t = &text;
    const Vec3 p0 = text.transform().localPosition();  // in the pool's space
    const float a0 = text.color.a;
    text.motion.Kill();
    text.motion =
        world()
            .tweens()
            .Float(0, def->riseTime, def->riseTime,
                   [t, p0, a0, m = *def](float time) {
                       // The tween runs linearly from 0 to riseTime over riseTime seconds, so
                       // `time` is elapsed seconds. With a zero fadeIn this branch is skipped and
                       // nothing divides by it.
                       if (time < m.fadeIn) {
                           t->color.a = a0 + (m.peakAlpha - a0) * EaseValue(Ease::OutBack, time / m.fadeIn);
                       } else {
                           // With fadeIn 0.2 and fadeOut 0.4, time 0.4 gives q = 0.5; the cap
                           // keeps alpha at 0 if the rise outlasts both fades.
                           const float q = std::min(1.0f, (time - m.fadeIn) / m.fadeOut);
                           t->color.a = m.peakAlpha * (1 - EaseValue(kDefaultEase, q));
                       }
                       t->transform().SetLocalPosition(
                           {p0.x, p0.y + m.rise * EaseValue(kDefaultEase, time / m.riseTime), p0.z});
                   })
            .SetEase(Ease::Linear)
            .SetLink(text.life())
            .OnComplete([t] { t->gameObject().SetActive(false); });
}

void TextMeshActivePooling::MoveDamage(FloatingText& text, float targetScale) {
    if (!def) return;
    FloatingText* t = &text;
    const float rise = def->rise;
    const Vec3 p0 = text.transform().localPosition();  // in the pool's space
    const float a0 = text.color.a, s0 = text.scale();
    text.motion.Kill();
    // Progress p runs linearly from 0 to 1, so alpha and height change steadily; only the size is
    // eased, and OutBack takes it briefly past targetScale before it settles.
    text.motion = world()
                      .tweens()
                      .Float(0, 1, def->damageTime,
                             [t, p0, a0, s0, targetScale, rise](float p) {
                                 t->color.a = a0 + (1 - a0) * p;
                                 t->SetScale(s0 + (targetScale - s0) * EaseValue(Ease::OutBack, p));
                                 t->transform().SetLocalPosition({p0.x, p0.y + rise * p, p0.z});
                             })
                      .SetEase(Ease::Linear)
                      .SetLink(text.life())
                      .OnComplete([t] { t->gameObject().SetActive(false); });
}

}  // namespace rg
