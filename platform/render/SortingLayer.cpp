/*
 * Keeps two parallel lists for the whole run: the names, indexed by id, and the place of each id
 * in the drawing order. NameToID grows both together, so an id stays the same once given, and
 * SetOrder changes places, not ids. An id outside the lists is answered as "Default".
 */
#include "render/SortingLayer.h"

#include <algorithm>

namespace engine {

std::vector<std::string>& SortingLayer::layers() {
    static std::vector<std::string> names{"Default"};
    return names;
}

// Ids are indices into the definition list; the drawing order is kept separately.
namespace {
std::vector<int>& order() {
    static std::vector<int> values{0};
    return values;
}
}  // namespace

int SortingLayer::NameToID(const std::string& name) {
    auto& names = layers();
    auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    names.push_back(name);
    order().push_back(static_cast<int>(order().size()));
    return static_cast<int>(names.size()) - 1;
}

std::string SortingLayer::IDToName(int id) {
    return id >= 0 && id < static_cast<int>(layers().size()) ? layers()[static_cast<std::size_t>(id)] : "Default";
}

int SortingLayer::GetLayerValueFromID(int id) {
    return id >= 0 && id < static_cast<int>(order().size()) ? order()[static_cast<std::size_t>(id)] : order()[0];
}

void SortingLayer::SetOrder(const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With only "Default" defined, {"Back", "Default"} defines "Back" as id 1 at place 0, then
        // puts "Default", still id 0, at place 1.
        order()[static_cast<std::size_t>(NameToID(names[i]))] = static_cast<int>(i);
    }
}

}  // namespace engine
