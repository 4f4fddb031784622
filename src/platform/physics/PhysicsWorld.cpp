#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

namespace {
constexpr float kFar = std::numeric_limits<float>::infinity();

uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
}
}  // namespace

PhysicsWorld::PhysicsWorld(World&) {  // the world reaches us through the components' hooks
    for (uint32_t& m : meets_)
        m = ~0u;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    const uint32_t a = 1u << layerA, b = 1u << layerB;
    if (ignore) {
        meets_[layerA] &= ~b;
        meets_[layerB] &= ~a;
    } else {
        meets_[layerA] |= b;
        meets_[layerB] |= a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return !(meets_[layerA] >> layerB & 1u);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now (the World releases its objects first); never leave a collider pointing here.
    for (Proxy& p : proxies_)
        if (p.collider) {
            p.collider->registered_ = false;
            p.collider->physics_ = nullptr;
        }
    for (Rigidbody2D* b : bodies_) {
        b->registered_ = false;
        b->physics_ = nullptr;
    }
}

// ---- registration ----

void PhysicsWorld::Register(Collider2D& c) {
    if (c.registered_) return;
    c.physics_ = this;
    if (c.serial_ == 0) c.serial_ = ++nextColliderSerial_;
    c.registered_ = true;
    c.parked_ = true;
    proxies_.push_back({kFar, -kFar, kFar, -kFar, &c, 0, 0, 0});
}

size_t PhysicsWorld::ProxyOf(const Collider2D& c) const {
    const Proxy* proxies = proxies_.data();
    // Its key stays where the sort put it: a collider left out of the last step sorts as layer 0 at the
    // far end; the layer is the object's, unless it changed since (then the search below finds it).
    const uint8_t layer = c.parked_ ? 0 : static_cast<uint8_t>(c.gameObject().layer());
    const float minX = c.parked_ ? kFar : c.shape_.bounds.min.x;
    const Proxy* end = proxies + sortedCount_;
    const Proxy* at = std::lower_bound(proxies, end, 0, [&](const Proxy& p, int) {
        return p.layer != layer ? p.layer < layer : p.minX < minX;
    });
    for (; at != end && at->layer == layer && !(minX < at->minX); ++at)
        if (at->collider == &c) return static_cast<size_t>(at - proxies);
    // Registered since the last step, or a key that is not a number.
    for (size_t i = proxies_.size(); i-- > 0;)
        if (proxies[i].collider == &c) return i;
    return proxies_.size();  // not reached while registered
}

void PhysicsWorld::Unregister(Collider2D& c, bool report) {
    if (!c.registered_) return;
    const size_t proxy = ProxyOf(c);
    proxies_[proxy].collider = nullptr;  // its key stays, so the list stays sorted for the others
    proxies_[proxy].flags = 0;
    ++leftProxies_;
    c.registered_ = false;
    // The pair list never grows while callbacks run, so indices stay valid through nested reports; its
    // own pairs are visited in the list's order either way.
    auto leave = [&](size_t i) {
        Pair& p = pairs_[i];
        if (p.state == PairState::Dead) return;
        if (report)
            End(i);  // a pair still pending has no listener yet and ends silently
        else
            p.state = PairState::Dead;
    };
    if (pairsLinked_) {
        // Its linked pairs and its pairs about to exit, merged by index.
        uint32_t i = proxy < firstPairOf_.size() ? firstPairOf_[proxy] : kNoPair;
        size_t e = 0;
        for (;;) {
            while (e < exits_.size() && pairs_[exits_[e]].a != &c && pairs_[exits_[e]].b != &c)
                ++e;
            const size_t exit = e < exits_.size() ? exits_[e] : pairs_.size();
            if (i == kNoPair && exit == pairs_.size()) break;
            if (i != kNoPair && i < exit) {
                const uint32_t next = pairs_[i].a == &c ? pairs_[i].nextOfA : pairs_[i].nextOfB;
                leave(i);
                i = next;
            } else {
                leave(exit);
                ++e;
            }
        }
    } else {
        for (size_t i = 0; i < pairs_.size(); ++i)
            if (pairs_[i].a == &c || pairs_[i].b == &c) leave(i);
    }
    if (proxy < firstPairOf_.size()) firstPairOf_[proxy] = kNoPair;
}

void PhysicsWorld::Register(Rigidbody2D& b) {
    if (b.registered_) return;
    b.physics_ = this;
    if (b.serial_ == 0) b.serial_ = ++nextBodySerial_;
    b.registered_ = true;
    bodies_.push_back(&b);
    RefreshBodyOf(b.gameObject());
}

// The object's first registered body in component order, looked up here so that the colliders' walk up to
// their body in every step reads one pointer per object, beside the parent, and makes no type checks.
void PhysicsWorld::RefreshBodyOf(GameObject& object) {
    object.body_ = nullptr;
    for (const auto& c : object.components())
        if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()); body && body->registered_) {
            object.body_ = body;
            return;
        }
}

void PhysicsWorld::Unregister(Rigidbody2D& b, bool dying) {
    if (!b.registered_) return;
    b.registered_ = false;
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &b));
    if (dying) {
        // Its object's components are going, so none is looked through; no other body there stays.
        if (b.gameObject().body_ == &b) b.gameObject().body_ = nullptr;
        return;
    }
    RefreshBodyOf(b.gameObject());
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    if (stepping_) return;  // a callback asking for a step inside a step
    stepping_ = true;
    Compact();
    // Index loop: integration runs no game code, but stay safe if that ever changes. (Here and below,
    // destroyed() gives what the life token would, without reading the token's own allocation.)
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* b = bodies_[i];
        if (b->simulated && !b->destroyed()) b->Integrate(dt, gravity_);
    }
    UpdateProxies();
    SortProxies();
    FindOverlaps();
    MergePairs();
    DeliverEvents();
    stepping_ = false;
}

void PhysicsWorld::Compact() {
    pairsLinked_ = false;  // the indices move
    std::erase_if(pairs_, [](Pair& p) {
        if (p.state == PairState::ExitPending) p.state = PairState::Touching;  // postponed behind a destroy
        return p.state == PairState::Dead;
    });
    if (leftProxies_ == 0) return;
    std::erase_if(proxies_, [](const Proxy& p) { return p.collider == nullptr; });
    leftProxies_ = 0;
    sortedCount_ = 0;  // sorted again before anything looks a proxy up
}

inline Rigidbody2D* PhysicsWorld::BodyOf(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody2D* body = t->gameObject().body_) return body;
    return nullptr;
}

void PhysicsWorld::UpdateProxies() {
    bool ordered = true;
    for (Proxy& p : proxies_) {
        Collider2D& c = *p.collider;
        // A collider destroyed since the last step keeps its pairs as they are until its OnDisable (and is
        // left out of this step).
        const bool alive = !c.destroyed();
        // Looked up afresh, so re-parenting and bodies coming or going need no notice: the walk reads the
        // first cache line of each object up to the body, where the layer is read as well.
        Rigidbody2D* body = alive ? BodyOf(c) : nullptr;
        if (!alive || (body && !body->simulated)) {
            p = {kFar, -kFar, kFar, -kFar, &c, 0, 0, 0};
            c.parked_ = true;
            continue;
        }
        // A shape kept from the last step is already in the proxy, unless the proxy was parked since.
        if (c.RefreshShape() || c.parked_) {
            const Bounds2D& b = c.shape_.bounds;
            p.minX = b.min.x;
            p.maxX = b.max.x;
            p.minY = b.min.y;
            p.maxY = b.max.y;
            c.parked_ = false;
        }
        if (c.body_ != body) c.body_ = body;
        p.body = body ? body->serial_ : 0;
        p.flags = static_cast<uint8_t>((c.isTrigger ? kTrigger : 0) | (body ? kHasBody : 0));
        p.layer = static_cast<uint8_t>(c.gameObject().layer());
        ordered &= p.minX == p.minX;
    }
    ordered_ = ordered;
}

namespace {
// Proxies are kept in runs by layer, each run sorted along x.
bool Before(uint8_t layerA, float minXA, uint8_t layerB, float minXB) {
    return layerA != layerB ? layerA < layerB : minXA < minXB;
}
}  // namespace

void PhysicsWorld::SortProxies() {
    // Insertion sort: the order barely changes between steps. A proxy that moves far (a new one from the
    // end of the list, or one that jumped) finds its place by halving once it has passed a few, when every
    // minX is a number (one that is not is passed by nothing and passes nothing, which halving cannot
    // follow); the ones it passes move as a block.
    constexpr size_t kPassedBeforeHalving = 8;
    Proxy* proxies = proxies_.data();
    const auto before = [](const Proxy& a, const Proxy& b) {
        return Before(a.layer, a.minX, b.layer, b.minX);
    };
    for (size_t i = 1; i < proxies_.size(); ++i) {
        if (!before(proxies[i], proxies[i - 1])) continue;
        const Proxy moving = proxies[i];
        size_t j = i - 1;  // it goes at j or before
        for (size_t passed = 1; j > 0 && before(moving, proxies[j - 1]); ++passed) {
            --j;
            if (passed == kPassedBeforeHalving && ordered_) {
                j = static_cast<size_t>(std::upper_bound(proxies, proxies + j, moving, before) - proxies);
                break;
            }
        }
        if (i - j < kPassedBeforeHalving)
            for (size_t k = i; k > j; --k)
                proxies[k] = proxies[k - 1];
        else
            std::memmove(proxies + j + 1, proxies + j, (i - j) * sizeof(Proxy));
        proxies[j] = moving;
    }
    runCount_ = 0;
    const size_t n = proxies_.size();
    for (size_t i = 0; i < n;) {
        const uint8_t layer = proxies[i].layer;
        const size_t begin = i;
        while (i < n && proxies[i].layer == layer)
            ++i;
        runs_[runCount_++] = {static_cast<uint32_t>(begin), static_cast<uint32_t>(i), layer};
    }
    sortedCount_ = n;
}

// `a` starts no later than `b` along x and reaches it, they are not apart along y, and their layers meet.
// Out of line: the sweep's loop keeps its values in registers, and few get this far.
[[gnu::noinline]] void PhysicsWorld::TestPair(size_t ia, size_t ib) {
    const Proxy& a = proxies_[ia];
    const Proxy& b = proxies_[ib];
    if (((a.flags | b.flags) & kQualifies) != kQualifies) return;
    if (a.body != 0 && a.body == b.body) return;
    if (!a.collider->shape_.Overlaps(b.collider->shape_)) return;
    const uint32_t sa = a.collider->serial_, sb = b.collider->serial_;
    if (sb < sa)
        candidates_.push_back({PairKey(sa, sb), static_cast<uint32_t>(ib), static_cast<uint32_t>(ia)});
    else
        candidates_.push_back({PairKey(sa, sb), static_cast<uint32_t>(ia), static_cast<uint32_t>(ib)});
}

inline void PhysicsWorld::SweepFrom(size_t query, size_t k, size_t end) {
    const Proxy* proxies = proxies_.data();
    const Proxy& q = proxies[query];
    uint32_t* near = near_.data();
    const float maxX = q.maxX, minY = q.minY, maxY = q.maxY;
    // Those not apart along y are noted without a branch (which side of it each one falls is a coin
    // toss the processor would mostly lose), then tested.
    size_t count = 0;
    for (; k < end && proxies[k].minX <= maxX; ++k) {
        near[count] = static_cast<uint32_t>(k);
        count += !(proxies[k].maxY < minY) & !(proxies[k].minY > maxY);
    }
    for (size_t i = 0; i < count; ++i)
        TestPair(query, near[i]);
}

void PhysicsWorld::FindOverlaps() {
    candidates_.clear();
    near_.resize(proxies_.size() + 1);
    const Proxy* proxies = proxies_.data();
    // Each run is swept against itself and against each later run, only where the two layers meet:
    // layers that never do (a volley's bullets among themselves) cost nothing however close they fly.
    for (size_t ra = 0; ra < runCount_; ++ra) {
        const Run& a = runs_[ra];
        for (size_t rb = ra; rb < runCount_; ++rb) {
            const Run& b = runs_[rb];
            if (!(meets_[a.layer] >> b.layer & 1u)) continue;
            if (ra == rb) {
                for (size_t i = a.begin; i < a.end; ++i)
                    SweepFrom(i, i + 1, a.end);
                continue;
            }
            // Two sorted runs swept together: whichever starts first along x is tested against those of
            // the other run that start before it ends.
            size_t i = a.begin, j = b.begin;
            while (i < a.end && j < b.end) {
                if (proxies[i].minX < proxies[j].minX) {
                    SweepFrom(i, j, b.end);
                    ++i;
                } else {
                    SweepFrom(j, i, a.end);
                    ++j;
                }
            }
        }
    }
    SortCandidates();
}

// By key, a byte at a time from the lowest (keys are unique, so any sort gives this order): no compare to
// guess, and the bytes every key shares (most of a serial's) cost one count each.
void PhysicsWorld::SortCandidates() {
    const size_t n = candidates_.size();
    if (n < 2) return;
    sortSpare_.resize(n);
    Candidate* from = candidates_.data();
    Candidate* to = sortSpare_.data();
    uint64_t all = ~uint64_t{0}, any = 0;
    for (size_t i = 0; i < n; ++i) {
        all &= from[i].key;
        any |= from[i].key;
    }
    const uint64_t differ = all ^ any;  // the bits some keys have and others not
    for (unsigned shift = 0; shift < 64; shift += 8) {
        if (!(differ >> shift & 0xff)) continue;
        uint32_t count[257] = {};
        for (size_t i = 0; i < n; ++i)
            ++count[(from[i].key >> shift & 0xff) + 1];
        for (size_t b = 1; b < 257; ++b)
            count[b] += count[b - 1];
        for (size_t i = 0; i < n; ++i)
            to[count[from[i].key >> shift & 0xff]++] = from[i];
        std::swap(from, to);
    }
    if (from != candidates_.data()) std::copy(from, from + n, candidates_.data());
}

void PhysicsWorld::MergePairs() {
    nextPairs_.clear();
    exits_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    const size_t np = pairs_.size(), nc = candidates_.size();
    while (i < np || j < nc) {
        if (j == nc || (i < np && pairs_[i].key < candidates_[j].key)) {
            Pair p = pairs_[i++];
            p.state = PairState::ExitPending;
            exits_.push_back(nextPairs_.size());
            nextPairs_.push_back(p);
        } else if (i == np || candidates_[j].key < pairs_[i].key) {
            const Candidate& c = candidates_[j++];
            enters_.push_back(nextPairs_.size());
            nextPairs_.push_back({c.key, proxies_[c.a].collider, proxies_[c.b].collider, nullptr, nullptr,
                                  PairState::Pending, 0, kNoPair, kNoPair, c.a, c.b});
        } else {
            Pair p = pairs_[i++];
            p.proxyA = candidates_[j].a;
            p.proxyB = candidates_[j].b;
            nextPairs_.push_back(p);
            ++j;
        }
    }
    pairs_.swap(nextPairs_);
    LinkPairs();
}

void PhysicsWorld::LinkPairs() {
    firstPairOf_.assign(proxies_.size(), kNoPair);
    uint32_t* first = firstPairOf_.data();
    // Back to front, so each list runs in the list's order. The pairs about to exit were not found this
    // step, so their proxies are not known without a search: they stay on exits_ instead.
    for (size_t i = pairs_.size(); i-- > 0;) {
        Pair& p = pairs_[i];
        if (p.state == PairState::ExitPending) continue;
        p.nextOfA = first[p.proxyA];
        first[p.proxyA] = static_cast<uint32_t>(i);
        p.nextOfB = first[p.proxyB];
        first[p.proxyB] = static_cast<uint32_t>(i);
    }
    pairsLinked_ = true;
}

void PhysicsWorld::DeliverEvents() {
    for (size_t k = 0; k < exits_.size(); ++k) {
        const size_t i = exits_[k];
        if (pairs_[i].state != PairState::ExitPending) continue;       // already reported by a disable
        if (!Usable(*pairs_[i].a) || !Usable(*pairs_[i].b)) continue;  // its OnDisable will report it
        End(i);
    }
    for (size_t k = 0; k < enters_.size(); ++k)
        Enter(enters_[k]);
}

bool PhysicsWorld::Usable(const Collider2D& c) {
    return c.registered_ && !c.destroyed();
}

bool PhysicsWorld::StillEntering(size_t i) const {
    const Pair& p = pairs_[i];
    return p.state == PairState::Touching && Usable(*p.a) && Usable(*p.b);
}

void PhysicsWorld::Enter(size_t i) {
    {
        Pair& p = pairs_[i];
        if (p.state != PairState::Pending) return;
        if (!Usable(*p.a) || !Usable(*p.b)) {
            p.state = PairState::Dead;  // never heard, so nothing to exit
            return;
        }
        p.state = PairState::Touching;
        // The caches were refreshed for this step; a body is not released before the frame ends.
        p.bodyObjectA = p.a->body_ ? &p.a->body_->gameObject() : nullptr;
        p.bodyObjectB = p.b->body_ ? &p.b->body_->gameObject() : nullptr;
    }
    // Object by object, stopping as soon as a callback has ended the pair or removed a collider.
    for (uint8_t listener : {kOwnA, kBodyA, kOwnB, kBodyB}) {
        GameObject* object = Listener(pairs_[i], listener);
        if (!object) continue;
        if (!StillEntering(i)) return;
        pairs_[i].heard |= listener;
        Collider2D& other = (listener & (kOwnA | kBodyA)) ? *pairs_[i].b : *pairs_[i].a;
        if (!SendToObject(*object, other, true, &i)) return;
    }
}

void PhysicsWorld::End(size_t i) {
    // Copy first: the callbacks may end other pairs of the same list.
    const Pair p = pairs_[i];
    pairs_[i].state = PairState::Dead;
    for (uint8_t listener : {kOwnA, kBodyA, kOwnB, kBodyB}) {
        if (!(p.heard & listener)) continue;
        if (GameObject* object = Listener(p, listener))
            SendToObject(*object, (listener & (kOwnA | kBodyA)) ? *p.b : *p.a, false, nullptr);
    }
}

GameObject* PhysicsWorld::Listener(const Pair& p, uint8_t listener) {
    const bool sideA = listener & (kOwnA | kBodyA);
    GameObject& own = (sideA ? p.a : p.b)->gameObject();
    if (listener & (kOwnA | kOwnB)) return &own;
    GameObject* body = sideA ? p.bodyObjectA : p.bodyObjectB;
    if (!body || body == &own) return nullptr;
    // Only while the body object is still an ancestor: until then the pointer is compared, never followed.
    for (Transform* t = own.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == body) return body;
    return nullptr;
}

bool PhysicsWorld::SendToObject(GameObject& object, Collider2D& other, bool enter,
                                const size_t* enteringPair) {
    const auto& components = object.components();
    const bool objectAlive = !object.destroyed();  // what its life token says, from its first cache line
    // Components added by a callback wait for the next contact.
    const size_t n = components.size();
    for (size_t k = 0; k < n && k < components.size(); ++k) {
        if (enteringPair && !StillEntering(*enteringPair)) return false;
        Component* c = components[k].get();
        // A component destroyed on its own is gone for contacts; on a destroyed object every component
        // still hears the exit, as it stays in memory until the end of the frame.
        if (objectAlive && c->destroyed()) continue;
        if (enter)
            c->OnTriggerEnter2D(other);
        else
            c->OnTriggerExit2D(other);
    }
    return true;
}

// ---- queries ----

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::string_view tag) {
    std::vector<Collider2D*> out;
    OverlapCircleAll(center, radius, out, tag);
    return out;
}

size_t PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                      std::string_view tag) {
    results.clear();
    for (size_t i = 0; i < proxies_.size(); ++i) {
        Collider2D* c = proxies_[i].collider;
        if (!c || !c->life()->alive) continue;
        if (!tag.empty() && !c->gameObject().CompareTag(tag)) continue;
        Rigidbody2D* body = BodyOf(*c);
        if (body && !body->simulated) continue;
        if (c->WorldShape().OverlapsCircle(center, radius)) results.push_back(c);
    }
    std::sort(results.begin(), results.end(),
              [](Collider2D* x, Collider2D* y) { return x->serial_ < y->serial_; });
    return results.size();
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
    if (a.serial_ == 0 || b.serial_ == 0 || &a == &b) return false;
    const uint64_t key = PairKey(a.serial_, b.serial_);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    // Dead entries may share the key with a live one until the next step drops them.
    for (; it != pairs_.end() && it->key == key; ++it)
        if (it->state == PairState::Touching || it->state == PairState::ExitPending) return true;
    return false;
}

size_t PhysicsWorld::touchingCount() const {
    return static_cast<size_t>(std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) {
        return p.state == PairState::Touching || p.state == PairState::ExitPending;
    }));
}

size_t PhysicsWorld::colliderCount() const {
    return static_cast<size_t>(std::count_if(proxies_.begin(), proxies_.end(),
                                             [](const Proxy& p) { return p.collider != nullptr; }));
}

}  // namespace rg
