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
    for (Entry& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* GlowCache::Get(int radius, SDL_Color inner, SDL_Color outer) {
    if (radius < 1 || radius > kMaxRadius) return nullptr;
    const uint32_t in = Pack(inner), out = Pack(outer);
    ++uses_;
    for (Entry& e : entries_)
        if (e.radius == radius && e.inner == in && e.outer == out) {
            e.used = uses_;
            return e.texture;
        }
    SDL_Texture* texture = Make(radius, inner, outer);
    if (!texture) return nullptr;
    if (entries_.size() >= kCapacity) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
        SDL_DestroyTexture(oldest->texture);
        entries_.erase(oldest);
    }
    entries_.push_back(Entry{radius, in, out, texture, uses_});
    return texture;
}

SDL_Texture* GlowCache::Make(int radius, SDL_Color inner, SDL_Color outer) {
    const int side = 2 * radius;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (!texture) return nullptr;
    pixels_.assign(static_cast<size_t>(side) * side, 0);
    const float r = static_cast<float>(radius);
    auto mix = [](uint8_t a, uint8_t b, float t) {
        return static_cast<uint32_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    // The colour runs straight from the centre to the rim, as it would across a shaded triangle.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            const float t = std::sqrt(dx * dx + dy * dy) / r;
            if (t >= 1) continue;
            pixels_[static_cast<size_t>(y) * side + x] =
                mix(inner.a, outer.a, t) << 24 | mix(inner.r, outer.r, t) << 16 |
                mix(inner.g, outer.g, t) << 8 | mix(inner.b, outer.b, t);
        }
    SDL_UpdateTexture(texture, nullptr, pixels_.data(), side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace rg
