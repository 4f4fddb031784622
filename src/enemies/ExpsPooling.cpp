#include "enemies/ExpsPooling.h"

#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "enemies/InsideUnitCircle.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

namespace rg {

// Offsets are scaled draws from the unit disk: a draw of (0.5, -0.5) with radius 2 around (3, 1)
// puts the seed at (4, 0). A count of zero or less drops nothing.
void ExpsPooling::ShowWithCountInCircle(ExpSeedType index, Vec3 pos, float radius, int count) {
    for (int i = 0; i < count; ++i) {
        const Vec2 u = InsideUnitCircle(world().random());
        Show(index, {pos.x + u.x * radius, pos.y + u.y * radius, pos.z});
    }
}

// The bounds are offsets from `pos`, not world coordinates: with pos.x 3, minX -1 and maxX 1,
// seeds land between x 2 and 4.
void ExpsPooling::ShowWithCountInRectangle(ExpSeedType index, Vec3 pos, float minX, float maxX, float minY,
                                           float maxY, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = world().random().Range(minX, maxX);
        const float y = world().random().Range(minY, maxY);
        Show(index, {pos.x + x, pos.y + y, pos.z});
    }
}

ExpSeed* ExpsPooling::Show(ExpSeedType index, Vec3 pos) {
    ExpMiniActivePooling* sub = Sub(static_cast<int>(index));
    if (!sub) return nullptr;
    ExpSeed* seed = sub->ShowAndReturn(pos);
    if (!seed) return nullptr;
    // Set before the fall begins, since a seed without its pool would drift off screen unrecorded
    // and its experience would be lost.
    seed->pool = this;
    seed->MoveBack();
    return seed;
}

ExpSeed* ExpsPooling::ShowAndReturn(ExpSeedType index, Vec3 pos) {
    ExpMiniActivePooling* sub = Sub(static_cast<int>(index));
    ExpSeed* seed = sub ? sub->ShowAndReturn(pos) : nullptr;
    if (seed) seed->pool = this;
    return seed;
}

void ExpsPooling::RespawnAllAndMoveToTrain() {
    GameManager* gm = GameManager::Instance();
    // Cleared before any seed can land and add experience.
    if (gm) gm->levelTrainIncreased = 0;
    TrainController* train = TrainController::Instance();
    const Vec3 target = (train ? train->transform().position() : Vec3{}) + (def ? def->offsetTrain : Vec3{});
    expMoveToTrainCount = 0;
    // Ends the falls and drifts in progress, which would otherwise pull on the same positions as
    // the flights.
    world().tweens().Kill(TweenId(TweenID::ExpMoveBackY));
    world().tweens().Kill(TweenId(TweenID::ExpMoveBackX));
    for (int key : keysInOrder()) {
        ExpMiniActivePooling* sub = poolingDicts[key].get();
        if (!sub) continue;
        for (Ref<ExpSeed>& seed : sub->pools)
            if (seed && seed->gameObject().activeInHierarchy()) SendToTrain(*seed, target);
    }
    for (ExpSeedType type : expSpawned) {
        // Seeds that drifted off screen come back from the lower left, out of sight.
        const float edge = field ? field->leftEdgeX : 0;
        const float width = field ? field->seedRespawnWidth : 0;
        const Vec2 y = field ? field->seedRespawnY : Vec2{};
        // An edge of -10 and a width of 3 give an x between -13 and -10.
        const Vec3 at{world().random().Range(edge - width, edge), world().random().Range(y.x, y.y), 0};
        if (ExpSeed* seed = ShowAndReturn(type, at)) SendToTrain(*seed, target);
    }
    // Keeps the next collection from paying for these seeds again.
    expSpawned.clear();
    Log::Message("Count = {}", expMoveToTrainCount);
    // Nothing to wait for: the flow goes on as if the last seed had arrived.
    if (expMoveToTrainCount == 0) AfterLastSeed();
}

void ExpsPooling::SendToTrain(ExpSeed& seed, Vec3 target) {
    // Counted before the flight starts, so its arrival always finds itself in the count.
    ++expMoveToTrainCount;
    // Without its record a seed arrives at once.
    const float duration = def ? world().random().Range(def->startTime, def->endTime) : 0;
    seed.MoveToTrainToUpLevel(target, duration, [this] { MoveToTrainComplete(); });
}

// With three seeds under way, the first two arrivals leave 2 and 1 and stop here; the third leaves
// 0 and goes on.
void ExpsPooling::MoveToTrainComplete() {
    expMoveToTrainCount -= 1;
    if (expMoveToTrainCount > 0) return;
    AfterLastSeed();
}

void ExpsPooling::AfterLastSeed() {
    LevelManager* level = LevelManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!level || !gm) return;
    // Here no ability is offered: any open choice is closed and play resumes before the next wave
    // or checkpoint is scheduled. Otherwise the ability choice decides when play goes on.
    if (level->LastAfterAll()) {
        UiManager* ui = UiManager::Instance();
        if (ui && ui->selectAbilityPopup) ui->selectAbilityPopup->Close();
        gm->ContinueAll();
        level->DelayNextWaveOrCheckpoint();
        return;
    }
    gm->ShowSelectAbility(1);
}

// Drops seeds without paying for them. The records are cleared too, or the next collection would
// bring back seeds from before the reset.
void ExpsPooling::ResetExpSpawned() {
    world().tweens().Kill(TweenId(TweenID::ExpMoveBackX));
    expSpawned.clear();
    ReturnAllToPool();
}

// Counts seeds active now; those recorded in expSpawned are not included.
int ExpsPooling::ActiveSeedCount() const {
    int n = 0;
    for (const auto& [key, sub] : poolingDicts)
        if (sub) n += static_cast<int>(sub->activeCount());
    return n;
}

}  // namespace rg
