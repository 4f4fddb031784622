#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "audio/SoundToggle.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/services/Services.h"
#include "platform/services/Vibrator.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "support/TestGame.h"
#include "ui/LoadingUi.h"
#include "ui/UiManager.h"

namespace {

using namespace rg;
using rgtest::TestGame;

// The shipped scene with its sound manager; the recorder hears what the mixer would play.
struct Sound {
    TestGame game{{}};
    SoundManager& manager = *SoundManager::Instance();
    NullAudioBackend& heard = *AudioSystem::Of(game.world()).recorder();
    Vibrator& vibrator = Services::Of(game.world()).vibrator();

    int Plays(const char* clip) const { return heard.PlayCount(clip); }
    int64_t Pulses() const { return vibrator.pulses(); }
    SoundToggle& Toggle(SoundToggleType type) {
        for (SoundToggle* t : game.world().FindObjectsOfType<SoundToggle>(true))
            if (t->soundToggleType == type) return *t;
        ADD_FAILURE() << "no toggle of that type in the settings";
        return *game.world().FindObjectsOfType<SoundToggle>(true).front();
    }
    float MusicVolume() const { return manager.bgMusic->volume(); }
};

// An effect fired many times a second: at most one start per tenth of a second.
SingleSound Limited() {
    SingleSound s;
    s.type = SingleSoundFx::SpiderCreepTakeDamage;
    s.clip = "SpiderCreepTakeDamage";
    s.isCanOverride = false;
    s.delayNextPlay = 0.1f;
    return s;
}

}  // namespace

// The effects setting silences effects and the vibration they ask for; a direct Vibrate follows only the
// vibration setting.
TEST(SoundSettings, EffectsOffSilenceEffectsAndTheirVibrationButNotADirectVibrate) {
    struct Case {
        const char* what;
        int effects, vibration;
        bool direct;  // Vibrate() itself, not an effect asking for it
        int plays, pulses;
    };
    const Case cases[] = {
        {"effects off: no sound, no pulse", 0, 1, false, 0, 0},
        {"effects and vibration on", 1, 1, false, 1, 1},
        {"vibration off: the sound only", 1, 0, false, 1, 0},
        {"a direct pulse with effects off", 0, 1, true, 0, 1},
        {"a direct pulse with vibration off", 1, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sound s;
        s.manager.soundFxValue = c.effects;
        s.manager.vibrateValue = c.vibration;
        if (c.direct)
            s.manager.Vibrate();
        else
            s.manager.PlaySingleSoundFx(SingleSoundFx::CollectCoin, true);
        EXPECT_EQ(s.Plays("CollectCoin"), c.plays);
        EXPECT_EQ(s.Pulses(), c.pulses);
        if (c.pulses) {
            EXPECT_EQ(s.vibrator.recent().back().milliseconds, 15);
        }
        EXPECT_EQ(s.manager.PlayAndReturnSingleSoundFx(SingleSoundFx::Tap, false) != nullptr, c.effects == 1);
    }
}

// Played every frame at 60 frames a second, a limited effect starts at most every 0.1 s of game time;
// with the game paused (its time frozen) it starts once.
TEST(SoundRateLimit, AtSixtyFramesASecondAndWhilePaused) {
    Sound s;
    SingleSound entry = Limited();
    std::vector<double> starts;
    for (int frame = 0; frame < 60; ++frame) {
        if (s.manager.PlayAndReturnSingleSoundFx(entry, false))
            starts.push_back(s.game.world().time().time());
        s.game.Step();
    }
    ASSERT_GE(starts.size(), 8u);
    EXPECT_LE(starts.size(), 10u);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 0.1 - 1e-4) << "start " << i;

    s.game.RunFor(0.5f);
    s.game.world().time().SetTimeScale(0);
    const int before = s.Plays("SpiderCreepTakeDamage");
    for (int frame = 0; frame < 120; ++frame) {
        s.manager.PlaySingleSoundFx(entry, false);
        s.game.Step();
    }
    EXPECT_EQ(s.Plays("SpiderCreepTakeDamage") - before, 1);

    // The id form keeps its own entry's bookkeeping: the shared table's entry is limited the same way.
    s.game.world().time().SetTimeScale(1);
    const int tableBefore = s.Plays("SpiderCreepTakeDamage");
    for (int i = 0; i < 5; ++i)
        s.manager.PlaySingleSoundFx(SingleSoundFx::SpiderCreepTakeDamage, false);
    EXPECT_EQ(s.Plays("SpiderCreepTakeDamage") - tableBefore, 1);
}

// The effects switch plays its tap under the old setting: heard when switching effects off, silent when
// switching them back on. Each flip is stored at once.
TEST(SoundToggleControl, TheTapSoundsWithTheOldSettingThenTheSettingFlips) {
    Sound s;
    s.manager.InitSound(false);
    UiManager::Instance()->settingPopup->SetActive(true);
    SoundToggle& toggle = s.Toggle(SoundToggleType::SoundFxValue);
    ASSERT_TRUE(toggle.myButton);

    toggle.myButton->Click();
    EXPECT_EQ(s.Plays("Tap"), 1) << "heard: effects were still on";
    EXPECT_EQ(s.manager.soundFxValue, 0);
    EXPECT_EQ(s.game.world().store().GetInt("SoundFxValue", 1), 0);

    toggle.myButton->Click();
    EXPECT_EQ(s.Plays("Tap"), 1) << "silent: effects were off when it was tapped";
    EXPECT_EQ(s.manager.soundFxValue, 1);
    EXPECT_EQ(s.game.world().store().GetInt("SoundFxValue", 0), 1);
}

// Turning the music on while it fades out takes over from the volume it has reached and fades in; the
// fade runs on real time, so it goes on with the game paused.
TEST(Music, TurningItOnDuringAFadeOutFadesInFromTheCurrentVolume) {
    Sound s;
    s.manager.InitSound(true);
    s.game.RunFor(0.6f);
    EXPECT_TRUE(s.manager.bgMusic->isPlaying());
    EXPECT_FLOAT_EQ(s.MusicVolume(), 1);

    s.game.world().time().SetTimeScale(0);  // the pause screen, where the settings are
    s.manager.SetToggle(SoundToggleType::BgMusicValue, 0);
    s.game.RunFor(0.25f);
    const float reached = s.MusicVolume();
    EXPECT_GT(reached, 0.05f);
    EXPECT_LT(reached, 0.95f);

    s.manager.SetToggle(SoundToggleType::BgMusicValue, 1);
    EXPECT_EQ(s.game.world().tweens().Count(SoundManager::kMusicTweenId), 1) << "the fade-out was replaced";
    s.game.Step();
    EXPECT_NEAR(s.MusicVolume(), reached, 0.05f) << "no jump back to silence or to full";
    s.game.RunFor(0.6f);
    EXPECT_TRUE(s.manager.bgMusic->isPlaying()) << "the fade-out never got to stop it";
    EXPECT_FLOAT_EQ(s.MusicVolume(), 1);

    // A fade-out left alone ends in silence and stops the music.
    s.manager.ChangeHomeToInGame();
    s.game.RunFor(0.6f);
    EXPECT_FALSE(s.manager.bgMusic->isPlaying());
    EXPECT_EQ(s.game.world().store().GetInt("BgMusicValue", 0), 1);
}

TEST(Vibration, TenTurnsOverOneSecondGiveFivePulsesATenthOfASecondApart) {
    Sound s;
    s.manager.VibrateByTurn(10, 1);
    s.game.RunFor(1);
    const auto& pulses = s.vibrator.recent();
    ASSERT_EQ(pulses.size(), 5u);
    for (size_t i = 0; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].milliseconds, 15);
        if (i > 0) {
            EXPECT_NEAR(pulses[i].time - pulses[i - 1].time, 0.1, 1.0 / 60 + 1e-6) << "pulse " << i;
        }
    }

    // With vibration off when the train starts, nothing at all.
    s.manager.vibrateValue = 0;
    s.manager.VibrateByTurn(10, 1);
    s.game.RunFor(1);
    EXPECT_EQ(s.Pulses(), 5);
}

// The home tune fades out as a level starts and back in when the player comes home through the loading
// screen; a level load that plays on at once keeps it silent, and with music off home stays silent too.
TEST(Music, FadesOutAsALevelStartsAndBackInOnTheWayHome) {
    struct Case {
        const char* what;
        int music;
        bool playImmediate;
        bool playingAtHome;
    };
    const Case cases[] = {
        {"home after a level", 1, false, true},
        {"straight into the next level", 1, true, false},
        {"music off", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game{{}};
        game.world().store().SetInt("BgMusicValue", c.music);
        SoundManager& sound = *SoundManager::Instance();
        sound.InitSound(true);
        game.RunFor(0.6f);
        EXPECT_EQ(sound.bgMusic->isPlaying(), c.music == 1) << "at home";

        game.SetupAndStartLevel();
        game.RunFor(0.6f);
        EXPECT_FALSE(sound.bgMusic->isPlaying()) << "faded out in play";

        LoadingUi& loading = *UiManager::Instance()->loadingUi;
        loading.ShowLoadingLevel(c.playImmediate);
        const LoadingUiDef& def = *loading.def;
        game.RunFor(def.fastFirstLoadingTime + def.lastLoadingTime + def.endDelay + def.fadingTime + 0.6f);
        ASSERT_FALSE(loading.isShown());
        EXPECT_EQ(sound.bgMusic->isPlaying(), c.playingAtHome);
        if (c.playingAtHome) {
            EXPECT_FLOAT_EQ(sound.bgMusic->volume(), 1);
            GameManager::Instance()->StartGame();
            game.RunFor(0.6f);
            EXPECT_FALSE(sound.bgMusic->isPlaying()) << "the next level fades it out again";
        }
    }
}
