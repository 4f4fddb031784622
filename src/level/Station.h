#pragma once
#include <functional>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class SkeletonAnimation;
class BaseStaff;

struct StationDef {
    float checkpointGateX = 4;  // gate distance from the building's centre, checkpoint look
    float stationGateX = 6;     // the same for the station look
    float delayUpgradeTime = 3.5f;
};

// The one station object of a level: the start station, every checkpoint gate and the final station,
// re-dressed each time. Two gates (skeletons) and a repair crew.
class Station : public Component {
public:
    const StationDef* def = nullptr;
    Ref<SkeletonAnimation> leftGate;
    Ref<SkeletonAnimation> rightGate;
    std::vector<Ref<BaseStaff>> staffs;
    bool isCheckpointLook = false;
    bool leftGateSplit = false;  // the gate's front layer is drawn over the train
    bool rightGateSplit = false;
    float offset = 0;
    TrackEntryRef openRightEntry;

    void SetupStationOrCheckpoint(Vec3 spawnPos, bool isCheckpoint);
    void OpenRightGate(std::function<void()> completeAction);
    void CloseRightGate();
    void OpenLeftGate(std::function<void()> completeAction);
    void CloseLeftGate(std::function<void()> completeAction);
    void ShowStaffsUpgrade();
    void ShowStaffImmediate();
    void LeaveFromTrain(std::function<void()> leaveComplete);
    void StopFix();

private:
    Routine UpgradeRoutine();
    Routine LeaveRoutine(std::function<void()> leaveComplete);
    // The crew walks off, the rider and the gunner jump back up, and the moment passes.
    Routine CrewLeaves();
    void SendCrewOffScreen();
    void PlaceGate(SkeletonAnimation* gate, float localX);
};

}  // namespace rg
