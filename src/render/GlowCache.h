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

    // A glow of `radius` whole pixels, 2 * radius on a side with its centre in the middle: as a texture,
    // or as the two layers RowBlender::BlendPicture takes (see KeepPixels).
    struct Picture {
        int radius = 0;
        uint32_t inner = 0, outer = 0;
        SDL_Texture* texture = nullptr;
        std::vector<uint32_t> add, keep;
        uint64_t used = 0;
        int side() const { return 2 * radius; }
    };

    explicit GlowCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GlowCache();
    GlowCache(const GlowCache&) = delete;
    GlowCache& operator=(const GlowCache&) = delete;

    // Pictures kept as pixels to blend straight into a software renderer's picture, not as textures.
    void KeepPixels(bool pixels);

    // nullptr if the radius is out of range or the renderer refuses the texture.
    const Picture* Get(int radius, SDL_Color inner, SDL_Color outer);

    size_t size() const { return pictures_.size(); }

private:
    // Glows that pulse or fade change colour or size every frame: the least recently used go first.
    static constexpr size_t kCapacity = 64;
    bool Make(Picture& p, SDL_Color inner, SDL_Color outer);
    void Clear();
    SDL_Renderer* renderer_;
    bool pixels_ = false;
    std::vector<Picture> pictures_;
    std::vector<uint32_t> scratch_;
    uint64_t uses_ = 0;
};

}  // namespace rg
