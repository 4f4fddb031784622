/*
 * Holds the named colours of the scene and the small functions that make and alter them. Colours
 * are plain SDL values of four bytes, and the functions return a new one, so the shared constants
 * stay as they are. Fractions are clamped before they become bytes, since a value out of range
 * would not fit. The constants and functions can be included in many source files without clashing
 * at link time.
 */
#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/math/Vec.h"

namespace rg::palette {

// One palette for the whole game: a warm dusk sky over green hills, rust and brass for the train,
// violet and teal for the enemies, gold for rewards.
constexpr SDL_Color Rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return SDL_Color{r, g, b, a};
}
// Channels run from 0 to 1 and values outside are clamped. Adding a half rounds to the nearest
// byte: 0.5 becomes 127.5 + 0.5 = 128.
inline SDL_Color FromColor(Color c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
// Scales the alpha the colour already has instead of replacing it, so see-through colours stay in
// proportion: kCloud's 210 at 0.5 becomes 105.
inline SDL_Color WithAlpha(SDL_Color c, float alpha) {
    c.a = static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * static_cast<float>(c.a) + 0.5f);
    return c;
}
// Goes from `a` at t = 0 to `b` at t = 1, alpha included. Clamping t keeps each channel between
// its two ends; fractions are cut off, so 10 and 15 halfway give 12.
inline SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) +
                                    (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return SDL_Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
// Weighs the channels by how bright they look to the eye, green most and blue least, and keeps the
// alpha. kButton (232, 140, 52) gives 69.6 + 82.6 + 5.7, cut to 157.
inline SDL_Color Grey(SDL_Color c) {
    auto l = static_cast<uint8_t>(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    return SDL_Color{l, l, l, c.a};
}

// Sky and scenery.
constexpr SDL_Color kSkyTop = Rgb(58, 92, 160);
constexpr SDL_Color kSkyBottom = Rgb(250, 190, 140);
constexpr SDL_Color kSun = Rgb(255, 236, 180);
// The fourth number makes clouds see-through, about 82% solid, so Painter draws them by pixel
// rows.
constexpr SDL_Color kCloud = Rgb(255, 246, 236, 210);
constexpr SDL_Color kMountainFar = Rgb(120, 118, 170);
constexpr SDL_Color kMountainSnow = Rgb(236, 232, 246);
constexpr SDL_Color kHill = Rgb(86, 148, 92);
constexpr SDL_Color kHillDark = Rgb(60, 118, 74);
constexpr SDL_Color kTreeTrunk = Rgb(96, 66, 46);
constexpr SDL_Color kTreeLeaf = Rgb(46, 104, 64);
constexpr SDL_Color kGround = Rgb(150, 112, 72);
constexpr SDL_Color kGroundDark = Rgb(118, 86, 56);
constexpr SDL_Color kGrass = Rgb(104, 160, 78);
constexpr SDL_Color kBallast = Rgb(128, 120, 112);
constexpr SDL_Color kSleeper = Rgb(92, 64, 44);
constexpr SDL_Color kRail = Rgb(196, 200, 210);

// The train.
constexpr SDL_Color kTrainBody = Rgb(178, 62, 48);
constexpr SDL_Color kTrainBodyDamaged = Rgb(120, 58, 50);
constexpr SDL_Color kTrainTrim = Rgb(232, 186, 84);
constexpr SDL_Color kTrainDark = Rgb(48, 44, 52);
constexpr SDL_Color kTrainWindow = Rgb(160, 220, 240);
constexpr SDL_Color kWheel = Rgb(40, 38, 44);
constexpr SDL_Color kSmoke = Rgb(226, 226, 232, 170);
constexpr SDL_Color kSmokeDark = Rgb(70, 66, 70, 190);
constexpr SDL_Color kGunMetal = Rgb(74, 84, 98);
constexpr SDL_Color kGunLight = Rgb(140, 152, 170);
constexpr SDL_Color kMuzzle = Rgb(255, 230, 120);
constexpr SDL_Color kMuzzleCore = Rgb(255, 255, 230);
constexpr SDL_Color kRiderSkin = Rgb(250, 208, 170);
constexpr SDL_Color kRiderSuit = Rgb(60, 120, 200);

// Enemies.
constexpr SDL_Color kSpider = Rgb(92, 52, 122);
constexpr SDL_Color kSpiderDark = Rgb(58, 30, 82);
constexpr SDL_Color kSpiderShooter = Rgb(40, 120, 118);
constexpr SDL_Color kSpiderShooterDark = Rgb(22, 76, 80);
constexpr SDL_Color kBat = Rgb(70, 50, 90);
constexpr SDL_Color kBatWing = Rgb(120, 80, 150);
constexpr SDL_Color kEye = Rgb(255, 80, 60);
constexpr SDL_Color kBoss = Rgb(140, 40, 60);

// Shots, pickups, effects.
constexpr SDL_Color kPlayerBullet = Rgb(255, 220, 90);
constexpr SDL_Color kEnemyBullet = Rgb(170, 255, 120);
constexpr SDL_Color kSeed = Rgb(120, 255, 160);
constexpr SDL_Color kCoin = Rgb(255, 200, 40);
constexpr SDL_Color kCoinDark = Rgb(200, 130, 20);
constexpr SDL_Color kEgg = Rgb(250, 240, 220);
constexpr SDL_Color kSpark = Rgb(255, 180, 80);

// Station and tunnel.
constexpr SDL_Color kStationWall = Rgb(214, 196, 160);
constexpr SDL_Color kStationRoof = Rgb(120, 64, 56);
constexpr SDL_Color kStationPlatform = Rgb(160, 150, 140);
constexpr SDL_Color kGate = Rgb(90, 80, 74);
constexpr SDL_Color kGateStripe = Rgb(240, 200, 40);
constexpr SDL_Color kTunnelStone = Rgb(96, 92, 100);
constexpr SDL_Color kTunnelDark = Rgb(24, 22, 28);

// Health bars.
constexpr SDL_Color kBarBack = Rgb(30, 24, 28, 220);
constexpr SDL_Color kBarLost = Rgb(255, 236, 200);
constexpr SDL_Color kBarEnemy = Rgb(230, 60, 60);
constexpr SDL_Color kBarTrain = Rgb(90, 220, 90);

// UI.
constexpr SDL_Color kPanel = Rgb(52, 44, 70);
constexpr SDL_Color kPanelEdge = Rgb(236, 196, 110);
constexpr SDL_Color kButton = Rgb(232, 140, 52);
constexpr SDL_Color kButtonGreen = Rgb(72, 178, 92);
constexpr SDL_Color kCard = Rgb(72, 96, 160);
constexpr SDL_Color kTextShadow = Rgb(20, 16, 24, 200);

}  // namespace rg::palette
