/*
 * Paints the ad overlay straight from the state of the ad services, read afresh in each Draw, so
 * nothing is remembered between frames. A showing full-screen ad takes precedence and the banner
 * is left out under it. Both panels work out their sizes from the width and height passed in, and
 * send their words through Label, which centres them. The close button's place is a static
 * function, so it can be asked for without a painter.
 */
#include "render/AdPanelPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/AdMediation.h"
#include "platform/services/AdScreen.h"
#include "platform/services/BannerFrame.h"
#include "platform/services/Services.h"
#include "platform/world/World.h"
#include "render/Painter.h"
#include "render/TextCache.h"

namespace rg {

namespace {

constexpr SDL_Color kShade{6, 8, 16, 235};
constexpr SDL_Color kCard{28, 34, 58, 255};
constexpr SDL_Color kAccent{255, 196, 64, 255};
constexpr SDL_Color kText{240, 240, 250, 255};
constexpr SDL_Color kDim{150, 156, 180, 255};
constexpr SDL_Color kBar{60, 68, 100, 255};

const char* Title(AdScreen::Kind kind) {
    switch (kind) {
        case AdScreen::Kind::Interstitial:
            return "广告 · Interstitial";
        case AdScreen::Kind::RewardedVideo:
            return "奖励视频 · Rewarded video";
        case AdScreen::Kind::AppOpen:
            return "广告 · App open";
        case AdScreen::Kind::None:
            break;
    }
    return "";
}

// The services live with the world; drawing only reads them.
Services& Of(const World& world) {
    // Services::Of wants a mutable world, hence the cast; callers here must keep to reading, since
    // Draw promises a const world.
    return Services::Of(const_cast<World&>(world));
}

}  // namespace

SDL_FRect AdPanelPainter::CloseButton(int width, int height) {
    // Nine hundredths of the shorter side, but at least 48. On 1080 x 1920 the size is 97.2 and
    // the margin 38.9, so the left edge lands near 944.
    const float size = std::max(48.0f, static_cast<float>(std::min(width, height)) * 0.09f);
    const float margin = size * 0.4f;
    return {static_cast<float>(width) - size - margin, margin, size, size};
}

void AdPanelPainter::Draw(const World& world, int width, int height) {
    Services& services = Of(world);
    if (services.mediation().bannerVisible() && !services.screen().showing()) DrawBanner(width, height);
    if (services.screen().showing()) DrawFullScreen(world, width, height);
}

void AdPanelPainter::Label(const char* text, float size, float centerX, float y, SDL_Color color) {
    // Without a ready text cache the words are skipped and the shapes still get drawn.
    if (!text_ || !text_->ready()) return;
    const int px = static_cast<int>(size);
    const Vec2 extent = text_->Measure(text, px);
    text_->Draw(painter_, text, px, {centerX - extent.x / 2, y}, color);
}

void AdPanelPainter::DrawBanner(int width, int height) {
    const float H = static_cast<float>(height);
    const UiRect r = BannerFrame::On({static_cast<float>(width), H});
    // The banner's rect is measured from the bottom edge while painting runs down from the top:
    // with H 1000, r.y 0 and a height of 100, y becomes 900.
    const float x = r.x, y = H - r.y - r.height, w = r.width, h = r.height;
    painter_.Rect(x, y, w, h, kCard);
    painter_.Rect(x, y, w, 2, kAccent);
    Label("广告 · Ad", h * 0.42f, x + w / 2, y + h * 0.26f, kDim);
}

void AdPanelPainter::DrawFullScreen(const World& world, int width, int height) {
    const AdScreen& screen = Of(world).screen();
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    painter_.Rect(0, 0, W, H, kShade);
    const float cw = std::min(W * 0.7f, H * 1.1f), ch = H * 0.56f;
    const float cx = (W - cw) / 2, cy = (H - ch) / 2;
    painter_.RoundRect(cx, cy, cw, ch, ch * 0.06f, kCard);
    const float unit = ch / 10;
    Label(Title(screen.kind()), unit * 0.9f, W / 2, cy + unit * 0.8f, kText);
    Label(screen.label().c_str(), unit * 0.55f, W / 2, cy + unit * 2.1f, kDim);

    // The countdown, in whole seconds, and the bar of the time watched.
    const float left = screen.secondsLeft();
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only once the time has run out.
    const std::string count = std::to_string(static_cast<int>(std::ceil(left)));
    Label(count.c_str(), unit * 2.6f, W / 2, cy + unit * 3.3f, kAccent);
    // A zero length counts as fully watched, which also avoids dividing by zero.
    const float done = screen.length() > 0 ? 1 - left / screen.length() : 1;
    const float bx = cx + cw * 0.1f, bw = cw * 0.8f, by = cy + unit * 7.0f;
    painter_.RoundRect(bx, by, bw, unit * 0.5f, unit * 0.25f, kBar);
    // The fill is never narrower than it is high, so its rounded ends keep their shape at the very
    // start.
    painter_.RoundRect(bx, by, std::max(unit * 0.5f, bw * std::clamp(done, 0.0f, 1.0f)), unit * 0.5f,
                       unit * 0.25f, kAccent);
    if (screen.kind() == AdScreen::Kind::RewardedVideo)
        Label("看完即可获得奖励 · Watch to the end for the reward", unit * 0.5f, W / 2, cy + unit * 8.1f,
              kDim);

    const SDL_FRect close = CloseButton(width, height);
    const Vec2 c{close.x + close.w / 2, close.y + close.h / 2};
    painter_.Circle(c, close.w / 2, kBar);
    const float arm = close.w * 0.22f;
    painter_.Line({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, close.w * 0.08f, kText);
    painter_.Line({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, close.w * 0.08f, kText);
}

}  // namespace rg
