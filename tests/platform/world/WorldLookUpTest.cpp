// What the world's kept lists and answers must not change: the per-frame hooks visit the enabled
// components of active objects in creation order, including those enabled by an earlier hook of the same
// pass, and look-ups by type answer as a scan of every component would, before and after components come
// and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/world/World.h"

using namespace rg;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60;

// Writes its Update and LateUpdate into the journal, then runs what the case asks of it.
class Actor : public Component {
public:
    Actor(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    Journal* journal;
    std::string name;
    std::function<void()> onUpdate;
    void Update() override {
        journal->push_back(name + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { journal->push_back(name + ".LateUpdate"); }
};

struct Base : Component {};
struct First : Base {};
struct Second : Base {};
struct Other : Component {};

}  // namespace

TEST(WorldHooks, EnablingDuringAPassReachesThoseStillAheadInCreationOrder) {
    struct Case {
        const char* name;
        // What a (the first created) does in its Update of the second frame, to b, c and d.
        std::function<void(Actor& b, Actor& c, Actor& d)> act;
        Journal updates;  // the second frame's Updates
    };
    const Case cases[] = {
        {"nothing changes: c stays disabled",
         [](Actor&, Actor&, Actor&) {},
         {"a.Update", "b.Update", "d.Update"}},
        {"a disabled component ahead is re-enabled: it runs in this pass",
         [](Actor&, Actor& c, Actor&) { c.SetEnabled(true); },
         {"a.Update", "b.Update", "c.Update", "d.Update"}},
        {"an object ahead is deactivated: it is skipped",
         [](Actor& b, Actor&, Actor&) { b.gameObject().SetActive(false); },
         {"a.Update", "d.Update"}},
        {"an object ahead goes and comes back (a pool's reuse): it still runs",
         [](Actor& b, Actor&, Actor&) {
             b.gameObject().SetActive(false);
             b.gameObject().SetActive(true);
         },
         {"a.Update", "b.Update", "d.Update"}},
        {"a component ahead is disabled then enabled again: it runs once",
         [](Actor&, Actor&, Actor& d) {
             d.SetEnabled(false);
             d.SetEnabled(true);
         },
         {"a.Update", "b.Update", "d.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Journal j;
        Actor* actors[4];
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
            actors[i] = world.CreateObject(names[i])->AddComponent<Actor>(&j, names[i]);
        world.Step(kFrame);  // every one started
        actors[2]->SetEnabled(false);
        actors[0]->onUpdate = [&] { c.act(*actors[1], *actors[2], *actors[3]); };
        j.clear();
        world.Step(kFrame);
        Journal updates;
        for (const std::string& e : j)
            if (e.ends_with(".Update")) updates.push_back(e);
        EXPECT_EQ(updates, c.updates);
    }
}

// c left the list a frame ago; a brings it back during the pass, with or without b going first (the list
// closes up behind the visits, or has no gap for c yet): c runs in its turn, and in place from then on.
TEST(WorldHooks, OneBackDuringAPassKeepsItsPlaceWhetherOrNotOthersLeftBeforeIt) {
    for (const bool bGoes : {false, true}) {
        SCOPED_TRACE(bGoes ? "b goes" : "b stays");
        World world;
        Journal j;
        Actor* actors[5];
        const char* names[] = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < 5; ++i)
            actors[i] = world.CreateObject(names[i])->AddComponent<Actor>(&j, names[i]);
        world.Step(kFrame);
        actors[2]->SetEnabled(false);
        world.Step(kFrame);  // c leaves the lists
        actors[0]->onUpdate = [&] {
            if (bGoes) actors[1]->SetEnabled(false);
            actors[2]->SetEnabled(true);
            actors[0]->onUpdate = nullptr;
        };
        const Journal withB = {"a.Update", "b.Update", "c.Update", "d.Update", "e.Update"};
        const Journal withoutB = {"a.Update", "c.Update", "d.Update", "e.Update"};
        for (int frame = 0; frame < 2; ++frame) {
            j.clear();
            world.Step(kFrame);
            Journal updates;
            for (const std::string& e : j)
                if (e.ends_with(".Update")) updates.push_back(e);
            EXPECT_EQ(updates, bGoes ? withoutB : withB) << frame;
        }
    }
}

TEST(WorldHooks, EnablingOneAlreadyPassedWaitsForTheNextPassAndEveryHookKeepsCreationOrder) {
    World world;
    Journal j;
    Actor* a = world.CreateObject("a")->AddComponent<Actor>(&j, "a");
    Actor* b = world.CreateObject("b")->AddComponent<Actor>(&j, "b");
    world.Step(kFrame);
    a->gameObject().SetActive(false);
    b->onUpdate = [&] { a->gameObject().SetActive(true); };
    j.clear();
    world.Step(kFrame);
    // a came back during b's Update: too late for this Update pass, in time for LateUpdate.
    EXPECT_EQ(j, (Journal{"b.Update", "a.LateUpdate", "b.LateUpdate"}));
    b->onUpdate = nullptr;
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    // Deactivated for many frames, then back: in its place among the others, not at the end.
    world.CreateObject("c")->AddComponent<Actor>(&j, "c");
    a->gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    a->gameObject().SetActive(true);
    j.clear();
    world.Step(kFrame);
    EXPECT_EQ(j,
              (Journal{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

TEST(WorldLookUp, GetComponentAnswersAsAScanBeforeAndAfterComponentsComeAndGo) {
    World world;
    GameObject* o = world.CreateObject("o");
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);  // "none" is kept too, and must not outlive an add
    First* first = o->AddComponent<First>();
    EXPECT_EQ(o->GetComponent<Base>(), first);
    EXPECT_EQ(o->GetComponent<Second>(), nullptr);
    Second* second = o->AddComponent<Second>();
    EXPECT_EQ(o->GetComponent<Second>(), second);
    EXPECT_EQ(o->GetComponent<Base>(), first) << "the first in order";
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{first, second}));

    world.Destroy(first);
    EXPECT_EQ(o->GetComponent<Base>(), second) << "a component being destroyed is gone at once";
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{second}));
    world.Step(kFrame);
    EXPECT_EQ(o->GetComponent<Base>(), second);
    EXPECT_EQ(o->GetComponent<First>(), nullptr);
    world.Destroy(second);
    world.Step(kFrame);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_TRUE(o->GetComponents<Base>().empty());
}

TEST(WorldLookUp, FindObjectsOfTypeGoesObjectByObjectInCreationOrderAsTheyChange) {
    World world;
    GameObject* one = world.CreateObject("one");
    GameObject* two = world.CreateObject("two");
    First* a = one->AddComponent<First>();
    Second* b = two->AddComponent<Second>();
    one->AddComponent<Other>();
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{a, b}));  // the list is made here

    // Added later to the older object: found before the younger object's, behind its own first one.
    Second* c = one->AddComponent<Second>();
    GameObject* three = world.CreateObject("three");
    First* d = three->AddComponent<First>();
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{a, c, b, d}));
    EXPECT_EQ(world.FindObjectOfType<Second>(), c);

    two->SetActive(false);
    EXPECT_EQ(world.FindObjectsOfType<Base>(), (std::vector<Base*>{a, c, d}));
    EXPECT_EQ(world.FindObjectsOfType<Base>(true), (std::vector<Base*>{a, c, b, d}));

    world.Destroy(a);
    world.Destroy(three);
    EXPECT_EQ(world.FindObjectsOfType<Base>(true), (std::vector<Base*>{c, b})) << "gone at once";
    world.Step(kFrame);
    EXPECT_EQ(world.FindObjectsOfType<Base>(true), (std::vector<Base*>{c, b}));
    EXPECT_EQ(world.FindObjectOfType<First>(true), nullptr);
}
