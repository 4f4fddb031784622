/*
 * Combines the settings of the groups on an object and its ancestors. One walk up the transforms
 * feeds three queries, which differ in how they fold a group's value into the result. No result is
 * stored here, so a changed group or parent shows in the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/math/MathUtil.h"
#include "platform/world/GameObject.h"

namespace rg {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = math::Clamp01(alpha);
}

namespace {
// Calls visit(group) for each enabled group from `object` upwards until one ignores its parents.
template <class F>
void ForEachGroupUp(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().HasAnyComponent<CanvasGroup>()) continue;  // the object keeps the answer
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            visit(*g);
            // The test comes after the visit, so the group that cuts the chain still counts
            // itself.
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    // Two nested groups of 0.5 give 0.25; with no group at all the result stays 1.
    ForEachGroupUp(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace rg
