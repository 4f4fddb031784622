#pragma once
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/ui/UiDrawItem.h"
#include "render/FigurePainter.h"
#include "render/Painter.h"

namespace rg {

class Joystick;
class ParticleEffect;
class TextCache;
class Text;
class World;

// Draws the UI draw list of the world: images by sprite key as vector shapes (panels, buttons, cards,
// bars, HUD markers, icons), texts with their inline sprite icons, the joystick and screen-space figures.
// Unknown sprites are drawn as plain tinted rectangles so nothing is invisible.
class UiPainter {
public:
    UiPainter(Painter& painter, TextCache* text, FigurePainter& figures)
        : p_(painter), text_(text), figures_(figures) {}

    void Draw(const World& world, int width, int height);
    int drawnItems() const { return drawn_; }

private:
    struct Box {
        float x, y, w, h;  // top-left origin, pixels
    };
    Box ToBox(const UiRect& r) const { return {r.x, height_ - r.y - r.height, r.width, r.height}; }
    void Image(const UiDrawItem& item);
    void Label(const UiDrawItem& item, const Text& text);
    void Icon(const std::string& sheet, int index, Vec2 center, float size, float alpha);
    void Stick(const Joystick& stick);
    // Draws only inside the item's mask from here on (batched geometry is flushed first).
    void ApplyClip(const UiDrawItem& item);
    // An image's colour applied to its art: the tint multiplies, alpha fades, a greyed-out button greys.
    struct Tint {
        SDL_Color col;
        float alpha;
        bool grey;
        SDL_Color operator()(SDL_Color c) const;
    };
    // One sprite's art: key, rectangle, pixels per canvas unit, tint, and whether its button is held.
    using Art = void (UiPainter::*)(const std::string&, Box, float, const Tint&, bool);
    static Art FindArt(const std::string& sprite);
    void PanelArt(const std::string&, Box, float, const Tint&, bool);
    // The unlock popup's and the gun change button's art (UiPainterUnlocks.cpp).
    void RewardBarArt(const std::string&, Box, float, const Tint&, bool);
    void RewardGiftArt(const std::string&, Box, float, const Tint&, bool);
    void ChangeGunButtonArt(const std::string&, Box, float, const Tint&, bool);
    // A gun's icon ("gun_..."): its own figure on a dark disc.
    void GunIconArt(const std::string&, Box, float, const Tint&, bool);
    // The results, revival and loading screens' art (UiPainterResults.cpp).
    void HaloArt(const std::string&, Box, float, const Tint&, bool);
    void TrophyArt(const std::string&, Box, float, const Tint&, bool);
    void BrokenWheelArt(const std::string&, Box, float, const Tint&, bool);
    void RateBarArt(const std::string&, Box, float, const Tint&, bool);
    void RateMarkerArt(const std::string&, Box, float, const Tint&, bool);
    void LinkButtonArt(const std::string&, Box, float, const Tint&, bool);
    void RevivalRingArt(const std::string&, Box, float, const Tint&, bool);
    void LoadingBackArt(const std::string&, Box, float, const Tint&, bool);
    void HandArt(const std::string&, Box, float, const Tint&, bool);
    void UnitIconArt(const std::string&, Box, float, const Tint&, bool);
    void ConfettiEffect(Box b, float time, float alpha);
    // A particle effect placed in the UI (the unlock popup's spark, light and glow), by its kind.
    void UiEffect(const ParticleEffect& fx, Box b, float alpha);
    void ButtonArt(const std::string&, Box, float, const Tint&, bool);
    void CardArt(const std::string&, Box, float, const Tint&, bool);
    void WarningArt(const std::string&, Box, float, const Tint&, bool);
    void AdsMarkArt(const std::string&, Box, float, const Tint&, bool);
    void ExpBackArt(const std::string&, Box, float, const Tint&, bool);
    void ExpFillArt(const std::string&, Box, float, const Tint&, bool);
    void RailArt(const std::string&, Box, float, const Tint&, bool);
    void CheckpointArt(const std::string&, Box, float, const Tint&, bool);
    void FlagArt(const std::string&, Box, float, const Tint&, bool);
    void TrainMarkerArt(const std::string&, Box, float, const Tint&, bool);
    void CapsuleArt(const std::string&, Box, float, const Tint&, bool);
    void ArrowArt(const std::string&, Box, float, const Tint&, bool);
    void WaveSegmentArt(const std::string&, Box, float, const Tint&, bool);
    void ThunderArt(const std::string&, Box, float, const Tint&, bool);
    void BossIconArt(const std::string&, Box, float, const Tint&, bool);
    void ReelFrameArt(const std::string&, Box, float, const Tint&, bool);
    void AbilityArt(const std::string&, Box, float, const Tint&, bool);
    void TutorialBackdropArt(const std::string&, Box, float, const Tint&, bool);
    void SettingButtonArt(const std::string&, Box, float, const Tint&, bool);
    void ToggleArt(const std::string&, Box, float, const Tint&, bool);
    void KnobArt(const std::string&, Box, float, const Tint&, bool);
    // The ability icons ("ab_..."), drawn as small emblems.
    void AbilityIcon(const std::string& sprite, Box b, const Tint& tone);

    Painter& p_;
    TextCache* text_;
    FigurePainter& figures_;
    std::vector<UiDrawItem> items_;
    std::vector<const void*> stickParts_;
    float height_ = 0;
    float time_ = 0;
    bool clipOn_ = false;
    UiRect clip_;
    int drawn_ = 0;
    const UiDrawItem* item_ = nullptr;  // the image being drawn, for art that depends on its parent
    const World* world_ = nullptr;      // the world being drawn, for art that shows its game's own pieces
};

}  // namespace rg
