#include "ui/TrainWaveProcess.h"

#include "level/LevelManager.h"

namespace rg {

void TrainWaveProcess::SetUp() {
    waveUIs.clear();
    currentPoint = 0;
    LevelManager* level = LevelManager::Instance();
    if (!level || !level->currentData) return;
    bool first = true;
    for (const CheckpointStation& cp : level->currentData->checkpointStations) {
        if (!first) waveUIs.push_back({true, false});
        first = false;
        for (const Wave& wave : cp.waves)
            waveUIs.push_back({false, wave.HasBoss()});
    }
    if (!waveUIs.empty()) waveUIs[0].state = Segment::State::Playing;
}

void TrainWaveProcess::NextPoint() {
    if (currentPoint >= static_cast<int>(waveUIs.size())) return;
    waveUIs[static_cast<size_t>(currentPoint)].state = Segment::State::Passed;
    ++currentPoint;
    if (currentPoint >= static_cast<int>(waveUIs.size())) return;
    waveUIs[static_cast<size_t>(currentPoint)].state = Segment::State::Playing;
}

}  // namespace rg
