#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace rg {

// See-through fills of one colour blended straight into the picture a software renderer draws on, four
// pixels at a time: the renderer's own blend goes pixel by pixel and channel by channel, and the tunnel's
// tint alone covers most of the screen. The result is the renderer's to the bit.
class RowBlender {
public:
    // The picture to blend into (nullptr, or a layout other than XRGB8888: the renderer blends itself).
    void Attach(SDL_Surface* target);
    bool attached() const { return target_ != nullptr; }

    // Blends `color` over each row (an opaque one fills it), inside `clip` and the picture.
    void Fill(const SDL_Rect* rows, int count, const SDL_Rect& clip, SDL_Color color) const;

    // A picture of `w` x `h` pixels with its top-left corner at (x, y), inside `clip` and the picture:
    // each channel of a pixel under it becomes d * keep / 255 + add, with `keep` and `add` given per pixel
    // and channel (XRGB8888 layout; `add` already weighed by the picture's alpha).
    void BlendPicture(const uint32_t* add, const uint32_t* keep, int w, int h, int x, int y,
                      const SDL_Rect& clip) const;

    // One row of XRGB8888 pixels: each channel becomes d * (255 - a) / 255 + c * a / 255, rounded down
    // (the software renderer's blend).
    static void BlendRow(uint32_t* pixels, int count, SDL_Color color);

private:
    SDL_Surface* target_ = nullptr;
};

}  // namespace rg
