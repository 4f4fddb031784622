#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/BotPlayer.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/ui/Joystick.h"
#include "support/TestGame.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"

using namespace rg;
using rgtest::CsvHeader;
using rgtest::CsvLine;
using rgtest::TestGame;

namespace {

// One walker coming at the train across a long stretch; a bot of `kind` starts the level from home.
struct OneWalker {
    TestGame game;
    BotPlayer bot;
    explicit OneWalker(BotPlayer::Kind kind, uint64_t seed = 3) : OneWalker(kind, seed, nullptr) {}
    OneWalker(BotPlayer::Kind kind, uint64_t seed, const BotAimStyle& style)
        : OneWalker(kind, seed, &style) {}
    OneWalker(BotPlayer::Kind kind, uint64_t seed, const BotAimStyle* style)
        : game({.levelCsv = CsvHeader() + CsvLine("L1,CP1,W1,T1", ",,", "1,1,1,1", "120")}),
          bot(style ? BotPlayer(kind, seed, *style) : BotPlayer(kind, seed)) {
        LevelManager::Instance()->SetupNewLevel();
        UiManager::Instance()->ChangeInGameToHome();
        game.Step();
    }
    // The walker once it is in front of the gun, alive.
    const BaseEnemy* Walker() {
        const float gunX = TrainController::Instance()->gun->transform().position().x;
        for (const Ref<BaseEnemy>& e : EnemyPooling::Instance()->enemies)
            if (e && e->gameObject().activeInHierarchy() && !e->isDeath && e->transform().position().x > gunX)
                return e.get();
        return nullptr;
    }
    void Frame() {
        bot.Think(game.world());
        game.Step();
    }
    Joystick& Stick() { return *game.world().FindObjectOfType<Joystick>(); }
    // Game seconds from the walker's coming into view to the stick's first input.
    std::optional<double> Reaction() {
        double seen = -1;
        for (int i = 0; i < 60 * 60; ++i) {
            if (seen < 0 && Walker()) seen = game.world().time().time();
            if (seen >= 0 && Stick().HasInput()) return game.world().time().time() - seen;
            Frame();
        }
        return std::nullopt;
    }
};

float Degrees(float y, float x) {
    return std::atan2(y, x) * 180 / 3.14159265f;
}

}  // namespace

// A careful hand turns to a threat within a fifth of a second; a sloppy one takes a third of a second
// or more; the plain nearest-threat bot does at once.
TEST(BotStyles, TheHandsTurnToANewThreatEachInItsOwnTime) {
    struct Case {
        BotPlayer::Kind kind;
        double atLeast, atMost;
    } cases[] = {
        {BotPlayer::Kind::Nearest, 0, 0.1},
        {BotPlayer::Kind::Careful, 0.12, 0.22 + 0.1},
        {BotPlayer::Kind::Sloppy, 0.35, 10},
    };
    for (const Case& c : cases) {
        OneWalker s(c.kind);
        const std::optional<double> reaction = s.Reaction();
        ASSERT_TRUE(reaction) << BotPlayer::KindName(c.kind) << " never aimed";
        EXPECT_GE(*reaction, c.atLeast) << BotPlayer::KindName(c.kind);
        EXPECT_LE(*reaction, c.atMost) << BotPlayer::KindName(c.kind);
    }
}

// While the walker walks at the train, a leading hand holds the stick ahead of it, where it will be when
// the bullets arrive: from the gun, up and left of a walker coming in from the right, a point further
// left is a steeper angle down.
TEST(BotStyles, ALeadingHandAimsWhereAWalkingThreatWillBe) {
    constexpr BotAimStyle kLeading{0, 0, 0, true, false, false, 0, 0, 0};
    struct Aim {
        double offset = 0;  // mean degrees of the stick from the line to the walker
        double lead = 0;    // mean degrees the lead should add at the walker's pace
    };
    auto watch = [](const BotAimStyle& style) {
        OneWalker s(BotPlayer::Kind::Nearest, 3, style);
        EXPECT_TRUE(s.Reaction());
        const Vec3 gun = TrainController::Instance()->gun->transform().position();
        Aim aim;
        int n = 0;
        Vec3 last;
        for (int i = 0; i < 150; ++i) {
            s.Frame();
            const BaseEnemy* w = s.Walker();
            if (!w || !s.Stick().HasInput()) continue;
            const Vec3 p = w->transform().position(), step = p - last;
            last = p;
            // Walking, on screen and well in front.
            if (i == 0 || step.x > -0.01f || p.x > 8.5f || p.x < gun.x + 4) continue;
            const Vec3 d = p - gun, ahead = d + step * (60 * std::sqrt(d.SqrLength()) / kBotLeadBulletSpeed);
            aim.offset += std::remainder(
                Degrees(s.Stick().Vertical(), s.Stick().Horizontal()) - Degrees(d.y, d.x), 360.0f);
            aim.lead += Degrees(ahead.y, ahead.x) - Degrees(d.y, d.x);
            ++n;
        }
        EXPECT_GT(n, 30) << "frames with the walker walking";
        aim.offset /= std::max(n, 1);
        aim.lead /= std::max(n, 1);
        return aim;
    };
    const Aim plain = watch(bot_styles::kNearest), leading = watch(kLeading);
    ASSERT_LT(leading.lead, -0.5) << "the lead is worth measuring";
    EXPECT_NEAR(leading.offset - plain.offset, leading.lead, 0.3);
}
