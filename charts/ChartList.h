#pragma once
// The lists a chart is made of. A chart holds several hundred of them (seven per instrument and
// difficulty) and most stay empty, but a std::deque allocates its map and a first block even while
// empty. A ChartList holds its deque only once something is added, so an empty list costs one null
// pointer, and the song scan, which builds and drops a chart per song, does not pay for the lists
// it never fills. The deque keeps what it holds at fixed addresses while it grows (notes link to
// their neighbours).
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>

namespace zanvel {

template <class T>
class ChartList {
public:
    using Items = std::deque<T>;
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename Items::iterator;
    using const_iterator = typename Items::const_iterator;

    ChartList() = default;
    ChartList(std::initializer_list<T> items) {
        if (items.size() > 0) items_ = std::make_unique<Items>(items);
    }
    ChartList(const ChartList& other) : items_(other.items_ ? std::make_unique<Items>(*other.items_) : nullptr) {}
    ChartList(ChartList&&) noexcept = default;
    ChartList& operator=(const ChartList& other) {
        if (this != &other) items_ = other.items_ ? std::make_unique<Items>(*other.items_) : nullptr;
        return *this;
    }
    ChartList& operator=(ChartList&&) noexcept = default;

    bool empty() const { return !items_ || items_->empty(); }
    size_type size() const { return items_ ? items_->size() : 0; }

    T& operator[](size_type index) { return (*items_)[index]; }
    const T& operator[](size_type index) const { return (*items_)[index]; }
    T& at(size_type index) { return Shown().at(index); }
    const T& at(size_type index) const { return Shown().at(index); }
    T& front() { return items_->front(); }
    const T& front() const { return items_->front(); }
    T& back() { return items_->back(); }
    const T& back() const { return items_->back(); }

    iterator begin() { return Shown().begin(); }
    iterator end() { return Shown().end(); }
    const_iterator begin() const { return Shown().begin(); }
    const_iterator end() const { return Shown().end(); }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        return Filled().emplace_back(std::forward<Args>(args)...);
    }
    void push_back(const T& item) { Filled().push_back(item); }
    void push_back(T&& item) { Filled().push_back(std::move(item)); }
    void pop_back() { items_->pop_back(); }
    // An empty list's only position is its end, which becomes the new deque's.
    iterator insert(const_iterator position, const T& item) {
        if (!items_) return Filled().insert(items_->end(), item);
        return items_->insert(position, item);
    }
    iterator erase(const_iterator position) { return items_->erase(position); }
    iterator erase(const_iterator first, const_iterator last) {
        if (!items_) return end();
        return items_->erase(first, last);
    }
    void clear() { items_.reset(); }

    friend bool operator==(const ChartList& a, const ChartList& b) { return a.Shown() == b.Shown(); }

private:
    Items& Filled() {
        if (!items_) items_ = std::make_unique<Items>();
        return *items_;
    }
    // Every empty list shows one shared empty deque, which nothing ever changes.
    Items& Shown() const { return items_ ? *items_ : NoItems(); }
    static Items& NoItems() {
        static Items none;
        return none;
    }

    std::unique_ptr<Items> items_;
};

}  // namespace zanvel
