// Where a world's life tokens live: one pool per kind, in the order made, never mixed between worlds; a
// handle or token kept past its object, or past its whole world, reads empty and lets go cleanly (the
// sanitizer build checks that nothing dangles or leaks); a block comes back only once nothing holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "platform/world/LifePool.h"
#include "platform/world/World.h"

#ifdef RG_SLAB_POISON
#include <sanitizer/asan_interface.h>
#endif

using namespace rg;

namespace {

constexpr float kFrame = 1.0f / 60;

class Hull : public Component {};
class Gear : public Component {
public:
    explicit Gear(int teeth_) : teeth(teeth_) {}
    int teeth;
};

uintptr_t At(const LifeToken& life) {
    return reinterpret_cast<uintptr_t>(life.get());
}
uintptr_t ChunkOf(const LifeToken& life) {
    return At(life) & ~uintptr_t{LifePool::kChunkBytes - 1};
}

}  // namespace

TEST(LifePool, AKindsLivesFollowEachOtherInTheOrderMadeWhateverElseIsMadeBetween) {
    World world;
    std::vector<Ref<Gear>> gears;
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 100; ++i) {
        GameObject* o = world.CreateObject("cart");
        o->AddComponent<Hull>();
        gears.emplace_back(o->AddComponent<Gear>(i));
        objects.emplace_back(o);
    }
    int adjacent = 0;
    for (size_t i = 1; i < gears.size(); ++i) {
        const LifeToken& a = gears[i - 1]->life();
        const LifeToken& b = gears[i]->life();
        if (ChunkOf(a) != ChunkOf(b)) continue;  // a new chunk
        EXPECT_EQ(At(b) - At(a), LifePool::kBlockBytes) << "gear " << i;
        ++adjacent;
        EXPECT_EQ(At(objects[i]->life()) - At(objects[i - 1]->life()), LifePool::kBlockBytes)
            << "object " << i;
    }
    EXPECT_GE(adjacent, 90);
    // Gears, hulls and objects each have a pool of their own.
    std::set<uintptr_t> gearChunks, otherChunks;
    for (size_t i = 0; i < gears.size(); ++i) {
        gearChunks.insert(ChunkOf(gears[i]->life()));
        otherChunks.insert(ChunkOf(objects[i]->life()));
        otherChunks.insert(ChunkOf(objects[i]->GetComponent<Hull>()->life()));
    }
    for (uintptr_t c : gearChunks)
        EXPECT_EQ(otherChunks.count(c), 0u);
    for (size_t i = 0; i < gears.size(); ++i)
        ASSERT_EQ(gears[i]->teeth, static_cast<int>(i));
}

TEST(LifePool, HandlesAndTokensKeptPastTheirWorldReadEmptyAndLetGoInAnyOrder) {
    // Which of the kept things go before the world: none, some, every one; the rest go after it, last
    // made first or first made first.
    struct Case {
        int releasedBefore;
        bool newestFirstAfter;
    };
    const Case cases[] = {{0, false}, {0, true}, {2, false}, {2, true}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.releasedBefore << " released before the world, newest first "
                                        << c.newestFirstAfter);
        struct Kept {
            Ref<GameObject> object;
            Ref<Gear> gear;
            LifeToken token;
        };
        std::vector<Kept> kept;
        auto world = std::make_unique<World>();
        for (int i = 0; i < 4; ++i) {
            GameObject* o = world->CreateObject("kept");
            Gear* g = o->AddComponent<Gear>(i);
            kept.push_back({o, g, o->life()});
        }
        // One destroyed before the end, one left standing: both must read empty once the world is gone.
        world->Destroy(kept[1].object.get());
        world->Step(kFrame);
        EXPECT_FALSE(kept[1].object);
        EXPECT_FALSE(kept[1].gear);
        EXPECT_TRUE(kept[0].object);
        kept.erase(kept.begin(), kept.begin() + c.releasedBefore);
        world.reset();
        for (const Kept& k : kept) {
            EXPECT_FALSE(k.object);
            EXPECT_FALSE(k.gear);
            EXPECT_FALSE(k.token->alive);
        }
        // A copy made after the world went holds on as well.
        if (!kept.empty()) {
            Ref<GameObject> copy = kept.front().object;
            kept.front() = {};
            EXPECT_FALSE(copy);
        }
        while (!kept.empty())
            kept.erase(c.newestFirstAfter ? kept.end() - 1 : kept.begin());
    }
}

TEST(LifePool, ManyWorldsKeepTheirLivesApartAndEachGoesWithItsLastToken) {
    constexpr int kWorlds = 12;
    std::vector<std::unique_ptr<World>> worlds;
    std::vector<std::vector<Ref<Gear>>> gears(kWorlds);
    for (int w = 0; w < kWorlds; ++w)
        worlds.push_back(std::make_unique<World>(static_cast<uint64_t>(w + 1)));
    // Made in turns, so that a shared heap would have interleaved them.
    for (int round = 0; round < 60; ++round)
        for (int w = 0; w < kWorlds; ++w)
            gears[w].emplace_back(worlds[w]->CreateObject("g")->AddComponent<Gear>(w * 1000 + round));
    std::vector<std::set<uintptr_t>> chunks(kWorlds);
    for (int w = 0; w < kWorlds; ++w)
        for (const Ref<Gear>& g : gears[w])
            chunks[w].insert(ChunkOf(g->life()));
    for (int a = 0; a < kWorlds; ++a)
        for (int b = a + 1; b < kWorlds; ++b)
            for (uintptr_t c : chunks[a])
                ASSERT_EQ(chunks[b].count(c), 0u) << "worlds " << a << " and " << b << " share a chunk";
    // Every other world goes while its handles are kept; the others keep running and making lives.
    for (int w = 0; w < kWorlds; w += 2)
        worlds[w].reset();
    for (int w = 1; w < kWorlds; w += 2) {
        for (int i = 0; i < 30; ++i)
            worlds[w]->Destroy(&gears[w][static_cast<size_t>(i)]->gameObject());
        worlds[w]->Step(kFrame);
        for (int i = 0; i < 40; ++i)
            gears[w].emplace_back(worlds[w]->CreateObject("more")->AddComponent<Gear>(-i));
    }
    for (int w = 0; w < kWorlds; ++w) {
        size_t live = 0;
        for (const Ref<Gear>& g : gears[w])
            live += g ? 1 : 0;
        EXPECT_EQ(live, w % 2 ? 70u : 0u) << "world " << w;
    }
    gears.clear();
    worlds.clear();
}

TEST(LifePool, ABlockIsTakenAgainOnlyAfterItsLastHandleLetsGo) {
    World world;
    GameObject* first = world.CreateObject("first");
    Ref<GameObject> held = first;
    const uintptr_t firstAt = At(first->life());
    world.Destroy(first);
    world.Step(kFrame);
    // The object's memory is gone, but the handle still holds its life: a new object gets another block
    // and the old handle does not come back to life through it.
    GameObject* second = world.CreateObject("second");
    EXPECT_NE(At(second->life()), firstAt);
    EXPECT_FALSE(held);
    EXPECT_TRUE(Ref<GameObject>(second));
    held.reset();
    // Now the block is free: the next object takes it (newest first), alive.
    GameObject* third = world.CreateObject("third");
    EXPECT_EQ(At(third->life()), firstAt);
    EXPECT_TRUE(third->life()->alive);
    Ref<GameObject> handle = third;
    EXPECT_EQ(handle.get(), third);
}

TEST(LifePool, AnOrphanedPoolGoesWithItsLastBlock) {
    // Direct use, as the store does it: the pool counts what is held, and orphaned it frees itself when
    // the count reaches zero (the leak checker of the sanitizer build would report it otherwise).
    struct Case {
        int made, keptPastOrphan;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {3, 1}, {50, 50}, {100, 7}};
    for (const Case& c : cases) {
        auto* pool = new LifePool();  // orphaned, never deleted, as by a store
        std::vector<LifeToken> lives;
        for (int i = 0; i < c.made; ++i)
            lives.push_back(pool->Make());
        EXPECT_EQ(pool->inUse(), static_cast<size_t>(c.made));
        lives.resize(static_cast<size_t>(c.keptPastOrphan));
        EXPECT_EQ(pool->inUse(), static_cast<size_t>(c.keptPastOrphan));
        pool->Orphan();
        for (LifeToken& l : lives)
            EXPECT_TRUE(l->alive);
        lives.clear();
    }
}

TEST(LifePool, ALifeIsGivenBackExactlyWhenItsLastTokenGoes) {
    // Each case starts with two tokens, a and b, on two lives of one pool, plays its moves, and checks
    // how many of the two lives are still held; then everything goes, and the pool with it.
    struct Case {
        const char* name;
        std::function<void(LifeToken& a, LifeToken& b)> moves;
        size_t held;
    };
    const Case cases[] = {
        {"nothing", [](LifeToken&, LifeToken&) {}, 2},
        {"a copy outlives a",
         [](LifeToken& a, LifeToken&) {
             LifeToken copy(a);
             a.reset();
             EXPECT_TRUE(copy->alive);
         },
         1},
        {"a move empties a",
         [](LifeToken& a, LifeToken&) {
             LifeToken moved(std::move(a));
             EXPECT_FALSE(a);  // NOLINT: what a move leaves is read on purpose
             EXPECT_TRUE(moved);
         },
         1},
        {"b = a",
         [](LifeToken& a, LifeToken& b) {
             b = a;
             EXPECT_EQ(a, b);
         },
         1},
        {"a = a",
         [](LifeToken& a, LifeToken&) {
             const LifeToken& self = a;
             a = self;
             EXPECT_TRUE(a->alive);
         },
         2},
        {"a = move(a)",
         [](LifeToken& a, LifeToken&) {
             LifeToken& self = a;
             a = std::move(self);
         },
         2},
        {"b = move(a)", [](LifeToken& a, LifeToken& b) { b = std::move(a); }, 1},
        {"reset twice",
         [](LifeToken& a, LifeToken&) {
             a.reset();
             a.reset();
         },
         1},
        {"swap, then reset",
         [](LifeToken& a, LifeToken& b) {
             Life* wasB = b.get();
             a.swap(b);
             EXPECT_EQ(a.get(), wasB);
             a.reset();
         },
         1},
        {"both let go",
         [](LifeToken& a, LifeToken& b) {
             b = nullptr;
             a.reset();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pool = new LifePool();  // orphaned below, as by a store
        {
            LifeToken a = pool->Make(), b = pool->Make();
            c.moves(a, b);
            EXPECT_EQ(pool->inUse(), c.held);
        }
        EXPECT_EQ(pool->inUse(), 0u);
        pool->Orphan();
    }
    // A life made outside any world's store lives on the heap and goes the same way (the leak checker
    // of the sanitizer build sees it).
    LifeToken loose = LifeToken::Make();
    LifeToken other = loose;
    loose->alive = false;
    EXPECT_FALSE(other->alive);
}

#ifdef RG_SLAB_POISON
TEST(LifePool, AGivenBackBlockIsPoisonedUntilTakenAgain) {
    World world;
    GameObject* o = world.CreateObject("o");
    Life* life = o->life().get();
    EXPECT_FALSE(__asan_address_is_poisoned(life));
    world.Destroy(o);
    world.Step(kFrame);
    EXPECT_TRUE(__asan_address_is_poisoned(life));
    EXPECT_DEATH((void)static_cast<volatile Life*>(life)->alive, "use-after-poison");
    GameObject* again = world.CreateObject("again");
    EXPECT_EQ(again->life().get(), life);
    EXPECT_FALSE(__asan_address_is_poisoned(life));
}
#endif
