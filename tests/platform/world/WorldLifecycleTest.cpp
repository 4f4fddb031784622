/*
 * Drives a World through creation, activation, destruction and Step, and checks the order of the
 * hooks this causes. Recorders share one journal by pointer, so entries from different objects
 * interleave in the order the calls happened. Cases often clear the journal between frames and
 * filter out hooks they don't test, so an expected list covers just the stretch since the last
 * clear. The later cases check references to destroyed objects, the clock and transform chains,
 * then use small components and animators that change the world during a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "support/HookRecorder.h"

using namespace rg;
using rgtest::HookRecorder;
using Journal = std::vector<std::string>;

namespace {

// The fixed step is 0.02 s, longer than this frame, so some frames hold no FixedUpdate; most cases
// filter that hook out instead of relying on where it falls.
constexpr float kFrame = 1.0f / 60;

HookRecorder* Record(GameObject* o, Journal& j, std::string label) {
    return o->AddComponent<HookRecorder>(&j, std::move(label));
}

// Keeps only the entries for the hooks that matter to a case (Update/LateUpdate noise removed).
Journal Without(const Journal& j, std::vector<std::string> hooks) {
    Journal out;
    for (auto& e : j) {
        bool drop = false;
        // Matches by suffix: "Update" also drops "o.LateUpdate" and "o.FixedUpdate", while
        // "LateUpdate" leaves "o.Update" in. The size check comes first because the unsigned
        // subtraction would wrap for an entry shorter than the hook name.
        for (auto& h : hooks)
            drop |= e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0;
        if (!drop) out.push_back(e);
    }
    return out;
}

// The builder keeps a reference to the journal, so the journal must outlive the template. The
// root's active state is set last, after both recorders are attached; the inactive case still
// expects an empty journal, so Instantiate has to hold Awake back until the builder has returned.
Template Pair(Journal& j, bool active) {
    return {"pair", [&j, active](World& w) {
                GameObject* root = w.CreateObject("root");
                Record(root, j, "root");
                GameObject* child = w.CreateObject("child", &root->transform());
                Record(child, j, "child");
                root->SetActive(active);
                return root;
            }};
}

}  // namespace

TEST(WorldLifecycle, InstantiateRunsAwakeAndOnEnableInsideTheCallAndStartBeforeFirstUpdate) {
    World world;
    Journal j;
    Template t = Pair(j, true);
    world.Instantiate(t);
    EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    j.clear();
    world.Step(kFrame);
    // Both Starts come before either Update: the frame finishes starting new components before it
    // visits them, rather than running Start and Update object by object.
    EXPECT_EQ(Without(j, {"LateUpdate", "FixedUpdate"}),
              (Journal{"root.Start", "child.Start", "root.Update", "child.Update"}));
}

TEST(WorldLifecycle, HookOrderAcrossActivationCycles) {
    struct Case {
        const char* name;
        // Known ops are "on", "off", "destroy" and "step"; other text matches no branch below and
        // is silently skipped. Once "destroy" has been followed by "step", no op may touch the
        // root again, as its memory is gone.
        std::vector<std::string> script;  // ops applied to the root after Instantiate
        Journal expected;
    };
    const Case cases[] = {
        {"inactive template runs nothing until activated", {}, {}},
        {"activate: Awake once, OnEnable",
         {"on"},
         {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}},
        {"activate, deactivate, activate: Awake only once",
         {"on", "off", "on"},
         {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "root.OnDisable", "child.OnDisable",
          "root.OnEnable", "child.OnEnable"}},
        {"destroy while active: OnDisable then OnDestroy at frame end",
         {"on", "destroy", "step"},
         {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "root.OnDisable", "child.OnDisable",
          "root.OnDestroy", "child.OnDestroy"}},
        {"destroy never activated: no hook at all", {"destroy", "step"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Journal j;
        // Built inactive, so that the first "on" is what triggers Awake and the journal holds
        // nothing from Instantiate itself.
        Template t = Pair(j, false);
        GameObject* root = world.Instantiate(t);
        for (auto& op : c.script) {
            if (op == "on") root->SetActive(true);
            if (op == "off") root->SetActive(false);
            if (op == "destroy") world.Destroy(root);
            if (op == "step") world.Step(kFrame);
        }
        // A "step" with the root active would add Start and the update hooks; dropping them leaves
        // the activation and destruction hooks alone. The suffix "Update" covers all three update
        // hooks.
        EXPECT_EQ(Without(j, {"Update", "Start"}), c.expected);
    }
}

TEST(WorldLifecycle, SceneBuiltInAConstructionScopeAwakesEverythingBeforeAnyStart) {
    World world;
    Journal j;
    world.BeginConstruction();
    Record(world.CreateObject("a"), j, "a");
    Record(world.CreateObject("b"), j, "b");
    // Without the open scope, adding a recorder to an active object would already have journaled
    // its Awake and OnEnable.
    EXPECT_TRUE(j.empty());
    world.EndConstruction();
    world.Step(kFrame);
    // Waking goes object by object, so a.OnEnable runs while b has not had its Awake yet. Only
    // Start waits until both are awake.
    EXPECT_EQ(Without(j, {"Update"}),
              (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST(WorldLifecycle, DisabledComponentSkipsUpdatesAndStartWaitsForItsFirstEnable) {
    World world;
    Journal j;
    GameObject* o = world.CreateObject("o");
    HookRecorder* r = Record(o, j, "o");
    // The object was active when the recorder was added, so Awake and OnEnable have already run
    // and this adds OnDisable. The frame that follows must add nothing, not even Start.
    r->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"o.Awake", "o.OnEnable", "o.OnDisable"}));
    j.clear();
    r->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(Without(j, {"FixedUpdate"}), (Journal{"o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
}

TEST(WorldLifecycle, ObjectDeactivatedBeforeItsFirstFrameStartsWhenNextActive) {
    World world;
    Journal j;
    GameObject* o = world.CreateObject("o");
    Record(o, j, "o");
    o->SetActive(false);
    world.Step(kFrame);
    o->SetActive(true);
    // Drops the Awake, OnEnable, OnDisable and second OnEnable entries. What remains to prove is
    // that the Start still owed survived a whole frame spent inactive.
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"o.Start", "o.Update"}));
}

TEST(WorldLifecycle, ReparentingUnderAnInactiveParentDisables) {
    World world;
    Journal j;
    GameObject* parent = world.CreateObject("parent");
    parent->SetActive(false);
    GameObject* o = world.CreateObject("o");
    Record(o, j, "o");
    o->transform().SetParent(&parent->transform());
    // The object's own flag stays true; only the state derived from its ancestors turns false.
    // OnDisable is journaled by SetParent itself, as no Step runs here.
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(j, (Journal{"o.Awake", "o.OnEnable", "o.OnDisable"}));
}

TEST(WorldRef, ReadsEmptyFromTheMomentOfDestroyAndAfterTheMemoryIsGone) {
    World world;
    GameObject* o = world.CreateObject("o");
    Journal j;
    HookRecorder* r = Record(o, j, "o");
    Ref<GameObject> objectRef = o;
    Ref<HookRecorder> componentRef = r;
    Ref<Component> baseRef = componentRef;
    world.Destroy(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    // The raw pointer may still be read here because the memory is released only during the next
    // Step. After that Step only the refs are used.
    EXPECT_TRUE(o->destroyed());
    EXPECT_EQ(world.Find("o"), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(WorldRef, DestroyingAComponentLeavesItsObject) {
    World world;
    GameObject* o = world.CreateObject("o");
    Journal j;
    HookRecorder* r = Record(o, j, "o");
    Ref<HookRecorder> ref = r;
    world.Destroy(r);
    EXPECT_FALSE(ref);
    // Look-ups stop finding the component at once, but its OnDestroy and its removal from the
    // object's list are checked only after the Step.
    EXPECT_EQ(o->GetComponent<HookRecorder>(), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(j.back(), "o.OnDestroy");
    EXPECT_TRUE(o->components().empty());
    EXPECT_TRUE(o->activeInHierarchy());
}

TEST(WorldClock, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    World world;
    Journal j;
    Record(world.CreateObject("o"), j, "o");
    // Reads the journal by reference, so after a clear it counts only the frames stepped since.
    auto fixedCount = [&] {
        int n = 0;
        for (auto& e : j)
            n += e == "o.FixedUpdate";
        return n;
    };
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_EQ(fixedCount(), 50);  // one second of 0.02 s steps
    EXPECT_NEAR(world.time().time(), 1.0, 1e-4);
    world.time().SetTimeScale(0);
    j.clear();
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_EQ(fixedCount(), 0);
    EXPECT_NEAR(world.time().time(), 1.0, 1e-4);
    // Unscaled time covers both runs, 120 frames of 1/60 s, while scaled time stays at the 1 s
    // reached before the scale became zero.
    EXPECT_NEAR(world.time().unscaledTime(), 2.0, 1e-4);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), kFrame);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0);
}

TEST(WorldTransform, WorldValuesFollowTheParentChain) {
    World world;
    GameObject* parent = world.CreateObject("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = world.CreateObject("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // Local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then shifted by the
    // parent's (10, 0) to (10, 2).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // Works the chain backwards: the world origin lies at (-10, 0) from the parent, which turned
    // back by 90 degrees is (0, 10), and divided by the scale of 2 gives local (0, 5).
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().localPosition().y, 5, 1e-5);
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-5);
    EXPECT_NEAR(child->transform().lossyScale().x, 2, 1e-5);
    // Keeping the world position while leaving the parent.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
}

// Cached world values must follow every later change of an ancestor, a re-parenting and a sibling.
TEST(WorldTransform, CachedWorldValuesFollowLaterChangesUpTheChain) {
    World world;
    Transform& root = world.CreateObject("root")->transform();
    Transform& mid = world.CreateObject("mid", &root)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    Transform& other = world.CreateObject("other")->transform();
    mid.SetLocalPosition({1, 0, 0});
    leaf.SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(leaf.position().x, 2, 1e-5);  // caches the whole chain
    root.SetLocalPosition({10, 0, 0});
    EXPECT_NEAR(leaf.position().x, 12, 1e-5);
    EXPECT_NEAR(mid.position().x, 11, 1e-5);
    root.SetLocalEulerAngles({0, 0, 90});
    // The leaf's offset of (2, 0) from the root turns into (0, 2), so it now stands at (10, 2).
    EXPECT_NEAR(leaf.position().y, 2, 1e-5);
    root.SetLocalScale({3, 3, 1});
    // In the root's space the point lies at 1 + 1 + 1 = 3 along x; scaled by 3 and turned onto y
    // it reads 9.
    EXPECT_NEAR(leaf.TransformPoint({1, 0, 0}).y, 9, 1e-5);
    other.SetLocalPosition({0, 100, 0});
    // Passing false keeps mid's local values, so the leaf jumps to (2, 100) and loses the old
    // root's turn and scale.
    mid.SetParent(&other, false);
    EXPECT_NEAR(leaf.position().x, 2, 1e-5);
    EXPECT_NEAR(leaf.position().y, 100, 1e-5);
    other.SetPosition({0, -100, 0});
    EXPECT_NEAR(leaf.position().y, -100, 1e-5);
}

namespace {
// Has no per-frame hooks of its own; in Update of its first frame a spawner adds a recorder.
class Spawner : public Component {
public:
    explicit Spawner(Journal* j) : journal(j) {}
    Journal* journal;
    bool spawned = false;
    void Update() override {
        // Without this guard another "late" object would be made on every frame.
        if (spawned) return;
        spawned = true;
        Record(world().CreateObject("late"), *journal, "late");
    }
};
class Quiet : public Component {};
}  // namespace

// Components without per-frame hooks are left out of later frames; one added during Update is
// visited from the next frame on, in creation order with the others.
TEST(WorldLifecycle, ComponentsAddedDuringUpdateGetTheirHooksFromTheNextFrame) {
    World world;
    Journal j;
    world.CreateObject("quiet")->AddComponent<Quiet>();
    world.CreateObject("spawner")->AddComponent<Spawner>(&j);
    Record(world.CreateObject("early"), j, "early");
    j.clear();
    world.Step(kFrame);
    // The spawner was created before "early", so its Update runs first. Awake and OnEnable of
    // "late" happen inside that call, but its Start and Update wait for the next frame.
    EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}),
              (Journal{"early.Start", "late.Awake", "late.OnEnable", "early.Update"}));
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(Without(j, {"FixedUpdate"}),
              (Journal{"late.Start", "early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

namespace {
// Sleeps whenever it has nothing to do; each Poke gives it one update's work and wakes it.
class Sleeper : public Component {
public:
    Journal* journal = nullptr;
    // Updates still owed. Pokes add up here even while the component is disabled, so work is not
    // lost.
    int work = 0;
    void Poke() {
        ++work;
        WakeUpdate();
    }
    void Update() override {
        // Sleep is entered only on a visit that finds no work, so the update that spends the last
        // unit is followed by one more, idle visit.
        if (work == 0) {
            SleepUpdate();
            return;
        }
        --work;
        journal->push_back("sleeper.Update");
    }
};
// Pokes its target in its own Update.
class Poker : public Component {
public:
    Sleeper* target = nullptr;
    void Update() override {
        if (target) target->Poke();
        // Cleared so that each assignment of a target causes a single poke.
        target = nullptr;
    }
};
}  // namespace

// A sleeping Update is woken as if it had been polling all along: this frame when the frame's visits have
// not reached it yet, the next frame when they have, and only while it is enabled.
TEST(WorldLifecycle, ASleepingUpdateWakesInItsTurn) {
    World world;
    Journal j;
    Poker* before = world.CreateObject("before")->AddComponent<Poker>();
    Sleeper* sleeper = world.CreateObject("sleeper")->AddComponent<Sleeper>();
    sleeper->journal = &j;
    Poker* after = world.CreateObject("after")->AddComponent<Poker>();
    // With no work given, the sleeper's first visit puts it to sleep; the poke below therefore has
    // to wake it.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(j.empty());

    before->target = sleeper;
    world.Step(kFrame);
    EXPECT_EQ(j, Journal{"sleeper.Update"});
    world.Step(kFrame);
    EXPECT_EQ(j.size(), 1u);

    after->target = sleeper;
    // "after" was created later than the sleeper, so its poke arrives once the sleeper's place in
    // this frame has been passed.
    world.Step(kFrame);
    EXPECT_EQ(j.size(), 1u);  // its turn had passed
    world.Step(kFrame);
    EXPECT_EQ(j.size(), 2u);

    sleeper->SetEnabled(false);
    sleeper->Poke();  // between frames, while disabled
    world.Step(kFrame);
    EXPECT_EQ(j.size(), 2u);
    // Nothing pokes it again: the unit of work left from the poke while disabled is enough for one
    // update.
    sleeper->SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(j.size(), 3u);
}

namespace {
// Journals each step before running the callback, so the entry precedes whatever the callback
// changes. A step whose time is not positive gets a different entry and would fail the comparison.
class Stepper : public FrameAnimator {
public:
    Stepper(Journal* j, std::string name) : journal(j), label(std::move(name)) {}
    Journal* journal;
    std::string label;
    std::function<void()> onStep;
    void Animate(float dt) override {
        journal->push_back(label + (dt > 0 ? ".Animate" : ".Animate(0)"));
        if (onStep) onStep();
    }
};
}  // namespace

// Animators step after the routines and just before the tweens, in the order they were added (once each);
// one removed during the step is skipped, and one added by a tween's callback steps from the next frame.
TEST(WorldAnimators, StepJustBeforeTheTweensInTheOrderAddedAndMayComeAndGoDuringTheStep) {
    World world;
    Journal j;
    Record(world.CreateObject("o"), j, "o");
    Stepper first(&j, "first"), second(&j, "second"), late(&j, "late");
    world.AddAnimator(first);
    world.AddAnimator(second);
    // A second add must neither step it twice nor move it behind "second": it still has to run
    // first to remove "second" before that one's turn.
    world.AddAnimator(first);
    first.onStep = [&] { world.RemoveAnimator(second); };
    world.tweens().DelayedCall(0, [&] {
        j.push_back("tween");
        world.AddAnimator(late);
    });
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(Without(j, {"FixedUpdate"}),
              (Journal{"o.Start", "o.Update", "first.Animate", "tween", "o.LateUpdate"}));
    j.clear();
    world.RemoveAnimator(first);
    world.Step(kFrame);
    world.RemoveAnimator(late);
    world.Step(kFrame);
    // Covers two frames: "late" steps in the first, and in the second, after its removal, only the
    // recorder is left.
    EXPECT_EQ(Without(j, {"FixedUpdate", "LateUpdate"}), (Journal{"o.Update", "late.Animate", "o.Update"}));
}
