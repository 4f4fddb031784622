// The station crew: in from the screen edges, up to the work, sound and effect at the work's beat, back
// to wait and wave, carried off with the scenery; standing at work on the home screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "level/LevelManager.h"
#include "level/ParallaxManager.h"
#include "level/Station.h"
#include "platform/audio/AudioSource.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "platform/world/ParticleEffect.h"
#include "train/BaseStaff.h"
#include "train/StaffFireFight.h"
#include "train/StaffHammer.h"
#include "train/StaffWeld.h"
#include "train/StaffWrench.h"
#include "weapons/AllyArena.h"
#include "weapons/CharacterController.h"
#include "weapons/Gunner.h"

using namespace rg;
using rgtest::AllyArena;

namespace {

// How far from a target point a member or the gunner may stand and still count as having arrived.
constexpr float kNear = 0.05f;

// Reads the station anew on each call, so the pointers belong to the scene built last; build the
// arena before calling.
std::vector<BaseStaff*> Crew() {
    std::vector<BaseStaff*> out;
    for (Ref<BaseStaff>& s : LevelManager::Instance()->station->staffs)
        out.push_back(s.get());
    return out;
}

// Picks the first member of the wanted class. With no match it fails the test but still returns
// the first member, so callers get a valid reference; the crew must not be empty.
template <class Kind>
BaseStaff& Member() {
    for (BaseStaff* s : Crew())
        if (dynamic_cast<Kind*>(s)) return *s;
    ADD_FAILURE() << "no such crew member";
    return *Crew().front();
}

// Facing is read from the skeleton's mirroring: a negative horizontal scale looks left.
bool FacesLeft(const BaseStaff& s) {
    return s.skeleton->scaleX < 0;
}

bool Active(const BaseStaff& s) {
    return s.gameObject().activeSelf();
}

// Lets the tests take beat times and loop lengths from the loaded animation data, so their numbers
// follow the asset.
const SkeletonClip* FixClip(AllyArena& a, const BaseStaff& s) {
    return a.game.world().skeletons().library().Find(s.def->skeleton)->FindAnimation(s.def->fixAnim);
}

// The size goes in through beforeBuild, so it is already set when the scene is built.
AllyArena WithScreen(Vec2 size) {
    return AllyArena({.beforeBuild = [size](World& w) { w.SetScreenSize(size); }});
}

}  // namespace

TEST(Crew, TheFourMembersStandInTheStationHiddenUntilShown) {
    AllyArena a;
    std::vector<BaseStaff*> crew = Crew();
    ASSERT_EQ(crew.size(), 4u);
    EXPECT_TRUE(dynamic_cast<StaffHammer*>(crew[0]));
    EXPECT_TRUE(dynamic_cast<StaffWrench*>(crew[1]));
    EXPECT_TRUE(dynamic_cast<StaffWeld*>(crew[2]));
    EXPECT_TRUE(dynamic_cast<StaffFireFight*>(crew[3]));
    for (BaseStaff* s : crew)
        EXPECT_FALSE(Active(*s));
}

TEST(Crew, MembersEnterAtTheScreenEdgeAndAreCarriedOffPastIt) {
    // The edge grows with the aspect ratio beyond 16:9: 1600/720 is 1.25 times 1920/1080, hence
    // 10.2 x 1.25 = 12.75. At 1440x1080 the ratio is 0.75, yet the edge stays 10.2 and does not
    // shrink to 7.65.
    struct Case {
        const char* name;
        Vec2 screen;
        float edge;
    } cases[] = {
        {"16:9", {1920, 1080}, 10.2f},
        {"a wider screen, Scaler 0.8: (9.2 + 1) x 1.25", {1600, 720}, 12.75f},
        {"a narrower screen keeps the 16:9 edge", {1440, 1080}, 10.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a = WithScreen(c.screen);
        EXPECT_NEAR(BaseStaff::ScreenEdge(), c.edge, 1e-3f);
        for (BaseStaff* s : Crew()) {
            SCOPED_TRACE(s->def->name);
            s->SetUpStartInfo();
            EXPECT_TRUE(Active(*s));
            // The sign of dir gives the side of entry: a positive one starts at the right edge and
            // must face left.
            EXPECT_NEAR(s->transform().position().x, c.edge * static_cast<float>(s->def->dir), 1e-3f);
            // The starting height may fall anywhere in the range, so only its bounds are checked.
            EXPECT_GE(s->transform().position().y, s->def->posInitY.min);
            EXPECT_LE(s->transform().position().y, s->def->posInitY.max);
            EXPECT_EQ(FacesLeft(*s), s->def->dir > 0) << "it faces the middle";
        }
        // Standing at work, then carried off as the scenery scrolls.
        BaseStaff& s = Member<StaffHammer>();
        s.SetUpInHome();
        // Half a unit inside the left edge, so that the scrolling soon takes it across.
        s.transform().SetPosition({-c.edge + 0.5f, -3.5f, 0});
        ParallaxManager::Instance()->currentSpeedMove = 7;
        s.MoveOutScreen();
        // lastX holds the position before the latest step. Once the loop ends, lastX must still be
        // inside the edge and the current position beyond it, which proves the member is hidden in
        // the very frame it crosses, neither early nor late. The time check keeps a member that
        // never leaves from hanging the test.
        float lastX = s.transform().position().x;
        while (Active(s)) {
            lastX = s.transform().position().x;
            a.game.Step();
            ASSERT_LT(a.now(), 10.0f);
        }
        EXPECT_GE(lastX, -c.edge) << "still on screen the frame before";
        EXPECT_LT(s.transform().position().x, -c.edge);
        EXPECT_FALSE(s.isMoveToOutScreen);
    }
}

TEST(Crew, AtAStationTheCrewWorksWhileTheRiderAndTheGunnerWatchThenLeaves) {
    AllyArena a;
    Station& station = *LevelManager::Instance()->station;
    // Taken before the crew appears, so that the later comparison counts only the blows of this
    // visit.
    const int hammers = a.Plays("StaffHammer");
    station.ShowStaffsUpgrade();
    for (BaseStaff* s : Crew())
        EXPECT_TRUE(Active(*s));
    // All four must be in their work animation at the same moment, so nobody may finish before the
    // last one arrives.
    ASSERT_TRUE(a.game.RunUntil(
        [&] {
            for (BaseStaff* s : Crew())
                if (s->CurrentAnimName() != s->def->fixAnim) return false;
            return true;
        },
        4))
        << "every member reaches its work in time";
    for (BaseStaff* s : Crew()) {
        SCOPED_TRACE(s->def->name);
        EXPECT_LT(Vec3::Distance(s->transform().position(), s->def->targetFix), kNear);
    }
    a.game.RunFor(1.2f);
    EXPECT_GT(a.Plays("StaffHammer"), hammers) << "the work sounds at its beat";
    for (BaseStaff* s : Crew()) {
        // Not every member has a work effect, so those without one are passed over.
        if (s->fixFx) {
            EXPECT_TRUE(s->fixFx->isPlaying()) << s->def->name;
        }
    }
    EXPECT_EQ(a.Rider().CurrentAnimName(), a.Rider().def->upgradeIdleAnim);
    EXPECT_EQ(a.GunnerAnim(), a.Gunner().def->idleAnim);

    // After the repair: to the waiting spots, waving, the fire fighter standing by; the riders back up.
    ASSERT_TRUE(a.game.RunUntil([&] { return Member<StaffHammer>().CurrentAnimName() == "WaveHand"; }, 6));
    a.game.RunFor(1.5f);
    for (BaseStaff* s : Crew()) {
        SCOPED_TRACE(s->def->name);
        // An empty wave animation means that the member waits in its idle one.
        EXPECT_EQ(s->CurrentAnimName(),
                  s->def->waveHandAnim.empty() ? s->def->idleAnim : s->def->waveHandAnim);
        // A member may stop up to one unit away from its waiting spot, unlike at the work spot,
        // where it must arrive exactly.
        EXPECT_LE(Vec3::Distance(s->transform().position(), s->def->waitPos), 1 + kNear);
        EXPECT_FALSE(FacesLeft(*s));
        if (s->fixFx) {
            EXPECT_FALSE(s->fixFx->isPlaying());
        }
    }
    // The scenery is set moving only after the crew has been released to drift with it; the speed
    // set next is what carries them past the edge.
    ASSERT_TRUE(a.game.RunUntil([&] { return Member<StaffWeld>().isMoveToOutScreen; }, 3));
    ParallaxManager::Instance()->currentSpeedMove = 7;
    ASSERT_TRUE(a.game.RunUntil(
        [&] {
            for (BaseStaff* s : Crew())
                if (Active(*s)) return false;
            return true;
        },
        5))
        << "left behind as the scenery scrolls away";
    EXPECT_EQ(a.Rider().CurrentAnimName(), a.Rider().def->idleAnim);
    EXPECT_LT(Vec3::Distance(a.Gunner().transform().position(), a.StandPoint(1)), kNear);
}

TEST(Crew, WorkSoundAndEffectStartAtTheWorksBeatAndStopWithIt) {
    AllyArena a;
    BaseStaff& weld = Member<StaffWeld>();
    const SkeletonClip* fix = FixClip(a, weld);
    // The beat is an event inside the work animation, so sound and effect are expected at its time
    // and not when the animation starts.
    const float beat = fix->FindEvent(weld.def->fixEvent)->time;
    weld.SetUpInHome();
    EXPECT_EQ(a.Plays("StaffWeld"), 0);
    EXPECT_FALSE(weld.fixFx->gameObject().activeSelf());
    // Three frames past the beat: late enough for the event to have fired once.
    a.game.RunFor(beat + 0.05f);
    EXPECT_EQ(a.Plays("StaffWeld"), 1);
    EXPECT_TRUE(weld.fixFx->isPlaying());
    // Kept as a plain pointer so the source itself can be checked after StopFix, whatever becomes
    // of the member's reference to it.
    AudioSource* sound = weld.fixAudioSource.get();
    ASSERT_TRUE(sound && sound->isPlaying());
    weld.StopFix();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(weld.fixFx->isPlaying());
    EXPECT_EQ(weld.CurrentAnimName(), weld.def->idleAnim);
}

TEST(Crew, StoppingWorkLeavesASoundThatReusedTheSourceAlone) {
    AllyArena a;
    BaseStaff& weld = Member<StaffWeld>();
    weld.SetUpInHome();
    // The reference is empty until the first beat starts the sound.
    ASSERT_TRUE(a.game.RunUntil([&] { return static_cast<bool>(weld.fixAudioSource); }, 1));
    AudioSource* source = weld.fixAudioSource.get();
    // Changing the animation directly, without StopFix, lets the sound run out while the member
    // still refers to its source.
    weld.SetAnim(weld.def->idleAnim, true);  // no more beats
    ASSERT_TRUE(a.game.RunUntil([&] { return !source->isPlaying(); }, 3));
    AudioSource* other = SoundManager::Instance()->PlayAndReturnSingleSoundFx(SingleSoundFx::GateOpen, false);
    // The premise of the test: without the same source in both hands, the last check would prove
    // nothing.
    ASSERT_EQ(other, source) << "the pool hands the free source on";
    // Stopping whatever the remembered source now plays would cut off the gate's sound.
    weld.StopFix();
    EXPECT_TRUE(other->isPlaying());
}

TEST(Crew, TheHammerRingsOnceMoreWhenItsWorkIsStopped) {
    struct Case {
        const char* name;
        bool hammer;
        int extra;
    } cases[] = {{"the hammer: the replaced blow still rings", true, 1}, {"the wrench: silence", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllyArena a;
        BaseStaff& s = c.hammer ? Member<StaffHammer>() : Member<StaffWrench>();
        s.SetUpInHome();
        a.game.Step();
        // Counting starts after the first frame, so only the sounds of the timed run and of the
        // stop are compared.
        const int start = a.Plays(s.def->fixSound.clip);
        a.game.RunFor(2.1f);  // a few loops: one sound a beat, none at the loops' ends
        const SkeletonClip* fix = FixClip(a, s);
        // The first beat comes at the event's time, then one per loop. With an event at 0.5 s and
        // a loop of 1 s, (2.1 - 0.5) / 1 truncates to 1, plus 1 gives 2 beats, at 0.5 s and 1.5 s.
        const int beats =
            static_cast<int>((2.1f - fix->FindEvent(s.def->fixEvent)->time) / fix->duration) + 1;
        EXPECT_EQ(a.Plays(s.def->fixSound.clip) - start, beats);
        s.StopFix();
        a.game.RunFor(0.2f);  // the work animation mixes out and ends
        // The hammer's extra sound comes from the replaced animation as it ends, so it is looked
        // for only after the mix has run.
        EXPECT_EQ(a.Plays(s.def->fixSound.clip) - start, beats + c.extra);
    }
}

TEST(Crew, OnTheHomeScreenEachMemberStandsAtWork) {
    struct Case {
        const char* name;
        bool facesLeft;
    } cases[] = {
        {"StaffHammer", false}, {"StaffWrench", true}, {"StaffWeld", false}, {"StaffFireFight", true}};
    AllyArena a;
    // No frame is stepped after this: members must be in place at once, which is why the position
    // tolerance is far tighter than kNear.
    LevelManager::Instance()->station->ShowStaffImmediate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseStaff* s = nullptr;
        for (BaseStaff* m : Crew())
            if (m->def->name == c.name) s = m;
        // Guards the dereferences below in case no member bears the name.
        ASSERT_TRUE(s);
        EXPECT_TRUE(Active(*s));
        EXPECT_EQ(s->CurrentAnimName(), s->def->fixAnim);
        EXPECT_LT(Vec3::Distance(s->transform().position(), s->def->targetFix), 1e-4f);
        EXPECT_EQ(FacesLeft(*s), c.facesLeft);
    }
    // The level's start stops the work.
    LevelManager::Instance()->station->StopFix();
    for (BaseStaff* s : Crew())
        EXPECT_EQ(s->CurrentAnimName(), s->def->idleAnim);
}
