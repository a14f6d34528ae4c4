#pragma once
// A list of callbacks that can be raised from any thread. The list is copied on change, not on raise, so
// raising is cheap (every log message raises one), and a handler may add or remove handlers, itself
// included, while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto changed = std::make_shared<List>(*handlers_);
        changed->emplace_back(++lastToken_, std::move(handler));
        handlers_ = std::move(changed);
        return lastToken_;
    }
    void Remove(Token token) {
        std::lock_guard lock(mutex_);
        auto changed = std::make_shared<List>(*handlers_);
        std::erase_if(*changed, [token](const auto& entry) { return entry.first == token; });
        handlers_ = std::move(changed);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_ = std::make_shared<List>();
    }
    bool empty() const { return Snapshot()->empty(); }
    void Raise(Args... args) const {
        const auto handlers = Snapshot();
        for (const auto& entry : *handlers) entry.second(args...);
    }

private:
    using List = std::vector<std::pair<Token, Handler>>;
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }
    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_ = std::make_shared<List>();
    Token lastToken_ = 0;
};

}  // namespace engine
