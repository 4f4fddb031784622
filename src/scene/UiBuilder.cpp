/*
 * Creates UI objects under a parent and returns the component the caller goes on to use. Rect and
 * Stretch set the layout, one for a fixed-size box at an anchor point, the other for an object
 * that fills its parent. The image, label and button builders add their component on top of these,
 * and Panel combines them into a popup frame.
 */
#include "scene/UiBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/World.h"

namespace rg {

using namespace ui_colors;
using namespace ui_anchors;

RectTransform* UiBuilder::Rect(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos,
                               Vec2 size) {
    GameObject* o = world_.CreateObject(name, &parent->transform());
    RectTransform* r = RectTransform::Of(*o);
    // Both anchors are the same point, so size is the real size whatever the parent measures, and
    // pos is the pivot's offset from that point.
    r->SetLayout(anchor, anchor, pivot, size);
    r->SetAnchoredPosition(pos);
    return r;
}

RectTransform* UiBuilder::Stretch(GameObject& object) {
    RectTransform* r = RectTransform::Of(object);
    r->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    r->SetAnchoredPosition({0, 0});
    return r;
}

Image* UiBuilder::Img(const char* name, GameObject* parent, const char* sprite, Vec2 anchor, Vec2 pivot,
                      Vec2 pos, Vec2 size, Color color, bool blocksTouches) {
    Image* img = Rect(name, parent, anchor, pivot, pos, size)->gameObject().AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    img->raycastTarget = blocksTouches;
    return img;
}

Image* UiBuilder::FullImg(const char* name, GameObject* parent, const char* sprite, Color color,
                          bool blocksTouches) {
    GameObject* o = world_.CreateObject(name, &parent->transform());
    Stretch(*o);
    Image* img = o->AddComponent<Image>();
    img->SetSprite(sprite);
    img->SetColor(color);
    img->raycastTarget = blocksTouches;
    return img;
}

Text* UiBuilder::Label(const char* name, GameObject* parent, std::string text, float fontSize, Vec2 anchor,
                       Vec2 pivot, Vec2 pos, Vec2 size, Color color, Text::Alignment align) {
    Text* t = Rect(name, parent, anchor, pivot, pos, size)->gameObject().AddComponent<Text>();
    t->SetText(std::move(text));
    t->fontSize = fontSize;
    t->SetColor(color);
    t->alignment = align;
    return t;
}

Button* UiBuilder::Btn(const char* name, GameObject* parent, const char* label, Vec2 anchor, Vec2 pos,
                       Vec2 size, const char* sprite, float fontSize) {
    // The image takes touches because it is the button's surface. The label is its child and sits
    // 4 units above the centre.
    Image* img = Img(name, parent, sprite, anchor, kCenter, pos, size, kWhite, true);
    Button* b = img->gameObject().AddComponent<Button>();
    Label("Label", &img->gameObject(), label, fontSize, kCenter, kCenter, {0, 4}, size, kWhite);
    return b;
}

GameObject* UiBuilder::Panel(GameObject& popup, Vec2 size, const char* title, Text** titleOut) {
    Stretch(popup);
    // Created before the panel, so it comes first among the popup's children and lies under it.
    FullImg("Backdrop", &popup, "ui_dim", kDim, true);
    Image* panel = Img("Panel", &popup, "ui_panel", kCenter, kCenter, {0, 0}, size, kWhite, true);
    // The title is 80 narrower than the panel: a width of 1240 gives 1160, which leaves 40 on each
    // side.
    Text* t =
        Label("Title", &panel->gameObject(), title, 64, kTop, kTop, {0, -34}, {size.x - 80, 90}, kTitle);
    if (titleOut) *titleOut = t;
    return &panel->gameObject();
}

}  // namespace rg
