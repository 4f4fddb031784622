/*
 * Runs one ad at a time against the services' clock. Present stores the ad and its start time,
 * Update compares the time elapsed with the length, and both Update and Close finish through End.
 * The ended function is told whether the ad ran its full length.
 */
#include "platform/services/AdScreen.h"

#include <algorithm>

#include "platform/services/Services.h"

namespace rg {

const char* AdScreenKindName(AdScreen::Kind kind) {
    switch (kind) {
        case AdScreen::Kind::Interstitial:
            return "Interstitial";
        case AdScreen::Kind::RewardedVideo:
            return "RewardedVideo";
        case AdScreen::Kind::AppOpen:
            return "AppOpen";
        case AdScreen::Kind::None:
            break;
    }
    return "None";
}

float AdScreen::secondsLeft() const {
    if (!showing()) return 0;
    return std::max(0.0f, length_ - static_cast<float>(services_.now() - shownAt_));
}

bool AdScreen::Present(Kind kind, std::string label, float length, bool closedEarly, Ended ended) {
    if (showing() || kind == Kind::None) return false;
    kind_ = kind;
    label_ = std::move(label);
    length_ = length;
    shownAt_ = services_.now();
    closedEarly_ = closedEarly;
    ended_ = std::move(ended);
    ++presented_;
    return true;
}

void AdScreen::Close() {
    if (showing()) End(secondsLeft() <= 0);
}

void AdScreen::Update() {
    if (!showing()) return;
    const float elapsed = static_cast<float>(services_.now() - shownAt_);
    // A 30-second ad of this kind ends unwatched at 15 seconds.
    if (!playerDecides && closedEarly_ && elapsed >= length_ * 0.5f) {
        End(false);
        return;
    }
    if (elapsed >= length_) End(true);
}

void AdScreen::End(bool watched) {
    // Moved out and the state cleared before the call, so the function may itself Present another
    // ad without being refused.
    Ended ended = std::move(ended_);
    kind_ = Kind::None;
    ended_ = nullptr;
    if (ended) ended(watched);
}

}  // namespace rg
