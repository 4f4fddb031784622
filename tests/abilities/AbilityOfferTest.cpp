/*
 * Checks which ability cards the player is offered and what taking them does to the gun and the
 * train. Offers starts a seeded game and puts a small catalogue in place of the game's own; Draw
 * sets the train level, fills the reels and returns the cards. As draws are random, the rule tests
 * repeat them over many seeds: a forbidden card must not turn up in any, a possible one in at
 * least one. The gift and effect tests set round gun values first, so that the results can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityController.h"
#include "abilities/SelectAbilityPopup.h"
#include "core/GameManager.h"
#include "core/SaveKeyName.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/RemoteConfig.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::TestGame;

namespace {

AbilitesSystem& Abilities() {
    return *AbilitesSystem::Instance();
}

Ability Make(AbilityType type, AbilityGenType group, int maxSelect = 0,
             std::vector<AbilityType> conflicts = {}) {
    Ability a;
    a.name = AbilityTypeName(type);
    a.abilityType = type;
    a.abilityGenType = group;
    a.maxSelect = maxSelect;
    a.conflictAbilities = std::move(conflicts);
    return a;
}

// The game's own catalogue shape in a form the cases can tune.
AbilityData Catalogue() {
    AbilityData d;
    // A group's index is also its type's value. Group 3 gets no abilities here, and defaultGens
    // below leaves it out.
    d.abilityGens.resize(5);
    for (int i = 0; i < 5; ++i)
        d.abilityGens[static_cast<size_t>(i)].abilityGenType = static_cast<AbilityGenType>(i);
    d.abilityGens[0].abilities = {
        Make(AbilityType::Multishot, AbilityGenType::Bullets, 2),
        Make(AbilityType::BouncingBullet, AbilityGenType::Bullets, 1, {AbilityType::Piercingshot}),
        Make(AbilityType::DouBullet, AbilityGenType::Bullets, 2),
        Make(AbilityType::Piercingshot, AbilityGenType::Bullets, 1, {AbilityType::BouncingBullet}),
        Make(AbilityType::DiagonalBullet, AbilityGenType::Bullets, 1)};
    d.abilityGens[1].abilities = {Make(AbilityType::AttackBoost, AbilityGenType::Boosts),
                                  Make(AbilityType::AttackSpeedBoost, AbilityGenType::Boosts),
                                  Make(AbilityType::CriticalMaster, AbilityGenType::Boosts)};
    d.abilityGens[2].abilities = {Make(AbilityType::HpBoost, AbilityGenType::Healths),
                                  Make(AbilityType::Heal, AbilityGenType::Healths)};
    d.abilityGens[4].abilities = {Make(AbilityType::DeathBomb, AbilityGenType::Explosive, 1)};
    d.effectImmediateAbilities = {AbilityType::AttackBoost,    AbilityType::Multishot,
                                  AbilityType::DiagonalBullet, AbilityType::HpBoost,
                                  AbilityType::Heal,           AbilityType::DouBullet};
    // One entry per level, two for a cap of 2: each Multishot level shortens the shot interval by
    // 10 % and costs 10 % damage.
    d.multishot.shootAndDamagelevels = {{0.1f, -0.1f}, {0.1f, -0.1f}};
    d.douBullet.baseDamagePercentLevels = {-0.1f, -0.1f};
    // A fan angle of 15, 3 bullets and 15 % less damage, as the effects test below confirms.
    d.diagonalBullet = {15, 3, -0.15f};
    d.attackBoost.baseDamagePercent = 0.25f;
    d.hpBoost.baseMaxHp = 0.2f;
    d.heal.restoreHpPercent = 0.3f;
    return d;
}

// The ability system keeps a pointer to the catalogue member, so an Offers has to stay where it
// was built, and outlive the calls made on it.
struct Offers {
    std::unique_ptr<TestGame> game;
    AbilityData catalogue = Catalogue();

    explicit Offers(uint64_t seed = 1) {
        TestGame::Options o;
        o.seed = seed;
        game = std::make_unique<TestGame>(o);
        Abilities().abilityData = &catalogue;
        // Indices into abilityGens, with repeats: the first three groups appear twice and the
        // explosive one once, so up to two cards can come from one of those three.
        Abilities().defaultGens = {0, 0, 1, 1, 2, 2, 4};
        // Has to follow a change to the catalogue's groups; the tests that edit them call it
        // again.
        Abilities().FlattenCatalogue();
        UiManager::Instance()->selectAbilityPopup->gameObject().SetActive(
            true);  // the offer's screen is open
    }
    // Returns a copy, so the cards stay as drawn when a later draw refills the reels.
    std::vector<Ability> Draw(int trainLevel) {
        GameManager::Instance()->currentTrainLevel = trainLevel;
        Abilities().SetupDataScrollers(false);
        return Abilities().selectAbilities;
    }
};

// Passing 1 as `from` skips the first card, which the filters don't touch. The clamp keeps the
// start inside an offer shorter than that.
bool Has(const std::vector<Ability>& cards, AbilityType type, size_t from = 0) {
    return std::any_of(cards.begin() + static_cast<long>(std::min(from, cards.size())), cards.end(),
                       [&](const Ability& a) { return a.abilityType == type; });
}

}  // namespace

TEST(AbilityOffer, TrainLevelsShapeTheOffer) {
    struct Case {
        const char* name;
        int trainLevel;
        bool explosivePossible;
        bool healthsPossible;
    } cases[] = {
        {"level 1: first card a boost, no health and no explosive", 1, false, false},
        {"level 2: no explosive", 2, false, true},
        {"level 3: no explosive", 3, false, true},
        {"level 4: explosive possible", 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gathered over 30 seeds and compared at the end: a single draw without an explosive card
        // proves nothing about whether one can come.
        bool sawExplosive = false, sawHealth = false;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            Offers offers(seed);
            std::vector<Ability> cards = offers.Draw(c.trainLevel);
            // Fatal on failure, because cards[0] is read below.
            ASSERT_EQ(cards.size(), 3u);
            std::set<AbilityType> distinct;
            for (auto& a : cards)
                distinct.insert(a.abilityType);
            EXPECT_EQ(distinct.size(), 3u) << "three different cards";
            if (c.trainLevel == 1) {
                EXPECT_EQ(cards[0].abilityGenType, AbilityGenType::Boosts);
            }
            sawExplosive |= Has(cards, AbilityType::DeathBomb);
            sawHealth |= std::any_of(cards.begin(), cards.end(), [](const Ability& a) {
                return a.abilityGenType == AbilityGenType::Healths;
            });
        }
        EXPECT_EQ(sawExplosive, c.explosivePossible);
        EXPECT_EQ(sawHealth, c.healthsPossible);
    }
}

TEST(AbilityOffer, FiltersActOnTheSecondAndThirdCardsOnly) {
    // Capped: Multishot at its cap is never a second or third card; conflicts act inside their group.
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        Offers offers(seed);
        // Written straight into the list instead of through ChooseAbility, so the gun stays
        // unchanged. Both levels equal the catalogue's caps, 2 and 1.
        Abilities().abilitiesChoosed = {{AbilityType::Multishot, 2}, {AbilityType::BouncingBullet, 1}};
        // Keeps the remote level gate from being the reason that bouncing and piercing are absent.
        LevelManager::Instance()->currentLevel = 5;  // past the remote gate
        std::vector<Ability> cards = offers.Draw(5);
        EXPECT_FALSE(Has(cards, AbilityType::Multishot, 1)) << "capped";
        EXPECT_FALSE(Has(cards, AbilityType::Piercingshot, 1)) << "conflicts with the bouncing bullet taken";
        EXPECT_FALSE(Has(cards, AbilityType::BouncingBullet, 1)) << "capped at 1";
    }
    // The first card is drawn without filters: a capped boost can still come first.
    AbilityData onlyOne = Catalogue();
    // The only boost left, with a cap of 1 that is already used up. At train level 1 the first
    // card must be a boost, so this one has to come.
    onlyOne.abilityGens[1].abilities = {Make(AbilityType::AttackBoost, AbilityGenType::Boosts, 1)};
    Offers offers;
    offers.catalogue = onlyOne;
    // The pointer is unchanged, since the catalogue was assigned in place; flattening is what
    // brings the edited groups into use.
    Abilities().abilityData = &offers.catalogue;
    Abilities().FlattenCatalogue();
    Abilities().abilitiesChoosed = {{AbilityType::AttackBoost, 1}};
    EXPECT_EQ(offers.Draw(1).front().abilityType, AbilityType::AttackBoost);
}

TEST(AbilityOffer, TheRemoteGateKeepsBouncingAndPiercingOut) {
    bool sawGated = false;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        Offers offers(seed);
        // With the gate at 3, level 2 is the last one shut and level 3 the first one open, so both
        // sides of the limit are tried.
        RemoteConfig::Instance()->SetValue(RemoteConfigKeys::LevelStartHasBouncingPiercingshot, 3);
        LevelManager::Instance()->currentLevel = 2;
        std::vector<Ability> cards = offers.Draw(2);
        EXPECT_FALSE(Has(cards, AbilityType::BouncingBullet, 1));
        EXPECT_FALSE(Has(cards, AbilityType::Piercingshot, 1));
        LevelManager::Instance()->currentLevel = 3;
        cards = offers.Draw(2);
        // Both abilities are allowed here, but a given draw may hold neither, so one sighting over
        // the 80 seeds is enough.
        sawGated |= Has(cards, AbilityType::BouncingBullet, 1) || Has(cards, AbilityType::Piercingshot, 1);
    }
    EXPECT_TRUE(sawGated) << "from the gate's level on they come";
}

TEST(AbilityOffer, WhenTheGroupsRunOutTheOfferShowsTheCardsItHas) {
    Offers offers;
    Abilities().defaultGens = {1, 1, 1};  // boosts only: one card for the first draw, two more at most
    offers.catalogue.abilityGens[1].abilities = {Make(AbilityType::AttackBoost, AbilityGenType::Boosts),
                                                 Make(AbilityType::CriticalMaster, AbilityGenType::Boosts)};
    // Only two abilities remain for three slots, and cards don't repeat, so the offer ends at two.
    Abilities().FlattenCatalogue();
    std::vector<Ability> cards = offers.Draw(1);
    EXPECT_EQ(cards.size(), 2u);
    EXPECT_FALSE(Abilities().scrollers[2]->gameObject().activeSelf()) << "the third reel stays hidden";
    // Time for the reels to stop, as the picks open only then.
    offers.game->RunFor(5);
    EXPECT_TRUE(Abilities().scrollers[1]->buttonInteractable()) << "the last shown reel opens the picks";
}

TEST(AbilityOffer, ClaimAllRaisesThreeLevelsAndPushesThreeEvents) {
    Offers offers;
    std::vector<Ability> cards = offers.Draw(4);
    offers.game->RunFor(5);  // the claim-all button shows once the reels have stopped
    auto& pushed = FirebaseAnalyticEvent::Instance()->pushed;
    // Drops the events of the start and the draw, so that the count below covers the claim alone.
    pushed.clear();
    Abilities().ClaimAllAbility();
    // Levels are summed instead of entries, so a card that raised an ability already held would
    // count as well.
    int levels = 0;
    for (auto& [type, level] : Abilities().abilitiesChoosed)
        levels += level;
    EXPECT_EQ(levels, 3);
    // rfind with position 0 matches only at the start of the string, which makes it a prefix test.
    EXPECT_EQ(std::count_if(pushed.begin(), pushed.end(),
                            [](auto& e) { return e.rfind("LEVEL_ABILITY_100_", 0) == 0; }),
              3);
    for (const Ability& card : cards)
        EXPECT_TRUE(Abilities().IsAbilityChoosed(card.abilityType));
}

TEST(AbilityGift, GiftsApplyAtTheUpgradeAndTheHealthGiftFollowsTheTrain) {
    Offers offers;
    BaseGun& gun = *TrainController::Instance()->gun;
    gun.currentInfo.damage = 10;
    // A gift is only noted at this point; UpdateChooseAbilityGift applies the noted ones and
    // empties the list.
    Abilities().ChooseAbilityTemp(AbilityType::AttackBoost);
    Abilities().ChooseAbilityTemp(AbilityType::AttackBoost);
    EXPECT_EQ(gun.currentInfo.damage, 10) << "nothing before the upgrade";
    Abilities().UpdateChooseAbilityGift();
    // Two boosts of 25 % on 10 damage give 15.
    EXPECT_EQ(gun.currentInfo.damage, 15);
    EXPECT_EQ(Abilities().LevelOf(AbilityType::AttackBoost), 2);
    EXPECT_TRUE(Abilities().abilityGiftSelects.empty());

    TrainController& train = *TrainController::Instance();
    const int base = train.trainInfo.hp;
    // The limit is 70 % of the base health: at it or above the gift raises the maximum, and one
    // point below it heals.
    struct Case {
        int hp;
        AbilityType gift;
    } cases[] = {{base * 70 / 100, AbilityType::HpBoost},
                 {base * 70 / 100 - 1, AbilityType::Heal},
                 {base, AbilityType::HpBoost}};
    for (const Case& c : cases) {
        train.SetCurrentHp(c.hp);
        EXPECT_EQ(Abilities().GetRandomAbilityBy(AbilityGenType::Healths).abilityType, c.gift) << c.hp;
    }
}

TEST(AbilityGift, AGunIsOfferedWithThreeGunsOrTwoAfterAStation) {
    Offers offers;
    GameManager& gm = *GameManager::Instance();
    // GunType::None takes a place in the list, so this counts as two guns although one is real.
    gm.gunUnlocked = {GunType::None, GunType::AF1};
    EXPECT_FALSE(Abilities().IsShowSelectGun()) << "two, no station passed";
    // With two entries the saved flag decides. A single entry is refused even with the flag set,
    // and three pass without it.
    offers.game->world().store().SetInt(SaveKeyName::CanShowSelectGun, 1);
    EXPECT_TRUE(Abilities().IsShowSelectGun());
    gm.gunUnlocked = {GunType::None};
    EXPECT_FALSE(Abilities().IsShowSelectGun());
    gm.gunUnlocked = {GunType::None, GunType::AF1, GunType::Cannon};
    offers.game->world().store().SetInt(SaveKeyName::CanShowSelectGun, 0);
    EXPECT_TRUE(Abilities().IsShowSelectGun());
}

TEST(AbilityEffects, ImmediateAbilitiesChangeTheGunAndTheTrain) {
    Offers offers;
    BaseGun& gun = *TrainController::Instance()->gun;
    TrainController& train = *TrainController::Instance();
    gun.currentInfo.damage = 10;
    Abilities().ChooseAbility(AbilityType::AttackBoost);
    EXPECT_EQ(gun.currentInfo.damage, 12) << "12.5 rounds to 12";
    Abilities().ChooseAbility(AbilityType::AttackBoost);
    // The same 15 follows from 12 raised by 25 % and from 10 raised by 50 %, so this doesn't tell
    // the two ways of adding up apart.
    EXPECT_EQ(gun.currentInfo.damage, 15);

    // Fresh values keep the boosts above out of the numbers that follow.
    gun.currentInfo.damage = 100;
    gun.currentInfo.shootDuration = 1;
    Abilities().ChooseAbility(AbilityType::Multishot);
    EXPECT_EQ(gun.multiShootCount, 2);
    EXPECT_EQ(gun.currentInfo.damage, 90);
    EXPECT_FLOAT_EQ(gun.currentInfo.shootDuration, 0.9f);
    Abilities().ChooseAbility(AbilityType::Multishot);
    EXPECT_EQ(gun.multiShootCount, 3);
    // The second level works on the reduced damage: 100, 90, then 81 rather than 80.
    EXPECT_EQ(gun.currentInfo.damage, 81);

    gun.currentInfo.damage = 100;
    Abilities().ChooseAbility(AbilityType::DiagonalBullet);
    Abilities().ChooseAbility(AbilityType::DiagonalBullet);
    EXPECT_EQ(gun.diagonalBulletCount, 3);
    EXPECT_FLOAT_EQ(gun.angleOffset, 15);
    // 100 less 15 % is 85, and 15 % less again is 72.25, which rounds to 72.
    EXPECT_EQ(gun.currentInfo.damage, 72) << "the damage change again, the same fan";

    const int max = train.currentInfo.hp;
    // Starts from full health, so any healing would show as a value above the maximum.
    train.SetCurrentHp(max);
    Abilities().ChooseAbility(AbilityType::Heal);
    EXPECT_EQ(train.currentHp, max) << "healing a full train changes nothing";
    train.SetCurrentHp(max / 2);
    Abilities().ChooseAbility(AbilityType::HpBoost);
    EXPECT_EQ(train.currentInfo.hp, max + max / 5);
    // With a maximum of 100, for example, 50 of 100 becomes 60 of 120.
    EXPECT_EQ(train.currentHp, (max + max / 5) / 2) << "the health fraction is kept";
}
