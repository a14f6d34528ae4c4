#pragma once
// A map that enumerates its entries in the order they were first added; setting a present key
// replaces its value in place. Lookups are hashed, so large files stay linear to parse.
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace StrikeCore {

template <class V>
class OrderedMap {
public:
    V* Find(const std::string& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->second;
    }
    const V* Find(const std::string& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const std::string& key) const { return index_.contains(key); }

    // The value for `key`, added at the end with `value` when missing.
    V& GetOrAdd(const std::string& key, V value = V{}) {
        if (V* found = Find(key)) return *found;
        index_.emplace(key, slots_.size());
        slots_.emplace_back(std::in_place, key, std::move(value));
        return slots_.back()->second;
    }
    void Set(const std::string& key, V value) { GetOrAdd(key) = std::move(value); }

    bool Erase(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        index_.erase(it);
        if (index_.empty()) slots_.clear();
        return true;
    }

    std::size_t Size() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }
    void Clear() {
        slots_.clear();
        index_.clear();
    }

    // Calls f(key, value) for every entry in order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& slot : slots_)
            if (slot) f(slot->first, slot->second);
    }
    template <class F>
    void ForEach(F&& f) {
        for (auto& slot : slots_)
            if (slot) f(slot->first, slot->second);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(Size());
        ForEach([&](const std::string& key, const V&) { keys.push_back(key); });
        return keys;
    }

private:
    std::vector<std::optional<std::pair<std::string, V>>> slots_;  // erased entries leave an empty slot
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace StrikeCore
