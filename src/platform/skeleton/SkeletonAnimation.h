#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/world/Component.h"

namespace rg {

class SkeletonSystem;

// An animated skeleton on a world object: the skeleton data it shows (by library name, swappable at run
// time), its animation state, and how it is drawn (scale, flip, skin). While enabled it is advanced by
// the world's SkeletonSystem every frame, after the tweens.
//
// Drawing reads, per track, state().current(track): its animation, animationTime() and, for blending,
// mixingFrom() and mixAlpha(); plus skeleton(), skin(), scaleX / scaleY and isScreenSpace().
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string skeletonDataName) : dataName_(std::move(skeletonDataName)) {}
    ~SkeletonAnimation() override;

    // Swaps the skeleton data and re-initialises: the state starts over on the new data (its entries and
    // state-wide listeners are dropped, without callbacks; re-register handlers after a swap). Unknown
    // names log an error and change nothing.
    bool SetSkeletonData(std::string_view name);
    // Builds the state from the data name given so far; with `overwrite`, even when already built.
    void Initialize(bool overwrite);
    // Clears every track: the entries end, without completing.
    void ClearState() { state().ClearTracks(); }

    const std::string& skeletonDataName() const { return dataName_; }
    const SkeletonData* skeleton() const { return data_.get(); }
    bool valid() const { return data_ != nullptr; }
    // The state, built from the data name on first use.
    AnimationState& state();
    const AnimationState& state() const { return state_; }

    // Skins of the data; an unknown one logs an error and changes nothing. Empty is the default look.
    const std::string& skin() const { return skin_; }
    bool SetSkin(std::string_view skin);

    // Multiplies the frame time before the state's own time scale (0 pauses the figure).
    float timeScale = 1;
    // Follow real time, so that the figure moves while the game's time scale is 0.
    bool unscaledTime = false;
    // The skeleton's own scale on top of the transform; a negative scaleX faces it the other way.
    float scaleX = 1;
    float scaleY = 1;
    bool flipX() const { return scaleX < 0; }
    void SetFlipX(bool flip) { scaleX = flip ? -std::abs(scaleX) : std::abs(scaleX); }

    bool isScreenSpace() const { return screenSpace_; }

    // World position of an authored attachment point ("muzzle"), following the transform and the
    // skeleton's scale and flip; the object's own position when the skeleton has no such point.
    Vec3 PointPosition(std::string_view point) const;

    // One frame of animation; the SkeletonSystem calls it with the frame time this skeleton follows.
    void Advance(float dt) { state_.Update(dt * timeScale); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool screenSpace_ = false;

private:
    std::string dataName_;
    std::string skin_;
    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    SkeletonSystem* system_ = nullptr;  // while registered
    bool initialized_ = false;
};

}  // namespace rg
