#pragma once
#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"

namespace rg {

class ParallaxManager;

struct TunnelDef {
    float offsetBorderX = 2;             // how far beyond the right border its entrance starts
    float beforeAfterCheckpointDis = 8;  // clearance kept between a tunnel and a checkpoint gate
    float minLength = 12;                // the shortest tunnel
};

// A tunnel that may scroll past during a checkpoint's travel.
class Tunnel : public Component {
public:
    const TunnelDef* def = nullptr;
    Ref<ParallaxManager> parallaxMg;
    float tunelLength = 0;
    float entranceX = 0;  // the two ends, relative to the tunnel's centre
    float exitX = 0;

    void Start() override;
    void Update() override;
    void SetInitData(float moveToCPRemainingDistance, bool isLastCheckpoint, float nextCheckpointDis);
    void SetGatePos();
    void SetLengthSpritePart() {}  // the parts are drawn stretched to tunelLength
    float EntranceWorldX() const;
    float ExitWorldX() const;
    bool shown() const { return gameObject().activeSelf(); }
};

}  // namespace rg
