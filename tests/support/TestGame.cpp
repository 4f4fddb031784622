/*
 * Runs the whole game on the shipped data for tests, in fixed steps of simulated time. The
 * constructor loads the data, applies the test's options to it, builds the scene and runs one
 * frame. After that a test moves time with Step, RunFor or RunUntil, and plays through Tap or the
 * level helpers. KillTurn relies on two running totals, deaths_ and accounted_, to tell a new
 * turn's enemies from those of earlier turns.
 */
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include "abilities/AbilitesSystem.h"
#include "bosses/BaseBoss.h"
#include "core/EventDispatcher.h"
#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "scene/DataLoader.h"
#include "scene/GameScene.h"

namespace rgtest {

using namespace rg;

namespace {
constexpr float kFrame = 1.0f / 60;
}

std::string CsvHeader() {
    return "header\nheader\nA,B,C,D,E,F,G,H,I,J,K,L,M,N\n";
}

std::string CsvLine(const std::string& opens, const std::string& boss, const std::string& enemy,
                    const std::string& duration) {
    // "1", "", "2" and "5" give "1,,2,,,5": the duration lands in column F. Without one the row
    // ends after C.
    std::string line = opens + "," + boss + "," + enemy;
    if (!duration.empty()) line += ",,," + duration;
    return line + "\n";
}

TestGame::TestGame(Options options) {
    DataLoader::Result loaded = DataLoader::Load(std::string(RG_SOURCE_DIR) + "/data");
    // After a failed load there is no world, so the test can only report the errors.
    if (!loaded.data) {
        for (auto& e : loaded.errors)
            ADD_FAILURE() << e;
        return;
    }
    data_ = std::move(loaded.data);
    for (int i = 0; i < options.bossTemplates; ++i)
        data_->bossTemplates.push_back(Template{"TestBoss", [](World& w) {
                                                    GameObject* o = w.CreateObject("TestBoss");
                                                    o->AddComponent<BaseBoss>();
                                                    return o;
                                                }});
    // Runs once the test bosses are in the list, so they are linked like the shipped ones; the
    // table rules below count them too.
    data_->LinkBosses();
    data_->unlocks.track.rewards = options.rewards;
    if (!options.levelCsv.empty()) {
        DataErrors errors("fixture LD.csv");
        LevelTableRules rules{3, static_cast<int>(data_->bossTemplates.size())};
        if (!data_->levelData.ImportCsv(options.levelCsv, "LD", rules, errors))
            ADD_FAILURE() << errors.Report();
    }
    Log::SetConsole(false);  // scenario tests read the log through LogCapture
    world_ = std::make_unique<World>(options.seed);
    // Set ahead of beforeBuild, so a test can overwrite it, and ahead of Build, so the scene
    // starts with it.
    world_->store().SetInt(SaveKeyName::TutorialShowed, 1);
    if (options.beforeBuild) options.beforeBuild(*world_);
    GameScene::Build(*world_, *data_);
    static const char kDeathKey = 0;
    // Registered before the first frame, so deaths_ misses no death from then on.
    EventDispatcher::RegisterListener(
        this, EventID::EnemyDeath, EventCallback(this, &kDeathKey, [this](const std::any&) { ++deaths_; }));
    world_->Step(kFrame);  // every Start runs
}

TestGame::~TestGame() {
    // The world goes first, while data_ and the counter its death callback writes to still exist.
    world_.reset();
}

void TestGame::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world_->Step(kFrame);
}

void TestGame::RunFor(float seconds) {
    // Rounds to the nearest frame, so 0.2 seconds is 12 frames even if the division falls just
    // short of 12.
    Step(static_cast<int>(seconds / kFrame + 0.5f));
}

bool TestGame::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    int frames = static_cast<int>(maxSeconds / kFrame);
    for (int i = 0; i < frames; ++i) {
        // Asked before each frame, so a condition that already holds costs no time; the call after
        // the loop covers the last frame.
        if (done()) return true;
        world_->Step(kFrame);
    }
    return done();
}

void TestGame::Tap(const Component& element) {
    const RectTransform* rect = element.gameObject().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr) << element.gameObject().name() << " is not a UI element";
    const Vec2 at = rect->screenRect().center();
    // Press and release fall in separate frames and go in by screen position, through the same
    // input queue for any element.
    world_->input().Post(PointerEvent{PointerEvent::Type::Down, 0, at});
    Step();
    world_->input().Post(PointerEvent{PointerEvent::Type::Up, 0, at});
    Step();
}

TestGame& TestGame::SetupAndStartLevel() {
    LevelManager::Instance()->SetupNewLevel();
    Step();
    LevelManager::Instance()->StartLevel();
    Step();
    return *this;
}

TestGame& TestGame::ChooseAbility() {
    AbilitesSystem* abilities = AbilitesSystem::Instance();
    // The left-hand card, as a tap on the left reel would take it.
    Ability card = abilities->selectAbilities.empty() ? Ability{} : abilities->selectAbilities.front();
    // With no cards on offer a default Ability is passed, so the choice is still made.
    abilities->ChooseAbilityEndWave(card.abilityGenType, card.abilityType, {});
    return *this;
}

int TestGame::enemiesShown() const {
    // Every enemy shown is either still counted by the pool or has died since.
    EnemyPooling* pool = EnemyPooling::Instance();
    // A death moves an enemy from one count to the other: 5 shown and 2 killed is 2 + 3, still 5.
    return deaths_ + (pool ? pool->totalEnemy : 0);
}

TestGame& TestGame::KillTurn() {
    LevelManager* level = LevelManager::Instance();
    EnemyPooling* pool = EnemyPooling::Instance();
    // The turn has spawned when its working list is empty and its enemies are all shown.
    EXPECT_TRUE(RunUntil([&] {
        // With 5 accounted for and 4 spawned this turn, the wait ends at 9 shown. Asking for more
        // than accounted_ keeps a spawn count still at 0 from ending it early.
        return level->enemies.empty() && enemiesShown() > accounted_ &&
               enemiesShown() - accounted_ >= level->enemySpawnedCount;
    })) << "the turn never spawned";
    // Each dies as a player's bullets would make it die, with its seeds and coins.
    std::vector<Ref<BaseEnemy>> alive = pool ? pool->enemies : std::vector<Ref<BaseEnemy>>{};
    // Goes through a copy, so deaths that change the pool's own list cannot upset the loop.
    for (Ref<BaseEnemy>& enemy : alive)
        if (enemy && enemy->currentHp > 0) enemy->TakeDamage(enemy->currentHp, false);
    // Read after the kills, so enemies that appeared during them are not taken for the next
    // turn's.
    accounted_ = enemiesShown();
    return *this;
}

}  // namespace rgtest
