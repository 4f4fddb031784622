// Crowds of colliders pair exactly as their shapes overlap, however many there are and however they are
// spread: each overlapping pair is touching and entered once, no other pair is.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace rg;
using namespace rgtest;

namespace {

struct Spot {
    Vec2 at;
    float radius;
};

// A repeatable spread of circles: `count` of them inside `area` (centred on the origin), radii in
// [0.1, 0.6], from a small linear congruential sequence.
std::vector<Spot> Spread(int count, Vec2 area, uint32_t seed) {
    std::vector<Spot> out;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const float x = (next() - 0.5f) * area.x, y = (next() - 0.5f) * area.y;
        out.push_back({{x, y}, 0.1f + 0.5f * next()});
    }
    return out;
}

}  // namespace

struct Crowd {
    const char* name;
    int count;
    Vec2 area;
    bool layered = false;  // spread over layers of which some never meet, as bullets and hit boxes are
};

class PhysicsCrowd : public PhysicsTest, public ::testing::WithParamInterface<Crowd> {};

TEST_P(PhysicsCrowd, EveryOverlappingPairAndNoOtherTouchesOnce) {
    const Crowd& c = GetParam();
    const std::vector<Spot> spots = Spread(c.count, c.area, 7);
    constexpr int kLayers[] = {0, 8, 9, 10};
    if (c.layered) {
        world.physics().IgnoreLayerCollision(8, 8);
        world.physics().IgnoreLayerCollision(9, 9);
        world.physics().IgnoreLayerCollision(9, 10);
        world.physics().IgnoreLayerCollision(0, 10);
    }
    auto layerOf = [&](size_t i) { return c.layered ? kLayers[i * 7 % 4] : 0; };
    std::vector<CircleCollider2D*> circles;
    for (size_t i = 0; i < spots.size(); ++i) {
        circles.push_back(
            Circle("c" + std::to_string(i), spots[i].at, spots[i].radius, true, Body::Kinematic));
        circles.back()->gameObject().SetLayer(layerOf(i));
    }
    // A zone across the whole height, without a body: it pairs with the circles it reaches.
    BoxCollider2D* zone = Box("zone", {0, 0}, {2, 1000}, true);
    FixedSteps();

    auto pairs = [&](size_t i, size_t j) {
        const Vec2 d = spots[i].at - spots[j].at;
        const float reach = spots[i].radius + spots[j].radius;
        return d.x * d.x + d.y * d.y <= reach * reach &&
               !world.physics().GetIgnoreLayerCollision(layerOf(i), layerOf(j));
    };
    auto inZone = [&](size_t i) {
        return std::fabs(spots[i].at.x) - spots[i].radius <= 1 &&
               !world.physics().GetIgnoreLayerCollision(0, layerOf(i));
    };
    size_t expected = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        for (size_t j = i + 1; j < spots.size(); ++j) {
            expected += pairs(i, j);
            ASSERT_EQ(world.physics().IsTouching(*circles[i], *circles[j]), pairs(i, j))
                << "c" << i << " c" << j;
        }
        expected += inZone(i);
        ASSERT_EQ(world.physics().IsTouching(*zone, *circles[i]), inZone(i)) << "zone c" << i;
    }
    // Both sides hear each enter, once.
    auto count = [&](char sign) {
        size_t n = 0;
        for (const std::string& e : journal)
            n += e.find(sign) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count('+'), 2 * expected);

    // Every third one leaves: each of its pairs ends at once, on both sides, and the others stay.
    journal.clear();
    size_t ended = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        if (i % 3 != 0) continue;
        for (size_t j = 0; j < spots.size(); ++j)
            ended += j != i && (j % 3 != 0 || j > i) && pairs(i, j);
        ended += inZone(i);
        circles[i]->gameObject().SetActive(false);
    }
    EXPECT_EQ(count('-'), 2 * ended);
    FixedSteps();
    EXPECT_EQ(count('-'), 2 * ended) << "nothing more at the next step";
    for (size_t i = 1; i < spots.size(); i += 3)
        for (size_t j = i + 1; j < spots.size(); ++j)
            if (j % 3 != 0) {
                ASSERT_EQ(world.physics().IsTouching(*circles[i], *circles[j]), pairs(i, j));
            }
}

INSTANTIATE_TEST_SUITE_P(
    Spreads, PhysicsCrowd,
    ::testing::Values(Crowd{"AFew", 12, {8, 4}}, Crowd{"AFieldFull", 300, {40, 12}},
                      Crowd{"ADenseHeap", 80, {1.5f, 1.5f}}, Crowd{"OneLongRow", 200, {80, 0}},
                      Crowd{"OneTallColumn", 200, {0, 60}}, Crowd{"AFieldFullOnLayers", 300, {40, 12}, true},
                      Crowd{"ADenseHeapOnLayers", 80, {1.5f, 1.5f}, true}),
    [](const ::testing::TestParamInfo<Crowd>& info) { return std::string(info.param.name); });
