// Reads arbitrary text as a MIDI drum kit profile. A document that parses must hold only notes and
// velocities in 0..127 and usable intervals, and must read back unchanged from what it writes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "gameplay/MidiProfile.h"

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
    if (again.deviceName != profile.deviceName || again.noteMap != profile.noteMap) std::abort();
    return 0;
}
