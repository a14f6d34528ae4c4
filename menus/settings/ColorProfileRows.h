#pragma once
// What the colour profile editor shows and checks, apart from its widgets: the fixed table of the
// 157 colour rows (a path of nested groups ending in the colour setting's name, and a label), the
// header and colour rows built from it for a profile, the rule that picks black or white text over
// a colour, the six-digit hex check and the HSV conversions of the colour panel.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "StrikeCore/HexColor.h"

namespace StrikeCore {
class ColorGameSetting;
class ColorSettings;
}  // namespace StrikeCore

namespace zanvel::ColorProfileRows {

struct TableEntry {
    std::string_view path;
    std::string_view label;  // a translation key
};
extern const std::array<TableEntry, 157> Table;

// Units of left padding per group level below the first.
inline constexpr float indentPerLevel = 50.0f;

struct Row {
    bool header = false;
    std::string text;  // a header's indented group name, or a colour row's label (both translated)
    float indent = 0.0f;
    StrikeCore::ColorGameSetting* setting = nullptr;  // colour rows only
};

// Header rows where the path's groups change (each indented by five spaces per level), then the
// colour row of every table entry the profile has, indented by 50 units per group level below the
// first.
std::vector<Row> Build(const StrikeCore::ColorSettings& profile, const std::function<std::string(std::string_view)>& translate);

}  // namespace zanvel::ColorProfileRows

namespace zanvel::ColorMath {

// Text or an icon over the colour is black when the colour's luma is above 0.7294, else white.
bool BlackOver(StrikeCore::HexColor color);
float Luma(StrikeCore::HexColor color);
// The upper-case form of a text of exactly six hex digits; none for anything else.
std::optional<std::string> CheckHex(std::string_view text);
// Six upper-case hex digits without "#".
std::string HexDigits(StrikeCore::HexColor color);
// Hue, saturation and value, each 0 to 1.
StrikeCore::HexColor FromHsv(glm::vec3 hsv);
glm::vec3 ToHsv(StrikeCore::HexColor color);

}  // namespace zanvel::ColorMath
