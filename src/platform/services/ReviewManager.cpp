/*
 * Answers both review steps at once from the world's ReviewProfile: each operation comes back
 * already done, with its error code set. A successful request hands out the ReviewInfo that the
 * launch step needs.
 */
#include "platform/services/ReviewManager.h"

#include "platform/world/World.h"

namespace rg {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ServiceUnavailable:
            return "ServiceUnavailable";
        case ReviewErrorCode::NetworkUnreachable:
            return "NetworkUnreachable";
        case ReviewErrorCode::RequestFailed:
            return "RequestFailed";
        case ReviewErrorCode::LaunchFailed:
            return "LaunchFailed";
    }
    return "Unknown";
}

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    ReviewProfile& profile = world_.Static<ReviewProfile>();
    ++profile.requests;
    auto op = std::make_shared<ReviewOperation>();
    op->error = profile.requestError;
    if (op->error == ReviewErrorCode::NoError) op->info = std::make_shared<ReviewInfo>();
    op->progress = 1;
    op->isDone = true;
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
    ReviewProfile& profile = world_.Static<ReviewProfile>();
    auto op = std::make_shared<ReviewOperation>();
    // A null info, as a failed request leaves it, gives LaunchFailed whatever the profile says and
    // is not counted. With an info, the launch counts even if the profile answers with an error.
    op->error = info ? profile.launchError : ReviewErrorCode::LaunchFailed;
    if (info) ++profile.launches;
    op->progress = 1;
    op->isDone = true;
    return op;
}

}  // namespace rg
