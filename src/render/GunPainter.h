#pragma once
#include <functional>
#include <string_view>

#include "render/Frame.h"
#include "render/Painter.h"

namespace rg {

// The guns' figures, one look per gun told by its skeleton or icon name (the catalogue's dataAsset or
// iconSelect): the starter rifle, the bronze cannon, the turning gatling, the long scoped rifle, the
// jacketed machine gun and the glowing laser. Each turns on its pivot at the origin with the barrel along
// +x, reaching about as far as its muzzle point.
class GunPainter {
public:
    enum class Look { Rifle, Cannon, Gatling, Sniper, MachineGun, Laser };
    // `tone` colours every part (the UI's tint and grey-out); by default the colour faded by `alpha`.
    using Tone = std::function<SDL_Color(SDL_Color)>;

    GunPainter(Painter& painter, float alpha, Tone tone = nullptr);

    static Look LookOf(std::string_view name);
    // The middle of the figure along its barrel, in figure units from the pivot (to centre it in a box).
    static float Middle(Look look);

    // `recoil` 0..1 pushes the barrel back; `time` turns what turns while `firing`.
    void Draw(Look look, const Frame& f, float recoil, bool firing, float time);
    // The gun's bullet at `at` (screen pixels) flying along the unit `dir`, `ppu` pixels per world unit.
    void Bullet(Look look, Vec2 at, Vec2 dir, float ppu);

private:
    void Quad(const Frame& f, float x0, float y0, float x1, float y1, SDL_Color c);
    void Pivot(const Frame& f, float radius, SDL_Color rim, SDL_Color face);
    void Rifle(const Frame& f, float back);
    void Cannon(const Frame& f, float back);
    void Gatling(const Frame& f, float back, bool firing, float time);
    void Sniper(const Frame& f, float back);
    void MachineGun(const Frame& f, float back);
    void Laser(const Frame& f, float back, bool firing, float time);

    Painter& p_;
    Tone tone_;
};

}  // namespace rg
