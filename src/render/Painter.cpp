/*
 * Turns shapes into drawing on an SDL renderer by two routes: triangles gathered in one batch
 * until a flush, or runs of whole pixels filled row by row. The colour's alpha and the renderer's
 * kind choose the route, and anything that bypasses the batch flushes it first, so shapes land in
 * the order they were asked for. The visible rectangle, set from the bounds or the clip, lets
 * shapes outside it be dropped early. The row and outline lists are scratch space refilled by each
 * shape that uses them.
 */
#include "render/Painter.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {
constexpr float kTau = 6.2831853f;
// The texture coordinates stay zero because the batch is drawn without a texture.
SDL_Vertex V(Vec2 p, SDL_Color c) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}};
}
}  // namespace

// If SDL cannot describe the renderer, opaque shapes go as triangles; SetOpaqueByRows can still
// change the choice afterwards.
Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), glows_(renderer) {
    SDL_RendererInfo info;
    opaqueByRows_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// More edges for bigger circles: radius 10 gives 6 + 8 = 14, and from about radius 67 the count
// stays at 48.
int Painter::Segments(float radius) {
    return std::clamp(static_cast<int>(radius * 0.6f) + 8, 8, 48);
}

// Geometry without a texture takes the renderer's draw blend mode, so the mode is set for the
// batch and then put back to blending, the state the other methods also leave behind.
void Painter::Flush() {
    if (vertices_.empty()) return;
    // Opaque batches skip blending (the software renderer then writes pixels straight).
    SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
}

// This also resets the visible part to the whole picture, so a clip still in force must be set
// again afterwards for dropping to follow it.
void Painter::SetBounds(int width, int height) {
    bounds_ = SDL_FRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    visible_ = bounds_;
}

void Painter::Clip(const SDL_Rect* clip) {
    // The waiting triangles were asked for under the former clip and must be drawn before it
    // changes.
    Flush();
    SDL_RenderSetClipRect(renderer_, clip);
    visible_ = bounds_;
    // Without bounds the visible width stays zero, which the drawing methods read as "drop
    // nothing"; the renderer's own clip still applies.
    if (clip && bounds_.w > 0) {
        visible_ = SDL_FRect{static_cast<float>(clip->x), static_cast<float>(clip->y),
                             static_cast<float>(clip->w), static_cast<float>(clip->h)};
    }
}

void Painter::Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color ca, SDL_Color cb, SDL_Color cc) {
    if (ca.a == 0 && cb.a == 0 && cc.a == 0) return;
    if (visible_.w > 0) {
        // A pixel of margin: a triangle touching the edge may still cover its pixels' centres.
        const float x0 = visible_.x - 1, y0 = visible_.y - 1;
        const float x1 = visible_.x + visible_.w + 1, y1 = visible_.y + visible_.h + 1;
        // Dropped only when all three corners lie beyond the same side. A triangle passing
        // diagonally outside a corner is kept, which costs time but does not change the picture.
        if ((a.x < x0 && b.x < x0 && c.x < x0) || (a.x > x1 && b.x > x1 && c.x > x1) ||
            (a.y < y0 && b.y < y0 && c.y < y0) || (a.y > y1 && b.y > y1 && c.y > y1))
            return;
    }
    bool opaque = ca.a == 255 && cb.a == 255 && cc.a == 255;
    // A batch has one blend mode, so a change between opaque and see-through sends what is
    // waiting. Sorting the triangles instead would break their order on the screen.
    if (opaque != opaque_) {
        Flush();
        opaque_ = opaque;
    }
    vertices_.push_back(V(a, ca));
    vertices_.push_back(V(b, cb));
    vertices_.push_back(V(c, cc));
}

// The corners must follow the outline of a convex shape: the triangles split it along a to c, and
// the row route fills between its outermost edges.
void Painter::Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color color) {
    const Vec2 corners[] = {a, b, c, d};
    if (ByRows(color)) {
        Spans(corners, 4, color);
        return;
    }
    Tri(a, b, c, color);
    Tri(a, c, d, color);
}

void Painter::Rect(float x, float y, float w, float h, SDL_Color color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    // Upright rectangles take the renderer's own fill, which a software renderer does by whole rows.
    // Whole pixels, edges rounded, so that rectangles side by side leave no seam.
    int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    int x1 = static_cast<int>(std::lround(x + w)), y1 = static_cast<int>(std::lround(y + h));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (color.a < 255) {
        FillRows(&r, 1, color);
        return;
    }
    // The fill goes straight to the renderer, so the batched triangles must go first to stay
    // beneath it.
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::Gradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom) {
    // Tall gradients go in flat bands: a software renderer fills flat opaque triangles far faster than
    // shaded ones, and bands this thin do not show.
    int bands = std::clamp(static_cast<int>(h / 14.0f), 1, 64);
    for (int i = 0; i < bands; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands);
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(static_cast<float>(a) +
                                        (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        SDL_Color c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        float y0 = y + h * static_cast<float>(i) / static_cast<float>(bands);
        float y1 = y + h * static_cast<float>(i + 1) / static_cast<float>(bands);
        Rect(x, y0, w, y1 - y0, c);
    }
}

void Painter::Poly(const Vec2* points, int count, SDL_Color color) {
    if (ByRows(color)) {
        Spans(points, count, color);
        return;
    }
    // The fan starts from the first point; fewer than three points draw nothing.
    for (int i = 1; i + 1 < count; ++i)
        Tri(points[0], points[i], points[i + 1], color);
}

void Painter::Circle(Vec2 center, float radius, SDL_Color color) {
    Ellipse(center, radius, radius, 0, color);
}

void Painter::Glow(Vec2 center, float radius, SDL_Color inner, SDL_Color outer) {
    if (radius <= 0 || (inner.a == 0 && outer.a == 0)) return;
    // Centre and radius go to whole pixels so that a cached picture of side 2 * whole can be
    // copied without scaling.
    const int whole = static_cast<int>(std::lround(radius));
    const float x = std::round(center.x), y = std::round(center.y);
    if (visible_.w > 0 && (x + whole < visible_.x || x - whole > visible_.x + visible_.w ||
                           y + whole < visible_.y || y - whole > visible_.y + visible_.h))
        return;
    // Tells the cache whether the blender has a target before asking for a picture, since the copy
    // below depends on whether the picture holds a texture or pixel arrays.
    glows_.KeepPixels(blender_.attached());
    if (const GlowCache::Picture* picture = glows_.Get(whole, inner, outer)) {
        Flush();
        const SDL_Rect at{static_cast<int>(x) - whole, static_cast<int>(y) - whole, 2 * whole, 2 * whole};
        if (picture->texture) {
            SDL_RenderCopy(renderer_, picture->texture, nullptr, &at);
        } else {
            // The blender writes into the target directly, so SDL's own queued commands must be
            // carried out first or they would later cover the glow.
            SDL_RenderFlush(renderer_);
            blender_.BlendPicture(picture->add.data(), picture->keep.data(), at.w, at.h, at.x, at.y,
                                  RendererClip());
        }
        return;
    }
    // With no picture from the cache, the glow is a fan of shaded triangles, using the unrounded
    // centre and radius.
    int n = Segments(radius);
    Vec2 prev{center.x + radius, center.y};
    for (int i = 1; i <= n; ++i) {
        // The last edge is the first one exactly, or the two leave a seam between them.
        float a = kTau * static_cast<float>(i % n) / static_cast<float>(n);
        Vec2 p{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        Tri(center, prev, p, inner, outer, outer);
        prev = p;
    }
}

void Painter::Ellipse(Vec2 center, float rx, float ry, float angle, SDL_Color color) {
    if (rx <= 0 || ry <= 0 || color.a == 0) return;
    if (ByRows(color) && angle == 0) {
        // Upright (clouds, hills, most discs): each row's ends straight from the ellipse's equation.
        if (visible_.w > 0 && (center.x + rx < visible_.x - 1 || center.x - rx > visible_.x + visible_.w + 1))
            return;
        float top = center.y - ry, bottom = center.y + ry;
        if (visible_.w > 0) {
            top = std::max(top, visible_.y - 1);
            bottom = std::min(bottom, visible_.y + visible_.h + 1);
        }
        rows_.clear();
        // A row counts when its pixel centre lies inside: with top 10.2 and bottom 12.4, rows 10
        // and 11 are filled, as row 12 has its centre at 12.5.
        for (int y = static_cast<int>(std::ceil(top - 0.5f)); static_cast<float>(y) + 0.5f <= bottom; ++y) {
            const float dy = (static_cast<float>(y) + 0.5f - center.y) / ry;
            // Rounding can push dy slightly past 1; the maximum keeps the square root from getting
            // a negative number.
            const float half = rx * std::sqrt(std::max(0.0f, 1 - dy * dy));
            // The right end is exclusive. A centre of 20 with half width 3 gives 17 and 23, so
            // pixels 17 to 22, six in all.
            const int x0 = static_cast<int>(std::ceil(center.x - half - 0.5f));
            const int x1 = static_cast<int>(std::ceil(center.x + half - 0.5f));
            if (x1 > x0) rows_.push_back(SDL_Rect{x0, y, x1 - x0, 1});
        }
        if (!rows_.empty()) FillRows(rows_.data(), static_cast<int>(rows_.size()), color);
        return;
    }
    int n = Segments(std::max(rx, ry));
    float ca = std::cos(angle), sa = std::sin(angle);
    // A point on the upright ellipse, turned by `angle` about the centre and then moved into
    // place.
    auto at = [&](int i) {
        float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        float x = rx * std::cos(a), y = ry * std::sin(a);
        return Vec2{center.x + x * ca - y * sa, center.y + x * sa + y * ca};
    };
    if (ByRows(color)) {
        outline_.clear();
        for (int i = 0; i < n; ++i)
            outline_.push_back(at(i));
        Spans(outline_.data(), n, color);
        return;
    }
    Vec2 prev = at(0);
    for (int i = 1; i <= n; ++i) {
        Vec2 p = at(i % n);  // the closing edge is the first one exactly: no seam between them
        Tri(center, prev, p, color);
        prev = p;
    }
}

// Each row becomes one run between the outermost edge crossings, which is why the shape must be
// convex: a notch would be filled in. A square from 2 to 5 both ways fills rows and columns 2, 3
// and 4, leaving 5 to a neighbour.
void Painter::Spans(const Vec2* points, int count, SDL_Color color) {
    if (color.a == 0 || count < 3) return;
    float top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    if (visible_.w > 0) {
        float left = points[0].x, right = points[0].x;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x);
            right = std::max(right, points[i].x);
        }
        if (right < visible_.x - 1 || left > visible_.x + visible_.w + 1) return;
        // Cutting the range to the visible part keeps a shape far taller than the picture from
        // costing rows nobody sees.
        top = std::max(top, visible_.y - 1);
        bottom = std::min(bottom, visible_.y + visible_.h + 1);
    }
    rows_.clear();
    // The rows whose pixel centres the shape covers, each from its left edge to its right.
    for (int y = static_cast<int>(std::ceil(top - 0.5f)); static_cast<float>(y) + 0.5f <= bottom; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < count; ++i) {
            Vec2 p = points[i], q = points[(i + 1) % count];
            // An end exactly on the row's centre line counts as above it, so a corner shared by
            // two edges is treated alike by both. Level edges are skipped too, which keeps the
            // division below from having a zero divisor.
            if ((p.y <= yc) == (q.y <= yc)) continue;
            // From the upper end, so that two shapes sharing this edge find it at the same x.
            if (q.y < p.y) std::swap(p, q);
            float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // A row without crossings keeps left at 1e9 and right at -1e9, so it fails the test below
        // and adds nothing.
        int x0 = static_cast<int>(std::ceil(left - 0.5f)), x1 = static_cast<int>(std::ceil(right - 0.5f));
        if (x1 > x0) rows_.push_back(SDL_Rect{x0, y, x1 - x0, 1});
    }
    if (rows_.empty()) return;
    FillRows(rows_.data(), static_cast<int>(rows_.size()), color);
}

SDL_Rect Painter::RendererClip() const {
    // Whoever set it: the UI clips its scrolling reels on the renderer itself.
    SDL_Rect clip{0, 0, 1 << 30, 1 << 30};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    return clip;
}

// The rectangles may be taller than one pixel, as Rect passes its whole area as one. See-through
// ones must not overlap, or their shared pixels would be blended twice.
void Painter::FillRows(const SDL_Rect* rows, int count, SDL_Color color) {
    Flush();
    if (blender_.attached()) {
        SDL_RenderFlush(renderer_);  // what the renderer still holds goes under the rows
        blender_.Fill(rows, count, RendererClip(), color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(renderer_, rows, count);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Painter::Ring(Vec2 center, float radius, float width, SDL_Color color) {
    int n = Segments(radius);
    // A width over twice the radius would make the inner radius negative; at zero the ring becomes
    // a full disc.
    float r0 = std::max(0.0f, radius - width / 2), r1 = radius + width / 2;
    for (int i = 0; i < n; ++i) {
        float a0 = kTau * static_cast<float>(i) / static_cast<float>(n);
        // The last segment wraps to angle zero, so it ends on the very points where the first
        // began.
        float a1 = kTau * static_cast<float>((i + 1) % n) / static_cast<float>(n);
        Vec2 p0{center.x + r0 * std::cos(a0), center.y + r0 * std::sin(a0)};
        Vec2 p1{center.x + r1 * std::cos(a0), center.y + r1 * std::sin(a0)};
        Vec2 p2{center.x + r1 * std::cos(a1), center.y + r1 * std::sin(a1)};
        Vec2 p3{center.x + r0 * std::cos(a1), center.y + r0 * std::sin(a1)};
        Quad(p0, p1, p2, p3, color);
    }
}

void Painter::Pie(Vec2 center, float radius, float a0, float a1, SDL_Color color) {
    if (a1 < a0) std::swap(a0, a1);
    // The full circle's edge count is scaled to the slice: a quarter turn at radius 10 gets 14 /
    // 4, cut to 3, plus 1, so 4 edges. At least two are used.
    int n = std::max(2, static_cast<int>(static_cast<float>(Segments(radius)) * (a1 - a0) / kTau) + 1);
    auto at = [&](int i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        return Vec2{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
    };
    // The small allowance lets a half turn still count as convex when its angles are slightly off
    // from rounding.
    if (ByRows(color) && a1 - a0 <= kTau / 2 + 1e-4f) {
        // A slice of half a turn or less is convex, and can be painted by rows.
        outline_.clear();
        outline_.push_back(center);
        for (int i = 0; i <= n; ++i)
            outline_.push_back(at(i));
        Spans(outline_.data(), static_cast<int>(outline_.size()), color);
        return;
    }
    Vec2 prev = at(0);
    for (int i = 1; i <= n; ++i) {
        Vec2 p = at(i);
        Tri(center, prev, p, color);
        prev = p;
    }
}

void Painter::Line(Vec2 a, Vec2 b, float width, SDL_Color color) {
    Vec2 d = b - a;
    float len = std::sqrt(d.SqrLength());
    // A line this short has no usable direction, and dividing by its length could blow up.
    if (len < 1e-4f) return;
    // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 4 this is (0,
    // 2), so the quad spans y -2 to 2.
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Quad(a + n, b + n, b - n, a - n, color);
}

// When both ends coincide the line draws nothing, but the end circles still leave a dot.
void Painter::Capsule(Vec2 a, Vec2 b, float width, SDL_Color color) {
    Line(a, b, width, color);
    Circle(a, width / 2, color);
    Circle(b, width / 2, color);
}

void Painter::RoundRect(float x, float y, float w, float h, float radius, SDL_Color color) {
    // On whole pixels, so that the corners meet the rectangles between them without a column drawn twice
    // (a seam in a see-through highlight).
    const float x0 = std::round(x), y0 = std::round(y);
    w = std::round(x + w) - x0;
    h = std::round(y + h) - y0;
    x = x0;
    y = y0;
    // The radius is cut to half the shorter side and then to whole pixels: a 20 by 9 box asked for
    // radius 8 gets 4.
    radius = std::floor(std::clamp(radius, 0.0f, std::min(w, h) / 2));
    if (radius < 1) {
        Rect(x, y, w, h, color);
        return;
    }
    // The middle column takes the full height and the side strips only the part between the
    // corners, so the three do not overlap.
    Rect(x + radius, y, w - 2 * radius, h, color);
    Rect(x, y + radius, radius, h - 2 * radius, color);
    Rect(x + w - radius, y + radius, radius, h - 2 * radius, color);
    // Quarter turns, with y down: 2q to 3q is the upper left corner, and the others follow
    // clockwise.
    const float q = kTau / 4;
    Pie({x + radius, y + radius}, radius, 2 * q, 3 * q, color);
    Pie({x + w - radius, y + radius}, radius, 3 * q, 4 * q, color);
    Pie({x + w - radius, y + h - radius}, radius, 0, q, color);
    Pie({x + radius, y + h - radius}, radius, q, 2 * q, color);
}

}  // namespace rg
