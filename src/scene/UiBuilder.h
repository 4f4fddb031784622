#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/ui/Text.h"

namespace rg {

class Button;
class GameObject;
class Image;
class RectTransform;
class World;

// The screens' palette (the renderer draws sprites by key; these tint them) and anchor points.
namespace ui_colors {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.84f, 0.30f, 1};
constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.62f};
constexpr Color kTitle{1.0f, 0.93f, 0.72f, 1};
}  // namespace ui_colors

namespace ui_anchors {
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace ui_anchors

// Small builders for the screens' rectangles, images, labels and buttons under a parent.
class UiBuilder {
public:
    explicit UiBuilder(World& world) : world_(world) {}

    World& world() { return world_; }
    RectTransform* Rect(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size);
    // Makes the object fill its parent.
    static RectTransform* Stretch(GameObject& object);
    Image* Img(const char* name, GameObject* parent, const char* sprite, Vec2 anchor, Vec2 pivot, Vec2 pos,
               Vec2 size, Color color = ui_colors::kWhite, bool blocksTouches = false);
    Image* FullImg(const char* name, GameObject* parent, const char* sprite, Color color, bool blocksTouches);
    Text* Label(const char* name, GameObject* parent, std::string text, float fontSize, Vec2 anchor,
                Vec2 pivot, Vec2 pos, Vec2 size, Color color = ui_colors::kWhite,
                Text::Alignment align = Text::Alignment::Center);
    Button* Btn(const char* name, GameObject* parent, const char* label, Vec2 anchor, Vec2 pos, Vec2 size,
                const char* sprite = "ui_button", float fontSize = 44);
    // A popup's dimmed backdrop (it keeps touches from the play field) and its centred panel with a title.
    GameObject* Panel(GameObject& popup, Vec2 size, const char* title, Text** titleOut = nullptr);

private:
    World& world_;
};

}  // namespace rg
