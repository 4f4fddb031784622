// One fixed step of trigger detection on the game's field (40 x 12 units): 300 moving bullets (small
// trigger circles on kinematic bodies), 60 enemies (box hit boxes under dynamic or kinematic bodies) and
// 200 resting pickups (trigger circles without a body), against Box2D sensors on the same layout and
// motion. Movers leaving one edge of the field re-enter at the other, so contacts keep starting and ending.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"
#include "platform/world/World.h"
#include "support/AllocCounter.h"
#include "support/Figures.h"
#include "support/Process.h"

namespace {

constexpr float kHalfWidth = 20, kHalfHeight = 6;
constexpr float kStep = 0.02f;
constexpr float kBulletRadius = 0.1f, kPickupRadius = 0.25f;
constexpr float kEnemyWidth = 0.8f, kEnemyHeight = 1.2f;
constexpr int kWarmUpSteps = 200;

struct Mover {
    float x, y, vx, vy;
};

struct Layout {
    std::vector<Mover> bullets, enemies;
    std::vector<Mover> pickups;  // resting
};

Layout MakeLayout() {
    rg::Random random(20261222);
    Layout l;
    auto spot = [&] {
        return Mover{random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight), 0, 0};
    };
    for (int i = 0; i < 300; ++i) {
        Mover m = spot();
        m.vx = random.Range(8.0f, 14.0f);
        m.vy = random.Range(-1.0f, 1.0f);
        l.bullets.push_back(m);
    }
    for (int i = 0; i < 60; ++i) {
        Mover m = spot();
        m.vx = random.Range(-2.0f, -0.5f);
        m.vy = random.Range(-0.3f, 0.3f);
        l.enemies.push_back(m);
    }
    for (int i = 0; i < 200; ++i)
        l.pickups.push_back(spot());
    return l;
}

// Brings a position that left the field back in at the opposite edge; true when it moved.
bool Wrap(float& x, float& y) {
    bool moved = false;
    if (x > kHalfWidth) x -= 2 * kHalfWidth, moved = true;
    if (x < -kHalfWidth) x += 2 * kHalfWidth, moved = true;
    if (y > kHalfHeight) y -= 2 * kHalfHeight, moved = true;
    if (y < -kHalfHeight) y += 2 * kHalfHeight, moved = true;
    return moved;
}

// ---- ours ----

struct Counts {
    long enters = 0, exits = 0;
};

class CountContacts : public rg::Component {
public:
    explicit CountContacts(Counts* counts_) : counts(counts_) {}
    Counts* counts;
    void OnTriggerEnter2D(rg::Collider2D&) override { ++counts->enters; }
    void OnTriggerExit2D(rg::Collider2D&) override { ++counts->exits; }
};

class OurScene {
public:
    explicit OurScene(const Layout& l) {
        for (const Mover& m : l.bullets) {
            rg::GameObject* o = world_.CreateObject("bullet");
            o->transform().SetPosition({m.x, m.y});
            auto* body = o->AddComponent<rg::Rigidbody2D>();
            body->bodyType = rg::RigidbodyType2D::Kinematic;
            body->velocity = {m.vx, m.vy};
            auto* c = o->AddComponent<rg::CircleCollider2D>();
            c->radius = kBulletRadius;
            c->isTrigger = true;
            o->AddComponent<CountContacts>(&counts);
            movers_.push_back(&o->transform());
        }
        for (size_t i = 0; i < l.enemies.size(); ++i) {
            const Mover& m = l.enemies[i];
            rg::GameObject* o = world_.CreateObject("enemy");
            o->transform().SetPosition({m.x, m.y});
            auto* body = o->AddComponent<rg::Rigidbody2D>();
            body->bodyType = i % 2 ? rg::RigidbodyType2D::Dynamic : rg::RigidbodyType2D::Kinematic;
            body->gravityScale = 0;
            body->velocity = {m.vx, m.vy};
            // The hit box is a tagged child, as in the game.
            rg::GameObject* hitbox = world_.CreateObject("hitbox", &o->transform());
            hitbox->SetTag("Enemy");
            hitbox->AddComponent<rg::BoxCollider2D>()->size = {kEnemyWidth, kEnemyHeight};
            hitbox->AddComponent<CountContacts>(&counts);
            movers_.push_back(&o->transform());
        }
        for (const Mover& m : l.pickups) {
            rg::GameObject* o = world_.CreateObject("pickup");
            o->transform().SetPosition({m.x, m.y});
            auto* c = o->AddComponent<rg::CircleCollider2D>();
            c->radius = kPickupRadius;
            c->isTrigger = true;
            o->AddComponent<CountContacts>(&counts);
        }
    }
    void Step() {
        for (rg::Transform* t : movers_) {
            rg::Vec3 p = t->position();
            if (Wrap(p.x, p.y)) t->SetPosition(p);
        }
        world_.physics().Step(kStep);
    }
    Counts counts;

private:
    rg::World world_;
    std::vector<rg::Transform*> movers_;
};

// ---- Box2D ----

class Box2DListener : public b2ContactListener {
public:
    explicit Box2DListener(Counts* counts_) : counts(counts_) {}
    Counts* counts;
    // Two calls per contact, one for each side, as ours makes.
    void BeginContact(b2Contact*) override { counts->enters += 2; }
    void EndContact(b2Contact*) override { counts->exits += 2; }
};

class Box2DScene {
public:
    explicit Box2DScene(const Layout& l) : world_(b2Vec2(0, 0)), listener_(&counts) {
        world_.SetContactListener(&listener_);
        // Box2D only makes contacts where at least one body is dynamic, so the movers are dynamic bodies
        // with the same constant velocities; every fixture is a sensor, and the enemies share a negative
        // group so that, as with our two solid hit boxes, they never pair with each other.
        auto mover = [&](const Mover& m, const b2Shape& shape, int16 group) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(m.x, m.y);
            bd.linearVelocity.Set(m.vx, m.vy);
            bd.fixedRotation = true;
            bd.gravityScale = 0;
            b2Body* body = world_.CreateBody(&bd);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.isSensor = true;
            fd.density = 1;
            fd.filter.groupIndex = group;
            body->CreateFixture(&fd);
            movers_.push_back(body);
        };
        b2CircleShape bullet;
        bullet.m_radius = kBulletRadius;
        for (const Mover& m : l.bullets)
            mover(m, bullet, 0);
        b2PolygonShape enemy;
        enemy.SetAsBox(kEnemyWidth / 2, kEnemyHeight / 2);
        for (const Mover& m : l.enemies)
            mover(m, enemy, -1);
        b2CircleShape pickup;
        pickup.m_radius = kPickupRadius;
        for (const Mover& m : l.pickups) {
            b2BodyDef bd;
            bd.type = b2_staticBody;
            bd.position.Set(m.x, m.y);
            b2Body* body = world_.CreateBody(&bd);
            b2FixtureDef fd;
            fd.shape = &pickup;
            fd.isSensor = true;
            body->CreateFixture(&fd);
        }
    }
    void Step() {
        for (b2Body* b : movers_) {
            b2Vec2 p = b->GetPosition();
            if (Wrap(p.x, p.y)) b->SetTransform(p, 0);
        }
        world_.Step(kStep, 8, 3);
    }
    Counts counts;

private:
    b2World world_;
    Box2DListener listener_;
    std::vector<b2Body*> movers_;
};

template <class Scene>
void RunStep(benchmark::State& state) {
    const Layout layout = MakeLayout();
    Scene scene(layout);
    for (int i = 0; i < kWarmUpSteps; ++i)
        scene.Step();  // lists grown, contacts settled
    const Counts before = scene.counts;
    const uint64_t allocationsBefore = bench::Allocations();
    for (auto _ : state)
        scene.Step();
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(bench::Allocations() - allocationsBefore) / steps;
    state.counters["enters/step"] = static_cast<double>(scene.counts.enters - before.enters) / steps;
    state.counters["exits/step"] = static_cast<double>(scene.counts.exits - before.exits) / steps;
}

void BM_TriggerStep_Ours(benchmark::State& state) {
    RunStep<OurScene>(state);
}
void BM_TriggerStep_Box2D(benchmark::State& state) {
    RunStep<Box2DScene>(state);
}

BENCHMARK(BM_TriggerStep_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep_Box2D)->Unit(benchmark::kMicrosecond);

// Both scenes stepped in one run, in alternating rounds, so that the shared machine's noise falls on both:
// the medians of the rounds and their ratio.
void BM_TriggerStep_SideBySide(benchmark::State& state) {
    const Layout layout = MakeLayout();
    OurScene ours(layout);
    Box2DScene theirs(layout);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        ours.Step();
        theirs.Step();
    }
    constexpr int kRounds = 15, kStepsPerRound = 200;
    std::vector<double> oursUs, theirsUs;
    auto timeRound = [](auto& scene) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kStepsPerRound; ++i)
            scene.Step();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
               kStepsPerRound;
    };
    for (auto _ : state)
        for (int r = 0; r < kRounds; ++r) {
            oursUs.push_back(timeRound(ours));
            theirsUs.push_back(timeRound(theirs));
        }
    const double o = bench::Quantile(oursUs, 0.5), t = bench::Quantile(theirsUs, 0.5);
    bench::Figures f(state);
    f.Add("ours_us", o, "us");
    f.Add("box2d_us", t, "us");
    f.Add("ours_vs_box2d", o / t, "x", bench::AtMost(0.15));
}
BENCHMARK(BM_TriggerStep_SideBySide)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
