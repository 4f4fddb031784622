// Values the world keeps between changes read exactly as if worked out afresh: a moved transform's
// world values and those of its descendants, and the objects a construction scope wakes at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world/World.h"
#include "support/HookRecorder.h"

using namespace rg;
using rgtest::HookRecorder;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60;

// root (turned, scaled) > mid > leaf, with every world value read once so that all of it is kept.
struct Chain {
    World world;
    Transform& root = world.CreateObject("root")->transform();
    Transform& mid = world.CreateObject("mid", &root)->transform();
    Transform& leaf = world.CreateObject("leaf", &mid)->transform();
    Chain(Vec3 midAt, Vec3 leafAt) {
        root.SetLocalPosition({3, -2, 0});
        root.SetLocalEulerAngles({0, 0, 33});
        root.SetLocalScale({1.5f, 0.75f, 1});
        mid.SetLocalEulerAngles({0, 0, -71});
        mid.SetLocalPosition(midAt);
        leaf.SetLocalPosition(leafAt);
        ReadAll();
    }
    void ReadAll() const {
        (void)leaf.position();
        (void)leaf.InverseTransformPoint({1, 1, 0});
        (void)mid.InverseTransformPoint({1, 1, 0});
    }
};

void ExpectSame(const Chain& moved, const Chain& fresh) {
    for (const Transform* t : {&moved.mid, &moved.leaf}) {
        const Transform& f = t == &moved.mid ? fresh.mid : fresh.leaf;
        SCOPED_TRACE(t == &moved.mid ? "mid" : "leaf");
        // To the bit: a kept value that drifts from a recomputed one would drift the game apart.
        EXPECT_EQ(t->position().x, f.position().x);
        EXPECT_EQ(t->position().y, f.position().y);
        EXPECT_EQ(t->TransformPoint({0.5f, 2, 0}).x, f.TransformPoint({0.5f, 2, 0}).x);
        EXPECT_EQ(t->TransformPoint({0.5f, 2, 0}).y, f.TransformPoint({0.5f, 2, 0}).y);
        EXPECT_EQ(t->InverseTransformPoint({1, 1, 0}).x, f.InverseTransformPoint({1, 1, 0}).x);
        EXPECT_EQ(t->InverseTransformPoint({1, 1, 0}).y, f.InverseTransformPoint({1, 1, 0}).y);
        EXPECT_EQ(t->right().x, f.right().x);
        EXPECT_EQ(t->right().y, f.right().y);
    }
}

}  // namespace

TEST(WorldKeptValues, AMovedTransformAndItsDescendantsReadAsIfBuiltThere) {
    const Vec3 midFrom{1, 2, 0}, midTo{-4.25f, 7.5f, 0}, leafAt{0.3f, -1.1f, 0};
    Chain fresh(midTo, leafAt);
    {
        SCOPED_TRACE("moved by its local position");
        Chain moved(midFrom, leafAt);
        moved.mid.SetLocalPosition(midTo);
        ExpectSame(moved, fresh);
    }
    {
        SCOPED_TRACE("moved by its world position, twice, read in between");
        Chain moved(midFrom, leafAt);
        moved.mid.SetPosition(fresh.mid.position());
        moved.ReadAll();
        moved.mid.SetLocalPosition({9, 9, 0});
        moved.mid.SetLocalPosition(midTo);
        ExpectSame(moved, fresh);
    }
    {
        SCOPED_TRACE("the leaf moved, then its parent turned");
        Chain moved(midFrom, {5, 5, 0});
        moved.leaf.SetLocalPosition(leafAt);
        moved.mid.SetLocalPosition(midTo);
        moved.mid.SetLocalEulerAngles({0, 0, -71});
        ExpectSame(moved, fresh);
    }
}

// Objects made in a scope wake at its end, top-down in creation order, among a crowd made before it; one
// destroyed and gone before the scope ends never wakes; an Awake that builds more in a scope of its own
// wakes those inside the outer wake.
TEST(WorldKeptValues, AConstructionScopeWakesWhatWasMadeInItAndNothingElse) {
    World world;
    Journal j;
    for (int i = 0; i < 50; ++i)
        world.CreateObject("before" + std::to_string(i));
    struct Builder : Component {
        Journal* journal = nullptr;
        void Awake() override {
            journal->push_back("builder.Awake");
            world().BeginConstruction();
            world().CreateObject("built")->AddComponent<HookRecorder>(journal, "built");
            world().EndConstruction();
        }
    };
    world.BeginConstruction();
    GameObject* a = world.CreateObject("a");
    a->AddComponent<HookRecorder>(&j, "a");
    world.CreateObject("a.child", &a->transform())->AddComponent<HookRecorder>(&j, "a.child");
    GameObject* gone = world.CreateObject("gone");
    gone->AddComponent<HookRecorder>(&j, "gone");
    world.Destroy(gone);
    world.Step(kFrame);  // the scope stays open over a frame; `gone` is freed at its end
    world.CreateObject("b")->AddComponent<Builder>()->journal = &j;
    world.EndConstruction();
    const Journal woken{"a.Awake",       "a.OnEnable",  "a.child.Awake", "a.child.OnEnable",
                        "builder.Awake", "built.Awake", "built.OnEnable"};
    Journal firsts;
    for (const std::string& e : j)
        if (e.find("Awake") != std::string::npos || e.find("OnEnable") != std::string::npos)
            firsts.push_back(e);
    EXPECT_EQ(firsts, woken);
    EXPECT_EQ(world.Find("gone"), nullptr);
}
