/*
 * Checks how listeners are called on the event bus, how singletons are found or created, and what
 * the small helpers return at their limits. A World must exist before any object, singleton or
 * random draw is used, and creating one makes it the current world. Singletons live in that world
 * and end with it, which is why several tests open worlds in separate blocks. Results are mostly
 * read from a journal that the callbacks write to or from the captured log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AnimatorExtension.h"
#include "core/EventDispatcher.h"
#include "core/ListExtension.h"
#include "core/MinMax.h"
#include "core/MultiKeyDictionary.h"
#include "core/Singleton.h"
#include "platform/log/Log.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

// Writes its calls into a journal that several listeners share, so the order between objects can
// be checked. The journal belongs to the test and must be set before an event is posted.
class Listener : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnShoot() { journal->push_back(name + ".shoot"); }
    void OnDeath() { journal->push_back(name + ".death"); }
    // Builds a new callback on every call. Removing a listener with such a fresh one works only
    // because callbacks are matched by object and method, not by identity.
    EventCallback Shoot() { return EventCallback::Of(this, &Listener::OnShoot); }
};

// Has no kResourceName, so a missing instance is created as a plain new object.
class Manager : public Singleton<Manager> {
public:
    int awakeCount = 0;

protected:
    void OnSingletonAwake() override { ++awakeCount; }
};

class ResourceManager : public Singleton<ResourceManager> {
public:
    // Declaring this name marks the type: its instance is then made from the resource of that
    // name, and no plain object is created in its place.
    static constexpr const char* kResourceName = "ResourceManagerPrefab";
};

}  // namespace

TEST(EventBus, RegistrationsRunInOrderOncePerRegistration) {
    World world;
    std::vector<std::string> j;
    auto* a = world.CreateObject("a")->AddComponent<Listener>();
    auto* b = world.CreateObject("b")->AddComponent<Listener>();
    a->journal = b->journal = &j;
    a->name = "a";
    b->name = "b";
    EventDispatcher::RegisterListener(a, EventID::StartShoot, a->Shoot());
    EventDispatcher::RegisterListener(b, EventID::StartShoot, b->Shoot());
    EventDispatcher::RegisterListener(a, EventID::StartShoot, a->Shoot());  // twice: runs twice
    EventDispatcher::PostEvent(this, EventID::StartShoot);
    EXPECT_EQ(j, (std::vector<std::string>{"a.shoot", "b.shoot", "a.shoot"}));

    j.clear();
    // From a, b, a the last a is taken, which leaves a, b. Removing the first one would leave b, a
    // and change the order of the calls.
    EventDispatcher::RemoveListener(a, EventID::StartShoot, a->Shoot());  // the last occurrence goes
    EventDispatcher::PostEvent(this, EventID::StartShoot);
    EXPECT_EQ(j, (std::vector<std::string>{"a.shoot", "b.shoot"}));

    j.clear();
    EventDispatcher::RemoveListener(a, EventID::StartShoot, a->Shoot());
    EventDispatcher::RemoveListener(b, EventID::StartShoot, b->Shoot());
    // The entry itself must go with its last listener, not stay behind as an empty list.
    EXPECT_FALSE(EventDispatcher::Instance()->HasEntry(EventID::StartShoot));
    EventDispatcher::RemoveListener(b, EventID::StartShoot, b->Shoot());  // nothing registered: no effect
    EventDispatcher::PostEvent(this, EventID::StartShoot);
    EXPECT_TRUE(j.empty());
}

TEST(EventBus, PostingWithoutListenersDoesNothingAndLogsNothing) {
    World world;
    // Placed after the World, so anything logged while that is set up is not counted.
    LogCapture log;
    EventDispatcher::PostEvent(this, EventID::HasBoss);
    EXPECT_TRUE(log.lines().empty());
}

TEST(EventBus, ANestedPostRunsBeforeTheOuterPostGoesOn) {
    World world;
    std::vector<std::string> j;
    auto* host = world.CreateObject("host")->AddComponent<Listener>();
    // Posting runs the listeners on the spot. The first one posts EnemyDeath, so "death" is
    // written before control returns to the outer post and "stop2" follows; a bus that queued
    // events would give stop1, stop2, death.
    EventDispatcher::RegisterListener(host, EventID::StopShoot,
                                      EventCallback(host, "first", [&](const std::any&) {
                                          j.push_back("stop1");
                                          EventDispatcher::PostEvent(host, EventID::EnemyDeath);
                                      }));
    EventDispatcher::RegisterListener(
        host, EventID::StopShoot,
        EventCallback(host, "second", [&](const std::any&) { j.push_back("stop2"); }));
    EventDispatcher::RegisterListener(
        host, EventID::EnemyDeath,
        EventCallback(host, "death", [&](const std::any&) { j.push_back("death"); }));
    EventDispatcher::PostEvent(host, EventID::StopShoot);
    EXPECT_EQ(j, (std::vector<std::string>{"stop1", "death", "stop2"}));
}

TEST(EventBus, ASecondBusDestroysItselfAndTheFirstStays) {
    World world;
    LogCapture log;
    auto* first = world.CreateObject("BusA")->AddComponent<EventDispatcher>();
    auto* second = world.CreateObject("BusB")->AddComponent<EventDispatcher>();
    EXPECT_EQ(EventDispatcher::Instance(), first);
    // Already marked in the same frame, before any step has run.
    EXPECT_TRUE(second->gameObject().destroyed());
    EXPECT_TRUE(log.Contains("An instance of EventDispatcher already exist : BusA, BusB"));
    // Lets the destruction finish, to show that the second bus going away does not clear the first
    // one's place as the instance.
    world.Step(0.02f);
    EXPECT_EQ(EventDispatcher::Instance(), first);
}

TEST(SingletonAccess, FindsCreatesAndKeepsTheFirstOfDuplicates) {
    {
        World world;
        Manager* made = Manager::Instance();  // none in the scene: a new object named after the type
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject().name(), "Manager");
        EXPECT_EQ(Manager::Instance(), made);
    }
    {
        World world;
        LogCapture log;
        auto* first = world.CreateObject("m1")->AddComponent<Manager>();
        auto* second = world.CreateObject("m2")->AddComponent<Manager>();
        EXPECT_EQ(Manager::Instance(), first);
        // Asked for a second time on purpose: the warning below must have been logged once, not
        // once per access.
        EXPECT_EQ(Manager::Instance(), first);
        EXPECT_EQ(
            log.Count(
                "There is more than one instance of Singleton of type \"Manager\". Keeping the first one. "
                "Destroying the others."),
            1);
        EXPECT_TRUE(second->gameObject().destroyed());
    }
    {
        World world;
        auto* m = world.CreateObject("m")->AddComponent<Manager>();
        EXPECT_EQ(Manager::Instance(), m);
        world.Destroy(&m->gameObject());
        // The step completes the destruction; after it the type counts as destroyed in this world.
        world.Step(0.02f);
        EXPECT_EQ(Manager::Instance(), nullptr);  // destroyed: access creates nothing
        // Shows that the access just above left no new object behind.
        EXPECT_EQ(world.objectCount(), 0u);
    }
}

// The first pointer is stale once its world has ended, and a new object may get the same address,
// so comparing pointers would prove nothing. The test asks the new instance which world it belongs
// to.
TEST(SingletonAccess, StateDoesNotLeakBetweenWorlds) {
    Manager* inFirst = nullptr;
    {
        World world;
        inFirst = Manager::Instance();
    }
    World world;
    Manager* inSecond = Manager::Instance();
    ASSERT_NE(inSecond, nullptr);
    EXPECT_EQ(&inSecond->world(), &world);
    (void)inFirst;
}

TEST(SingletonAccess, AMarkedTypeComesFromItsResourceOrFailsNamingIt) {
    {
        World world;
        LogCapture log;
        // Without the resource the access gives null and logs the missing name.
        EXPECT_EQ(ResourceManager::Instance(), nullptr);
        EXPECT_TRUE(log.Contains("ResourceManagerPrefab"));
        EXPECT_TRUE(log.Contains("ResourceManager"));
    }
    World world;
    // The factory must return an object that carries the component, because that component is what
    // Instance hands out. The object's own name is kept, which shows where it came from.
    world.assets().AddResource({"ResourceManagerPrefab", [](World& w) {
                                    GameObject* o = w.CreateObject("FromResource");
                                    o->AddComponent<ResourceManager>();
                                    return o;
                                }});
    ResourceManager* m = ResourceManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "FromResource");
}

TEST(SharedHelpers, RangesListsAndLookups) {
    // A fixed seed makes the random draws below the same on each run.
    World world(7);
    // Both ends are included, so a range of 3 to 3 can give nothing but 3.
    MinMaxInt three{3, 3};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(three.GetRandom(), 3);
    MinMaxFloat unit{0.f, 1.f};
    for (int i = 0; i < 100; ++i) {
        float v = unit.GetRandom();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
    }
    // Collects the different values drawn: 1, 2 and 3 must all turn up, and nothing outside them.
    // With 200 draws a missing value is practically ruled out.
    std::set<int> seen;
    MinMaxInt small{1, 3};
    for (int i = 0; i < 200; ++i)
        seen.insert(small.GetRandom());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

    std::vector<int> list{1, 2, 3, 4, 5, 6};
    // Each call makes its own World, so the shuffle draws from a generator fresh from the seed. It
    // works on a copy, which leaves the list in order for the checks further down.
    auto shuffleIn = [&](uint64_t seed) {
        World w(seed);
        std::vector<int> copy = list;
        return ListExtension::Shuffle(copy);
    };
    std::vector<int> shuffled = shuffleIn(11);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), shuffled.begin()));
    EXPECT_EQ(shuffleIn(11), shuffled);  // same seed, same order
    // The short-lived worlds inside shuffleIn took over as the current one, so the outer world has
    // to be put back before anything else relies on it.
    world.MakeCurrent();

    // From 1 to 6, taking both ends off leaves 2, 3, 4, 5, and 9 then goes in front.
    EXPECT_EQ(ListExtension::RemoveFront(list), 1);
    EXPECT_EQ(ListExtension::RemoveBack(list), 6);
    ListExtension::AddFront(list, 9);
    EXPECT_EQ(ListExtension::Front(list), 9);

    LogCapture log;
    // Without a clip the given fallback of 2.5 comes back and the failure is logged.
    EXPECT_FLOAT_EQ(ListExtension::GetDuration(nullptr, 2.5f), 2.5f);
    EXPECT_TRUE(log.Contains("Fail to get duration of audio clip"));

    MultiKeyDictionary<std::string, int, float> dict;
    EXPECT_FALSE(dict.ContainsKey("a", 1));
    dict["a"][1] = 2.f;
    EXPECT_TRUE(dict.ContainsKey("a", 1));
    EXPECT_FALSE(dict.ContainsKey("a", 2));
    // Naming an outer key is enough to create it with nothing inside, and size counts outer keys:
    // "a" and "b" make 2. The ContainsKey calls before it added none.
    dict["b"];
    EXPECT_EQ(dict.size(), 2u);

    auto* animator = world.CreateObject("anim")->AddComponent<Animator>();
    // "Active" is listed twice on purpose: the later entry wins, so the length is 0.75 and not
    // 0.5. A name that is not listed gives 0.
    animator->clips = {{"Active", 0.5f}, {"Idle", 1.f}, {"Active", 0.75f}};
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(animator, "Active"), 0.75f);
    EXPECT_FLOAT_EQ(AnimatorExtension::LengAnimation(animator, "Missing"), 0.f);
}
