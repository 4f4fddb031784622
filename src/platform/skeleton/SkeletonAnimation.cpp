/*
 * Ties a component on a world object to the skeleton library and the skeleton system.
 * SetSkeletonData, or Initialize (from Awake or from the first state() call), looks the data name
 * up; the shared data found is kept for skins and points and handed to the animation state, which
 * starts over. From OnEnable to OnDisable the component stands on the system's list.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonSystem.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

SkeletonAnimation::~SkeletonAnimation() {
    // World teardown runs no OnDisable; leave the system's list all the same.
    if (system_) system_->Unregister(this);
}

bool SkeletonAnimation::SetSkeletonData(std::string_view name) {
    std::shared_ptr<const SkeletonData> data = world().skeletons().library().Find(name);
    if (!data) {
        Log::Error("Skeleton data \"{}\" not found (on \"{}\")", name, gameObject().name());
        return false;
    }
    dataName_ = std::string(name);
    data_ = std::move(data);
    skin_.clear();
    state_.Reset(data_);
    // Keeps a later Awake() or state() from building again and dropping entries set since.
    initialized_ = true;
    return true;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    // Set before the lookup, so an unknown name is logged once and not again on each state() call.
    initialized_ = true;
    if (dataName_.empty()) {
        data_.reset();
    } else {
        data_ = world().skeletons().library().Find(dataName_);
        if (!data_) Log::Error("Skeleton data \"{}\" not found (on \"{}\")", dataName_, gameObject().name());
    }
    skin_.clear();
    state_.Reset(data_);
}

AnimationState& SkeletonAnimation::state() {
    if (!initialized_) Initialize(false);
    return state_;
}

bool SkeletonAnimation::SetSkin(std::string_view skin) {
    if (!skin.empty() && (!data_ || !data_->HasSkin(skin))) {
        Log::Error("Skin \"{}\" not found in skeleton \"{}\"", skin, dataName_);
        return false;
    }
    skin_ = std::string(skin);
    return true;
}

Vec3 SkeletonAnimation::PointPosition(std::string_view point) const {
    const SkeletonPoint* p = data_ ? data_->FindPoint(point) : nullptr;
    if (!p) return transform().position();
    // With scaleX -1, an offset of (2, 1) becomes (-2, 1, 0) before the transform applies.
    return transform().TransformPoint({p->offset.x * scaleX, p->offset.y * scaleY, 0});
}

void SkeletonAnimation::Awake() {
    Initialize(false);
}

void SkeletonAnimation::OnEnable() {
    system_ = &world().skeletons();
    system_->Register(this);
}

void SkeletonAnimation::OnDisable() {
    if (system_) system_->Unregister(this);
    system_ = nullptr;
}

}  // namespace rg
