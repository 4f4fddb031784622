/*
 * Drives a small UI world from a test. Elements are built under a canvas, and pointer events are
 * only posted to the world's input, so a test calls Step after posting to let the world run on
 * them. Clicks on buttons made by ButtonAt come back as names in `clicks`, which tests can read
 * between steps. The pointers handed out belong to objects of `world` and must not be used after
 * it is gone.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rgtest {

// A world with one overlay canvas on a 1920 x 1080 screen, and helpers to lay out elements and touch them.
// With the default layout an element's anchored position is measured from the screen centre in pixels.
struct UiScene {
    static constexpr float kFrame = 1.0f / 60;
    // Half of the default screen, to turn an anchored position into a pointer position: an element
    // at {100, 0} is touched at {1060, 540}. It does not follow a different size given to the
    // constructor.
    static constexpr rg::Vec2 kCentre{960, 540};

    rg::World world;
    rg::Canvas* canvas = nullptr;

    explicit UiScene(rg::Vec2 screen = {1920, 1080}) {
        world.SetScreenSize(screen);
        canvas = NewCanvas("Canvas", 0);
    }

    rg::Canvas* NewCanvas(const std::string& name, int sortingOrder, rg::Transform* parent = nullptr) {
        rg::GameObject* o = world.CreateObject(name, parent);
        auto* c = o->AddComponent<rg::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    rg::RectTransform* Element(const std::string& name, rg::Vec2 anchored, rg::Vec2 size,
                               rg::Transform* parent = nullptr) {
        // Without a parent the element goes under the first canvas, whereas NewCanvas passes a
        // null parent on. An element for a second canvas needs that canvas's transform here.
        rg::GameObject* o = world.CreateObject(name, parent ? parent : &canvas->transform());
        rg::RectTransform* r = rg::RectTransform::Of(*o);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(anchored);
        return r;
    }

    rg::Image* ImageAt(const std::string& name, rg::Vec2 anchored, rg::Vec2 size,
                       rg::Transform* parent = nullptr) {
        return Element(name, anchored, size, parent)->gameObject().AddComponent<rg::Image>();
    }

    // A button with an image; each click appends its name to `clicks`.
    rg::Button* ButtonAt(const std::string& name, rg::Vec2 anchored, rg::Vec2 size,
                         rg::Transform* parent = nullptr) {
        rg::Image* img = ImageAt(name, anchored, size, parent);
        auto* b = img->gameObject().AddComponent<rg::Button>();
        // The name is captured by copy because the argument may be a temporary that is gone by the
        // time of the click.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    void Down(rg::Vec2 p, int id = 0) {
        world.input().Post(rg::PointerEvent{rg::PointerEvent::Type::Down, id, p});
    }
    void Drag(rg::Vec2 p, int id = 0) {
        world.input().Post(rg::PointerEvent{rg::PointerEvent::Type::Drag, id, p});
    }
    void Up(rg::Vec2 p, int id = 0) {
        world.input().Post(rg::PointerEvent{rg::PointerEvent::Type::Up, id, p});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Press and release fall in separate frames, and the last Step lets the world handle the
    // release before the caller checks anything. A tap thus advances time by two frames, 1/30 s.
    void Tap(rg::Vec2 p) {
        Down(p);
        Step();
        Up(p);
        Step();
    }

    std::vector<std::string> clicks;
};

}  // namespace rgtest
