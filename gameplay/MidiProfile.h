#pragma once
// The note map of one MIDI drum kit: for each pad action the MIDI notes that strike it, with a
// minimum velocity and a retrigger interval. One YAML file per device in the data folder's
// "MIDI Profiles".
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zanvel {

struct MidiNoteMapping {
    std::uint8_t note = 0;
    std::uint8_t minVelocity = 10;
    float retriggerInterval = 0.0f;
    // MIDI time of the last accepted hit; the first hit after binding always passes.
    double lastTriggerTime = -std::numeric_limits<double>::infinity();

    double NextAllowedTime() const { return lastTriggerTime + retriggerInterval; }
    bool operator==(const MidiNoteMapping& other) const {
        return note == other.note && minVelocity == other.minVelocity && retriggerInterval == other.retriggerInterval;
    }
};

struct MidiProfile {
    static constexpr std::array<std::string_view, 10> PadActions{
        "Red Pad", "Yellow Pad", "Blue Pad", "Green Pad", "Kick Pad",
        "Yellow Cymbal", "Blue Cymbal", "Green Cymbal", "Start", "Select"};

    std::string deviceName;
    std::map<std::string, std::vector<MidiNoteMapping>> noteMap;

    // A new device's map. The kick is on General MIDI's bass drum 36, apart from the yellow tom's 48.
    static MidiProfile Default(std::string deviceName);
    // Throws std::runtime_error with the reason on a document that is not a profile. Notes and
    // velocities are clamped to 0..127, intervals below 0 to 0, unknown pad actions are dropped.
    static MidiProfile Parse(std::string_view yaml);
    std::string ToYaml() const;
};

// Profile files by device name.
class MidiProfileStore {
public:
    explicit MidiProfileStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The device's file name: the name without the characters not allowed in file names, ".yaml".
    static std::string FileNameFor(const std::string& deviceName);
    // Reads the device's profile (or the first of `olderNames` that has a file). Without a file,
    // the default is made and saved; a file that does not parse is logged and moved aside to
    // "<file>.bad-<time>" before the default is saved in its place.
    MidiProfile Load(const std::string& deviceName, const std::vector<std::string>& olderNames = {}) const;
    // Logs the reason on failure.
    bool Save(const MidiProfile& profile) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace zanvel
