/*
 * Draws the cards of an ability offer, records what the player takes and applies the effects. An
 * offer starts in DrawOffer, which fills selectAbilities; the reels are then loaded from
 * abilitiesPossible, so the catalogue has to be flattened first. A tap on a reel comes back as a
 * choice, and ChooseAbility raises the level in abilitiesChoosed and runs the immediate effect.
 * That list later filters new draws and decides what a bullet hit or an enemy death does. Offers
 * close through a delayed CloseOffer, which either returns to the game manager or starts the
 * level.
 */
#include "abilities/AbilitesSystem.h"

#include <algorithm>
#include <iterator>

#include "abilities/AbilityController.h"
#include "abilities/SelectAbilityPopup.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/ListExtension.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "pooling/AbilitiesFxPooling.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/RemoteConfig.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {

// GroupAbilities returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<Ability> kNoAbilities;

bool Contains(const std::vector<AbilityType>& list, AbilityType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// Takes out one occurrence only: a group listed twice in genPossibles stays drawable after one
// removal, and a value not in the list changes nothing.
void RemoveFirst(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

// Without a game manager the level counts as 1, which gives the most restricted draw in DrawOffer.
int CurrentTrainLevel() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->currentTrainLevel : 1;
}

// Null when either the train or its gun is missing, so callers test one pointer.
BaseGun* Gun() {
    TrainController* train = TrainController::Instance();
    return train && train->gun ? train->gun.get() : nullptr;
}

void Push(FireBaseEventID id, const std::string& suffix) {
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(id, suffix);
}

}  // namespace

void AbilitesSystem::Start() {
    FlattenCatalogue();
}

// Clears before copying, so it can run again without doubling entries. The entries are copies:
// after abilityData is changed, this must run again or the reels show the old catalogue.
void AbilitesSystem::FlattenCatalogue() {
    abilitiesPossible.clear();
    if (!abilityData) return;
    for (const AbilityGen& gen : abilityData->abilityGens)
        for (const Ability& a : gen.abilities)
            abilitiesPossible.push_back(a);
}

// The negative test has to come before the cast to size_t, which would turn -1 into a huge index.
// The returned reference points into the catalogue itself, so callers copy it before they filter.
const std::vector<Ability>& AbilitesSystem::GroupAbilities(int gen) const {
    if (!abilityData || gen < 0 || gen >= static_cast<int>(abilityData->abilityGens.size()))
        return kNoAbilities;
    return abilityData->abilityGens[static_cast<size_t>(gen)].abilities;
}

// Resets the reels and draws an offer's cards: the first from a group chosen without the level filters,
// then two more from the groups the train's level allows.
void AbilitesSystem::DrawOffer(bool startLevel) {
    // Old listeners go before the new draw, so a tap cannot take a card of the previous offer.
    for (auto& reel : scrollers)
        if (reel) reel->ResetButton();
    selectAbilities.clear();
    isStartLevel = startLevel;
    // Every draw below uses up entries of genPossibles, so each offer starts again from the full
    // default list.
    genPossibles = defaultGens;

    // At train level 1 the first card comes from Boosts, and Explosive and up to two Healths
    // listings leave the pool. At level 3 only Explosive is still held back, and from level 4 the
    // pool is the default one less the first card's group.
    const int trainLevel = CurrentTrainLevel();
    const int first =
        trainLevel < 2 ? static_cast<int>(AbilityGenType::Boosts) : world().random().Range(1, 3);
    // Removes one listing of the first card's group, so that a group listed once cannot supply a
    // second card.
    RemoveFirst(genPossibles, first);
    const std::vector<Ability>& firstGroup = GroupAbilities(first);
    if (!firstGroup.empty()) selectAbilities.push_back(ListExtension::GetRandom(firstGroup));

    if (trainLevel <= 3) RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Explosive));
    if (trainLevel <= 1) {
        // RemoveFirst drops a single listing per call, so two calls clear a group that defaultGens
        // holds twice; the second does nothing if there was one.
        RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
        RemoveFirst(genPossibles, static_cast<int>(AbilityGenType::Healths));
    }
    // Each call adds at most one card and sees the cards already drawn, which AbilitiesCanRandom
    // uses to keep the same type from being offered twice.
    RandomAbility();
    RandomAbility();
}

void AbilitesSystem::SetupDataScrollers(bool startLevel, float) {
    DrawOffer(startLevel);

    // A reel per card; when the groups ran out the offer shows the cards it has.
    const size_t cards = selectAbilities.size();
    for (size_t i = 0; i < scrollers.size(); ++i) {
        AbilityController* reel = scrollers[i].get();
        if (!reel) continue;
        reel->gameObject().SetActive(i < cards);
        if (i >= cards) continue;
        // A copy for each reel, because the swap below reorders it and abilitiesPossible is shared
        // by the reels and by GetListAbilityChoosed.
        std::vector<Ability> list = abilitiesPossible;
        auto it = std::find_if(list.begin(), list.end(), [&](const Ability& a) {
            return a.abilityType == selectAbilities[i].abilityType;
        });
        // JumpToSpecifiedIndex spins to the last index, so the drawn card is moved there: with 20
        // entries and the card at index 4, entries 4 and 19 trade places and the reel stops on 19.
        if (it != list.end()) std::iter_swap(it, list.end() - 1);
        // InitDelegate wires the reel once however often it is called, and it must come before
        // Reload, since the scroll reel asks its data source for the cells.
        reel->InitDelegate();
        reel->Reload(list);
    }
    AudioSource* roll = nullptr;
    if (SoundManager* sound = SoundManager::Instance())
        roll = sound->PlayAndReturnSingleSoundFx(SingleSoundFx::RollAbility, false);
    // The spins start only after the reels are loaded. Reel 1 fades the rolling sound when it
    // stops, and the reel of the last card unlocks the buttons; with two cards reel 1 does both.
    // With no cards the loop body never runs, so the wrapped value of cards - 1 is not used.
    for (size_t i = 0; i < cards && i < scrollers.size(); ++i)
        if (scrollers[i]) scrollers[i]->JumpToSpecifiedIndex(i == 1, i == cards - 1, roll);
}

// Adds one card to selectAbilities from a random group still in genPossibles, or none if the pool
// runs dry, so an offer may hold fewer than three cards. A group listed more than once is
// proportionally more likely to be drawn.
void AbilitesSystem::RandomAbility() {
    if (genPossibles.empty()) return;
    int g = ListExtension::GetRandom(genPossibles);
    if (GroupAbilities(g).empty()) {
        RemoveFirst(genPossibles, g);
        if (genPossibles.empty()) return;
        g = ListExtension::GetRandom(genPossibles);
    }
    std::vector<Ability> candidates;
    // Ends because every failed pass removes one entry of the group just tried: from {1, 2, 2},
    // with nothing left to offer in either group, it gives up after three removals.
    while (true) {
        candidates = AbilitiesCanRandom(g);
        if (!candidates.empty()) break;
        RemoveFirst(genPossibles, g);
        if (genPossibles.empty()) return;
        g = ListExtension::GetRandom(genPossibles);
    }
    selectAbilities.push_back(ListExtension::GetRandom(candidates));
    // The group that gave this card loses one listing, so the next call leans towards another
    // group.
    RemoveFirst(genPossibles, g);
}

// Works on a copy of the group and strikes out what may not be offered now: bullets held back by
// level, types already among this offer's cards, conflicts and abilities at their cap. An empty
// result tells RandomAbility to try another group.
std::vector<Ability> AbilitesSystem::AbilitiesCanRandom(int gen) const {
    std::vector<Ability> list = GroupAbilities(gen);
    auto removeFirstOfType = [&](AbilityType type) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const Ability& a) { return a.abilityType == type; });
        if (it != list.end()) list.erase(it);
    };
    RemoteConfig* remote = RemoteConfig::Instance();
    LevelManager* level = LevelManager::Instance();
    // The comparison is strict: with a remote value of 5 the two shots are missing at level 4 and
    // can appear at level 5. If the remote config or the level manager is missing, they stay in.
    if (gen == static_cast<int>(AbilityGenType::Bullets) && remote && level &&
        level->currentLevel < remote->LevelStartHasBouncingPiercingshot()) {
        removeFirstOfType(AbilityType::Piercingshot);
        removeFirstOfType(AbilityType::BouncingBullet);
        Log::Message("Remove bouncung and pierc");
    }
    if (selectAbilities.empty()) return list;
    for (const Ability& offered : selectAbilities)
        std::erase_if(list, [&](const Ability& a) { return a.abilityType == offered.abilityType; });
    for (const auto& entry : abilitiesChoosed) {
        const AbilityType taken = entry.first;  // named, not bound: a lambda captures it on every compiler
        const int takenLevel = entry.second;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const Ability& a) { return a.abilityType == taken; });
        if (it == list.end()) continue;
        // Copied because the erasures below shift the list's elements; a reference to *it would
        // then read another ability's conflicts and cap.
        const Ability candidate = *it;
        for (AbilityType conflict : candidate.conflictAbilities) {
            Log::Message("Conflic {}", AbilityTypeName(taken));
            std::erase_if(list, [&](const Ability& a) { return a.abilityType == conflict; });
        }
        // With maxSelect 3, an ability taken to level 3 is removed and one at level 2 stays; a
        // maxSelect of 0 never removes it.
        if (candidate.IsMaxSelect(takenLevel)) {
            Log::Message("Remove {}", AbilityTypeName(taken));
            std::erase_if(list, [&](const Ability& a) { return a.abilityType == taken; });
        }
    }
    return list;
}

// Shared by a single pick and by claim-all. The barrier goes up first and stays up until
// CloseOffer lowers it. The event suffix is the type's number, so a type of value 5 is sent as
// "_5".
void AbilitesSystem::PickEffects(AbilityGenType group, AbilityType type, Vec3 scrollPos) {
    if (UiManager* ui = UiManager::Instance()) ui->ShowBarrier();
    ChooseAbility(type);
    Push(isStartLevel ? FireBaseEventID::LEVEL_START_ABILITY_ : FireBaseEventID::LEVEL_ABILITY_,
         "_" + std::to_string(static_cast<int>(type)));
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->chooseAbilityFxPooling)
        pools->chooseAbilityFxPooling->Show(static_cast<int>(group), scrollPos);
}

void AbilitesSystem::DisableActiveButtons() {
    for (auto& reel : scrollers)
        if (reel && reel->gameObject().activeInHierarchy()) reel->ResetButton();
}

// One pick ends this offer: the other reels lose their listeners at once, while the close waits
// for the effect to show.
void AbilitesSystem::ChooseAbilityEndWave(AbilityGenType group, AbilityType type, Vec3 scrollPos) {
    PickEffects(group, type, scrollPos);
    DisableActiveButtons();
    CloseOfferLater();
}

// Takes the reels' cards first and schedules a single close for them all; a close per card would
// run CloseOffer several times.
void AbilitesSystem::ClaimAllAbility() {
    ClaimEndWaveAbility();
    DisableOrShowNextAbility();
}

void AbilitesSystem::ClaimEndWaveAbility() {
    // The reels of this offer only: a reel left without a card when the groups ran out takes nothing.
    for (size_t i = 0; i < scrollers.size() && i < selectAbilities.size(); ++i) {
        AbilityController* reel = scrollers[i].get();
        if (!reel) continue;
        // Reads currentAbility, which a reel sets only on snapping, so the reels must have stopped
        // before a claim.
        ChooseAllAbilityEndWave(reel->currentAbility.abilityGenType, reel->currentAbility.abilityType,
                                reel->transform().position());
        reel->ResetButton();
    }
}

void AbilitesSystem::ChooseAllAbilityEndWave(AbilityGenType group, AbilityType type, Vec3 scrollPos) {
    PickEffects(group, type, scrollPos);
}

void AbilitesSystem::DisableOrShowNextAbility() {
    CloseOfferLater();
}

// The callback holds a bare this, so the sequence is linked to this component's life.
void AbilitesSystem::CloseOfferLater() {
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(0.4f)
        .AppendCallback([this] { CloseOffer(); })
        .SetLink(life());
}

// The end of both kinds of offer. Active reels are rewound while still shown. An offer within a
// level hands back to the game manager; a start offer closes the popup and sets the level going.
void AbilitesSystem::CloseOffer() {
    UiManager* ui = UiManager::Instance();
    if (ui) ui->DisableBarrier();
    for (auto& reel : scrollers)
        if (reel && reel->gameObject().activeInHierarchy()) reel->ResetScrollPosition();
    if (!isStartLevel) {
        if (GameManager* gm = GameManager::Instance()) gm->ShowSelectAbility(0);
        return;
    }
    // Raised again for the start path only, to block input while the popup closes and the train
    // gets under way.
    if (ui) ui->ShowBarrier();
    if (ui && ui->selectAbilityPopup) ui->selectAbilityPopup->CloseOnly();
    // Captures nothing and looks the managers up when it runs, because the station may call it
    // well after this method has returned.
    auto begin = [] {
        if (GameManager* gm = GameManager::Instance()) gm->ContinueAll();
        if (LevelManager* level = LevelManager::Instance()) level->StartMoveAndSpawnEnemy(true);
    };
    LevelManager* level = LevelManager::Instance();
    if (level && level->station)
        level->station->LeaveFromTrain(begin);
    else
        begin();
}

// Keeps one entry per type and raises its level on a repeat, which LevelOf and the hit and death
// effects rely on. A second Multishot turns (Multishot, 1) into (Multishot, 2) and runs the effect
// with level 2. No cap is checked here; that happens when cards are drawn.
void AbilitesSystem::ChooseAbility(AbilityType type) {
    auto it = std::find_if(abilitiesChoosed.begin(), abilitiesChoosed.end(),
                           [&](auto& e) { return e.first == type; });
    int level = 1;
    if (it != abilitiesChoosed.end())
        level = ++it->second;
    else
        abilitiesChoosed.emplace_back(type, 1);
    NewAbilityExecute(type, level);
}

// Called by the last reel as it snaps. Until then the buttons stay disabled, so no card can be
// taken while another reel is spinning.
void AbilitesSystem::EnableButtonScroll() {
    for (auto& reel : scrollers)
        if (reel && reel->gameObject().activeInHierarchy() && reel->selectAbilityRepresentButton)
            reel->selectAbilityRepresentButton->SetInteractable(true);
    if (UiManager* ui = UiManager::Instance(); ui && ui->selectAbilityPopup)
        ui->selectAbilityPopup->ReelsStopped();
}

// The start offer does not spin: each reel holds just its own card and pops in. The barrier raised
// here is lowered by SnapImmediate when its animation ends.
void AbilitesSystem::SetupStartDataScrollers() {
    startSelectCount = 0;
    DrawOffer(true);
    if (UiManager* ui = UiManager::Instance()) ui->ShowBarrier();
    for (size_t i = 0; i < scrollers.size(); ++i) {
        AbilityController* reel = scrollers[i].get();
        if (!reel) continue;
        reel->gameObject().SetActive(i < selectAbilities.size());
        if (i >= selectAbilities.size()) continue;
        std::vector<Ability> list = abilitiesPossible;
        auto it = std::find_if(list.begin(), list.end(), [&](const Ability& a) {
            return a.abilityType == selectAbilities[i].abilityType;
        });
        if (it != list.end()) std::iter_swap(it, list.begin());
        reel->Reload({list.front()});
        reel->SnapImmediate(selectAbilities[i]);
    }
}

// Unlike PickEffects this raises no barrier, and only the tapped reel's button is cleared, so the
// player can go on to a second card while the first one disappears.
void AbilitesSystem::ChooseAbilityStartLevel(AbilityController* controller, AbilityGenType group,
                                             AbilityType type, Vec3 scrollPos,
                                             bool isChangeStartSelectCount) {
    ChooseAbility(type);
    Push(FireBaseEventID::LEVEL_START_ABILITY_, "_" + std::to_string(static_cast<int>(type)));
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->chooseAbilityFxPooling)
        pools->chooseAbilityFxPooling->Show(static_cast<int>(group), scrollPos);
    if (controller) controller->ResetButton();
    // Held as a Ref and tested in the callback, since the reel may be gone when the delay ends.
    Ref<AbilityController> reel = controller;
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(0.4f)
        .AppendCallback([this, reel, isChangeStartSelectCount] {
            if (reel) reel->gameObject().SetActive(false);
            if (isChangeStartSelectCount) ChangeStartSelectCount();
        })
        .SetLink(life());
}

void AbilitesSystem::ChangeStartSelectCount() {
    startSelectCount += 1;
    // Two picks finish the start offer. The test is for exactly 2, so a later count does not
    // schedule another close; SetupStartDataScrollers sets the count back to 0.
    if (startSelectCount != 2) return;
    if (UiManager* ui = UiManager::Instance()) ui->ShowBarrier();
    DisableActiveButtons();
    DisableOrShowNextAbility();
}

// Random within the group, except for Healths, where the train's state decides. At the default
// threshold of 0.7 a PercentHp() of 0.7 gives HpBoost and 0.69 gives Heal; without a train it is
// Heal. An empty group gives a default Ability with an empty name.
Ability AbilitesSystem::GetRandomAbilityBy(AbilityGenType group) const {
    const std::vector<Ability>& list = GroupAbilities(static_cast<int>(group));
    if (list.empty()) return {};
    if (group != AbilityGenType::Healths) return ListExtension::GetRandom(list);
    TrainController* train = TrainController::Instance();
    const AbilityType wanted =
        train && train->PercentHp() >= minHpPercentShowHpBoost ? AbilityType::HpBoost : AbilityType::Heal;
    for (const Ability& a : list)
        if (a.abilityType == wanted) return a;
    // Reached when the group lacks the wanted type; its first entry stands in.
    return list.front();
}

// Applies the gifts queued by ChooseAbilityTemp. The queue is emptied before any gift runs, so
// none is applied twice, and the clear is needed because a moved-from vector has no guaranteed
// content. A type queued twice rises two levels.
void AbilitesSystem::UpdateChooseAbilityGift() {
    std::vector<AbilityType> gifts = std::move(abilityGiftSelects);
    abilityGiftSelects.clear();
    for (AbilityType type : gifts)
        ChooseAbility(type);
}

// Fewer than two unlocked guns leave nothing to choose. With exactly two, the stored flag decides
// and counts as off when never saved; from three on the answer is yes.
bool AbilitesSystem::IsShowSelectGun() const {
    GameManager* gm = GameManager::Instance();
    const size_t u = gm ? gm->gunUnlocked.size() : 0;
    if (u < 2) return false;
    if (u == 2) return World::Current()->store().GetInt(SaveKeyName::CanShowSelectGun, 0) == 1;
    return true;
}

// Comes out in catalogue order, not in the order taken as abilitiesChoosed is.
std::vector<Ability> AbilitesSystem::GetListAbilityChoosed() const {
    std::vector<Ability> out;
    for (const Ability& a : abilitiesPossible)
        if (IsAbilityChoosed(a.abilityType)) out.push_back(a);
    return out;
}

bool AbilitesSystem::IsAbilityChoosed(AbilityType type) const {
    return LevelOf(type) > 0;
}

// 0 means not taken, since a taken ability starts at level 1. ShootCount builds on this: 1 for an
// ability not taken, 3 at level 2.
int AbilitesSystem::LevelOf(AbilityType type) const {
    for (const auto& [t, level] : abilitiesChoosed)
        if (t == type) return level;
    return 0;
}

// Acts only on types the catalogue lists as immediate. Others return here with their level already
// recorded by ChooseAbility, and take effect where that list is read.
void AbilitesSystem::NewAbilityExecute(AbilityType type, int level) {
    if (!abilityData || !Contains(abilityData->effectImmediateAbilities, type)) return;
    abilityLevel = level;
    BaseGun* gun = Gun();
    TrainController* train = TrainController::Instance();
    const AbilityData& d = *abilityData;
    switch (type) {
        case AbilityType::Multishot: {
            // Checked before anything changes, so a level beyond the authored table leaves the gun
            // as it was.
            if (!gun || level < 1 || level > static_cast<int>(d.multishot.shootAndDamagelevels.size()))
                return;
            // Levels count from 1 and the table from 0: level 2 reads entry 1 and sets
            // multiShootCount to 3.
            const ShootAndDamage& e = d.multishot.shootAndDamagelevels[static_cast<size_t>(level - 1)];
            gun->ChangeBaseDamagePercent(e.baseDamagePercent);
            gun->ChangeShootDurationPercent(e.shootDurrationPercent);
            gun->multiShootCount = level + 1;
            break;
        }
        case AbilityType::DouBullet:
            if (!gun || level < 1 || level > static_cast<int>(d.douBullet.baseDamagePercentLevels.size()))
                return;
            gun->ChangeBaseDamagePercent(d.douBullet.baseDamagePercentLevels[static_cast<size_t>(level - 1)]);
            gun->doubleShootCount = level + 1;
            break;
        // From here on the level is not used: each further pick applies the same authored values
        // again.
        case AbilityType::DiagonalBullet:
            if (!gun) return;
            gun->ChangeBaseDamagePercent(d.diagonalBullet.baseDamagePercent);
            gun->ChangeDiagonalBulletCount(d.diagonalBullet.bulletCount, d.diagonalBullet.angleOffset);
            break;
        case AbilityType::AttackBoost:
            if (gun) gun->ChangeBaseDamagePercent(d.attackBoost.baseDamagePercent);
            break;
        case AbilityType::AttackSpeedBoost:
            if (gun) gun->ChangeShootDurationPercent(d.attackSpeedBoost.shootDurrationPercent);
            break;
        case AbilityType::CriticalMaster:
            if (!gun) return;
            gun->ChangeCritPercent(d.criticalMaster.critPercent);
            gun->ChangeDamageCritPercent(d.criticalMaster.damageCritPercent);
            break;
        case AbilityType::Heal:
            if (train) train->RestoreHp(d.heal.restoreHpPercent);
            break;
        case AbilityType::HpBoost:
            if (train) train->ChangeBaseHp(d.hpBoost.baseMaxHp);
            break;
        default:
            break;
    }
}

// False without a catalogue, so a true answer also tells callers that abilityData is set.
bool AbilitesSystem::IsAbilityInHitEnemy(AbilityType type) const {
    return abilityData && Contains(abilityData->effectOnHitEnemyAbilities, type);
}

bool AbilitesSystem::HasBulletHitEnemyAbility() const {
    for (const auto& [type, level] : abilitiesChoosed)
        if (IsAbilityInHitEnemy(type)) return true;
    return false;
}

// Called for a bullet that hit an enemy. With no hit ability taken the bullet is switched off;
// otherwise the bouncing and piercing routines decide what becomes of it.
void AbilitesSystem::ExecuteBulletHitEnemy(BaseBullet& bullet) {
    if (!HasBulletHitEnemyAbility()) {
        bullet.gameObject().SetActive(false);  // a plain bullet ends at its first hit
        return;
    }
    // A routine may end the bullet and the list may change under it: the hit abilities taken (each type
    // once, in the order taken) are read before any runs, with no copy of the list on every hit.
    AbilityType hits[2];
    // The two types accepted below have one entry each in abilitiesChoosed, so two slots are
    // enough; the bound on count keeps the array's limit even if that changes.
    size_t count = 0;
    for (const auto& [type, level] : abilitiesChoosed)
        if ((type == AbilityType::BouncingBullet || type == AbilityType::Piercingshot) &&
            IsAbilityInHitEnemy(type) && count < std::size(hits))
            hits[count++] = type;
    for (size_t i = 0; i < count; ++i) {
        if (hits[i] == AbilityType::BouncingBullet)
            bullet.UpdateBouncingBulletAbility(abilityData->bouncingBullet);
        else
            bullet.UpdatePiercingshotAbility(abilityData->piercingshot);
    }
}

// Each type has one entry whatever its level, so a death shows one DeathBomb effect even when the
// ability was taken several times.
void AbilitesSystem::ExecuteEnemyWhenDeath(Vec3 enemyPos) {
    if (!abilityData) return;
    ObjectPooling* pools = ObjectPooling::Instance();
    for (const auto& [type, level] : abilitiesChoosed) {
        if (!Contains(abilityData->effectOnEnemyDeathAbilities, type)) continue;
        if (type == AbilityType::DeathBomb && pools && pools->abilitiesFxPooling)
            pools->abilitiesFxPooling->Show(AbilityFxType::DeathBomb, enemyPos);
    }
}

}  // namespace rg
