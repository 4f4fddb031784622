#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec.h"

namespace rg {

class Painter;

// Text through SDL_ttf: fonts opened per pixel size, each (text, size) rendered once to a white texture
// and tinted when drawn. The cache is dropped when it grows past a bound (counters change every frame).
class TextCache {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False (with the reason in `error`) when the font cannot be opened; text is then skipped.
    bool Open(const std::string& fontPath, std::string& error);
    bool ready() const { return !fontPath_.empty(); }

    // Pixel size of one line.
    Vec2 Measure(const std::string& utf8, int pixelSize);
    // Draws a line with its top-left corner at `at`, tinted, with a soft shadow when `shadow`.
    void Draw(Painter& painter, const std::string& utf8, int pixelSize, Vec2 at, SDL_Color color,
              bool shadow = true);
    // Draws a line ringed by `outline` about `width` pixels wide, so it reads over a busy field.
    void DrawOutlined(Painter& painter, const std::string& utf8, int pixelSize, Vec2 at, SDL_Color color,
                      SDL_Color outline, float width);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    TTF_Font* Font(int pixelSize);
    const Entry* Get(const std::string& utf8, int pixelSize);
    void Clear();

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
};

}  // namespace rg
