/*
 * Shades round glows pixel by pixel and keeps them for reuse. Get looks for a picture with the
 * same radius and packed colours; on a miss Make builds one, which takes a free slot or the place
 * of the one used longest ago. KeepPixels chooses whether Make fills a texture or a pair of
 * blending layers.
 */
#include "render/GlowCache.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {
uint32_t Pack(SDL_Color c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | c.b;
}
}  // namespace

GlowCache::~GlowCache() {
    Clear();
}

void GlowCache::Clear() {
    for (Picture& p : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pictures_.clear();
}

void GlowCache::KeepPixels(bool pixels) {
    // The two kinds are never mixed: a picture made as a texture has empty layers, one made as
    // pixels has no texture.
    if (pixels == pixels_) return;
    Clear();
    pixels_ = pixels;
}

// The pointer holds only until the next Get or KeepPixels, as a miss may overwrite its slot or
// move the whole vector.
const GlowCache::Picture* GlowCache::Get(int radius, SDL_Color inner, SDL_Color outer) {
    if (radius < 1 || radius > kMaxRadius) return nullptr;
    const uint32_t in = Pack(inner), out = Pack(outer);
    ++uses_;
    for (Picture& p : pictures_)
        if (p.radius == radius && p.inner == in && p.outer == out) {
            p.used = uses_;
            return &p;
        }
    Picture made;
    made.radius = radius;
    made.inner = in;
    made.outer = out;
    made.used = uses_;
    // Built before a slot is given up, so a refused texture leaves the cached pictures as they
    // were.
    if (!Make(made, inner, outer)) return nullptr;
    if (pictures_.size() >= kCapacity) {
        auto oldest = std::min_element(pictures_.begin(), pictures_.end(),
                                       [](const Picture& a, const Picture& b) { return a.used < b.used; });
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        *oldest = std::move(made);
        return &*oldest;
    }
    pictures_.push_back(std::move(made));
    return &pictures_.back();
}

bool GlowCache::Make(Picture& p, SDL_Color inner, SDL_Color outer) {
    const int side = p.side();
    const size_t count = static_cast<size_t>(side) * static_cast<size_t>(side);
    if (!pixels_) scratch_.assign(count, 0);
    if (pixels_) {
        p.add.assign(count, 0);
        // Pixels outside the disc are skipped below, so they add nothing and keep all of the
        // background.
        p.keep.assign(count, 0x00FFFFFF);
    }
    const float r = static_cast<float>(p.radius);
    auto mix = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint32_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    // The colour runs straight from the centre to the rim, as it would across a shaded triangle.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Measured from pixel centres: at radius 1 all four pixels lie 0.71 from the middle,
            // so none has the pure inner colour.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float t = std::sqrt(dx * dx + dy * dy) / r;
            if (t >= 1) continue;
            const uint32_t a = mix(inner.a, outer.a, t), cr = mix(inner.r, outer.r, t);
            const uint32_t cg = mix(inner.g, outer.g, t), cb = mix(inner.b, outer.b, t);
            const size_t i = static_cast<size_t>(y) * side + x;
            if (!pixels_) {
                scratch_[i] = a << 24 | cr << 16 | cg << 8 | cb;
            } else {
                // Blended as d * (255 - a) / 255 + c * a / 255 on each channel.
                auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
                p.add[i] = times(cr) << 16 | times(cg) << 8 | times(cb);
                // With alpha 128 a channel of 200 adds 100, and 127/255 of the background stays.
                const uint32_t inva = 255 - a;
                p.keep[i] = inva << 16 | inva << 8 | inva;
            }
        }
    if (pixels_) return true;
    p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!p.texture) return false;
    SDL_UpdateTexture(p.texture, nullptr, scratch_.data(), side * 4);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    return true;
}

}  // namespace rg
