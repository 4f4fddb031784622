#pragma once
#include <vector>

#include "core/ScreenName.h"
#include "core/Singleton.h"
#include "core/TrainExpData.h"
#include "platform/math/Vec.h"
#include "platform/world/Ref.h"
#include "platform/world/Template.h"
#include "train/TrainData.h"
#include "weapons/GunData.h"

namespace rg {

class ChangeGunUi;
class Egg;
struct EggDef;
struct RewardProcessData;

// The player's game state: the wallet (coins and eggs, persisted), the train's experience and level in
// the current level, the game-wide pause flag, the boss's egg, and the resets of a new level.
class GameManager : public Singleton<GameManager> {
public:
    // Scene values.
    const TrainExpData* trainExpData = nullptr;
    const TrainData* trainData = nullptr;
    const GunData* gunData = nullptr;
    const RewardProcessData* rewardProcessData = nullptr;
    const Template* eggTemplate = nullptr;
    const EggDef* eggDef = nullptr;

    int currentTrainIndex = 1;
    int currentGunIndex = 1;
    float totalExp = 0;
    int currentTrainLevel = 1;
    int currentCoin = 0;
    int currentEgg = 0;
    ScreenName screenName = ScreenName::Home;
    int levelTrainIncreased = 0;
    int coinLostInLevel = 0;
    Ref<Egg> egg;
    bool isHasEgg = false;
    int eggLostCount = 0;
    bool isChangeTimeScale = false;
    bool isReviveShown = false;
    std::vector<GunType> gunUnlocked;
    std::vector<Ref<ChangeGunUi>> changeGunUis;  // the in-level change buttons, at least two

    // The level's movement is paused (ability choice, loss); one flag for the whole world.
    static bool IsPauseGame();
    static void SetPauseGame(bool paused);

    float TotalExp() const { return totalExp; }
    int CurrentTrainLevel() const { return currentTrainLevel; }
    int CurrentCoin() const { return currentCoin; }
    void SetCurrentCoin(int value);
    int CurrentEgg() const { return currentEgg; }
    void SetCurrentEgg(int value);

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void StartGame();
    void ResetState();
    void InitTrainInfo();
    void InitGunInfo();
    void ResetAllInGamePlaying();
    void IncreaseExp(float exp);
    void ShowSelectAbility(float delayTimeShowPopup);
    void InCreaseCoin(int coin);
    void IncreaseCoinWithoutDisplay(int coin);
    void InCreaseEgg(int egg);
    void IncreaseEggWithoutDisplay(int egg);
    void InCreaseCoinInLevelEffectInLevel(Vec3 pos, int coin);
    void PauseGame();
    void ContinueGame();
    void PauseAll();
    void ContinueAll();
    void SpawnEgg(Vec3 pos);
    void RevivalSuccess();

    // Unlocks and gun changes (GameManagerUnlocks.cpp).
    void SetupGunUnlocked();
    void ShowTrainGunProcess(int levelJustPassed);
    // Persist and install a gun or train of the catalogue; any other id is refused with a log line.
    void AssignNewGun(int gunId);
    void AssignNewTrain(int trainId);
    // The swap with no cooldown: the start-of-level gun card and the end-of-checkpoint gun gift. A change
    // button that named the gun offers another.
    void ChangeGun(int newGunId);
    // The swap by a change button: the gun, then a fresh offer on that button.
    void ChangeGun(ChangeGunUi& changeGunUi);
    // A random unlocked gun other than the current one; null when there is none.
    const GunInfo* RandomNewGun();
    void SetUpChangeGunCooldown();
    void SetupStartChangeGunButton();
    void StartCooldown();
    // Ids that name a gun or a train of the catalogue (entry 0 stands for none).
    bool IsGunId(int gunId) const;
    bool IsTrainId(int trainId) const;

private:
    // The experience span of the HUD bar at `level`, 0 past the last threshold.
    int Span(int level) const;
    int Threshold(int level) const;
};

}  // namespace rg
