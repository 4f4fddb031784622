/*
 * Turns lines of text into white textures, keeps them by size and text, and copies them tinted to
 * the renderer. Open must succeed first; until then Get returns null, the draw calls do nothing
 * and Measure gives only a height. Draw and DrawOutlined both go through Get, which renders a line
 * on its first use, while Measure asks the font directly and leaves the cache alone. Textures
 * belong to the renderer, so the cache must be destroyed before it.
 */
#include "render/TextCache.h"

#include <algorithm>

#include "render/Painter.h"

namespace rg {

namespace {
// Counts entries, not bytes, so long lines or large sizes take more memory under the same bound.
constexpr size_t kMaxEntries = 600;
}

TextCache::~TextCache() {
    Clear();
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
}

void TextCache::Clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

bool TextCache::Open(const std::string& fontPath, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 24);
    if (!probe) {
        error = TTF_GetError();
        return false;
    }
    // The probe is kept as the font for size 24. The path is set only after it opened, and that is
    // what makes ready() true.
    fonts_[24] = probe;
    fontPath_ = fontPath;
    return true;
}

TTF_Font* TextCache::Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 6, 400);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    // A failed open is stored as null too, so the file isn't tried again on each call.
    fonts_[pixelSize] = font;
    return font;
}

const TextCache::Entry* TextCache::Get(const std::string& utf8, int pixelSize) {
    if (!ready() || utf8.empty()) return nullptr;
    // The size comes first, as in "24|Score": its digits end at the first bar, so bars within the
    // text can't make two keys equal. The member string keeps its buffer between calls.
    key_.assign(std::to_string(pixelSize));
    key_.push_back('|');
    key_.append(utf8);
    auto it = entries_.find(key_);
    if (it != entries_.end()) return &it->second;
    // Drops the whole cache, so an Entry pointer from an earlier Get must not be used after
    // another Get. Plain insertion leaves such pointers valid, as the map's nodes don't move.
    if (entries_.size() >= kMaxEntries) Clear();
    Entry e;
    if (TTF_Font* font = Font(pixelSize)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Stored even when rendering failed, with a null texture that callers must test for.
    return &entries_.emplace(key_, e).first->second;
}

Vec2 TextCache::Measure(const std::string& utf8, int pixelSize) {
    if (!ready() || utf8.empty()) return {0, static_cast<float>(pixelSize)};
    int w = 0, h = 0;
    if (TTF_Font* font = Font(pixelSize)) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void TextCache::Draw(Painter& painter, const std::string& utf8, int pixelSize, Vec2 at, SDL_Color color,
                     bool shadow) {
    const Entry* e = Get(utf8, pixelSize);
    if (!e || !e->texture || color.a == 0) return;
    // The text goes straight to the renderer, so shapes queued earlier must go out first to stay
    // beneath it.
    painter.Flush();
    SDL_FRect dst{at.x, at.y, static_cast<float>(e->w), static_cast<float>(e->h)};
    if (shadow) {
        // Size 50 gives an offset of 3 pixels; at size 25 and below the minimum of 1.5 holds.
        float off = std::max(1.5f, static_cast<float>(pixelSize) * 0.06f);
        SDL_SetTextureColorMod(e->texture, 20, 16, 24);
        SDL_SetTextureAlphaMod(e->texture, static_cast<uint8_t>(color.a * 0.75f));
        SDL_FRect s{dst.x + off, dst.y + off, dst.w, dst.h};
        SDL_RenderCopyF(painter.sdl(), e->texture, nullptr, &s);
    }
    // Tint and alpha stay on the shared texture, so they are set before each copy.
    SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e->texture, color.a);
    SDL_RenderCopyF(painter.sdl(), e->texture, nullptr, &dst);
}

void TextCache::DrawOutlined(Painter& painter, const std::string& utf8, int pixelSize, Vec2 at,
                             SDL_Color color, SDL_Color outline, float width) {
    const Entry* e = Get(utf8, pixelSize);
    if (!e || !e->texture || color.a == 0) return;
    painter.Flush();
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    // The ring: the glyphs stamped dark around the text, eight ways.
    constexpr float kRing[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                   {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    SDL_SetTextureColorMod(e->texture, outline.r, outline.g, outline.b);
    // The ring fades with the text: a text alpha of 128 and an outline alpha of 200 give 100.
    SDL_SetTextureAlphaMod(e->texture, static_cast<uint8_t>(color.a * outline.a / 255));
    for (const auto& d : kRing) {
        SDL_FRect s{at.x + d[0] * width, at.y + d[1] * width, w, h};
        SDL_RenderCopyF(painter.sdl(), e->texture, nullptr, &s);
    }
    SDL_FRect dst{at.x, at.y, w, h};
    SDL_SetTextureColorMod(e->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(e->texture, color.a);
    SDL_RenderCopyF(painter.sdl(), e->texture, nullptr, &dst);
}

}  // namespace rg
