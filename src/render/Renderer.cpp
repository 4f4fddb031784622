#include "render/Renderer.h"

#include <SDL2/SDL_image.h>

#include "platform/ui/UiSystem.h"
#include "platform/world/World.h"

namespace rg {

Renderer::Renderer(SDL_Renderer* renderer)
    : painter_(renderer),
      text_(renderer),
      figures_(painter_, &text_),
      world_(painter_, &text_),
      ui_(painter_, &text_, figures_) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void Renderer::DrawFrame(World& world, int width, int height) {
    SDL_Renderer* r = painter_.sdl();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    world_.Draw(world, width, height);
    painter_.Flush();
    ui_.Draw(world, width, height);
    painter_.Flush();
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
    if (ok && IMG_SavePNG(shot, path.c_str()) != 0) {
        error = IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace rg
