#include "platform/world/World.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/assets/AssetRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/ParticleEffect.h"

namespace rg {

namespace {
constexpr size_t kHookPrefetch = 8;  // visits ahead
thread_local World* gCurrent = nullptr;
thread_local std::vector<World*> gLive;  // worlds alive on this thread, oldest first
}  // namespace

size_t World::NextStaticIndex() {
    // Type numbering only; the state itself lives in each world. Worlds on several threads may number
    // their first types at once.
    static std::atomic<size_t> next{0};
    return next++;
}

World::World(uint64_t seed)
    : random_(seed),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      tweens_(std::make_unique<TweenEngine>(random_)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      skeletons_(std::make_unique<SkeletonSystem>(*this)),
      assets_(std::make_unique<AssetRegistry>()),
      store_(std::make_unique<MemoryStore>()) {
    gLive.push_back(this);
    gCurrent = this;
}

World::~World() {
    // Teardown runs no hooks: every handle reads empty, routines and tweens go, then the objects.
    MakeCurrent();
    shuttingDown_ = true;
    for (auto& o : objects_) {
        o->life_->alive = false;
        for (auto& c : o->components_)
            c->life_->alive = false;
    }
    routines_->StopEverything();
    tweens_->KillAll(false);
    components_.clear();
    for (auto& list : hookUsers_)
        list.clear();
    for (auto& list : hookAdds_)
        list.clear();
    typeIndexes_.clear();
    pendingStart_.clear();
    animators_.clear();
    for (auto& o : objects_)
        o->transform_.ClearChildren();
    objects_.clear();  // component destructors may still reach the systems, which go after
    statics_.clear();
    gLive.erase(std::remove(gLive.begin(), gLive.end(), this), gLive.end());
    if (gCurrent == this) gCurrent = gLive.empty() ? nullptr : gLive.back();
}

World* World::Current() {
    return gCurrent;
}

void World::MakeCurrent() {
    gCurrent = this;
}

void World::SetStore(std::unique_ptr<SettingsStore> store) {
    store_ = std::move(store);
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = slabs_.Make<GameObject>(*this, nextInstanceId_++, std::move(name));
    GameObject* object = owned.get();
    Register(std::move(owned));
    if (parent) object->transform_.SetParent(parent, false);
    if (construction_ > 0) {
        object->dormant_ = true;
        object->activeInHierarchy_ = false;
        dormantObjects_.push_back(object);
    } else {
        object->activeInHierarchy_ =
            object->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    }
    return object;
}

void World::Register(SlabPtr<GameObject> owned) {
    objects_.push_back(std::move(owned));
}

void World::BeginConstruction() {
    ++construction_;
}

void World::EndConstruction() {
    if (construction_ == 0 || --construction_ > 0) return;
    // Wake every dormant tree, top-down, in creation order. Only the objects made in the scope are looked
    // at (a pool growing by one in a crowded world does not walk the world); the hooks woken may open
    // scopes of their own.
    std::vector<GameObject*> made;
    made.swap(dormantObjects_);
    std::vector<GameObject*> tops;
    for (GameObject* o : made) {
        Transform* p = o->transform_.parent();
        if (!p || !p->gameObject().dormant_) tops.push_back(o);
    }
    for (GameObject* o : made)
        o->dormant_ = false;
    for (GameObject* top : tops) {
        if (top->pendingDestroy_) continue;
        Transform* p = top->transform_.parent();
        if (top->activeSelf_ && (!p || p->gameObject().activeInHierarchy())) Activate(*top);
    }
}

GameObject* World::Instantiate(const Template& tmpl, Transform* parent) {
    BeginConstruction();
    GameObject* root = tmpl.build ? tmpl.build(*this) : CreateObject(tmpl.name);
    if (root && parent) root->transform_.SetParent(parent, false);
    EndConstruction();
    return root;
}

GameObject* World::Instantiate(const Template& tmpl, Vec3 position, Vec3 eulerAngles, Transform* parent) {
    BeginConstruction();
    GameObject* root = tmpl.build ? tmpl.build(*this) : CreateObject(tmpl.name);
    if (root) {
        if (parent) root->transform_.SetParent(parent, false);
        root->transform_.SetPosition(position);
        root->transform_.SetEulerAngles(eulerAngles);
    }
    EndConstruction();
    return root;
}

void World::AwakeComponent(Component& c) {
    if (c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
}

void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
}

void World::EnableComponent(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    ListForHooks(c);
    c.OnEnable();
    QueueStart(c);
}

void World::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void World::Activate(GameObject& object) {
    object.activeInHierarchy_ = true;
    object.NotifyActivity();
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (!object.activeInHierarchy_) return;  // a hook deactivated the object again
        if (c.pendingDestroy_) continue;
        AwakeComponent(c);
        if (c.enabled_ && object.activeInHierarchy_ && !c.pendingDestroy_) EnableComponent(c);
    }
    if (!object.hasChildren_) return;
    auto& children = object.transform_.children_;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!object.activeInHierarchy_) return;
        GameObject& child = children[i]->gameObject();
        if (child.activeSelf_ && !child.activeInHierarchy_ && !child.pendingDestroy_ && !child.dormant_)
            Activate(child);
    }
}

void World::Deactivate(GameObject& object) {
    object.activeInHierarchy_ = false;
    object.NotifyActivity();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        DisableComponent(c);
        StopRoutinesOf(c);
    }
    if (!object.hasChildren_) return;
    auto& children = object.transform_.children_;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeInHierarchy_) Deactivate(child);
    }
}

void World::MarkDestroyed(GameObject& object) {
    const bool first = !object.pendingDestroy_;
    object.pendingDestroy_ = true;
    object.life_->alive = false;
    if (first) object.NotifyActivity();
    for (auto& c : object.components_) {
        c->objectGoing_ = true;
        c->life_->alive = false;
        StopRoutinesOf(*c);
    }
    for (Transform* child : object.transform_.children_)
        MarkDestroyed(child->gameObject());
}

void World::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    MarkDestroyed(*object);
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    // On an object already going, the component goes with it (and its hooks run there, once).
    if (!component || component->pendingDestroy_ || component->gameObject_->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    component->life_->alive = false;
    component->gameObject_->ComponentsChanged();
    LayoutChanged();
    component->gameObject_->NotifyActivity();  // a handle to the component reads empty from now
    StopRoutinesOf(*component);
    componentDestroyQueue_.push_back(component);
}

void World::ResetScene() {
    for (auto& o : objects_)
        if (!o->persistent_ && !o->transform_.parent()) Destroy(o.get());
}

// Every hook of the destroyed runs while everything destroyed this frame is still in memory; hooks may
// destroy more, start routines, reactivate or make objects. The memory goes last, when nothing is left
// that a hook could still reach.
void World::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    std::vector<SlabPtr<Component>> doomedComponents;
    for (;;) {
        while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
            auto comps = std::move(componentDestroyQueue_);
            componentDestroyQueue_.clear();
            auto objects = std::move(destroyQueue_);
            destroyQueue_.clear();
            for (Component* c : comps)
                if (!c->gameObject_->pendingDestroy_) DestroyComponentNow(*c, doomedComponents);
            for (GameObject* o : objects)
                DestroyTreeNow(*o);
        }
        if (!QueueStragglers()) break;
    }
    auto isGone = [](Component* c) { return c->pendingDestroy_ || c->gameObject_->pendingDestroy_; };
    Untrack(isGone);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isGone),
                        pendingStart_.end());
    doomedComponents.clear();
    std::vector<SlabPtr<GameObject>> doomed;
    std::erase_if(dormantObjects_, [](const GameObject* o) { return o->pendingDestroy_; });
    for (auto& o : objects_)
        if (o->pendingDestroy_) doomed.push_back(std::move(o));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (auto& d : doomed)
        d->transform_.ClearChildren();  // the children are in `doomed` too
    doomed.clear();
}

void World::DestroyComponentNow(Component& c, std::vector<SlabPtr<Component>>& doomed) {
    DisableComponent(c);
    RunOnDestroy(c);
    StopRoutinesOf(c);  // its hooks may not leave a routine behind
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it == list.end()) return;
    doomed.push_back(std::move(*it));
    list.erase(it);
    c.gameObject_->ComponentsChanged();
    LayoutChanged();
}

void World::DestroyTreeNow(GameObject& object) {
    MarkDestroyed(object);  // again: children attached since Destroy go with it
    if (object.activeInHierarchy_) Deactivate(object);
    std::vector<GameObject*> tree;
    auto collect = [&](auto& self, GameObject* g) -> void {
        tree.push_back(g);
        for (Transform* child : g->transform_.children_)
            self(self, &child->gameObject());
    };
    collect(collect, &object);
    for (GameObject* g : tree) {
        g->destroyHooksRun_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i)
            RunOnDestroy(*g->components_[i]);
    }
    for (GameObject* g : tree)
        for (auto& c : g->components_)
            StopRoutinesOf(*c);
    object.transform_.SetParent(nullptr, true);
}

// Objects that no queue will reach: a marked child moved out of its tree before the tree's turn, or a
// live one attached under an object whose hooks have already run. Both go like the rest.
bool World::QueueStragglers() {
    for (auto& o : objects_) {
        if (!o->pendingDestroy_) continue;
        if (!o->destroyHooksRun_) {
            destroyQueue_.push_back(o.get());
            continue;
        }
        for (Transform* child : o->transform_.children_) {
            GameObject& g = child->gameObject();
            if (!g.pendingDestroy_) {
                MarkDestroyed(g);
                destroyQueue_.push_back(&g);
            }
        }
    }
    return !destroyQueue_.empty();
}

void World::RunOnDestroy(Component& c) {
    if (!c.awoken_ || c.destroyHookRun_) return;  // only what was ever awake, and only once
    c.destroyHookRun_ = true;
    c.OnDestroy();
}

// Most components never run a routine; the scheduler's list is not searched for them.
void World::StopRoutinesOf(const Component& c) {
    if (c.ranRoutines_) routines_->StopAll(&c);
}

void World::RunPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c->isActiveAndEnabled() || c->started_) {
            c->startQueued_ = false;  // queued again by its next OnEnable
            continue;
        }
        c->started_ = true;
        c->startQueued_ = false;
        c->Start();
    }
    pendingStart_.clear();
}

void World::Track(Component* c) {
    c->seq_ = nextComponentSeq_++;
    components_.push_back(c);
    for (TypeIndex& index : typeIndexes_) {
        if (!index.isA(c)) continue;
        auto& m = index.members;
        // Object creation order (instance ids grow with it), then the place on the object (creation too).
        m.insert(std::upper_bound(m.begin(), m.end(), c,
                                  [](const Component* a, const Component* b) {
                                      const int ia = a->gameObject().GetInstanceID();
                                      const int ib = b->gameObject().GetInstanceID();
                                      return ia != ib ? ia < ib : a->seq_ < b->seq_;
                                  }),
                 c);
    }
}

const std::vector<Component*>& World::TypeList(const void* type, bool (*isA)(const Component*)) const {
    for (const TypeIndex& index : typeIndexes_)
        if (index.type == type) return index.members;
    TypeIndex index{type, isA, {}};
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (isA(c.get())) index.members.push_back(c.get());
    typeIndexes_.push_back(std::move(index));
    return typeIndexes_.back().members;
}

template <class P>
void World::Untrack(P&& gone) {
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    auto goneEntry = [&gone](const HookEntry& e) { return gone(e.c); };
    for (auto& list : hookUsers_)
        std::erase_if(list, goneEntry);
    for (auto& list : hookAdds_)
        std::erase_if(list, goneEntry);
    for (TypeIndex& index : typeIndexes_)
        index.members.erase(std::remove_if(index.members.begin(), index.members.end(), gone),
                            index.members.end());
}

// A component just enabled joins the lists of the hooks it may have.
void World::ListForHooks(Component& c) {
    for (int h = 0; h < 3; ++h) {
        const auto bit = static_cast<unsigned char>(1u << h);
        if (((c.noHooks_ | c.sleeping_) & bit) || (c.listed_ & bit)) continue;
        c.listed_ |= bit;
        if (h == visitingHook_ && c.seq_ > visitingSeq_) {
            hookUpcoming_.push_back({c.seq_, &c});
            std::push_heap(hookUpcoming_.begin(), hookUpcoming_.end(),
                           [](const HookEntry& a, const HookEntry& b) { return a.seq > b.seq; });
        } else {
            hookAdds_[h].push_back({c.seq_, &c});
        }
    }
}

// The pooled objects shown this frame come back in whatever order they were asked for, mostly few against
// a long list: the list grows in place and only what lies after the first newcomer moves, from the back.
void World::MergeHookAdds(int hookIndex) {
    auto& adds = hookAdds_[hookIndex];
    if (adds.empty()) return;
    auto bySeq = [](const HookEntry& a, const HookEntry& b) { return a.seq < b.seq; };
    if (!std::is_sorted(adds.begin(), adds.end(), bySeq)) std::sort(adds.begin(), adds.end(), bySeq);
    auto& list = hookUsers_[hookIndex];
    size_t from = list.size();
    list.resize(list.size() + adds.size());
    size_t to = list.size();
    for (size_t a = adds.size(); a > 0;) {
        if (from > 0 && list[from - 1].seq > adds[a - 1].seq)
            list[--to] = list[--from];
        else
            list[--to] = adds[--a];
    }
    adds.clear();
}

// Runs one per-frame hook in creation order over the components enabled on active objects, dropping on the
// way those no longer enabled and those found not to have it. A component enabled by a hook is visited in
// the same pass when it comes later in creation order, as if every component had been in the list.
template <class F>
void World::ForEachLive(int hookIndex, F&& hook) {
    MergeHookAdds(hookIndex);
    auto& list = hookUsers_[hookIndex];
    const auto bit = static_cast<unsigned char>(1u << hookIndex);
    auto laterFirst = [](const HookEntry& a, const HookEntry& b) { return a.seq > b.seq; };
    // The kept entries close up in place behind the visits; only when one enabled during the visit must
    // go where no entry has been dropped yet does the rest go to a second list.
    size_t w = 0;
    bool inPlace = true;
    std::vector<HookEntry>& kept = hookScratch_;
    kept.clear();
    hookUpcoming_.clear();
    visitingHook_ = hookIndex;
    visitingSeq_ = 0;
    const size_t n = list.size();
    size_t i = 0;
    for (;;) {
        // The components lie all over the heap: ask for the one a few visits ahead. What a visit reads of
        // it sits next to its vtable pointer, and nothing of its object is read.
        if (i + kHookPrefetch < n) __builtin_prefetch(list[i + kHookPrefetch].c);
        HookEntry e;
        bool fromList = false;
        if (i < n && (hookUpcoming_.empty() || list[i].seq < hookUpcoming_.front().seq)) {
            e = list[i++];
            fromList = true;
        } else if (!hookUpcoming_.empty()) {
            std::pop_heap(hookUpcoming_.begin(), hookUpcoming_.end(), laterFirst);
            e = hookUpcoming_.back();
            hookUpcoming_.pop_back();
        } else {
            break;
        }
        Component* c = e.c;
        visitingSeq_ = e.seq;
        if (((c->noHooks_ | c->sleeping_) & bit) || !c->live_) {
            c->listed_ &= static_cast<unsigned char>(~bit);
            continue;
        }
        if (inPlace && (fromList || w < i)) {
            list[w++] = e;
        } else {
            if (inPlace) {
                kept.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(w));
                inPlace = false;
            }
            kept.push_back(e);
        }
        // Enabled means on an active object (deactivating disables at once); a destroyed object marks
        // its components.
        assert(c->gameObject_->activeInHierarchy_);
        if (c->started_ && !c->pendingDestroy_ && !c->objectGoing_) hook(*c);
    }
    visitingHook_ = -1;
    if (inPlace) {
        list.resize(w);
    } else {
        list.swap(kept);  // every entry was visited
    }
}

void World::Step(float realDt) {
    MakeCurrent();
    clock_.BeginFrame(realDt);
    frameTimes_.Record(clock_.deltaTime());
    phase_ = FramePhase::kBeforeUpdate;
    assets_->Update(clock_.frameCount());

    // 1. input
    input_.Dispatch();

    // 2. fixed steps
    while (clock_.NextFixedStep()) {
        RunPendingStarts();
        ForEachLive(0, [](Component& c) { c.FixedUpdate(); });
        physics_->Step(Clock::kFixedDeltaTime);
        routines_->OnFixedStep();
        routines_->ResumeFixed();
        clock_.EndFixedStep();
    }

    // 3. Start, then Update
    RunPendingStarts();
    phase_ = FramePhase::kUpdate;
    ForEachLive(1, [](Component& c) { c.Update(); });
    phase_ = FramePhase::kAfterUpdate;

    // 4. routines
    routines_->ResumeFrame();

    // 5. animators, then tweens
    StepAnimators(clock_.deltaTime());
    tweens_->Update(clock_.deltaTime(), clock_.unscaledDeltaTime());

    // 6. skeleton animation
    skeletons_->Update(clock_.deltaTime(), clock_.unscaledDeltaTime());

    // 7. LateUpdate
    ForEachLive(2, [](Component& c) { c.LateUpdate(); });

    // 8. deferred destruction
    FlushDestroyed();

    // 9. particle effects
    CountParticleEffects();
}

void World::CountParticleEffects() {
    // Every effect is asked within an eighth of the log's frames, a share each frame: one whose oldest
    // unadded frame passed half the log's age when just asked is asked again well before the log forgets it.
    constexpr size_t kRoundFrames = FrameTimeLog::kKept / 8;
    const std::vector<Component*>& effects =
        TypeList(GameObject::TypeKey<ParticleEffect>(), &IsA<ParticleEffect>);
    const int64_t oldest = frameTimes_.tick() - FrameTimeLog::kKept / 2;
    for (size_t i = 0, share = effects.empty() ? 0 : effects.size() / kRoundFrames + 1; i < share; ++i) {
        if (effectTurn_ >= effects.size()) effectTurn_ = 0;
        static_cast<const ParticleEffect*>(effects[effectTurn_++])->CountBeforeTheLogForgets(oldest);
    }
}

int64_t World::UpdateTickSeen(const Component& c) const {
    // Before the visits, what is started or waits for its Start (which runs first) is visited this frame.
    const bool ahead = phase_ == FramePhase::kBeforeUpdate ? c.started_ || c.startQueued_
                       : phase_ == FramePhase::kUpdate     ? c.started_ && c.seq_ > visitingSeq_
                                                           : false;
    return frameTimes_.tick() - (ahead && frameTimes_.moved() ? 1 : 0);
}

void World::AddAnimator(FrameAnimator& animator) {
    if (animator.animatorSlot_ < animators_.size() && animators_[animator.animatorSlot_] == &animator) return;
    animator.animatorSlot_ = animators_.size();
    animators_.push_back(&animator);
}

void World::RemoveAnimator(FrameAnimator& animator) {
    const size_t slot = animator.animatorSlot_;
    if (slot >= animators_.size() || animators_[slot] != &animator) return;
    animators_[slot] = nullptr;
    animator.animatorSlot_ = static_cast<size_t>(-1);
    animatorGaps_ = true;
}

void World::StepAnimators(float scaledDt) {
    for (size_t i = 0, n = animators_.size(); i < n; ++i)
        if (FrameAnimator* a = animators_[i]) a->Animate(scaledDt);
    if (!animatorGaps_) return;
    size_t kept = 0;
    for (FrameAnimator* a : animators_) {
        if (!a) continue;
        a->animatorSlot_ = kept;
        animators_[kept++] = a;
    }
    animators_.resize(kept);
    animatorGaps_ = false;
}

void World::SetApplicationPause(bool paused) {
    MakeCurrent();
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void World::Quit() {
    MakeCurrent();
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
    store_->Save();
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy() && o->name_ == name) return o.get();
    return nullptr;
}

}  // namespace rg
