#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyArena.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/FloatingText.h"
#include "pooling/TextMeshActivePooling.h"

using namespace rg;
using rgtest::EnemyArena;

namespace {

// The first text in use, other than `other`.
FloatingText* Newest(GenericObjectActivePooling<FloatingText>& pool, FloatingText* other = nullptr) {
    for (auto& t : pool.pools)
        if (t && t->gameObject().activeSelf() && t.get() != other) return t.get();
    return nullptr;
}

// Every damage number in the air, by what it says.
std::vector<std::string> DamageNumbers() {
    std::vector<std::string> out;
    for (auto& t : DamageTextActivePooling::Instance()->pools)
        if (t && t->gameObject().activeSelf()) out.push_back(t->text);
    std::sort(out.begin(), out.end());
    return out;
}

FloatingText* DamageNumber(const std::string& text) {
    for (auto& t : DamageTextActivePooling::Instance()->pools)
        if (t && t->gameObject().activeSelf() && t->text == text) return t.get();
    return nullptr;
}

}  // namespace

TEST(FloatingTexts, HitsOnOneTargetSoonAfterItsNumberAddUpThereWhileOtherTargetsKeepTheirOwn) {
    using Strings = std::vector<std::string>;
    EnemyArena arena;
    DamageTextActivePooling& pool = *DamageTextActivePooling::Instance();
    EXPECT_EQ(pool.mergeTime, 0) << "the shipped data gives every hit a number of its own";
    pool.mergeTime = 0.35f;
    BaseEnemy& first = *arena.Spawn(EnemyName::SpiderCreep1, 0, 1, 100);
    BaseEnemy& second = *arena.Spawn(EnemyName::SpiderCreep1, 3, 1, 100);
    ASSERT_TRUE(DamageNumbers().empty());

    first.TakeDamage(10, false);
    arena.game().Step();
    first.TakeDamage(15, false);
    second.TakeDamage(7, false);
    EXPECT_EQ(DamageNumbers(), (Strings{"-25", "-7"})) << "one number per target";
    FloatingText* merged = DamageNumber("-25");
    ASSERT_TRUE(merged);
    const float alpha = merged->look().color.a;

    first.TakeDamage(5, true);
    EXPECT_EQ(merged->text, "-30");
    EXPECT_EQ(merged->look().color, pool.critColor.WithAlpha(alpha)) << "a critical hit shows on the sum";

    // Once the time has passed, the next hit has a number of its own; the sum floats on.
    arena.game().RunFor(pool.mergeTime);
    first.TakeDamage(4, false);
    EXPECT_EQ(DamageNumbers(), (Strings{"-30", "-4", "-7"}));

    // A new life of a pooled enemy starts with no number to join.
    first.gameObject().SetActive(false);
    BaseEnemy& again = *arena.Spawn(EnemyName::SpiderCreep1, 1, 1, 100);
    ASSERT_EQ(&again, &first);
    again.TakeDamage(2, false);
    EXPECT_EQ(DamageNumbers(), (Strings{"-2", "-30", "-4", "-7"}));
}

TEST(FloatingTexts, MergingDamageNumbersLeavesTheWorldsRandomDrawsAsTheyWere) {
    auto drawAfterBurst = [](bool merge) {
        EnemyArena arena(11);
        DamageTextActivePooling& pool = *DamageTextActivePooling::Instance();
        pool.mergeTime = merge ? 0.35f : 0;
        BaseEnemy& enemy = *arena.Spawn(EnemyName::SpiderCreep1, 0, 1, 100);
        for (int hit = 0; hit < 6; ++hit)
            enemy.TakeDamage(3, hit % 2 == 0);
        return std::pair{DamageNumbers().size(), arena.world().random().Range(0.0f, 1.0f)};
    };
    const auto [merged, drawMerged] = drawAfterBurst(true);
    const auto [apart, drawApart] = drawAfterBurst(false);
    EXPECT_EQ(merged, 1u);
    EXPECT_EQ(apart, 6u);
    EXPECT_EQ(drawMerged, drawApart);
}

TEST(FloatingTexts, ADamageNumberRisesGrowsWaitsThenSinksShrinksAndReturnsACriticalOneHigherAndLarger) {
    struct Case {
        bool crit;
        float rise, scale;
    } cases[] = {{false, 1, 1}, {true, 1.2f, 1.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crit ? "critical" : "normal");
        EnemyArena arena;
        DamageTextActivePooling& pool = *DamageTextActivePooling::Instance();
        pool.Show({1, 2, 0}, 37, c.crit, 0.5f);
        FloatingText& text = *Newest(pool);
        EXPECT_EQ(text.text, "-37");
        EXPECT_NEAR(text.look().position.x, 1, 0.3f + 1e-4f) << "a little to one side";
        EXPECT_FLOAT_EQ(text.look().position.y, 2.5f);
        EXPECT_EQ(text.look().color.WithAlpha(1), c.crit ? pool.critColor.WithAlpha(1) : Color::White());
        EXPECT_FLOAT_EQ(text.look().color.a, 0);
        EXPECT_FLOAT_EQ(text.look().scale, 0);

        // Held at the top between the two moves.
        arena.game().RunFor(pool.durationMove + pool.delayInactive / 2);
        EXPECT_NEAR(text.look().position.y, 2.5f + c.rise, 1e-3f);
        EXPECT_NEAR(text.look().scale, c.scale, 1e-3f);
        EXPECT_NEAR(text.look().color.a, 1, 1e-3f);

        // Then it sinks by a unit, shrinks to half and fades, and goes back to the pool.
        arena.game().RunFor(pool.delayInactive / 2 + pool.durationMove - 2.0f / 60);
        EXPECT_TRUE(text.gameObject().activeSelf());
        arena.game().Step(3);
        EXPECT_FALSE(text.gameObject().activeSelf());
        EXPECT_NEAR(text.look().position.y, 2.5f + c.rise - 1, 1e-3f);
        EXPECT_NEAR(text.look().scale, 0.5f, 1e-3f);
        EXPECT_NEAR(text.look().color.a, 0, 1e-3f);
    }
}

// The curve a player sees, frame by frame from the show: the out-back rise overshoots (alpha above 1 is
// drawn as opaque), the top holds, the in-sine sink fades it to nothing, and after its 60th frame it is
// back in the pool.
TEST(FloatingTexts, ADamageNumberIsDrawnAlongItsCurveFrameByFrameAndGoesAfterItsLastFrame) {
    struct Moment {
        int frame;
        float alpha, scale, rise;
    };
    struct Case {
        bool crit;
        std::vector<Moment> moments;
    };
    const Case cases[] = {
        {false,
         {{1, 0.209656775f, 0.209656775f, 0.209656715f},
          {10, 1.07859969f, 1.07859969f, 1.07859969f},
          {20, 1.00356674f, 1.00356674f, 1.00356674f},
          {30, 1, 1, 1},
          {40, 0.997203767f, 0.998601913f, 0.997203827f},
          {50, 0.680173159f, 0.840086579f, 0.680173159f},
          {60, 1.13248825e-06f, 0.500000596f, 1.1920929e-06f}}},
        {true,
         {{1, 0.209656775f, 0.335450858f, 0.251588106f},
          {11, 1.09413004f, 1.75060809f, 1.31295609f},
          {30, 1, 1.6f, 1.2f},
          {50, 0.680173159f, 1.24819052f, 0.880173206f},
          {59, 0.0747311711f, 0.582204342f, 0.274731159f},
          {60, 1.13248825e-06f, 0.500001192f, 0.20000124f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crit ? "critical" : "normal");
        EnemyArena arena;
        DamageTextActivePooling& pool = *DamageTextActivePooling::Instance();
        pool.Show({1, 2, 0}, 37, c.crit, 0.5f);
        FloatingText& text = *Newest(pool);
        const Vec3 start = text.look().position;
        int frame = 0;
        for (const Moment& m : c.moments) {
            arena.game().Step(m.frame - frame);
            frame = m.frame;
            SCOPED_TRACE(frame);
            ASSERT_TRUE(text.gameObject().activeSelf());
            EXPECT_NEAR(text.look().color.a, m.alpha, 1e-6f);
            EXPECT_NEAR(text.look().scale, m.scale, 1e-6f);
            EXPECT_NEAR(text.look().position.y - start.y, m.rise, 1e-6f);
            EXPECT_FLOAT_EQ(text.look().position.x, start.x);
        }
        arena.game().Step();
        EXPECT_FALSE(text.gameObject().activeSelf());
    }
}

// A text taken back in mid-flight (a level left in the middle of a fight) and shown for another hit flies
// that hit's show from its start, to its own end, and is nobody else's number to join.
TEST(FloatingTexts, ATextTakenBackMidFlightAndShownAgainFliesTheNewShowFromItsStart) {
    EnemyArena arena;
    DamageTextActivePooling& pool = *DamageTextActivePooling::Instance();
    pool.mergeTime = 0.35f;
    BaseEnemy& first = *arena.Spawn(EnemyName::SpiderCreep1, 0, 1, 100);
    BaseEnemy& second = *arena.Spawn(EnemyName::SpiderCreep1, 3, 1, 100);
    first.TakeDamage(10, false);
    FloatingText& text = *Newest(pool);
    arena.game().Step(10);
    const FloatingText::Look midFlight = text.look();
    pool.ReturnAllToPool();
    // It stops where it was drawn.
    EXPECT_EQ(text.transform().position(), midFlight.position);
    EXPECT_EQ(text.scale(), midFlight.scale);
    EXPECT_EQ(text.color, midFlight.color);
    EXPECT_GT(midFlight.scale, 0.5f) << "mid-rise, not where it set off";

    second.TakeDamage(7, true);
    ASSERT_EQ(Newest(pool), &text) << "the first free text again";
    first.TakeDamage(4, false);  // its number went back: this hit has its own
    EXPECT_EQ(DamageNumbers(), (std::vector<std::string>{"-4", "-7"}));
    EXPECT_FLOAT_EQ(text.look().color.a, 0);
    const float startY = text.look().position.y;
    arena.game().Step();
    EXPECT_NEAR(text.look().color.a, 0.209656775f, 1e-6f) << "the first frame of a show";
    EXPECT_NEAR(text.look().scale, 0.335450858f, 1e-6f);
    EXPECT_NEAR(text.look().position.y - startY, 0.251588106f, 1e-6f);
    arena.game().Step(59);
    EXPECT_TRUE(text.gameObject().activeSelf()) << "the first show's end is not this one's";
    EXPECT_NEAR(text.look().scale, 0.500001192f, 1e-6f);
    arena.game().Step();
    EXPECT_FALSE(text.gameObject().activeSelf());
}

TEST(FloatingTexts, CoinTextsShownTogetherUseTwoObjectsAndAreReusedOnceDone) {
    EnemyArena arena;
    TextMeshActivePooling& pool = *TextMeshActivePooling::Instance();
    pool.Show({0, 0, 0}, 5);
    FloatingText* first = Newest(pool);
    pool.Show({1, 0, 0}, 12);
    FloatingText* second = Newest(pool, first);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text, "+5<sprite=0>");
    EXPECT_EQ(second->text, "+12<sprite=0>");
    EXPECT_EQ(pool.pools.size(), 2u);

    // A rise of one unit in a second, fading in to 0.8 and out again.
    arena.game().RunFor(0.8f);
    EXPECT_NEAR(first->color.a, 0.8f, 0.02f);
    arena.game().RunFor(0.25f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_NEAR(first->transform().position().y, 1, 1e-3f);

    pool.Show({0, 0, 0}, std::string("升级!"));
    EXPECT_EQ(Newest(pool), first) << "the first free one again";
    EXPECT_EQ(first->text, "升级!");
    EXPECT_EQ(pool.pools.size(), 2u);
}
