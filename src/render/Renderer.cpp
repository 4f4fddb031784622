/*
 * Builds a frame from three painters that share one Painter and one TextCache, and offers two
 * static helpers that need only an SDL renderer. The constructor passes the shared objects to the
 * painters; DrawFrame then clears the picture, sets the bounds and runs the painters from back to
 * front. SavePng reads the picture back from the renderer, so it has to run before presenting
 * makes the frame's contents undefined.
 */
#include "render/Renderer.h"

#include <cstdint>

#include "platform/ui/UiSystem.h"
#include "platform/world/World.h"
#include "render/PngWriter.h"

namespace rg {

// Members are built in the order the header declares them, so painter_, text_ and figures_ exist
// before the painters that receive them.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target)
    : painter_(renderer),
      text_(renderer),
      figures_(painter_, &text_),
      world_(painter_, &text_),
      ui_(painter_, &text_, figures_),
      ads_(painter_, &text_) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    painter_.SetTarget(target);
}

void Renderer::DrawFrame(const World& world, int width, int height) {
    SDL_Renderer* r = painter_.sdl();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    painter_.SetBounds(width, height);
    world_.Draw(world, width, height);
    // Ends this layer before the next begins, so nothing still queued can land over it.
    painter_.Flush();
    ui_.Draw(world, width, height);
    painter_.Flush();
    ads_.Draw(world, width, height);  // the ad services' own layer, over the game
    painter_.Flush();
}

bool Renderer::DrawsOnProcessor(SDL_Renderer* renderer, std::string* driver) {
    SDL_RendererInfo info;
    // On this failure `driver` is left untouched.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    std::string name;
    // Asked of the renderer's own GL context, current since it was made.
    if (std::string(info.name).rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
    }
    // Written before the verdict, so the caller gets the name whichever way the answer goes.
    if (driver) *driver = name;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    for (const char* processor : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(processor) != std::string::npos) return true;
    return false;
}

bool Renderer::SavePng(SDL_Renderer* renderer, int width, int height, const std::string& path,
                       std::string& error) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    // A screenshot is what the screen shows: blended shapes leave coverage below 1 in the target's alpha,
    // which a viewer would show as see-through.
    if (ok) {
        auto* pixels = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * shot->pitch + x * 4 + 3] = 255;
    }
    if (ok)
        ok = PngWriter::Write(path, static_cast<const uint8_t*>(shot->pixels), width, height, shot->pitch,
                              error);
    // Reached after a failed read or write too, so the surface is freed either way.
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace rg
