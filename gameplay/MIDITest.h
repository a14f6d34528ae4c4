#pragma once
// A development aid, never placed in a scene by the game: with the A key it reads the notes.mid of
// `songDirectory` through the MIDI file reader and logs what the file holds, or why it cannot be read.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "midifile/MidiFile.h"

namespace zanvel {

class MIDITest final : public engine::Component {
public:
    std::string songDirectory;

    // The file of the last read; none before one, or when it failed.
    const std::optional<engine::MidiFile>& LastFile() const { return lastFile_; }

protected:
    void Update() override;

private:
    void ReadChart();

    std::optional<engine::MidiFile> lastFile_;
};

}  // namespace zanvel
