#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

constexpr float kFrame = 1.0f / 60;

// An effect's time as an Update stepping it every frame counts it: what ParticleEffect must read as.
class SteppedEffect : public Component {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool playing = false;
    float time = 0;

    void Play() {
        playing = true;
        time = 0;
        WakeUpdate();
    }
    void Stop() { playing = false; }
    void OnEnable() override {
        if (playOnAwake) Play();
    }
    void Update() override {
        if (!playing) {
            SleepUpdate();
            return;
        }
        time += world().time().deltaTime();
        if (!loop && time >= duration) playing = false;
    }
};

struct Pair {
    ParticleEffect* fx;
    SteppedEffect* stepped;
};

// Both on one object, so that they share its activity and neighbour each other in the frame's order.
Pair MakePair(World& w, float duration, bool loop, bool playOnAwake) {
    w.BeginConstruction();
    GameObject* o = w.CreateObject("fx");
    auto* fx = o->AddComponent<ParticleEffect>();
    auto* stepped = o->AddComponent<SteppedEffect>();
    fx->duration = stepped->duration = duration;
    fx->loop = stepped->loop = loop;
    fx->playOnAwake = stepped->playOnAwake = playOnAwake;
    w.EndConstruction();
    return {fx, stepped};
}

enum class When { kFixedUpdate, kUpdate, kLateUpdate, kBetweenFrames };

class Script : public Component {
public:
    std::function<void(When)> act;
    void FixedUpdate() override { act(When::kFixedUpdate); }
    void Update() override { act(When::kUpdate); }
    void LateUpdate() override { act(When::kLateUpdate); }
};

}  // namespace

// Where in the frame Play comes decides whether that frame's time counts, as it did for an Update: a
// visit still to come counts it (played between frames: the next frame's visit), one gone by does not.
TEST(WorldParticleEffect, TheFramePlayedInCountsOnlyWhenItsUpdateWouldStillCome) {
    struct Case {
        When when;
        bool earlierScript;  // the one playing it comes before the effect in creation order
        float expected;      // its time once that frame is over
    };
    const Case cases[] = {
        {When::kFixedUpdate, true, kFrame}, {When::kUpdate, true, kFrame},        {When::kUpdate, false, 0},
        {When::kLateUpdate, true, 0},       {When::kBetweenFrames, true, kFrame},
    };
    for (const Case& k : cases) {
        World w;
        auto* early = w.CreateObject("early")->AddComponent<Script>();
        Pair p = MakePair(w, 1, false, false);
        auto* late = w.CreateObject("late")->AddComponent<Script>();
        bool armed = false;
        auto act = [&](When when) {
            if (armed && when == k.when) {
                p.fx->Play();
                armed = false;
            }
        };
        (k.earlierScript ? early : late)->act = act;
        (k.earlierScript ? late : early)->act = [](When) {};
        w.Step(kFrame);
        armed = true;
        if (k.when == When::kBetweenFrames) act(When::kBetweenFrames);
        w.Step(kFrame);
        EXPECT_TRUE(p.fx->isPlaying());
        EXPECT_EQ(p.fx->time(), k.expected) << static_cast<int>(k.when) << " " << k.earlierScript;
    }
}

// A second at 60 frames a second adds up to a little under 1 in floats: it runs out on the 61st frame,
// as it always did; a paused frame adds nothing and an inactive object's effect waits.
TEST(WorldParticleEffect, RunsOutOnTheSameFrameAsASteppedCountAndWaitsWhilePausedOrHidden) {
    World w;
    Pair p = MakePair(w, 1, false, false);
    p.fx->Play();
    p.stepped->Play();
    int frames = 0;
    while (p.fx->isPlaying() && frames < 200) {
        if (frames == 10) w.time().SetTimeScale(0);
        if (frames == 20) w.time().SetTimeScale(1);
        if (frames == 30) p.fx->gameObject().SetActive(false);
        if (frames == 40) p.fx->gameObject().SetActive(true);
        w.Step(kFrame);
        ++frames;
        ASSERT_EQ(p.fx->time(), p.stepped->time) << frames;
    }
    EXPECT_EQ(frames, 61 + 20);
    EXPECT_FALSE(p.stepped->playing);
}

// Everything the game does to effects, anywhere in the frame, at uneven frame times and time scales,
// looked at now and then: the effect reads exactly as the stepped count on the same object.
TEST(WorldParticleEffect, ReadsExactlyAsASteppedCountWhateverHappensWhere) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        World w;
        std::mt19937 rng(seed);
        auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
        auto* early = w.CreateObject("early")->AddComponent<Script>();
        std::vector<Pair> pairs;
        pairs.push_back(MakePair(w, 1, false, false));
        pairs.push_back(MakePair(w, 0.5f, false, true));
        pairs.push_back(MakePair(w, 0.3f, true, true));
        auto* late = w.CreateObject("late")->AddComponent<Script>();
        std::string failure;
        int frame = 0;
        auto check = [&](const Pair& p, When when) {
            const bool playing = p.fx->isPlaying();
            const float time = p.fx->time();
            if (failure.empty() && (playing != p.stepped->playing || time != p.stepped->time))
                failure = "seed " + std::to_string(seed) + " frame " + std::to_string(frame) + " at " +
                          std::to_string(static_cast<int>(when)) + ": " + std::to_string(time) + " " +
                          std::to_string(playing) + " against " + std::to_string(p.stepped->time) + " " +
                          std::to_string(p.stepped->playing);
        };
        auto act = [&](When when) {
            if (!chance(30)) return;
            Pair& p = pairs[rng() % pairs.size()];
            GameObject& o = p.fx->gameObject();
            switch (rng() % 8) {
                case 0:
                case 1:
                    p.fx->Play();
                    p.stepped->Play();
                    break;
                case 2:
                    p.fx->Stop();
                    p.stepped->Stop();
                    break;
                case 3:
                    o.SetActive(!o.activeSelf());
                    break;
                case 4: {
                    const bool on = !p.fx->enabled();
                    p.fx->SetEnabled(on);
                    p.stepped->SetEnabled(on);
                    break;
                }
                case 5:
                    if (pairs.size() < 12) pairs.push_back(MakePair(w, 0.25f, chance(30), true));
                    break;
                default:
                    check(p, when);
                    break;
            }
        };
        early->act = act;
        late->act = act;
        const float frameTimes[] = {kFrame, kFrame, kFrame, kFrame * 0.5f, 0, 0.4f, 0.037f};
        for (frame = 0; frame < 900 && failure.empty(); ++frame) {
            if (chance(3)) w.time().SetTimeScale(static_cast<float>(rng() % 3) * 0.5f);
            act(When::kBetweenFrames);
            w.Step(frameTimes[rng() % std::size(frameTimes)]);
            if (chance(10))
                for (const Pair& p : pairs)
                    check(p, When::kBetweenFrames);
        }
        for (const Pair& p : pairs)
            check(p, When::kBetweenFrames);
        EXPECT_EQ(failure, "");
    }
}

// Left unlooked at for much longer than the world keeps frame times (off screen, or a headless run that
// draws only its last frame), an effect still reads exactly as a stepped count: looping, run out, or put
// away soon after it started.
TEST(WorldParticleEffect, LeftUnlookedAtForLongStillReadsExactlyAsASteppedCount) {
    World w;
    Pair looping = MakePair(w, 0.3f, true, true);
    Pair once = MakePair(w, 2, false, true);
    Pair putAway = MakePair(w, 0.3f, true, false);
    putAway.fx->Play();
    putAway.stepped->Play();
    std::mt19937 uneven(5);
    for (int i = 0; i < 5000; ++i) {
        if (i == 10) putAway.fx->gameObject().SetActive(false);
        w.Step(kFrame * std::uniform_real_distribution<float>(0.5f, 1.5f)(uneven));
    }
    putAway.fx->gameObject().SetActive(true);
    EXPECT_EQ(looping.fx->time(), looping.stepped->time);
    EXPECT_TRUE(looping.fx->isPlaying());
    EXPECT_EQ(once.fx->time(), once.stepped->time);
    EXPECT_FALSE(once.fx->isPlaying());
    EXPECT_EQ(putAway.fx->time(), putAway.stepped->time);
    EXPECT_GT(putAway.fx->time(), 0.1f);
}
