#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace rg {

class World;
class GameObject;
class Collider2D;
class Rigidbody2D;

// The trigger world. Inside each fixed step the World calls Step, which moves the bodies and then
// reports contacts:
// - a pair of colliders reports when at least one is a trigger and at least one belongs to a rigid body
//   (on its own object or an ancestor), and their objects' layers meet; colliders without any body never
//   report with each other, and two colliders of the same body never pair;
// - OnTriggerEnter2D once when a pair starts to overlap, OnTriggerExit2D once when it stops, or at the
//   moment either collider is disabled, its object deactivated or destroyed (from the collider's
//   OnDisable);
// - each side's call goes to every component of the collider's object and, when the body sits on an
//   ancestor, of the body's object, with the other collider. Components that are merely disabled still
//   hear contacts (only deactivating the object or disabling the collider stops them);
// - within a step, exits come first, then enters, each in the order of the two colliders' registration;
// - a callback may deactivate, destroy, disable, create or move anything: nothing is reported for a
//   collider that has been disabled or destroyed since the step began, and each object that heard an
//   enter hears exactly one exit.
//
// Broad phase: sort and sweep along x, in runs by layer. The play field is wide and short, so intervals
// along x separate most colliders; two runs (or a run and itself) are swept together only when their
// layers meet. (Runs split further by trigger and body flags cost more in walking the extra runs than
// they saved on an evenly spread field.) The proxy list stays sorted from step to step, so re-sorting is
// nearly linear. No heap allocation once the lists have grown to the scene's size.
class PhysicsWorld {
public:
    static constexpr float kGravity = -9.81f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Integrates the bodies (explicit Euler: velocity, then position) and reports the contacts.
    void Step(float dt);

    static constexpr int kLayerCount = 32;
    // The layer matrix: every layer meets every layer until told otherwise (symmetric).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 gravity) { gravity_ = gravity; }

    // Every enabled collider (trigger or not, with or without a body) touching the circle where its
    // transform places it now, optionally only those whose own object carries `tag`; in registration
    // order. The second form fills `results` (cleared first) and returns the count.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, std::string_view tag = {});
    size_t OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                            std::string_view tag = {});

    // The two have reported an enter and not yet an exit.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    size_t touchingCount() const;
    size_t colliderCount() const;
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    enum class PairState : uint8_t {
        Pending,      // found overlapping this step; enter not yet reported
        Touching,     // enter reported
        ExitPending,  // found apart this step; exit not yet reported
        Dead,         // over; dropped at the next step
    };
    // The objects that hear a pair: each collider's own object and, when its body sits on an ancestor,
    // the body's object.
    enum : uint8_t { kOwnA = 1, kBodyA = 2, kOwnB = 4, kBodyB = 8 };
    enum : uint8_t { kTrigger = 1, kHasBody = 2, kQualifies = kTrigger | kHasBody };
    static constexpr uint32_t kNoPair = ~0u;

    struct Pair {
        uint64_t key;  // lower serial << 32 | higher serial: sorts by registration order
        Collider2D* a;
        Collider2D* b;
        // The body objects when the enter was reported, compared (never followed) at the exit so that a
        // body object that is no longer an ancestor is left alone.
        GameObject* bodyObjectA;
        GameObject* bodyObjectB;
        PairState state;
        uint8_t heard;  // the listeners that heard the enter, and so will hear the exit
        // The next pair (by index) of the same collider on each side, so that a collider leaving finds
        // its own pairs without reading everyone's.
        uint32_t nextOfA = kNoPair;
        uint32_t nextOfB = kNoPair;
        uint32_t proxyA = 0, proxyB = 0;  // the colliders' proxies as of the last merge
    };
    struct Proxy {
        float minX, maxX, minY, maxY;
        Collider2D* collider;  // null once unregistered; dropped at the next step
        uint32_t body;         // serial of the attached body, 0 without one
        uint8_t flags;
        uint8_t layer;  // the proxies are sorted by it first
    };
    struct Run {  // proxies of one layer, in order along x
        uint32_t begin, end;
        uint8_t layer;
    };
    struct Candidate {
        uint64_t key;
        uint32_t a, b;  // proxies, the lower serial first
    };

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider, bool report);
    void Register(Rigidbody2D& body);
    // `dying`: from the body's destructor, when its object's components are already going.
    void Unregister(Rigidbody2D& body, bool dying = false);
    static void RefreshBodyOf(GameObject& object);
    // The index of a registered collider's proxy, found by the key it was sorted by (the list has not been
    // re-sorted since the last step; proxies registered since sit at its end).
    size_t ProxyOf(const Collider2D& collider) const;

    void Compact();
    void UpdateProxies();
    void SortProxies();
    void FindOverlaps();
    // Tests `query` against the proxies from `k` on that start before it ends along x, up to `end`.
    void SweepFrom(size_t query, size_t k, size_t end);
    void TestPair(size_t a, size_t b);
    void SortCandidates();
    void MergePairs();
    void LinkPairs();
    void DeliverEvents();
    void Enter(size_t pairIndex);
    void End(size_t pairIndex);
    static GameObject* Listener(const Pair& pair, uint8_t listener);
    // With `enteringPair` it stops as soon as that pair has ended or lost a collider.
    bool SendToObject(GameObject& object, Collider2D& other, bool enter, const size_t* enteringPair);
    bool StillEntering(size_t pairIndex) const;
    static bool Usable(const Collider2D& collider);
    // attachedRigidbody(), inline for the step.
    static Rigidbody2D* BodyOf(const Collider2D& collider);

    Vec2 gravity_{0, kGravity};
    uint32_t meets_[kLayerCount];
    std::vector<Proxy> proxies_;  // in runs by layer, each sorted by minX
    Run runs_[kLayerCount];
    size_t runCount_ = 0;
    size_t sortedCount_ = 0;  // the proxies sorted at the last step; those after were registered since
    size_t leftProxies_ = 0;  // proxies of colliders gone since the last step, dropped at the next
    bool ordered_ = true;     // every proxy's minX is a number, as of the last update
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> pairs_;            // sorted by key
    std::vector<uint32_t> firstPairOf_;  // by proxy, while the pairs are linked
    std::vector<Pair> nextPairs_;
    std::vector<Candidate> candidates_;
    std::vector<Candidate> sortSpare_;
    std::vector<uint32_t> near_;  // one sweep's proxies that are not apart along y
    std::vector<size_t> exits_;
    std::vector<size_t> enters_;
    uint32_t nextColliderSerial_ = 0;
    uint32_t nextBodySerial_ = 0;
    bool stepping_ = false;
    bool pairsLinked_ = false;  // firstPairOf_ and the pairs' links match pairs_, from the merge on
};

}  // namespace rg
