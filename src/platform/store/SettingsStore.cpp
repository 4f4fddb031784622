/*
 * Records a failed write; a later success clears failing_ but keeps the message and count.
 */
#include "platform/store/SettingsStore.h"

#include "platform/log/Log.h"

namespace rg {

bool SettingsStore::Fail(std::string message) {
    lastError_ = std::move(message);
    ++failedWrites_;
    failing_ = true;
    Log::Error("{}", lastError_);
    return false;
}

}  // namespace rg
