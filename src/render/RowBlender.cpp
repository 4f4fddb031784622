#include "render/RowBlender.h"

#include <algorithm>
#include <cstring>

namespace rg {

namespace {
// x / 255 rounded down, exact for every product of two bytes, on 16-bit lanes.
constexpr uint64_t kLanes = uint64_t{0x00FF00FF00FF00FF};
constexpr uint64_t kOnes = uint64_t{0x0001000100010001};
inline uint64_t Div255Lanes(uint64_t x) {
    return ((x + kOnes + ((x >> 8) & kLanes)) >> 8) & kLanes;
}
inline unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}
}  // namespace

void RowBlender::Attach(SDL_Surface* target) {
    target_ = target && target->format->format == SDL_PIXELFORMAT_XRGB8888 ? target : nullptr;
}

void RowBlender::Fill(const SDL_Rect* rows, int count, const SDL_Rect& clip, SDL_Color color) const {
    if (!target_ || color.a == 0) return;
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, target_->w), cy1 = std::min(clip.y + clip.h, target_->h);
    auto* base = static_cast<uint8_t*>(target_->pixels);
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rows[i];
        const int x0 = std::max(r.x, cx0), x1 = std::min(r.x + r.w, cx1);
        const int y0 = std::max(r.y, cy0), y1 = std::min(r.y + r.h, cy1);
        if (x1 <= x0) continue;
        for (int y = y0; y < y1; ++y)
            BlendRow(reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * target_->pitch) + x0,
                     x1 - x0, color);
    }
}

void RowBlender::BlendRow(uint32_t* pixels, int count, SDL_Color color) {
    const unsigned a = color.a, inva = 255 - a;
    const unsigned r = Div255(color.r * a), g = Div255(color.g * a), b = Div255(color.b * a);
    // Red and blue of two pixels in four 16-bit lanes, green of both in two more.
    const uint64_t rb = (static_cast<uint64_t>(r) << 16 | b) * uint64_t{0x0000000100000001};
    const uint64_t gg = static_cast<uint64_t>(g) * uint64_t{0x0000000100000001};
    int i = 0;
    for (; i + 2 <= count; i += 2) {
        uint64_t d;
        std::memcpy(&d, pixels + i, sizeof d);
        const uint64_t drb = Div255Lanes((d & kLanes) * inva) + rb;
        const uint64_t dg = Div255Lanes(((d >> 8) & uint64_t{0x000000FF000000FF}) * inva) + gg;
        d = drb | dg << 8;
        std::memcpy(pixels + i, &d, sizeof d);
    }
    for (; i < count; ++i) {
        const uint32_t d = pixels[i];
        const unsigned dr = Div255(((d >> 16) & 255) * inva) + r, dg = Div255(((d >> 8) & 255) * inva) + g;
        const unsigned db = Div255((d & 255) * inva) + b;
        pixels[i] = dr << 16 | dg << 8 | db;
    }
}

}  // namespace rg
