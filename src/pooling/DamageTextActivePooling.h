#pragma once
#include <cstdint>
#include <vector>

#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
#include "platform/world/FrameAnimator.h"
#include "pooling/DamageNumberSlot.h"
#include "pooling/FloatingText.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

// Floating damage numbers over enemies, bosses and the train. A busy fight has a couple of thousand in
// the air, so the pool moves them itself rather than with a tween each: the numbers that set off in the
// same frame share one clock, stepped once per frame for all of them, and each number's place on the
// curve is worked out from it only when it is drawn or lands.
class DamageTextActivePooling : public GenericObjectActivePooling<FloatingText>, public FrameAnimator {
public:
    static DamageTextActivePooling* Instance() { return ClassInstance<DamageTextActivePooling>::Get(); }
    void Awake() override;
    void OnDestroy() override;

    Color critColor{1, 0.85f, 0.1f, 1};
    float durationMove = 0.35f;
    float delayInactive = 0.3f;
    // Hits on one target within this time of its newest number add to that number instead of showing
    // their own (0: every hit has its own): a burst of piercing shots reads as one growing number.
    float mergeTime = 0;

    using GenericObjectActivePooling<FloatingText>::Show;  // beside the generic ones, not in their place
    // "-<damage>" near `point` (a little random sideways, `originOffsetY` up); a critical hit rises higher
    // and grows larger.
    void Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY);
    // The same for a target that keeps its numbers in `slot`: within `mergeTime` of the slot's number
    // the hit joins it (its total grows; a critical hit turns it the critical colour).
    void Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY, DamageNumberSlot& slot);
    // Rises by `offsetY` while fading in and growing to `targetScale`, waits, then sinks a unit while
    // fading out and shrinking to half; then returns. A text already on its way starts over from here.
    void MoveDamage(FloatingText& text, float offsetY, float targetScale);
    // The text stops where it is (it left the scene or starts another flight): its transform, scale and
    // alpha take what is drawn now.
    void Land(FloatingText& text);
    // What a number in flight shows now (FloatingText::look).
    FloatingText::Look LookOf(const FloatingText& text) const;

    void Animate(float scaledDt) override;
    // Numbers set off so far (a merged hit adds none).
    uint32_t showCount() const { return shows_; }

private:
    // One number on its way: where and how it started, and what it grows to.
    struct Flight {
        FloatingText* text = nullptr;  // null once landed
        Vec3 start;                    // local position, in the pool's space
        float fromAlpha, fromScale, offsetY, targetScale;
    };
    // The numbers that set off in one frame with the same timing: they share their clock and their eased
    // progress. Its flights are those from the previous wave's end up to its own.
    struct Wave {
        float elapsed;
        float move, hold;  // durationMove and delayInactive when it set off
        uint32_t end;      // one past its last flight in flights_
        bool fresh;        // not stepped yet: numbers shown now join it, and show where they set off
        bool over;
        bool rose;    // at the last step: rising (or sinking) ...
        float eased;  // ... at this eased progress
    };
    struct Shown {
        float alpha, scale;
        Vec3 local;
    };

    void Place(FloatingText& text, Vec3 point, int damage, bool isWithCrit, float originOffsetY);
    void StepWave(Wave& wave, uint32_t begin, float dt);
    bool InFlight(const FloatingText& text) const;  // its flight is on, and it is this pool's
    const Wave& WaveOf(uint32_t flight) const;
    static Shown ShownAt(const Flight& f, const Wave& wave);
    static void Write(FloatingText& text, const Shown& shown);
    void DropFinished();

    std::vector<Flight> flights_;  // in the order they set off; those before flightHead_ are done
    uint32_t flightHead_ = 0;
    std::vector<Wave> waves_;  // likewise, those before waveHead_ are done
    uint32_t waveHead_ = 0;
    uint32_t shows_ = 0;  // counts the flights started, to tell one show of a text from the next
};

}  // namespace rg
