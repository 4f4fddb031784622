// The world's per-type storage: slots in order and never moved, a slot given back taken again newest first
// (or only after its quarantine), the whole object destroyed through a handle to a base, and, in the
// sanitizer build, a freed slot poisoned so that a read through a stale pointer stops the run.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/world/SlabStore.h"

#ifdef RG_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

using namespace rg;

namespace {

struct Bolt {
    explicit Bolt(int v) : value(v) {}
    int value;
    char pad[20] = {};
};

struct Base {
    virtual ~Base() = default;
    int hp = 1;
};
struct Other {
    virtual ~Other() = default;
    double weight = 2;
};
// Base sits after Other here, so a handle to Base does not point at the start of the slot.
struct Walker : Other, Base {
    explicit Walker(int* gone_) : gone(gone_) {}
    ~Walker() override { ++*gone; }
    int* gone;
};

struct Refuses {
    explicit Refuses(bool refuse) {
        if (refuse) throw std::runtime_error("refused");
    }
    int x = 0;
};

struct alignas(64) Line {
    char bytes[40];
};

}  // namespace

TEST(SlabStore, SlotsFollowEachOtherAndNeverMoveAsTheSlabGrows) {
    SlabStore store;
    std::vector<SlabPtr<Bolt>> bolts;
    for (int i = 0; i < 1000; ++i)
        bolts.push_back(store.Make<Bolt>(i));
    const size_t stride = store.For<Bolt>().stride();
    EXPECT_GE(stride, sizeof(Bolt));
    // The first chunk's slots are one after another in the order they were taken.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bolts[1].get()) - reinterpret_cast<uintptr_t>(bolts[0].get()),
              stride);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(bolts[i]->value, i) << "slot " << i << " was overwritten or moved";
    EXPECT_EQ(store.For<Bolt>().inUse(), 1000u);
    bolts.clear();
    EXPECT_EQ(store.For<Bolt>().inUse(), 0u);
}

TEST(SlabStore, GivenBackSlotsAreTakenNewestFirstOrAfterTheirQuarantine) {
    struct Case {
        size_t quarantine;
        std::vector<int> taken;  // which of the given-back slots (0, 1, 2 in the order given) the next takes
                                 // get; -1 for a fresh one
    };
    const Case cases[] = {
        {0, {2, 1, 0, -1}},
        {1, {0, 1, -1}},
        {2, {0, -1}},
        {3, {-1}},
    };
    for (const Case& c : cases) {
        Slab slab(24, 8, c.quarantine);
        void* given[3] = {slab.Take(), slab.Take(), slab.Take()};
        void* kept = slab.Take();
        for (void* g : given)
            slab.Give(g);
        for (size_t i = 0; i < c.taken.size(); ++i) {
            void* slot = slab.Take();
            SCOPED_TRACE(testing::Message() << "quarantine " << c.quarantine << ", take " << i);
            if (c.taken[i] < 0) {
                for (void* g : given)
                    EXPECT_NE(slot, g);
                EXPECT_NE(slot, kept);
            } else {
                EXPECT_EQ(slot, given[c.taken[i]]);
            }
        }
    }
}

TEST(SlabStore, AHandleToABaseDestroysTheWholeObjectAndGivesItsSlotBack) {
    SlabStore store;
    int gone = 0;
    {
        SlabPtr<Base> asBase = store.Make<Walker>(&gone);
        EXPECT_NE(static_cast<void*>(asBase.get()), dynamic_cast<void*>(asBase.get()));
        EXPECT_EQ(store.For<Walker>().inUse(), 1u);
    }
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(store.For<Walker>().inUse(), 0u);
    // A constructor that throws gives its slot back too.
    EXPECT_THROW(store.Make<Refuses>(true), std::runtime_error);
    EXPECT_EQ(store.For<Refuses>().inUse(), 0u);
    auto made = store.Make<Refuses>(false);
    EXPECT_EQ(store.For<Refuses>().inUse(), 1u);
}

TEST(SlabStore, SlotsKeepTheirTypesAlignment) {
    SlabStore store;
    std::vector<SlabPtr<Line>> lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(store.Make<Line>());
    for (auto& l : lines)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(l.get()) % 64, 0u);
}

#ifdef RG_SLAB_POISON
TEST(SlabStore, AFreedSlotIsPoisonedUntilTakenAgainAndSlotsAreFenced) {
    Slab slab(sizeof(Bolt), alignof(Bolt), 1);
    void* a = slab.Take();
    void* b = slab.Take();
    auto* bytes = static_cast<char*>(a);
    EXPECT_EQ(__asan_region_is_poisoned(a, sizeof(Bolt)), nullptr);
    EXPECT_TRUE(__asan_address_is_poisoned(bytes + sizeof(Bolt)));  // the fence behind the slot
    slab.Give(a);
    EXPECT_TRUE(__asan_address_is_poisoned(a));
    EXPECT_TRUE(__asan_address_is_poisoned(bytes + sizeof(Bolt) - 1));
    EXPECT_DEATH((void)*static_cast<volatile int*>(a), "use-after-poison");
    slab.Give(b);
    EXPECT_EQ(slab.Take(), a);  // out of its quarantine now
    EXPECT_EQ(__asan_region_is_poisoned(a, sizeof(Bolt)), nullptr);
}
#endif
