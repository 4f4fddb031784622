#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/random/Random.h"
#include "platform/world/World.h"

using namespace rg;

namespace {

// One level of a chain of objects, in its parent's space.
struct Level {
    Vec2 position;
    float degrees = 0;  // about z
    Vec2 scale{1, 1};
};

Pose2D LocalPose(const Level& l) {
    if (l.degrees == 0) return {l.scale.x, 0, 0, l.scale.y, l.position};
    const float r = l.degrees * math::kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * l.scale.x, -s * l.scale.y, s * l.scale.x, c * l.scale.y, l.position};
}

// A chain's placement composed from the collider's level up, one level at a time (root first in `chain`).
Pose2D LeafFirst(const std::vector<Level>& chain) {
    Pose2D pose = LocalPose(chain.back());
    for (size_t i = chain.size() - 1; i-- > 0;)
        pose = LocalPose(chain[i]).Then(pose);
    return pose;
}

// The same composed from the root down, as a world matrix keeps it.
Pose2D RootFirst(const std::vector<Level>& chain) {
    Pose2D pose = LocalPose(chain.front());
    for (size_t i = 1; i < chain.size(); ++i)
        pose = pose.Then(LocalPose(chain[i]));
    return pose;
}

bool SameValues(const Shape2D& a, const Shape2D& b) {
    for (int i = 0; i < 4; ++i)
        if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y) return false;
    return a.bounds.min.x == b.bounds.min.x && a.bounds.min.y == b.bounds.min.y &&
           a.bounds.max.x == b.bounds.max.x && a.bounds.max.y == b.bounds.max.y && a.center.x == b.center.x &&
           a.center.y == b.center.y && a.radius == b.radius;
}

// A world with one chain of objects, the colliders on the last.
class Chain {
public:
    static constexpr Vec2 kBoxOffset{0.05f, -0.02f}, kBoxSize{0.4f, 0.9f}, kCircleOffset{0.03f, 0.11f};
    static constexpr float kRadius = 0.23f;

    explicit Chain(const std::vector<Level>& levels) : levels_(levels) {
        for (size_t i = 0; i < levels.size(); ++i)
            objects_.push_back(world_.CreateObject("level" + std::to_string(i),
                                                   i ? &objects_.back()->transform() : nullptr));
        for (size_t i = 0; i < levels.size(); ++i)
            Place(i, levels[i]);
        box_ = objects_.back()->AddComponent<BoxCollider2D>();
        box_->offset = kBoxOffset;
        box_->size = kBoxSize;
        circle_ = objects_.back()->AddComponent<CircleCollider2D>();
        circle_->offset = kCircleOffset;
        circle_->radius = kRadius;
    }
    void Place(size_t i, const Level& l) {
        levels_[i] = l;
        Transform& t = objects_[i]->transform();
        t.SetLocalPosition({l.position.x, l.position.y, 0});
        t.SetLocalEulerAngles({0, 0, l.degrees});
        t.SetLocalScale({l.scale.x, l.scale.y, 1});
    }
    // The colliders' shapes are what composing the levels from the collider up gives.
    bool MatchesLeafFirst() const {
        const Pose2D pose = LeafFirst(levels_);
        return SameValues(box_->WorldShape(), Shape2D::Box(pose, kBoxOffset, kBoxSize)) &&
               SameValues(circle_->WorldShape(),
                          Shape2D::Circle(pose.Apply(kCircleOffset),
                                          kRadius * std::max(pose.ScaleX(), pose.ScaleY())));
    }
    // Composing from the root down would have given other values.
    bool RootFirstDiffers() const {
        return !SameValues(Shape2D::Box(RootFirst(levels_), kBoxOffset, kBoxSize),
                           Shape2D::Box(LeafFirst(levels_), kBoxOffset, kBoxSize));
    }

private:
    World world_;
    std::vector<Level> levels_;
    std::vector<GameObject*> objects_;
    BoxCollider2D* box_ = nullptr;
    CircleCollider2D* circle_ = nullptr;
};

// A collider's shape comes out of its chain to the bit as composing the levels from the collider up gives
// it, whether few levels or many place it: a contact at the edge of a hit box must not come a rounding
// earlier or later because of how deep the pools hold it.
TEST(PhysicsPlacement, ShapesComeOutOfAnyChainAsComposedLevelByLevelToTheBit) {
    Random random(20261225);
    auto level = [&] {
        Level l;
        if (random.Chance(0.3f)) return l;  // a holder at rest
        l.position = {random.Range(-5.0f, 5.0f), random.Range(-3.0f, 3.0f)};
        if (random.Chance(0.5f)) l.degrees = random.Range(-180.0f, 180.0f);
        if (random.Chance(0.5f)) {
            const float s = random.Range(0.3f, 2.0f);
            l.scale = {random.Chance(0.3f) ? -s : s, s};
        }
        return l;
    };
    int roundedOtherwise = 0;
    for (int n = 0; n < 300; ++n) {
        std::vector<Level> levels(static_cast<size_t>(random.RangeInclusive(1, 5)));
        for (Level& l : levels)
            l = level();
        const Chain chain(levels);
        EXPECT_TRUE(chain.MatchesLeafFirst()) << "chain " << n;
        roundedOtherwise += chain.RootFirstDiffers();
    }
    // Many chains would show a kept world matrix read in the wrong place.
    EXPECT_GT(roundedOtherwise, 30);
}

// A holder that starts or stops placing its children changes how the shape is found, never its value.
TEST(PhysicsPlacement, AHolderThatStartsOrStopsMovingKeepsTheShapesExact) {
    const Level rest{}, moved{{1.37f, 0.61f}}, enemy{{3.31f, -1.77f}, 30, {-0.65f, 0.65f}};
    const Level hitBox{{0.131f, 0.417f}, 12};
    struct Case {
        const char* name;
        std::vector<Level> levels;
        size_t changed;
        Level becomes;
        // Where two holders place the hit box these values round otherwise from the root down, so that
        // a kept world matrix read in the wrong place would show.
        bool twoPlaceBefore, twoPlaceAfter;
    };
    const Case cases[] = {
        {"the pool's holder starts moving", {rest, enemy, hitBox}, 0, moved, false, true},
        {"the pool's holder comes to rest", {moved, enemy, hitBox}, 0, rest, true, false},
        {"the enemy comes to rest under a moved holder", {moved, enemy, hitBox}, 1, rest, true, false},
        {"the enemy moves again", {moved, rest, hitBox}, 1, enemy, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.levels);
        EXPECT_TRUE(chain.MatchesLeafFirst());
        EXPECT_EQ(chain.RootFirstDiffers(), c.twoPlaceBefore);
        chain.Place(c.changed, c.becomes);
        EXPECT_TRUE(chain.MatchesLeafFirst());
        EXPECT_EQ(chain.RootFirstDiffers(), c.twoPlaceAfter);
    }
}

}  // namespace
