#pragma once
#include <memory>

#include "platform/assets/AsyncOperation.h"

namespace rg {

class World;

// The in-app review service: first request a review flow, then launch it with the information the request
// returned. Each step reports success or an error code; whether the player rated is never told.
enum class ReviewErrorCode { NoError, ServiceUnavailable, NetworkUnreachable, RequestFailed, LaunchFailed };
const char* ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {};

struct ReviewOperation : AsyncOperation {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::shared_ptr<ReviewInfo> info;  // set by a successful request
};

// The device's answers (a local stand-in for the store's review sheet), kept per world.
struct ReviewProfile {
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;
};

class ReviewManager {
public:
    explicit ReviewManager(World& world) : world_(world) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);

private:
    World& world_;
};

}  // namespace rg
