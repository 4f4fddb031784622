// A pool hands out the first free object in creation order, however its objects became free (returned
// by the pool, deactivating themselves, under an inactive parent) or stopped being usable (destroyed).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/world/World.h"
#include "pooling/GenericObjectActivePooling.h"

using namespace rg;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Marker : Component {};

// Each object is a holder with the pooled component on a child, as the effect templates are built.
struct Pool {
    World world;
    Template tmpl{"Thing", [](World& w) {
                      GameObject* root = w.CreateObject("Thing");
                      w.CreateObject("Body", &root->transform())->AddComponent<Marker>();
                      return root;
                  }};
    GenericObjectActivePooling<Marker>* pool = [this] {
        auto* p = world.CreateObject("Pool")->AddComponent<GenericObjectActivePooling<Marker>>();
        p->templateObj = &tmpl;
        return p;
    }();

    // The places in `pools` of what Take hands out, one call each.
    std::vector<int> Take(int count, bool local = false) {
        std::vector<int> places;
        for (int i = 0; i < count; ++i) {
            Marker* m = local ? pool->GetObjPossibleLocal() : pool->GetObjPossible();
            int place = -1;
            for (size_t k = 0; k < pool->pools.size(); ++k)
                if (pool->pools[k].get() == m) place = static_cast<int>(k);
            places.push_back(place);
        }
        return places;
    }
    GameObject& Body(int place) { return pool->pools[static_cast<size_t>(place)]->gameObject(); }
    // The pool's count of objects in use, as a look at every object finds it.
    size_t LookedAtActive() const {
        size_t n = 0;
        for (auto& o : pool->pools)
            n += o && o->gameObject().activeInHierarchy();
        return n;
    }
    GameObject& Holder(int place) { return Body(place).transform().parent()->gameObject(); }
};

}  // namespace

TEST(PoolReuse, TheFirstFreeObjectInCreationOrderWhateverFreedIt) {
    struct Case {
        const char* name;
        std::function<void(Pool&)> free;  // applied with objects 0-4 all in use
        std::vector<int> next;            // the places the next four shows take (5 and up are new)
    };
    const Case cases[] = {
        {"none free: the pool grows", [](Pool&) {}, {5, 6, 7, 8}},
        {"returned late to early: early first",
         [](Pool& p) {
             p.Body(3).SetActive(false);
             p.Body(1).SetActive(false);
         },
         {1, 3, 5, 6}},
        {"returned and taken again elsewhere: not free any more",
         [](Pool& p) {
             p.Body(1).SetActive(false);
             p.Body(2).SetActive(false);
             p.Body(1).SetActive(true);
         },
         {2, 5, 6, 7}},
        // Free means inactive in the hierarchy: showing cannot bring it back under its holder, so it is
        // handed out again (the HUD's pools take by the object's own flag for this reason).
        {"the holder deactivated: free again and again",
         [](Pool& p) { p.Holder(2).SetActive(false); },
         {2, 2, 2, 2}},
        {"destroyed: never handed out",
         [](Pool& p) {
             p.Body(0).SetActive(false);
             p.world.Destroy(&p.Body(0));
             p.Body(4).SetActive(false);
         },
         {4, 5, 6, 7}},
        {"the component destroyed alone: its handle is empty",
         [](Pool& p) {
             p.Body(1).SetActive(false);
             p.world.Destroy(p.pool->pools[1].get());
         },
         {5, 6, 7, 8}},
        {"destroyed in use: neither in use nor free",
         [](Pool& p) { p.world.Destroy(&p.Holder(3)); },
         {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pool p;
        ASSERT_EQ(p.Take(5), (std::vector<int>{0, 1, 2, 3, 4}));
        c.free(p);
        EXPECT_EQ(p.pool->activeCount(), p.LookedAtActive()) << "the kept count, after the change";
        EXPECT_EQ(p.Take(4), c.next);
        EXPECT_EQ(p.pool->activeCount(), p.LookedAtActive()) << "after the shows";
        p.world.Step(kFrame);
        EXPECT_EQ(p.pool->activeCount(), p.LookedAtActive()) << "after the frame";
    }
}

TEST(PoolReuse, ALocalTakeCountsOnlyTheObjectsOwnFlag) {
    Pool p;
    ASSERT_EQ(p.Take(3), (std::vector<int>{0, 1, 2}));
    p.Holder(0).SetActive(false);  // inactive in the hierarchy, its own flag still on
    p.Body(2).SetActive(false);
    EXPECT_EQ(p.Take(2, true), (std::vector<int>{2, 3}));

    // The same objects again after a frame and a round of returns in any order.
    p.world.Step(kFrame);
    p.Holder(0).SetActive(true);
    for (int place : {3, 0, 2})
        p.Body(place).SetActive(false);
    EXPECT_EQ(p.Take(4), (std::vector<int>{0, 2, 3, 4}));
}

TEST(PoolReuse, TimedReturnsComeBackOnceTheirTimeHasComeWhateverTheOrderOfTheirLifetimes) {
    struct Case {
        const char* name;
        std::vector<float> lifetimes;  // of the objects taken one after another
    };
    const Case cases[] = {
        {"one lifetime for all", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"longer ones first", {0.8f, 0.2f, 0.5f, 0.2f, 0.05f}},
        {"shorter ones later, one at once", {0.3f, 0.6f, 0.1f, 0.0f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pool p;
        std::vector<double> due;
        for (float life : c.lifetimes) {
            Marker* m = p.pool->GetObjPossible();
            p.pool->DelayDeactive(m, life);
            due.push_back(p.world.time().time() + life);
        }
        // Another one whose lifetime runs out after it has been destroyed: nothing to return.
        Marker* gone = p.pool->GetObjPossible();
        p.pool->DelayDeactive(gone, 0.1f);
        p.world.Destroy(&gone->gameObject());
        // Objects the pool did not make, timed by it all the same: one comes back when due, one is
        // destroyed before.
        Marker* stranger = p.world.CreateObject("Stranger")->AddComponent<Marker>();
        Marker* goneStranger = p.world.CreateObject("GoneStranger")->AddComponent<Marker>();
        p.pool->DelayDeactive(goneStranger, 0.2f);
        p.pool->DelayDeactive(stranger, 0.4f);
        p.world.Destroy(&goneStranger->gameObject());
        const double strangerDue = p.world.time().time() + 0.4f;
        for (int frame = 0; frame < 60; ++frame) {
            p.world.Step(kFrame);
            const double now = p.world.time().time();
            for (size_t k = 0; k < due.size(); ++k)
                ASSERT_EQ(p.Body(static_cast<int>(k)).activeSelf(), now < due[k])
                    << "object " << k << " at " << now;
            ASSERT_EQ(stranger->gameObject().activeSelf(), now < strangerDue) << "the stranger at " << now;
        }
        // Taken again and timed once more, they come back as before, and the same objects serve this
        // second burst: the pool has not grown.
        for (size_t k = 0; k < due.size(); ++k)
            p.pool->DelayDeactive(p.pool->GetObjPossible(), 0.25f);
        p.world.Step(0.25f);
        for (size_t k = 0; k < due.size(); ++k)
            EXPECT_FALSE(p.Body(static_cast<int>(k)).activeSelf());
        EXPECT_EQ(p.pool->pools.size(), due.size() + 1);
    }
}
