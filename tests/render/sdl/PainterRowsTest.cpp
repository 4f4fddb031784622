// The painter's shapes on a tiny software picture: see-through fills blended once per pixel (no seam, no
// pixel drawn twice where two shapes share an edge), the same with the renderer's blend and with the rows
// blended straight into the picture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

#include "render/Painter.h"
#include "render/RowBlender.h"

using namespace rg;

namespace {

constexpr SDL_Color kBack{40, 60, 80, 255};
constexpr SDL_Color kTint{200, 100, 20, 96};
constexpr SDL_Color kShape{230, 210, 190, 255};

// A small picture in a desktop window's layout with a software renderer on it.
class Picture {
public:
    explicit Picture(int size = 64)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_XRGB8888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)) {
        Clear(kBack);
    }
    ~Picture() {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Surface* surface() const { return surface_; }
    int size() const { return surface_->w; }
    void Clear(SDL_Color c) {
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderFlush(sdl_);
    }
    uint32_t& At(int x, int y) const {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch)[x];
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
};

uint32_t Rgb(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}
uint32_t Blended(uint32_t under, SDL_Color over) {
    RowBlender::BlendRow(&under, 1, over);
    return under;
}
uint32_t BlendedOnce(SDL_Color under, SDL_Color over) {
    return Blended(Rgb(under), over);
}

// Painting with the renderer's own blend (false) or blending rows straight into the picture (true).
class PainterRows : public testing::TestWithParam<bool> {
protected:
    PainterRows() : painter(picture.sdl()) {
        if (GetParam()) painter.SetTarget(picture.surface());
        painter.SetBounds(picture.size(), picture.size());
    }
    void Done() {
        painter.Flush();
        SDL_RenderFlush(picture.sdl());
    }
    // Every pixel is the background, blended once, or (inside `shape`) the shape's colour.
    void ExpectBackOrOnce(const char* what) {
        const uint32_t back = Rgb(kBack), once = BlendedOnce(kBack, kTint);
        for (int y = 0; y < picture.size(); ++y)
            for (int x = 0; x < picture.size(); ++x) {
                const uint32_t p = picture.At(x, y) & 0xFFFFFF;
                ASSERT_TRUE(p == back || p == once)
                    << what << ": pixel " << x << "," << y << " is " << std::hex << p;
            }
    }
    Picture picture;
    Painter painter;
};

TEST(RowBlender, BlendsAsTheSoftwareRendererDoesToTheBit) {
    Picture ours(37), theirs(37);
    // A background of every shade, so that each channel's rounding is met.
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 37; ++x)
            ours.At(x, y) = theirs.At(x, y) =
                static_cast<uint32_t>((x * 7 + y * 131) * 2654435761u) & 0xFFFFFF;
    RowBlender blender;
    blender.Attach(ours.surface());
    const SDL_Color colors[] = {
        {255, 255, 255, 1}, {0, 0, 0, 254}, {200, 100, 20, 96}, {17, 250, 3, 128}, {9, 9, 9, 46}};
    int row = 0;
    for (SDL_Color c : colors)
        for (int width : {1, 2, 5, 36}) {  // odd and even widths: the last pixel of a pair and alone
            const SDL_Rect r{1, row++ % 37, width, 1};
            blender.Fill(&r, 1, SDL_Rect{0, 0, 37, 37}, c);
            SDL_SetRenderDrawBlendMode(theirs.sdl(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(theirs.sdl(), c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(theirs.sdl(), &r);
            SDL_RenderFlush(theirs.sdl());
        }
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(ours.At(x, y) & 0xFFFFFF, theirs.At(x, y) & 0xFFFFFF) << "pixel " << x << "," << y;
}

TEST(RowBlender, KeepsInsideTheClipAndThePicture) {
    Picture p(16);
    RowBlender blender;
    blender.Attach(p.surface());
    const SDL_Rect rows[] = {{-5, 2, 40, 1}, {3, 4, 4, 20}};
    blender.Fill(rows, 2, SDL_Rect{2, 0, 6, 10}, kTint);
    const uint32_t once = BlendedOnce(kBack, kTint);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x < 8 && y < 10 && (y == 2 || (y >= 4 && x >= 3 && x < 7));
            EXPECT_EQ(p.At(x, y) & 0xFFFFFF, inside ? once : Rgb(kBack)) << "pixel " << x << "," << y;
        }
}

TEST(RowBlender, LeavesOtherPixelLayoutsToTheRenderer) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    RowBlender blender;
    blender.Attach(rgba);
    EXPECT_FALSE(blender.attached());
    SDL_FreeSurface(rgba);
}

TEST_P(PainterRows, SeeThroughQuadsSharingAnEdgeBlendEachPixelOnce) {
    // A square cut along a slanted diagonal with fractional corners, and a strip beside it.
    const Vec2 a{6.3f, 5.7f}, b{50.6f, 8.2f}, c{47.1f, 55.4f}, d{9.8f, 51.9f};
    painter.Poly(std::array{a, b, c}.data(), 3, kTint);
    painter.Poly(std::array{a, c, d}.data(), 3, kTint);
    painter.Quad(b, {58.2f, 8.2f}, {58.2f, 55.4f}, c, kTint);
    Done();
    ExpectBackOrOnce("two halves and a strip");
    // No pixel left out between them: inside the outline every pixel is blended.
    const uint32_t once = BlendedOnce(kBack, kTint);
    for (int y = 12; y < 48; ++y)
        for (int x = 14; x < 56; ++x)
            ASSERT_EQ(picture.At(x, y) & 0xFFFFFF, once) << "pixel " << x << "," << y;
}

TEST_P(PainterRows, SeeThroughDiscIsRoundAndBlendedOnce) {
    painter.Circle({32, 32}, 20.5f, kTint);
    Done();
    ExpectBackOrOnce("disc");
    const uint32_t once = BlendedOnce(kBack, kTint), back = Rgb(kBack);
    // Every row is as wide on the left of the centre as on the right, and the top as the bottom.
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(picture.At(32 - 1 - k, 32) & 0xFFFFFF, picture.At(32 + k, 32) & 0xFFFFFF) << "column " << k;
        EXPECT_EQ(picture.At(32, 32 - 1 - k) & 0xFFFFFF, picture.At(32, 32 + k) & 0xFFFFFF) << "row " << k;
    }
    EXPECT_EQ(picture.At(32 + 19, 32) & 0xFFFFFF, once);  // just inside the rim
    EXPECT_EQ(picture.At(32 + 21, 32) & 0xFFFFFF, back);  // just outside
    EXPECT_EQ(picture.At(32 + 15, 32 + 15) & 0xFFFFFF, back);
}

TEST_P(PainterRows, SeeThroughRectanglesSideBySideLeaveNoSeam) {
    painter.Rect(4.4f, 4, 20.3f, 30, kTint);
    painter.Rect(24.7f, 4, 20.1f, 30, kTint);
    painter.RoundRect(4.4f, 40, 50.6f, 20, 6, kTint);
    Done();
    ExpectBackOrOnce("rectangles");
    const uint32_t once = BlendedOnce(kBack, kTint);
    for (int x = 5; x < 44; ++x)
        ASSERT_EQ(picture.At(x, 20) & 0xFFFFFF, once) << "column " << x;
    for (int x = 6; x < 54; ++x)
        ASSERT_EQ(picture.At(x, 50) & 0xFFFFFF, once) << "rounded, column " << x;
}

TEST_P(PainterRows, KeepInsideAClipSetOnTheRendererItself) {
    // As the UI clips a scrolling reel: straight on the renderer, not through the painter.
    const SDL_Rect window{10, 12, 30, 20};
    SDL_RenderSetClipRect(picture.sdl(), &window);
    painter.Rect(0, 0, 64, 64, kTint);
    painter.Circle({32, 32}, 30, kTint);
    painter.Circle({32, 32}, 8, kShape);
    Done();
    SDL_RenderSetClipRect(picture.sdl(), nullptr);
    const uint32_t twice = Blended(BlendedOnce(kBack, kTint), kTint);  // the rectangle, then the ring
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 10 && x < 40 && y >= 12 && y < 32;
            const uint32_t p = picture.At(x, y) & 0xFFFFFF;
            if (!inside) {
                ASSERT_EQ(p, Rgb(kBack)) << "pixel " << x << "," << y;
            } else if (std::abs(x - 32) > 9 || std::abs(y - 32) > 9) {
                ASSERT_EQ(p, twice) << "pixel " << x << "," << y;
            }
        }
}

TEST(PainterShapes, OpaqueDiscHasNoSeamAlongItsFirstEdge) {
    // As a fan (a graphics card's renderer), its last triangle closes on its first, and by rows: the row
    // through the centre is whole (the sun's disc showed a thin line of sky there).
    Picture big(160);
    Painter p(big.sdl());
    for (bool rows : {false, true})
        for (float r : {9.5f, 20.0f, 27.3f, 64.8f}) {
            p.SetOpaqueByRows(rows);
            big.Clear(kBack);
            p.Circle({80.4f, 80}, r, kShape);
            p.Flush();
            SDL_RenderFlush(big.sdl());
            for (int y : {79, 80})
                for (int x = 81; x < 80 + static_cast<int>(r) - 1; ++x)
                    ASSERT_EQ(big.At(x, y) & 0xFFFFFF, Rgb(kShape))
                        << (rows ? "rows" : "fan") << ", radius " << r << ", pixel " << x << "," << y;
        }
}

TEST_P(PainterRows, GlowFadesEvenlyFromTheCentreWithoutASeam) {
    painter.Glow({32, 32}, 24, {255, 240, 200, 200}, {255, 240, 200, 0});
    Done();
    auto red = [&](int x, int y) { return static_cast<int>((picture.At(x, y) >> 16) & 255); };
    EXPECT_GT(red(32, 32), 200);
    EXPECT_EQ(picture.At(32 + 25, 32) & 0xFFFFFF, Rgb(kBack));
    EXPECT_EQ(picture.At(2, 2) & 0xFFFFFF, Rgb(kBack));
    // The same at the same distance in every direction (within a shade), and darker farther out.
    for (int k = 2; k < 22; k += 3) {
        const int right = red(32 + k, 32);
        for (int other : {red(31 - k, 32), red(32, 32 + k), red(32, 31 - k)})
            EXPECT_NEAR(other, right, 8) << "distance " << k;
        EXPECT_GE(red(32 + k - 2, 32), right) << "distance " << k;
        // No light line along the centre row.
        EXPECT_NEAR(red(32 + k, 31), right, 8) << "distance " << k;
        EXPECT_NEAR(red(32 + k, 33), right, 8) << "distance " << k;
    }
}

TEST_P(PainterRows, GlowsOverTheEdgesAndClipStayInsideThePicture) {
    // Half off each corner, and one inside a clip: nothing written outside (the sanitizers watch).
    for (Vec2 at : {Vec2{0, 0}, Vec2{63, 0}, Vec2{0, 63}, Vec2{63.6f, 63.6f}})
        painter.Glow(at, 20, {255, 255, 255, 255}, {255, 255, 255, 0});
    const SDL_Rect window{24, 24, 16, 16};
    SDL_RenderSetClipRect(picture.sdl(), &window);
    painter.Glow({32, 32}, 30, {255, 255, 255, 255}, {255, 255, 255, 0});
    Done();
    SDL_RenderSetClipRect(picture.sdl(), nullptr);
    auto red = [&](int x, int y) { return static_cast<int>((picture.At(x, y) >> 16) & 255); };
    EXPECT_GT(red(1, 1), 200);
    EXPECT_GT(red(62, 62), 200);
    EXPECT_GT(red(32, 32), 200);
    EXPECT_EQ(picture.At(32, 22) & 0xFFFFFF, Rgb(kBack));  // outside the clip, inside the glow
    EXPECT_EQ(picture.At(32, 44) & 0xFFFFFF, Rgb(kBack));
}

TEST_P(PainterRows, GlowsOfEverChangingSizeKeepFewPictures) {
    // A pulsing seed or a fading flash asks for a new radius every frame.
    for (int i = 0; i < 300; ++i) {
        picture.Clear(kBack);
        painter.Glow({32, 32}, 2.0f + static_cast<float>(i) * 0.1f, {255, 255, 255, 255}, {255, 255, 255, 0});
        Done();
        ASSERT_GT((picture.At(32, 32) >> 16) & 255, 150u) << "glow " << i;  // the background is 40
    }
    EXPECT_LE(painter.cachedGlows(), 64u);
}

INSTANTIATE_TEST_SUITE_P(Blend, PainterRows, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "IntoPicture" : "ByRenderer";
                         });

}  // namespace
