/*
 * Plays sounds in a world stepped by hand, with a backend that records plays, live voices and
 * volume instead of making sound. AudioScene connects the world, the audio system, its recorder
 * and a source pool, and Run moves time on in frames of a sixtieth of a second. The tests check
 * each effect twice, on the source or the system and on the backend, because the two must agree.
 * They cover when a source ends and returns to its pool, which clock it follows, and how volume
 * reaches the voices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourcePool.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

constexpr float kFrame = 1.0f / 60;

struct AudioScene {
    // Members are initialised in the order they are declared: the world must come first, then the
    // audio system, because the later ones are obtained from these.
    World world;
    AudioSystem& audio = AudioSystem::Of(world);
    NullAudioBackend& backend = *audio.recorder();
    AudioSourcePool* pool = world.CreateObject("SoundManager")->AddComponent<AudioSourcePool>();
    // The clip is held by reference while a second one is added, so the library must keep its
    // clips at a fixed address.
    const AudioClip& tap = audio.library().Add("Tap", 0.5f);
    const AudioClip& win = audio.library().Add("Win", 2.0f);

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it, 0.1 seconds could come out as
        // 5.999 frames and be cut to 5 instead of 6.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            world.Step(kFrame);
    }
};

}  // namespace

TEST(AudioPool, SourcesComeBackAfterTheirClipAndAreReused) {
    AudioScene s;
    s.Run(1.0f);
    AudioSource* first = s.pool->Play(s.tap, 0.8f);
    ASSERT_EQ(s.backend.plays().size(), 1u);
    EXPECT_EQ(s.backend.plays()[0].clipKey, "Tap");
    // Sixty float steps do not add up to exactly one second, hence the tolerance.
    EXPECT_NEAR(s.backend.plays()[0].gameTime, 1.0, 1e-4);
    EXPECT_FLOAT_EQ(s.backend.plays()[0].volume, 0.8f);
    EXPECT_TRUE(first->isPlaying());

    AudioSource* second = s.pool->Play(s.win);  // overlaps: needs a second source
    EXPECT_NE(first, second);
    EXPECT_EQ(s.pool->inUse(), 2);

    // Tap lasts 0.5 seconds: after 0.45 it still plays, and 0.1 later it is over while Win, 2
    // seconds long, goes on.
    s.Run(0.45f);
    EXPECT_EQ(s.pool->inUse(), 2);
    s.Run(0.1f);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(first->gameObject().activeSelf()) << "back in the pool after the clip's length";
    EXPECT_EQ(s.pool->inUse(), 1);
    EXPECT_EQ(s.backend.live().size(), 1u);

    EXPECT_EQ(s.pool->Play(s.tap), first) << "a free source is handed out again";
    EXPECT_EQ(s.pool->size(), 2);
    s.Run(2.0f);
    EXPECT_EQ(s.pool->inUse(), 0);
    EXPECT_TRUE(s.backend.live().empty());
    EXPECT_EQ(s.backend.PlayCount("Tap"), 2);
}

// The ability reels fade their roll out and stop it; a repair cut short stops its sound. Such a source is
// free again at once, so that a long session does not grow the pool by one source per stopped sound.
TEST(AudioPool, ASoundStoppedBeforeItsEndComesBackToThePool) {
    AudioScene s;
    // A source held for the clip's full 2 seconds would still be out when the next round starts
    // 0.3 seconds later, and the pool would grow to seven. The short run after Stop gives the pool
    // frames in which to take it back.
    for (int i = 0; i < 20; ++i) {
        AudioSource* roll = s.pool->Play(s.win);
        s.Run(0.2f);
        roll->Stop();
        s.Run(0.1f);
        EXPECT_FALSE(roll->gameObject().activeSelf());
    }
    EXPECT_EQ(s.pool->size(), 1);
    EXPECT_EQ(s.pool->inUse(), 0);
    EXPECT_TRUE(s.backend.live().empty());
}

TEST(AudioSource, StopsByItselfOnItsOwnClock) {
    struct Case {
        const char* name;
        bool loop;
        bool unscaled;
        float timeScale;
        bool playingAfter;  // after one second
    };
    // The clip lasts half a second and each case runs for one. With a time scale of 0 the game
    // clock stands still and the sound never reaches its end, unless the source follows real time.
    // A looping source does not end by itself.
    const Case cases[] = {
        {"game time", false, false, 1, false},
        {"game time while paused", false, false, 0, true},
        {"real time while paused", false, true, 0, false},
        {"looping", true, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioScene s;
        auto* src = s.world.CreateObject("Music")->AddComponent<AudioSource>();
        src->SetClip(&s.tap);
        src->loop = c.loop;
        src->useUnscaledTime = c.unscaled;
        s.world.time().SetTimeScale(c.timeScale);
        src->Play();
        s.Run(1.0f);
        EXPECT_EQ(src->isPlaying(), c.playingAfter);
        EXPECT_EQ(s.backend.live().size(), c.playingAfter ? 1u : 0u);
    }
}

TEST(AudioSource, VolumeReachesTheVoiceAndDisablingStops) {
    AudioScene s;
    auto* src = s.world.CreateObject("Music")->AddComponent<AudioSource>();
    src->SetClip(&s.win);
    src->loop = true;
    src->Play();
    // Set while the sound plays, so the change must reach the voice already running and not just
    // the next Play.
    src->SetVolume(0.25f);
    ASSERT_NE(s.backend.Find(src->voice()), nullptr);
    EXPECT_FLOAT_EQ(s.backend.Find(src->voice())->volume, 0.25f);
    src->SetVolume(3);
    EXPECT_FLOAT_EQ(src->volume(), 1);
    src->Play();  // a second Play restarts: still one voice
    EXPECT_EQ(s.backend.live().size(), 1u);
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(s.backend.live().empty());
}

TEST(AudioListener, GlobalVolumeIsClampedAndReachesTheBackend) {
    AudioScene s;
    // Zero stands in the middle to show that the volume comes back after silence.
    for (float v : {0.5f, 0.0f, 1.0f}) {
        s.audio.SetListenerVolume(v);
        EXPECT_FLOAT_EQ(s.audio.listenerVolume(), v);
        EXPECT_FLOAT_EQ(s.backend.listenerVolume(), v);
    }
    s.audio.SetListenerVolume(1.7f);
    EXPECT_FLOAT_EQ(s.audio.listenerVolume(), 1);
    s.audio.SetListenerVolume(-1);
    EXPECT_FLOAT_EQ(s.backend.listenerVolume(), 0);

    // A backend installed later starts from the current volume.
    s.audio.SetListenerVolume(0.3f);
    s.audio.SetBackend(std::make_unique<NullAudioBackend>(&s.world.time()));
    // The scene's backend reference was bound to the earlier recorder, so the new one is asked for
    // again.
    EXPECT_FLOAT_EQ(s.audio.recorder()->listenerVolume(), 0.3f);
}

TEST(AudioListener, FadesOutWithATweenWhileTheGameIsPaused) {
    AudioScene s;
    auto* music = s.world.CreateObject("Music")->AddComponent<AudioSource>();
    music->SetClip(&s.win);
    music->loop = true;
    music->Play();
    // Game time stops here, so the fade can finish only because the tween is set to unscaled time.
    s.world.time().SetTimeScale(0);
    bool done = false;
    s.world.tweens()
        .To([&] { return s.audio.listenerVolume(); }, [&](float v) { s.audio.SetListenerVolume(v); }, 0.0f,
            0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .OnComplete([&] {
            music->Stop();
            done = true;
        });
    s.Run(0.25f);
    // Halfway through a linear fade from 1 to 0 the volume is 0.5. One frame moves it by about
    // 0.033, so the tolerance allows for being one frame off.
    EXPECT_NEAR(s.audio.listenerVolume(), 0.5f, 0.04f);
    EXPECT_FLOAT_EQ(s.backend.listenerVolume(), s.audio.listenerVolume());
    s.Run(0.3f);
    EXPECT_TRUE(done);
    EXPECT_EQ(s.audio.listenerVolume(), 0);
    // The music loops, so it is the Stop in the completion callback that ends it.
    EXPECT_FALSE(music->isPlaying());
}

// A whole headless session plays tens of thousands of effects: the record keeps the latest ones, and a
// key passed from a temporary string stays readable after the string is gone.
TEST(NullAudio, ThePlayHistoryIsBoundedAndKeepsTheLatest) {
    NullAudioBackend backend;
    // Enough plays to pass the limit twice, with a few over, so trimming must work more than once.
    const size_t total = NullAudioBackend::kPlayHistory * 2 + 5;
    for (size_t i = 0; i < total; ++i) {
        AudioBackend::Voice v =
            backend.Play(std::string(i + 1 == total ? "TheLastClipOfTheSession" : "Tap"), 1, false);
        backend.Stop(v);
    }
    EXPECT_LE(backend.plays().size(), NullAudioBackend::kPlayHistory);
    // The lower bound leaves room for dropping old entries in blocks, but not for emptying the
    // record.
    EXPECT_GE(backend.plays().size(), NullAudioBackend::kPlayHistory / 2);
    EXPECT_EQ(backend.plays().back().clipKey, "TheLastClipOfTheSession");
    // Voices are numbered from 1 without reuse, so the last number equals the number of plays.
    // Neither it nor the stop count is affected by trimming.
    EXPECT_EQ(backend.plays().back().voice, static_cast<AudioBackend::Voice>(total));
    EXPECT_EQ(backend.stopCount(), static_cast<int>(total));
}
