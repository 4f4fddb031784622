#include "pooling/TextMeshActivePooling.h"

#include "platform/tween/TweenEngine.h"
#include "pooling/FloatingText.h"

namespace rg {

namespace {
Tween Fade(TweenEngine& tweens, FloatingText* text, float alpha, float duration) {
    return tweens.To([text] { return text->color.a; }, [text](float a) { text->color.a = a; }, alpha,
                     duration);
}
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

void TextMeshActivePooling::Move(FloatingText& text) {
    TweenEngine& tweens = world().tweens();
    FloatingText* t = &text;
    tweens.Kill(t);
    tweens.NewSequence()
        .Append(Fade(tweens, t, 0.8f, 0.8f).SetEase(Ease::OutBack))
        .Append(Fade(tweens, t, 0, 0.2f))
        .Insert(0, tweens.MoveY(text.transform(), 1, 1).SetRelative())
        .AppendCallback([t] { t->gameObject().SetActive(false); })
        .SetTarget(t)
        .SetLink(text.life());
}

void TextMeshActivePooling::MoveDamage(FloatingText& text, float targetScale) {
    TweenEngine& tweens = world().tweens();
    FloatingText* t = &text;
    tweens.Kill(t);
    tweens.NewSequence()
        .Append(Fade(tweens, t, 1, 0.8f).SetEase(Ease::Linear))
        .Join(tweens.Scale(text.transform(), targetScale, 0.8f).SetEase(Ease::OutBack))
        .Join(tweens.MoveY(text.transform(), 1, 0.8f).SetRelative().SetEase(Ease::Linear))
        .AppendCallback([t] { t->gameObject().SetActive(false); })
        .SetTarget(t)
        .SetLink(text.life());
}

}  // namespace rg
