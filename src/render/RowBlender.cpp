/*
 * Blends fills and prepared pictures directly into the pixels of an attached XRGB8888 surface.
 * Attach decides whether there is a target; without one, Fill and BlendPicture return without
 * drawing. Both cut their work to the clip and the surface first, then go row by row, four pixels
 * at a time with a scalar loop for the rest. The two loops use the same rounding, so a pixel's
 * colour doesn't depend on which one handled it.
 */
#include "render/RowBlender.h"

#include <algorithm>
#include <cstring>

namespace rg {

namespace {
// Four pixels' bytes, and the same widened to 16 bits each (GCC's and clang's vector types: SSE2 on x86,
// NEON on ARM).
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
// Sixteen bits are enough for Div255's sum: the largest product is 255 * 255 = 65025, and 65025 +
// 1 + 254 = 65280.
typedef uint16_t Lanes16 __attribute__((vector_size(32)));
// x / 255 rounded down, exact for every product of two bytes.
inline unsigned Div255(unsigned x) {
    // For example 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives 65280 >> 8 =
    // 255.
    return (x + 1 + (x >> 8)) >> 8;
}
}  // namespace

void RowBlender::Attach(SDL_Surface* target) {
    // The surface is borrowed, not owned: it must stay alive while attached.
    target_ = target && target->format->format == SDL_PIXELFORMAT_XRGB8888 ? target : nullptr;
}

void RowBlender::Fill(const SDL_Rect* rows, int count, const SDL_Rect& clip, SDL_Color color) const {
    if (!target_ || color.a == 0) return;
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, target_->w), cy1 = std::min(clip.y + clip.h, target_->h);
    auto* base = static_cast<uint8_t*>(target_->pixels);
    const uint32_t opaque =
        static_cast<uint32_t>(color.r) << 16 | static_cast<uint32_t>(color.g) << 8 | color.b;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& r = rows[i];
        const int x0 = std::max(r.x, cx0), x1 = std::min(r.x + r.w, cx1);
        const int y0 = std::max(r.y, cy0), y1 = std::min(r.y + r.h, cy1);
        // An empty width is skipped here; an empty height needs no test, as the loop below doesn't
        // run.
        if (x1 <= x0) continue;
        for (int y = y0; y < y1; ++y) {
            uint32_t* row =
                reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * target_->pitch) + x0;
            if (color.a == 255)
                std::fill_n(row, x1 - x0, opaque);
            else
                BlendRow(row, x1 - x0, color);
        }
    }
}

void RowBlender::BlendPicture(const uint32_t* add, const uint32_t* keep, int w, int h, int x, int y,
                              const SDL_Rect& clip) const {
    if (!target_) return;
    const int x0 = std::max({clip.x, 0, x}), y0 = std::max({clip.y, 0, y});
    const int x1 = std::min({clip.x + clip.w, target_->w, x + w}),
              y1 = std::min({clip.y + clip.h, target_->h, y + h});
    if (x1 <= x0) return;
    auto* base = static_cast<uint8_t*>(target_->pixels);
    for (int row = y0; row < y1; ++row) {
        uint32_t* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(row) * target_->pitch) + x0;
        // Index of the first visible pixel in `add` and `keep`, whose rows are w pixels long. With
        // x = -3 and the clip starting at 0, x0 - x = 3 skips the three pixels cut off on the
        // left.
        const size_t from =
            static_cast<size_t>(row - y) * static_cast<size_t>(w) + static_cast<size_t>(x0 - x);
        const uint32_t* a = add + from;
        const uint32_t* k = keep + from;
        const int n = x1 - x0;
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            Bytes16 dv, av, kv;
            // Copied through memcpy because a row may start at an address that isn't a multiple of
            // 16.
            std::memcpy(&dv, d + i, sizeof dv);
            std::memcpy(&av, a + i, sizeof av);
            std::memcpy(&kv, k + i, sizeof kv);
            const Lanes16 v = __builtin_convertvector(dv, Lanes16) * __builtin_convertvector(kv, Lanes16);
            // The caller must keep add + keep at or below 255 in each channel: the sum is narrowed
            // to a byte next, and a larger one would wrap.
            const Lanes16 out = ((v + 1 + (v >> 8)) >> 8) + __builtin_convertvector(av, Lanes16);
            dv = __builtin_convertvector(out, Bytes16);
            std::memcpy(d + i, &dv, sizeof dv);
        }
        for (; i < n; ++i) {
            uint32_t out = 0;
            for (int shift = 0; shift < 24; shift += 8)
                out |= (Div255(((d[i] >> shift) & 255) * ((k[i] >> shift) & 255)) + ((a[i] >> shift) & 255))
                       << shift;
            d[i] = out;
        }
    }
}

void RowBlender::BlendRow(uint32_t* pixels, int count, SDL_Color color) {
    const unsigned a = color.a, inva = 255 - a;
    // The colour's share is computed once. With a = 128, a channel of 200 adds 100; over a pixel
    // value of 100 the rest is 100 * 127 / 255 = 49, giving 149. The shares can't sum past 255.
    const unsigned r = Div255(color.r * a), g = Div255(color.g * a), b = Div255(color.b * a);
    // Blue, green, red and the unused byte of four pixels, which stays 0.
    Lanes16 add, keep;
    for (int k = 0; k < 16; ++k) {
        const int channel = k % 4;
        add[k] = static_cast<uint16_t>(channel == 0 ? b : channel == 1 ? g : channel == 2 ? r : 0);
        keep[k] = channel == 3 ? 0 : 0xFFFF;
    }
    const auto scale = static_cast<uint16_t>(inva);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Bytes16 d;
        std::memcpy(&d, pixels + i, sizeof d);
        const Lanes16 x = __builtin_convertvector(d, Lanes16) * scale;
        const Lanes16 y = (((x + 1 + (x >> 8)) >> 8) + add) & keep;  // Div255 on each lane
        d = __builtin_convertvector(y, Bytes16);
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
