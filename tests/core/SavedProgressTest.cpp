/*
 * Checks the forms in which progress is saved: preference keys, date-times packed into one decimal
 * integer, and experience thresholds parsed from text. The first three tests create a bare World,
 * and the helpers use its store and wall clock without being handed it, so the World must exist
 * before they are called. The threshold test needs no World.
 */
#include <gtest/gtest.h>

#include "core/GetSetTimeSave.h"
#include "core/QorUtility.h"
#include "core/SaveKeyName.h"
#include "core/TrainExpData.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"

using namespace rg;

TEST(SavedProgress, KeyBuildersAndTheSelectGunFlagWhateverTheKey) {
    World world;
    EXPECT_EQ(SaveKeyName::UnlockGunId(GunType::Barret), "UnlockGunID_4");
    EXPECT_EQ(SaveKeyName::UnlockTrainId(3), "UnlockTrainID_3");
    EXPECT_EQ(SaveKeyName::CurrentSkinOfGun(2), "CurrentSkinOfGun_2");
    EXPECT_EQ(SaveKeyName::CurrentLevelOfSkinAndGun(2, 5), "CurrentLevelOfGun_2_5");

    // The number and the enum value meet in one key: Barret is 4, so unlocking it writes
    // UnlockGunID_4. Renumbering the enum would detach existing saves from their guns.
    EXPECT_FALSE(QorUtility::IsGunUnlocked(4));
    QorUtility::UnlockGunBy(GunType::Barret);
    EXPECT_TRUE(QorUtility::IsGunUnlocked(4));
    EXPECT_EQ(world.store().GetInt("UnlockGunID_4"), 1);
    QorUtility::UnlockTrainBy(TrainType::WarTrain);
    EXPECT_TRUE(QorUtility::IsTrainUnlocked(2));

    // Both helpers ignore the key they are given and work on CanShowSelectGun, so a value set
    // under one name is seen under another.
    EXPECT_TRUE(QorUtility::IsPrefsEqualValue("AnythingElse", 0, 0));
    EXPECT_EQ(QorUtility::SetFlagPrefs("SomeOtherKey", 1), 1);
    EXPECT_EQ(world.store().GetInt("CanShowSelectGun"), 1);
    EXPECT_FALSE(world.store().HasKey("SomeOtherKey"));
    EXPECT_TRUE(QorUtility::IsPrefsEqualValue("Whatever", 0, 1));
}

TEST(SavedProgress, DateTimesRoundTripInTheStoredEncoding) {
    World world;
    // 2026-12-22 12:00:00 UTC in a zone seven hours ahead.
    const int64_t micros = 1'798'545'600'000'000;
    world.wallClock().Set(micros, 7 * 3600);
    DateTime now = GetSetTimeSave::Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    // A tick is 100 ns, hence ten per microsecond; a local time also includes the zone's offset.
    EXPECT_EQ(now.ticks, DateTime::UnixEpochTicks + micros * 10 + 7 * 3600 * DateTime::TicksPerSecond);

    GetSetTimeSave::SetTime("LastOpen");
    const std::string stored = world.store().GetString("LastOpen");
    // Top bit: local kind; low bits: the UTC ticks.
    const uint64_t utcTicks = static_cast<uint64_t>(DateTime::UnixEpochTicks + micros * 10);
    // With the top bit set the signed number is negative, so the stored text starts with a minus
    // sign.
    EXPECT_EQ(stored, std::to_string(static_cast<int64_t>(utcTicks | 0x8000000000000000ull)));
    // Only UTC ticks were stored, so reading has to add the seven hours back to equal `now`.
    auto back = GetSetTimeSave::GetTime("LastOpen");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, now);

    DateTime utc{DateTime::UnixEpochTicks, DateTimeKind::Utc};
    GetSetTimeSave::SetTime("Epoch", utc);
    // UTC kind is marked by bit 62 instead, which leaves the number positive.
    EXPECT_EQ(world.store().GetString("Epoch"), std::to_string(DateTime::UnixEpochTicks | (1ll << 62)));
    EXPECT_EQ(*GetSetTimeSave::GetTime("Epoch"), utc);

    world.wallClock().Set(micros + 90'000'000, 7 * 3600);  // 90 s later
    EXPECT_EQ(*GetSetTimeSave::GetTimeToNow("LastOpen"), 90 * DateTime::TicksPerSecond);
}

TEST(SavedProgress, NeverWrittenIsTheMinimumAndNonNumbersAreAFormatError) {
    World world;
    // A missing key still gives a value, zero ticks of unspecified kind; only unreadable text
    // gives an empty result.
    auto never = GetSetTimeSave::GetTime("NeverWritten");
    ASSERT_TRUE(never);
    EXPECT_EQ(never->ticks, 0);
    EXPECT_EQ(never->kind, DateTimeKind::Unspecified);
    LogCapture log;
    // Starts with digits on purpose: a parser that stopped at the colon would accept it as 12.
    world.store().SetString("Broken", "12:30");
    EXPECT_FALSE(GetSetTimeSave::GetTime("Broken"));
    EXPECT_TRUE(log.Contains("is not a decimal integer"));
}

TEST(TrainExp, ThresholdsFromTheAuthoringInput) {
    struct Case {
        const char* input;
        // The list is indexed by level, with two leading zeros: exps[2] = 10 is what level 2
        // takes. A rejected input leaves it empty.
        std::vector<int> exps;
        bool ok;
    } cases[] = {
        {"10,30,60", {0, 0, 10, 30, 60}, true},
        {"10, 30 ,60", {0, 0, 10, 30, 60}, true},
        {"10,,60", {}, false},
        {"10,x", {}, false},
        {"", {}, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.input);
        TrainExpData data{c.input, {}};
        EXPECT_EQ(data.UpdateExp(), c.ok);
        EXPECT_EQ(data.exps, c.exps);
    }
}
