#include "pooling/DamageTextActivePooling.h"

#include "platform/tween/TweenEngine.h"
#include "pooling/FloatingText.h"

namespace rg {

namespace {
constexpr float kSideJitter = 0.3f;
Tween Fade(TweenEngine& tweens, FloatingText* text, float alpha, float duration) {
    return tweens.To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, alpha,
                     duration);
}
}  // namespace

void DamageTextActivePooling::Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY) {
    FloatingText* text = GetObjPossible();
    if (!text) return;
    const float dx = world().random().Range(-kSideJitter, kSideJitter);
    text->transform().SetPosition({point.x + dx, point.y + originOffsetY, point.z});
    text->transform().SetLocalScale({0, 0, 0});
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
    TweenEngine& tweens = world().tweens();
    FloatingText* t = &text;
    Transform& tr = text.transform();
    tweens.Kill(t);
    tweens.NewSequence()
        .Append(Fade(tweens, t, 1, durationMove).SetEase(Ease::OutBack))
        .Join(tweens.Scale(tr, targetScale, durationMove).SetEase(Ease::OutBack))
        .Join(tweens.MoveY(tr, offsetY, durationMove).SetRelative().SetEase(Ease::OutBack))
        .AppendInterval(delayInactive)
        .Append(Fade(tweens, t, 0, durationMove).SetEase(Ease::InSine))
        .Join(tweens.Scale(tr, 0.5f, durationMove).SetEase(Ease::InSine))
        .Join(tweens.MoveY(tr, -1, durationMove).SetRelative().SetEase(Ease::InSine))
        .AppendCallback([t] { t->gameObject().SetActive(false); })
        .SetTarget(t)
        .SetLink(text.life());
}

}  // namespace rg
