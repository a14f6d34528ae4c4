#pragma once
// One value of a setting. The settings save reads values on a background thread while the main
// thread may change them, so every read and write moves the whole value at once: small plain values
// through a lock-free atomic, everything else (texts, lists, colours) under a small lock.
#include <atomic>
#include <mutex>
#include <type_traits>
#include <utility>

namespace StrikeCore {

namespace detail {
template <class T>
struct AlwaysLockFree : std::bool_constant<std::atomic<T>::is_always_lock_free> {};
template <class T>
inline constexpr bool UsesAtomic = std::conjunction_v<std::is_trivially_copyable<T>, AlwaysLockFree<T>>;
}  // namespace detail

template <class T, bool = detail::UsesAtomic<T>>
class SettingValue {
public:
    SettingValue() = default;
    explicit SettingValue(T value) : value_(value) {}
    T Load() const { return value_.load(std::memory_order_acquire); }
    void Store(T value) { value_.store(value, std::memory_order_release); }

private:
    std::atomic<T> value_{};
};

template <class T>
class SettingValue<T, false> {
public:
    SettingValue() = default;
    explicit SettingValue(T value) : value_(std::move(value)) {}
    T Load() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Store(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace StrikeCore
