// The development component that reads a folder's notes.mid when the A key is pressed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/MIDITest.h"
#include "input/Input.h"
#include "tests/platform/midifile/MidiFileBuilder.h"
#include "tests/shell/EngineLogRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Both events are handed over before the next frame runs, so the key is already up again when the
// component updates. The component therefore has to react to the press itself and not to the key
// being held.
void PressA() {
    for (const bool down : {true, false}) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(engine::Key::A);
        engine::Input::ProcessEvent(event);
    }
}

TEST(MIDITestComponent, ReadsTheFoldersNotesMidWhenAIsPressedAndLogsWhyItCannot) {
    engine::TestDriver driver;
    testsupport::TempDir folder("midi-test");
    const auto bytes = testmidi::BuildMidiFile({testmidi::MidiTrackBuilder().Name("tempo"),
                                                testmidi::MidiTrackBuilder().Name("PART DRUMS").Note(480, 96, 120)});
    std::ofstream(folder / "notes.mid", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
    auto* tool = engine::GameObject::Create("MIDI Test")->AddComponent<zanvel::MIDITest>();
    tool->songDirectory = folder.path().string();
    // Two frames pass with the folder set and the file in place, so a read at startup or on every
    // frame would show up here.
    driver.Step(2);
    EXPECT_FALSE(tool->LastFile()) << "nothing is read before the key";

    PressA();
    driver.Step();
    ASSERT_TRUE(tool->LastFile());
    // The tempo track counts as well as the drum track, which makes two.
    EXPECT_EQ(tool->LastFile()->tracks.size(), 2u);

    fs::remove(folder / "notes.mid");
    // The recorder starts after the successful read, so the errors it holds come from the second
    // press.
    EngineLogRecorder log;
    PressA();
    driver.Step();
    // A failed read also drops the result of the earlier one, so stale tracks are not left behind.
    EXPECT_FALSE(tool->LastFile());
    const auto errors = log.Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& message) {
        return message.find((folder / "notes.mid").string()) != std::string::npos;
    })) << "no error names the missing file";
}

}  // namespace
