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
};

class PhysicsCrowd : public PhysicsTest, public ::testing::WithParamInterface<Crowd> {};

TEST_P(PhysicsCrowd, EveryOverlappingPairAndNoOtherTouchesOnce) {
    const Crowd& c = GetParam();
    const std::vector<Spot> spots = Spread(c.count, c.area, 7);
    std::vector<CircleCollider2D*> circles;
    for (size_t i = 0; i < spots.size(); ++i)
        circles.push_back(
            Circle("c" + std::to_string(i), spots[i].at, spots[i].radius, true, Body::Kinematic));
    // A zone across the whole height, without a body: it pairs with the circles it reaches.
    BoxCollider2D* zone = Box("zone", {0, 0}, {2, 1000}, true);
    FixedSteps();

    size_t expected = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        for (size_t j = i + 1; j < spots.size(); ++j) {
            const Vec2 d = spots[i].at - spots[j].at;
            const float reach = spots[i].radius + spots[j].radius;
            const bool overlap = d.x * d.x + d.y * d.y <= reach * reach;
            expected += overlap;
            ASSERT_EQ(world.physics().IsTouching(*circles[i], *circles[j]), overlap) << "c" << i << " c" << j;
        }
        const bool inZone = std::fabs(spots[i].at.x) - spots[i].radius <= 1;
        expected += inZone;
        ASSERT_EQ(world.physics().IsTouching(*zone, *circles[i]), inZone) << "zone c" << i;
    }
    // Both sides hear each enter, once.
    size_t enters = 0;
    for (const std::string& e : journal)
        enters += e.find('+') != std::string::npos;
    EXPECT_EQ(enters, 2 * expected);
}

INSTANTIATE_TEST_SUITE_P(Spreads, PhysicsCrowd,
                         ::testing::Values(Crowd{"AFew", 12, {8, 4}}, Crowd{"AFieldFull", 300, {40, 12}},
                                           Crowd{"ADenseHeap", 80, {1.5f, 1.5f}},
                                           Crowd{"OneLongRow", 200, {80, 0}},
                                           Crowd{"OneTallColumn", 200, {0, 60}}),
                         [](const ::testing::TestParamInfo<Crowd>& info) {
                             return std::string(info.param.name);
                         });
