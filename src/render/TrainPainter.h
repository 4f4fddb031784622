#pragma once
#include <string_view>

#include "render/FigurePainter.h"

namespace rg {

// The trains' figures, one look per train told by its skeleton name (the catalogue's dataAsset): the red
// steam runner with its boiler and windows, the olive armoured train with skirts, slits and a ram, and the
// white streamliner with its glowing window band and bullet nose. Each faces +x with its rails at y -1,
// the gun's turret under its skeleton's gun mount and the funnel under its catalogue smoke position.
class TrainPainter {
public:
    enum class Look { Steam, Armoured, Streamliner };

    TrainPainter(Painter& painter, float alpha) : p_(painter), alpha_(alpha) {}

    static Look LookOf(std::string_view skeletonName);

    void Draw(Look look, const Frame& f, const Pose& pose, float time);

private:
    // The colours of one look, already shaded for damage and a hit flash.
    struct Colours {
        SDL_Color body, dark, trim;
    };
    Colours ColoursOf(Look look, bool damaged, bool flash) const;
    void Quad(const Frame& f, float x0, float y0, float x1, float y1, SDL_Color c);
    void Wheels(const Frame& f, const float* xs, int count, float y, float radius, float spin, bool spokes,
                SDL_Color trim);
    void Steam(const Frame& f, const Colours& c, float spin, bool damaged, bool flash);
    void Armoured(const Frame& f, const Colours& c, float spin, bool flash);
    void Streamliner(const Frame& f, const Colours& c, float spin, float time, bool damaged, bool flash);
    void Damage(const Frame& f, float time);

    Painter& p_;
    float alpha_;
};

}  // namespace rg
