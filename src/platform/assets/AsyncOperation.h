#pragma once

namespace rg {

// Progress of something that completes on a later frame (an asset loaded by key).
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    virtual ~AsyncOperation() = default;
};

}  // namespace rg
