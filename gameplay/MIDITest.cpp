/*
 * On a key press, parses a chart's MIDI file, keeps the result and logs a summary of it.
 */
#include "gameplay/MIDITest.h"

#include <exception>
#include <filesystem>
#include <fmt/format.h>

#include "StrikeCore/TextFile.h"
#include "engine/Debug.h"
#include "input/Input.h"

namespace zanvel {

void MIDITest::Update() {
    if (engine::Input::GetKeyDown(engine::Key::A)) ReadChart();
}

void MIDITest::ReadChart() {
    const std::filesystem::path file = std::filesystem::path(songDirectory) / "notes.mid";
    // Cleared before the read, so a failure cannot leave the previous file standing as the latest
    // result.
    lastFile_.reset();
    try {
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(file);
        lastFile_ = engine::MidiFile::Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        // Events are summed over the tracks: two tracks of 10 and 250 events are logged as 2
        // tracks, 260 events.
        std::size_t events = 0;
        for (const engine::MidiTrack& track : lastFile_->tracks) events += track.events.size();
        engine::Debug::Log(fmt::format("{}: format {}, {} ticks per quarter note, {} tracks, {} events", file.string(),
                                       lastFile_->format, lastFile_->ticksPerQuarterNote, lastFile_->tracks.size(),
                                       events));
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("Cannot read {}: {}", file.string(), e.what()));
    }
}

}  // namespace zanvel
