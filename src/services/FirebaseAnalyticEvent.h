#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "services/FireBaseEventID.h"

namespace rg {

// The analytics wrapper (the name forms and the service come with the services).
class FirebaseAnalyticEvent : public Singleton<FirebaseAnalyticEvent> {
public:
    std::vector<std::string> pushed;  // every event sent, as name + suffix
    void PushEvent(FireBaseEventID id, const std::string& suffix) {
        pushed.push_back(FireBaseEventName(id) + suffix);
    }
};

}  // namespace rg
