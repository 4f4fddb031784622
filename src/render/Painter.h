#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "platform/math/Vec.h"
#include "render/GlowCache.h"
#include "render/RowBlender.h"

namespace rg {

// Filled vector shapes on an SDL renderer, batched into triangle lists (SDL_RenderGeometry). Coordinates
// are screen pixels with the origin at the top-left corner, y down.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    SDL_Renderer* sdl() const { return renderer_; }
    // Opaque convex shapes by pixel rows (the software renderer, where this is the default: it tests every
    // pixel of a triangle's bounding box) or as triangles (a graphics card's renderer).
    void SetOpaqueByRows(bool rows) { opaqueByRows_ = rows; }
    // The picture a software renderer draws into, when the caller made it: see-through fills of one
    // colour are then blended into it directly.
    void SetTarget(SDL_Surface* target) { blender_.Attach(target); }

    // Sends the batched triangles (before anything drawn by other means, such as text).
    void Flush();
    // The picture's size: triangles wholly outside it are dropped before they reach the renderer (the
    // software renderer pays for each triangle it is handed, seen or not).
    void SetBounds(int width, int height);
    // Limits drawing to `clip` (nullptr: the whole picture); triangles wholly outside it are dropped.
    void Clip(const SDL_Rect* clip);

    void Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color ca, SDL_Color cb, SDL_Color cc);
    void Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color color) { Tri(a, b, c, color, color, color); }
    // Corners in order around the quad.
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color color);
    void Rect(float x, float y, float w, float h, SDL_Color color);
    // Top to bottom.
    void Gradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom);
    // A convex polygon as a fan.
    void Poly(const Vec2* points, int count, SDL_Color color);
    void Circle(Vec2 center, float radius, SDL_Color color);
    // A disc shaded from `inner` at the centre to `outer` at the rim (glows).
    void Glow(Vec2 center, float radius, SDL_Color inner, SDL_Color outer);
    void Ellipse(Vec2 center, float rx, float ry, float angle, SDL_Color color);
    void Ring(Vec2 center, float radius, float width, SDL_Color color);
    // A pie slice from angle a0 to a1 (radians, counter-clockwise on screen as y points down: clockwise).
    void Pie(Vec2 center, float radius, float a0, float a1, SDL_Color color);
    void Line(Vec2 a, Vec2 b, float width, SDL_Color color);
    // A line with round ends.
    void Capsule(Vec2 a, Vec2 b, float width, SDL_Color color);
    void RoundRect(float x, float y, float w, float h, float radius, SDL_Color color);

    size_t batchedVertices() const { return vertices_.size(); }
    size_t cachedGlows() const { return glows_.size(); }

private:
    static int Segments(float radius);
    // See-through shapes are always painted by pixel rows: a software renderer blends each see-through
    // triangle through a scratch picture of its own.
    bool ByRows(SDL_Color color) const { return color.a < 255 || opaqueByRows_; }
    // A convex shape of one colour as one fill per pixel row.
    void Spans(const Vec2* points, int count, SDL_Color color);
    // Fills (or, see-through, blends) `color` over the rows, after everything sent before.
    void FillRows(const SDL_Rect* rows, int count, SDL_Color color);
    SDL_Rect RendererClip() const;
    SDL_Renderer* renderer_;
    GlowCache glows_;
    RowBlender blender_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Vec2> outline_;
    std::vector<SDL_Rect> rows_;
    bool opaque_ = false;            // the batch holds only opaque triangles
    bool opaqueByRows_ = false;      // opaque shapes by pixel rows too
    SDL_FRect bounds_{0, 0, 0, 0};   // the picture (no bounds set: nothing is dropped)
    SDL_FRect visible_{0, 0, 0, 0};  // the part of it drawn into now
};

}  // namespace rg
