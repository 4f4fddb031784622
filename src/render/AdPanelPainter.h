#pragma once
#include <SDL2/SDL.h>

namespace rg {

class Painter;
class TextCache;
class World;

// Draws what the ad services put on the device's screen over the game: the bottom banner while it
// shows, and the stand-in for a full-screen ad with its countdown and its close button.
class AdPanelPainter {
public:
    AdPanelPainter(Painter& painter, TextCache* text) : painter_(painter), text_(text) {}
    void Draw(const World& world, int width, int height);

    // Where the full-screen ad's close button is on a screen of that size (the window taps it).
    static SDL_FRect CloseButton(int width, int height);

private:
    void DrawBanner(int width, int height);
    void DrawFullScreen(const World& world, int width, int height);
    void Label(const char* text, float size, float centerX, float y, SDL_Color color);

    Painter& painter_;
    TextCache* text_;
};

}  // namespace rg
