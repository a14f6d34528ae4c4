/*
 * Decides when an element's value makes a binding active and what axis value it yields, and
 * converts a map to and from a JSON list. Enums are stored by name and turned back through their
 * position in the name tables, so the tables must keep the order of the enums. FromJson fills a
 * local map and throws at the first bad entry, so a caller never receives half a map.
 */
#include "input/ControllerMap.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "input/InputActions.h"
#include "input/Key.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, MapLayoutCount> kLayoutNames{"guitar", "ghlguitar", "drums",
                                                                    "fivelanedrums"};
constexpr std::array<std::string_view, 4> kElementNames{"key", "button", "axis", "hat"};
constexpr std::array<std::string_view, 3> kPoleNames{"full", "positive", "negative"};
// Joysticks report far fewer elements; anything beyond is a damaged file.
constexpr int kMaxElementIndex = 255;
// Checked before any entry is read, so an oversized list costs no parsing.
constexpr std::size_t kMaxBindings = 1024;

// Exact, case-sensitive match; `what` only names the field in the error text.
template <std::size_t N>
int IndexOfName(const std::array<std::string_view, N>& names, std::string_view name, const char* what) {
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw std::runtime_error(std::string("unknown ") + what + " \"" + std::string(name) + "\"");
    return static_cast<int>(found - names.begin());
}
// Whole numbers only, checked before conversion: a document may hold any number.
int ReadIndex(const nlohmann::json& entry, const char* key, int limit) {
    // A missing key throws nlohmann's own exception, which is not a std::runtime_error, unlike the
    // errors raised here.
    const auto& value = entry.at(key);
    if (!value.is_number_integer()) throw std::runtime_error(std::string(key) + " must be a whole number");
    // Compared in 64 bits: 4294967297 is refused here, where a cast to int first could have made
    // it 1. A value written as 3.0 is already refused above, being a float to the parser.
    bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(limit)
                                              : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= limit;
    if (!inRange) throw std::runtime_error(std::string(key) + " out of range");
    return static_cast<int>(value.get<std::int64_t>());
}
}  // namespace

std::string_view MapLayoutName(MapLayout layout) { return kLayoutNames.at(static_cast<std::size_t>(layout)); }

std::optional<MapLayout> MapLayoutFromName(std::string_view name) {
    auto found = std::find(kLayoutNames.begin(), kLayoutNames.end(), name);
    if (found == kLayoutNames.end()) return std::nullopt;
    return static_cast<MapLayout>(found - kLayoutNames.begin());
}

std::string_view ElementTypeName(ElementType type) { return kElementNames.at(static_cast<std::size_t>(type)); }

// Keys, buttons and hats are active at any value but 0, whatever the pole and threshold. For an
// axis the negative pole flips the sign: with threshold 0.5, -0.6 becomes 0.6 and is active, while
// on the full or positive pole it is not. The test against 0 keeps a threshold of 0 from making a
// resting axis active.
bool ActionBinding::IsActive(float value) const {
    if (element.type != ElementType::Axis) return value != 0.0f;
    float side = pole == AxisPole::Negative ? -value : value;
    return side > 0.0f && side >= threshold;
}

// The threshold plays no part here. An axis at -0.5 yields -0.5 on the full pole, 0 on the
// positive and 0.5 on the negative; a pressed button yields 1, or -1 on the negative pole.
float ActionBinding::AxisValue(float value) const {
    if (element.type != ElementType::Axis) return value != 0.0f ? (pole == AxisPole::Negative ? -1.0f : 1.0f) : 0.0f;
    switch (pole) {
        case AxisPole::Full: return value;
        case AxisPole::Positive: return std::max(value, 0.0f);
        case AxisPole::Negative: return std::max(-value, 0.0f);
    }
    return value;
}

// Drops all bindings of the action, not just one, and appends the new one, so later bindings
// change index. The argument must not refer to an entry of this same list, since erasing moves
// entries before it is copied.
void ControllerMap::Replace(const ActionBinding& binding) {
    std::erase_if(bindings_, [&](const ActionBinding& b) { return b.action == binding.action; });
    bindings_.push_back(binding);
}

// Keys and hats count as buttons here; an action bound only to axes gives false.
bool ControllerMap::BindsButton(int action) const {
    return std::any_of(bindings_.begin(), bindings_.end(), [&](const ActionBinding& b) {
        return b.action == action && b.element.type != ElementType::Axis;
    });
}

nlohmann::json ControllerMap::ToJson() const {
    auto list = nlohmann::json::array();
    for (const auto& b : bindings_) {
        nlohmann::json entry{{"action", b.action},
                             {"element", ElementTypeName(b.element.type)},
                             {"index", b.element.index}};
        // Pole and threshold are written in full for an axis. Other elements get a pole only when
        // it is negative, and FromJson fills in the rest.
        if (b.element.type == ElementType::Axis) {
            entry["pole"] = kPoleNames.at(static_cast<std::size_t>(b.pole));
            entry["threshold"] = b.threshold;
        } else if (b.pole == AxisPole::Negative) {
            entry["pole"] = kPoleNames[2];
        }
        list.push_back(std::move(entry));
    }
    return list;
}

ControllerMap ControllerMap::FromJson(const nlohmann::json& json) {
    if (!json.is_array()) throw std::runtime_error("a controller map must be a list of bindings");
    if (json.size() > kMaxBindings) throw std::runtime_error("too many bindings in a controller map");
    ControllerMap map;
    for (const auto& entry : json) {
        if (!entry.is_object()) throw std::runtime_error("a binding must be an object");
        ActionBinding b;
        b.action = ReadIndex(entry, "action", InputAction::Count - 1);
        // The type is read before the index because the index limit depends on it.
        b.element.type = static_cast<ElementType>(IndexOfName(kElementNames, entry.at("element").get<std::string>(), "element"));
        b.element.index = ReadIndex(entry, "index", b.element.type == ElementType::Key ? KeyCount - 1 : kMaxElementIndex);
        if (entry.contains("pole"))
            b.pole = static_cast<AxisPole>(IndexOfName(kPoleNames, entry.at("pole").get<std::string>(), "pole"));
        if (entry.contains("threshold")) {
            const auto& threshold = entry.at("threshold");
            if (!threshold.is_number()) throw std::runtime_error("threshold must be a number");
            double value = threshold.get<double>();
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!(value >= 0.0 && value <= 1.0)) throw std::runtime_error("threshold out of range");
            b.threshold = static_cast<float>(value);
        }
        if (b.element.type != ElementType::Axis) {
            // Only the side matters for a button; keep what ToJson writes.
            b.threshold = ActionBinding{}.threshold;
            // Positive and full read the same on a button, so both load as full.
            if (b.pole != AxisPole::Negative) b.pole = AxisPole::Full;
        }
        map.Add(b);
    }
    return map;
}

}  // namespace engine
