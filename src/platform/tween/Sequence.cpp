/*
 * Builds a sequence's timeline before it runs. Each method resolves the handle, checks through
 * Editable that the layout may still change, and then hands the part to the engine or shifts the
 * times itself. A refused call changes nothing, and the handle comes back either way so that calls
 * can be chained.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenNode.h"

namespace rg {

namespace {
// Layout changes are only taken before the sequence runs and while it is not itself a part.
bool Editable(const TweenNode* s) {
    if (!s || s->kind != NodeKind::Sequence) return false;
    if (s->started() || s->nested()) {
        Log::Warning("Tween sequence: parts are added before the sequence starts and before it is nested");
        return false;
    }
    return true;
}
}  // namespace

Sequence Sequence::Append(const TweenRef& part) const {
    if (TweenNode* s = Live(); Editable(s)) engine_->AddPart(index_, s->duration, part, true);
    return *this;
}

Sequence Sequence::Join(const TweenRef& part) const {
    // The false leaves lastStart alone, so several joins share one start. After parts of 2 and 1
    // seconds are appended, a joined one starts at 2.
    if (TweenNode* s = Live(); Editable(s)) engine_->AddPart(index_, s->c().lastStart, part, false);
    return *this;
}

Sequence Sequence::Insert(float time, const TweenRef& part) const {
    if (TweenNode* s = Live(); Editable(s)) engine_->AddPart(index_, time, part, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // Only the end moves; no part is made, and a later Join still goes beside the last part.
    if (TweenNode* s = Live(); Editable(s)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenNode* s = Live();
    if (!Editable(s)) return *this;
    seconds = std::max(0.0f, seconds);
    // Shifting every start by the same amount keeps the list sorted, which AddPart's search needs.
    for (SequencePart& part : s->c().parts)
        part.start += seconds;
    s->duration += seconds;
    s->c().lastStart += seconds;
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const {
    if (TweenNode* s = Live(); Editable(s)) engine_->AddCallback(index_, s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float time, TweenCallback callback) const {
    if (Editable(Live())) engine_->AddCallback(index_, time, std::move(callback));
    return *this;
}

}  // namespace rg
