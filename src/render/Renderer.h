#pragma once
#include <SDL2/SDL.h>

#include <string>

#include "render/AdPanelPainter.h"
#include "render/FigurePainter.h"
#include "render/Painter.h"
#include "render/TextCache.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"

namespace rg {

class World;

// Draws one frame of a world on an SDL renderer: the play field, then the UI over it. Text needs the
// font; without it everything but the text is drawn.
class Renderer {
public:
    // `target`: the picture a software renderer draws into, when the caller made it (see-through fills
    // are then blended into it directly); nullptr for a window's renderer.
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);

    bool LoadFont(const std::string& path, std::string& error) { return text_.Open(path, error); }
    // The picture a software renderer draws into, where the caller knows it (a window's surface can
    // change with the window's size: set it before each frame).
    void SetTarget(SDL_Surface* target) { painter_.SetTarget(target); }
    void DrawFrame(const World& world, int width, int height);

    const WorldPainter& worldPainter() const { return world_; }
    const UiPainter& uiPainter() const { return ui_; }

    // Whether `renderer` draws on the processor: the software renderer, or a GL driver without a graphics
    // card (Mesa's llvmpipe, softpipe or swrast), whose name goes to `driver` (empty if not GL).
    static bool DrawsOnProcessor(SDL_Renderer* renderer, std::string* driver = nullptr);

    // The renderer's current picture as a PNG file.
    static bool SavePng(SDL_Renderer* renderer, int width, int height, const std::string& path,
                        std::string& error);

private:
    Painter painter_;
    TextCache text_;
    FigurePainter figures_;
    WorldPainter world_;
    UiPainter ui_;
    AdPanelPainter ads_;
};

}  // namespace rg
