#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace rg {

// A list of parameterless listeners (a button's click). Invoke calls the listeners present when it began,
// so a listener may replace the list (RemoveAllListeners, AddListener) while it runs.
class UiEvent {
public:
    using Listener = std::function<void()>;
    using Id = int;

    Id AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke() {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (Entry& e : snapshot)
            e.fn();
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};

}  // namespace rg
