#pragma once
// A named test of a song: songs for which the predicate is false are hidden while the filter is
// active. Captions are unique among the active filters.
#include <functional>
#include <string>

namespace zanvel {

class SongEntry;

using SongPredicate = std::function<bool(const SongEntry&)>;

class SongFilter {
public:
    SongFilter(SongPredicate predicate, std::string caption)
        : Predicate(std::move(predicate)), Caption(std::move(caption)) {}

    const std::string& GetCaption() const { return Caption; }
    const SongPredicate& GetPredicate() const { return Predicate; }

    SongPredicate Predicate;
    std::string Caption;
};

}  // namespace zanvel
