#pragma once
// Named sorting layers, drawn in the order they were defined ("Default" first).
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // The layer's id, defining it after the existing ones when it is new.
    static int NameToID(const std::string& name);
    static std::string IDToName(int id);
    // Position in drawing order; unknown ids sort with "Default".
    static int GetLayerValueFromID(int id);
    // Replaces the order (names not yet known are defined); "Default" stays where it is listed.
    static void SetOrder(const std::vector<std::string>& names);

private:
    static std::vector<std::string>& layers();
};

}  // namespace engine
