/*
 * Turns a drum kit's note map into YAML text and back, and keeps one file of it per device name.
 * Parse and ToYaml both walk PadActions, so a pad name outside that list is neither read nor
 * written. Parse reports bad text by throwing; Load catches that, tries to move the file aside and
 * falls back to Default. Trigger times are not part of the file, so a loaded mapping starts as if
 * never struck.
 */
#include "gameplay/MidiProfile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <yaml-cpp/yaml.h>

#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/Log.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {
// Keys of the YAML document.
constexpr const char* DeviceKey = "device";
constexpr const char* NotesKey = "notes";
constexpr const char* NoteKey = "note";
constexpr const char* MinVelocityKey = "min_velocity";
constexpr const char* RetriggerKey = "retrigger_interval";

// Read wide and then clamped, so 300 gives 127 and -5 gives 0, while a cast alone would wrap 300
// to 44. A value that is not a whole number throws, and Parse passes that on as
// std::runtime_error.
std::uint8_t MidiValue(const YAML::Node& node, std::uint8_t fallback) {
    if (!node) return fallback;
    const long long value = node.as<long long>();
    return static_cast<std::uint8_t>(std::clamp<long long>(value, 0, 127));
}

float Interval(const YAML::Node& node) {
    if (!node) return 0.0f;
    const double value = node.as<double>();
    // NaN and negative intervals would block or never block a pad.
    if (!std::isfinite(value) || value < 0.0) return 0.0f;
    return static_cast<float>(std::min(value, 3600.0));
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("the file cannot be opened");
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

MidiProfile MidiProfile::Default(std::string deviceName) {
    MidiProfile profile;
    profile.deviceName = std::move(deviceName);
    const std::pair<const char*, std::uint8_t> notes[] = {
        {"Red Pad", 38},       {"Yellow Pad", 48},   {"Blue Pad", 45},     {"Green Pad", 41},
        {"Kick Pad", 36},      {"Yellow Cymbal", 22}, {"Blue Cymbal", 51}, {"Green Cymbal", 49},
    };
    for (const auto& [pad, note] : notes) profile.noteMap[pad] = {MidiNoteMapping{.note = note}};
    // Start and Select have no notes by default, yet get their empty lists, so noteMap holds all
    // ten pad actions, as it does after Parse.
    profile.noteMap["Start"] = {};
    profile.noteMap["Select"] = {};
    return profile;
}

MidiProfile MidiProfile::Parse(std::string_view yaml) {
    try {
        const YAML::Node root = YAML::Load(std::string(yaml));
        if (!root.IsMap()) throw std::runtime_error("the document is not a mapping");
        MidiProfile profile;
        if (const YAML::Node device = root[DeviceKey]) profile.deviceName = device.as<std::string>();
        const YAML::Node notes = root[NotesKey];
        if (notes && !notes.IsMap()) throw std::runtime_error("\"notes\" is not a mapping");
        for (std::string_view pad : PadActions) {
            // Indexing creates the entry, so a pad the document leaves out still gets an empty
            // list.
            std::vector<MidiNoteMapping>& list = profile.noteMap[std::string(pad)];
            const YAML::Node entries = notes ? notes[std::string(pad)] : YAML::Node();
            // A missing key gives an undefined node; a key without a value gives a null one, as
            // does the default node used when there are no notes. Each leaves the pad empty.
            if (!entries || entries.IsNull()) continue;
            if (!entries.IsSequence()) throw std::runtime_error("the notes of \"" + std::string(pad) + "\" are not a list");
            for (const YAML::Node& entry : entries) {
                if (!entry.IsMap() || !entry[NoteKey]) throw std::runtime_error("a mapping of \"" + std::string(pad) + "\" has no note");
                list.push_back({.note = MidiValue(entry[NoteKey], 0),
                                .minVelocity = MidiValue(entry[MinVelocityKey], 10),
                                .retriggerInterval = Interval(entry[RetriggerKey])});
            }
        }
        return profile;
    } catch (const YAML::Exception& e) {
        // Syntax and conversion errors of yaml-cpp become plain std::runtime_error; the throws
        // above are not caught here and leave unchanged.
        throw std::runtime_error(e.what());
    }
}

std::string MidiProfile::ToYaml() const {
    YAML::Emitter out;
    out << YAML::BeginMap << YAML::Key << DeviceKey << YAML::Value << YAML::DoubleQuoted << deviceName;
    out << YAML::Key << NotesKey << YAML::Value << YAML::BeginMap;
    for (std::string_view pad : PadActions) {
        out << YAML::Key << std::string(pad) << YAML::Value << YAML::BeginSeq;
        if (auto found = noteMap.find(std::string(pad)); found != noteMap.end()) {
            for (const MidiNoteMapping& mapping : found->second) {
                // The braces widen the bytes to int; yaml-cpp writes an unsigned char as a
                // character, which would turn note 38 into an ampersand.
                out << YAML::Flow << YAML::BeginMap << YAML::Key << NoteKey << YAML::Value << int{mapping.note}
                    << YAML::Key << MinVelocityKey << YAML::Value << int{mapping.minVelocity} << YAML::Key << RetriggerKey
                    << YAML::Value << mapping.retriggerInterval << YAML::EndMap;
            }
        }
        out << YAML::EndSeq;
    }
    out << YAML::EndMap << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

std::string MidiProfileStore::FileNameFor(const std::string& deviceName) {
    std::string name = GameUtils::RemoveInvalidFileNameChars(deviceName);
    // "." and ".." name folders, not files.
    if (name.empty() || name == "." || name == "..") name = "MIDI device";
    return name + ".yaml";
}

MidiProfile MidiProfileStore::Load(const std::string& deviceName, const std::vector<std::string>& olderNames) const {
    fs::path file = folder_ / FileNameFor(deviceName);
    std::error_code error;
    for (const std::string& older : olderNames) {
        // Once a candidate is taken, this test ends the loop on the next round, so the first older
        // name with a file wins; a file under the current name beats them all.
        if (fs::exists(file, error)) break;
        if (fs::path candidate = folder_ / FileNameFor(older); fs::exists(candidate, error)) file = candidate;
    }
    if (fs::exists(file, error)) {
        try {
            MidiProfile profile = MidiProfile::Parse(ReadText(file));
            // A file found under an older name may still carry that name; with the current one
            // set, the next Save writes to the current name's file.
            profile.deviceName = deviceName;
            return profile;
        } catch (const std::exception& e) {
            StrikeCore::Log::LogError("Error while reading MIDI Profile for " + deviceName + ": " + e.what());
            const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                                   std::chrono::system_clock::now().time_since_epoch()).count();
            const fs::path aside = fs::path(file.string() + ".bad-" + std::to_string(stamp));
            // The move must come before the default is saved below, or Save would replace the
            // user's file when it has the current name.
            fs::rename(file, aside, error);
            if (error) {
                // Without the copy aside the user's file must not be replaced.
                StrikeCore::Log::LogError("Could not move " + file.string() + " aside: " + error.message());
                return MidiProfile::Default(deviceName);
            }
        }
    }
    MidiProfile profile = MidiProfile::Default(deviceName);
    // The result is ignored: if saving fails, Save has logged the reason and the caller still gets
    // the default.
    Save(profile);
    return profile;
}

bool MidiProfileStore::Save(const MidiProfile& profile) const {
    try {
        fs::create_directories(folder_);
        StrikeCore::AtomicFile::WriteAllText(folder_ / FileNameFor(profile.deviceName), profile.ToYaml());
        return true;
    } catch (const std::exception& e) {
        StrikeCore::Log::LogError(e.what());
        return false;
    }
}

}  // namespace zanvel
