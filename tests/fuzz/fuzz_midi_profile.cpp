// Reads arbitrary text as a MIDI drum kit profile. A document that parses must hold only notes and
// velocities in 0..127 and usable intervals, and its note map must read back unchanged from what it
// writes. The device name is informational (loading takes the port's name): it must read back too
// when it is valid UTF-8, since the writer escapes stray bytes as characters.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "gameplay/MidiProfile.h"

namespace {
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // C0, C1 and F5..FF never start a character: they would be overlong or past U+10FFFF.
        const size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The second byte's range also rules out overlong forms, surrogates and code points past U+10FFFF.
        const auto second = static_cast<unsigned char>(text[i + (length > 1 ? 1 : 0)]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F)) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        }
        i += length;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zanvel::MidiProfile profile;
    try {
        profile = zanvel::MidiProfile::Parse(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const auto& [pad, mappings] : profile.noteMap) {
        for (const auto& mapping : mappings) {
            if (mapping.note > 127 || mapping.minVelocity > 127) std::abort();
            if (!std::isfinite(mapping.retriggerInterval) || mapping.retriggerInterval < 0.0f) std::abort();
        }
    }
    const zanvel::MidiProfile again = zanvel::MidiProfile::Parse(profile.ToYaml());
    if (again.noteMap != profile.noteMap) std::abort();
    if (IsUtf8(profile.deviceName) && again.deviceName != profile.deviceName) std::abort();
    return 0;
}
