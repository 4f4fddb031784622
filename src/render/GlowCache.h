#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

namespace rg {

// Soft discs shaded from the centre to the rim (lamps, the sun, bullets, seeds), kept as pictures per
// whole-pixel radius and pair of colours: one blended copy per glow, where a fan of shaded triangles costs
// a software renderer a scratch picture per triangle and leaves a light seam where two of them meet.
class GlowCache {
public:
    // The largest radius kept as a picture (larger glows are the caller's to draw).
    static constexpr int kMaxRadius = 1024;

    explicit GlowCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GlowCache();
    GlowCache(const GlowCache&) = delete;
    GlowCache& operator=(const GlowCache&) = delete;

    // The picture of a glow of `radius` whole pixels, 2 * radius on a side with its centre in the middle;
    // nullptr if the renderer refuses it.
    SDL_Texture* Get(int radius, SDL_Color inner, SDL_Color outer);

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        int radius = 0;
        uint32_t inner = 0, outer = 0;
        SDL_Texture* texture = nullptr;
        uint64_t used = 0;
    };
    // Glows that pulse or fade change colour or size every frame: the least recently used go first.
    static constexpr size_t kCapacity = 64;
    SDL_Texture* Make(int radius, SDL_Color inner, SDL_Color outer);
    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> pixels_;
    uint64_t uses_ = 0;
};

}  // namespace rg
