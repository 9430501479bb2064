// UiEvent: a list of callbacks that interface components fire (a button's click, a pointer
// area's down/up/drag). Listeners run in the order added; a listener may add or remove
// listeners while the event runs (the change applies from the next invoke).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for remove.
    int add(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void remove(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void clear() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& entry : snapshot)
            entry.second(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
