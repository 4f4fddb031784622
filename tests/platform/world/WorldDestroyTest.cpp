// Hooks that act on the world while the end-of-frame destruction runs: they destroy more, start
// routines, reactivate what is going or make new objects. Nothing may resume on, or read, freed memory
// (the sanitizer build would stop on it), and what was destroyed stays destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/routine/RoutineScheduler.h"
#include "platform/world/World.h"

#ifdef RG_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

using namespace rg;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60;

// Notes its life hooks (no per-frame ones) and runs an action of the case's from its exit hooks.
class Hooked : public Component {
public:
    Hooked(Journal* journal_, std::string label_) : journal(journal_), label(std::move(label_)) {}
    Journal* journal;
    std::string label;
    std::function<void(Hooked&)> onDisable;
    std::function<void(Hooked&)> onDestroy;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Note(const std::string& what) { journal->push_back(label + "." + what); }
};

// Notes "<label>.tick" every frame until stopped.
Routine Ticking(Hooked* h) {
    for (;;) {
        co_await NextFrame();
        h->Note("tick");
    }
}

// The objects of one case: "a" with components A1 and A2, a live bystander "b" with B, and "a"'s child
// "c" with C. Every hook has run and every component has started when a case begins.
struct Scene {
    World world;
    Journal journal;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    Hooked* a1 = nullptr;
    Hooked* a2 = nullptr;
    Hooked* bComp = nullptr;
    Hooked* cComp = nullptr;

    Scene() {
        a = world.CreateObject("a");
        a1 = a->AddComponent<Hooked>(&journal, "A1");
        a2 = a->AddComponent<Hooked>(&journal, "A2");
        b = world.CreateObject("b");
        bComp = b->AddComponent<Hooked>(&journal, "B");
        c = world.CreateObject("c", &a->transform());
        cComp = c->AddComponent<Hooked>(&journal, "C");
        world.Step(kFrame);
        journal.clear();
    }
    GameObject* Named(std::string_view name) const {
        for (GameObject* o : {a, b, c})
            if (o->name() == name) return o;
        return nullptr;
    }
};

struct DestroyCase {
    const char* name;
    std::function<void(Scene&)> arrange;  // sets the hooks' actions
    std::function<void(Scene&)> destroy;  // what the frame destroys
    Journal expected;                     // the journal over the destroying frame and two more
    std::vector<std::string> left;        // names of the objects left, in creation order
};

}  // namespace

TEST(WorldDestroy, HooksThatActOnTheWorldWhileTheFrameEndsItsDestroyedObjects) {
    const DestroyCase cases[] = {
        {"an object's OnDestroy destroys a sibling component: each hook runs once, all memory goes",
         [](Scene& s) { s.a1->onDestroy = [&s](Hooked&) { s.world.Destroy(s.a2); }; },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy"},
         {"b"}},
        {"an object's OnDestroy destroys another object: it goes in the same frame",
         [](Scene& s) { s.a1->onDestroy = [&s](Hooked&) { s.world.Destroy(s.b); }; },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy",
          "B.OnDisable", "B.OnDestroy"},
         {}},
        {"a component's OnDestroy destroys its own object: the rest of it goes in the same frame",
         [](Scene& s) { s.a1->onDestroy = [&s](Hooked& h) { s.world.Destroy(&h.gameObject()); }; },
         [](Scene& s) { s.world.Destroy(s.a1); },
         {"A1.OnDisable", "A1.OnDestroy", "A2.OnDisable", "C.OnDisable", "A2.OnDestroy", "C.OnDestroy"},
         {"b"}},
        {"a component destroyed alone starts a routine from OnDisable and OnDestroy: both refused",
         [](Scene& s) {
             s.a1->onDisable = [](Hooked& h) { EXPECT_FALSE(h.StartRoutine(Ticking(&h))); };
             s.a1->onDestroy = [](Hooked& h) { EXPECT_FALSE(h.StartRoutine(Ticking(&h))); };
         },
         [](Scene& s) { s.world.Destroy(s.a1); },
         {"A1.OnDisable", "A1.OnDestroy"},
         {"a", "b", "c"}},
        {"a component's routine started before its Destroy never resumes",
         [](Scene& s) { s.a1->StartRoutine(Ticking(s.a1)); },
         [](Scene& s) { s.world.Destroy(s.a1); },
         {"A1.OnDisable", "A1.OnDestroy"},
         {"a", "b", "c"}},
        {"a dying object's hooks start routines on themselves (refused) and on a bystander (runs)",
         [](Scene& s) {
             s.a1->onDestroy = [&s](Hooked& h) {
                 EXPECT_FALSE(h.StartRoutine(Ticking(&h)));
                 EXPECT_TRUE(s.bComp->StartRoutine(Ticking(s.bComp)));
             };
         },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy",
          "B.tick", "B.tick"},
         {"b"}},
        {"hooks reactivate the dying object and re-enable its components: it stays gone",
         [](Scene& s) {
             auto reactivate = [](Hooked& h) {
                 h.gameObject().SetActive(false);
                 h.gameObject().SetActive(true);
                 h.SetEnabled(false);
                 h.SetEnabled(true);
             };
             s.a1->onDisable = reactivate;
             s.a1->onDestroy = reactivate;
         },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy"},
         {"b"}},
        {"a component destroyed alone re-enables itself from its hooks: it stays gone",
         [](Scene& s) {
             auto reenable = [](Hooked& h) {
                 h.SetEnabled(false);
                 h.SetEnabled(true);
             };
             s.a1->onDisable = reenable;
             s.a1->onDestroy = reenable;
         },
         [](Scene& s) { s.world.Destroy(s.a1); },
         {"A1.OnDisable", "A1.OnDestroy"},
         {"a", "b", "c"}},
        {"a hook instantiates a new object: it lives and starts on the next frame",
         [](Scene& s) {
             s.a1->onDestroy = [&s](Hooked&) {
                 s.world.CreateObject("fresh")->AddComponent<Hooked>(&s.journal, "F");
             };
         },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "F.Awake", "F.OnEnable",
          "A2.OnDestroy", "C.OnDestroy", "F.Start"},
         {"b", "fresh"}},
        {"a hook makes a child under the dying object: the child goes with it",
         [](Scene& s) {
             s.a1->onDestroy = [&s](Hooked& h) {
                 GameObject* late = s.world.CreateObject("late", &h.transform());
                 late->AddComponent<Hooked>(&s.journal, "L");
             };
         },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy"},
         {"b"}},
        {"a hook moves a live object under the dying one: it goes with it, its hooks run",
         [](Scene& s) { s.a2->onDestroy = [&s](Hooked&) { s.b->transform().SetParent(&s.a->transform()); }; },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "B.OnDisable",
          "C.OnDestroy", "B.OnDestroy"},
         {}},
        {"a hook moves the dying child out from under the dying object: it still goes",
         [](Scene& s) { s.a1->onDisable = [&s](Hooked&) { s.c->transform().SetParent(nullptr); }; },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDisable", "C.OnDestroy"},
         {"b"}},
        {"a component added to the dying object from its hook reads empty and goes with it",
         [](Scene& s) {
             s.a1->onDestroy = [&s](Hooked& h) {
                 Ref<Hooked> added = h.gameObject().AddComponent<Hooked>(&s.journal, "X");
                 EXPECT_FALSE(added);
             };
         },
         [](Scene& s) { s.world.Destroy(s.a); },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy"},
         {"b"}},
        {"destroying a component, then its object, in one frame: each hook once",
         nullptr,
         [](Scene& s) {
             s.world.Destroy(s.a2);
             s.world.Destroy(s.a);
         },
         {"A1.OnDisable", "A2.OnDisable", "C.OnDisable", "A1.OnDestroy", "A2.OnDestroy", "C.OnDestroy"},
         {"b"}},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        if (c.arrange) c.arrange(s);
        c.destroy(s);
        for (int i = 0; i < 3; ++i)
            s.world.Step(kFrame);
        EXPECT_EQ(s.journal, c.expected);
        std::vector<std::string> left;
        for (Hooked* h : s.world.FindObjectsOfType<Hooked>(true))
            if (left.empty() || left.back() != h->gameObject().name()) left.push_back(h->gameObject().name());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(s.world.objectCount(), c.left.size());
    }
}

#ifdef RG_SLAB_POISON
// Objects and components live in the world's slabs, not each in its own heap block: the sanitizer must
// still stop a read through a pointer kept past the end of the destroying frame, and leave what lives alone.
TEST(WorldDestroy, AReadOfADestroyedObjectAfterItsFrameStopsTheSanitizerBuild) {
    Scene s;
    GameObject* a = s.a;
    Hooked* a1 = s.a1;
    s.world.Destroy(s.bComp);
    s.world.Destroy(a);
    EXPECT_FALSE(__asan_address_is_poisoned(a));  // still readable until the frame ends
    EXPECT_FALSE(__asan_address_is_poisoned(a1));
    s.world.Step(kFrame);
    // The child and every component went with their objects, and a component destroyed alone.
    for (const void* gone :
         {static_cast<const void*>(a), static_cast<const void*>(s.c), static_cast<const void*>(a1),
          static_cast<const void*>(s.cComp), static_cast<const void*>(s.bComp)})
        EXPECT_TRUE(__asan_address_is_poisoned(gone));
    EXPECT_EQ(__asan_region_is_poisoned(s.b, sizeof(GameObject)), nullptr);
    EXPECT_DEATH((void)a->GetInstanceID(), "use-after-poison");
    // clang's type check on the member access reads the stale vtable first and stops the run itself.
    EXPECT_DEATH((void)a1->label.size(), "use-after-poison|does not point to an object of type");
    // New objects do not take the freed slots at once, so the stale pointer stays caught for a while.
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(s.world.CreateObject("new"), a);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
}
#endif
