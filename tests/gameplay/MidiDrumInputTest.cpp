// MIDI drum kits on fake ports: the message reader, matching notes to pads, the pump into the seat's
// input, the device watch, port names and the YAML device profiles; and a smoke test of the real
// MIDI system.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/DrumsPlayer.h"
#include "gameplay/MIDIInputManager.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "tests/gameplay/BassAudioManagerFixture.h"
#include "tests/gameplay/ProfileServicesStub.h"
#include "tests/support/FakeMidi.h"
#include "tests/support/TestEnvironment.h"

namespace gameplaytest {
namespace {

namespace A = engine::InputAction;
using zanvel::MidiInputPort;
using zanvel::MidiNoteMapping;
using zanvel::MidiProfile;
using zanvel::MidiProfileStore;

using testsupport::FakeKit;
using testsupport::FakeSource;
using testsupport::FakeSystem;
using testsupport::KitList;
using testsupport::Message;
using testsupport::NoteOn;

// Seven messages are queued before the port exists, and one ProcessMessages call drains them. The
// 40-byte and the two-byte message are dropped for their size; the other five arrive as two
// note-ons, two note-offs and one control change.
TEST(MidiInputPortTest, ReadsNotesAndSkipsMessagesOfWrongSizes) {
    auto kit = std::make_shared<FakeKit>();
    kit->Send(NoteOn(38, 100));
    kit->Send(Message(40, 0x90));      // longer than the buffer: nothing was copied
    kit->Send({0xC0, 5});              // a two-byte program change
    kit->Send(NoteOn(38, 0));          // velocity 0 is a note-off
    kit->Send({0x89, 45, 64});         // note-off
    kit->Send({0xB9, 4, 90});          // control change
    kit->Send(NoteOn(45, 70));
    MidiInputPort port(std::make_unique<FakeSource>(kit), "Kit");
    std::vector<std::pair<int, int>> on;
    int off = 0, controls = 0;
    port.onNoteOn = [&](const std::string& name, double, int channel, int note, int velocity) {
        EXPECT_EQ(name, "Kit");
        // Channels count from 0, as in the low half of a MIDI status byte; 9 is the usual drum
        // channel.
        EXPECT_EQ(channel, 9);
        on.emplace_back(note, velocity);
    };
    port.onNoteOff = [&](const std::string&, double, int, int) { ++off; };
    port.onControlChange = [&](const std::string&, double, int, int, int) { ++controls; };
    port.ProcessMessages();
    EXPECT_EQ(on, (std::vector<std::pair<int, int>>{{38, 100}, {45, 70}}));
    EXPECT_EQ(off, 2);
    EXPECT_EQ(controls, 1);
    // The expected time is 0.01 for each of the seven messages. If the two skipped ones did not
    // count it would be 0.05, and the gaps between later hits would come out too short.
    EXPECT_NEAR(port.time(), 0.07, 1e-9) << "skipped messages still move the port's time";
    EXPECT_TRUE(kit->waiting.empty());
}

TEST(MidiPortNamesTest, AlsaEndingsAndTheDigitRule) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Kit MIDI 1", "Kit MIDI"},                 // ends in a space and 1
        {"E-Kit 10 Drums", "E-Kit 10 Dru"},        // a 0 or 1 elsewhere
        {"Drum Kit", "Drum Kit"},                  // no 0 or 1
        {"Kit:Kit MIDI 1 24:0", "Kit:Kit MIDI"},  // the ALSA client number is dropped first
        {"Kit:Kit MIDI 1 28:0", "Kit:Kit MIDI"},  // so a replugged kit keeps its name
        {"1", "1"},                                // too short to cut
        {"", ""},
    };
    // Trim works in two steps: the client ending goes first, then a name that still holds a 0 or 1
    // loses its last two characters. "Kit:Kit MIDI 1 24:0" becomes "Kit:Kit MIDI 1" and then
    // "Kit:Kit MIDI", while "E-Kit 10 Drums" loses its "ms".
    for (const auto& [raw, shown] : cases) EXPECT_EQ(zanvel::MidiPortNames::Trim(raw), shown) << raw;
    // The legacy rule cuts two characters without dropping the client number first, so only ":0"
    // goes and the 24 stays in the name. Profiles saved under such names are why the store can
    // look up a second name.
    EXPECT_EQ(zanvel::MidiPortNames::LegacyTrim("Kit:Kit MIDI 1 24:0"), "Kit:Kit MIDI 1 24");
}

TEST(MidiProfileTest, DefaultsParsingClampsAndRoundTrip) {
    const MidiProfile fresh = MidiProfile::Default("Kit");
    EXPECT_EQ(fresh.noteMap.at("Kick Pad").front().note, 36) << "apart from the yellow tom's 48";
    EXPECT_EQ(fresh.noteMap.at("Yellow Pad").front().note, 48);
    // A control without a note still has its key with an empty list, so at() does not throw for
    // it.
    EXPECT_TRUE(fresh.noteMap.at("Start").empty());
    EXPECT_EQ(MidiProfile::Parse(fresh.ToYaml()).noteMap, fresh.noteMap);

    // Out-of-range numbers are pulled to the nearest limit instead of failing the profile: note
    // 300 becomes 127, velocity -4 becomes 0 and interval -1 becomes 0. An unknown pad name is
    // dropped without an error.
    const MidiProfile read = MidiProfile::Parse(
        "device: Kit\nnotes:\n  Red Pad: [{note: 300, min_velocity: -4, retrigger_interval: -1}]\n  Bogus: []\n");
    const MidiNoteMapping& red = read.noteMap.at("Red Pad").front();
    EXPECT_EQ(red.note, 127);
    EXPECT_EQ(red.minVelocity, 0);
    EXPECT_EQ(red.retriggerInterval, 0.0f);
    EXPECT_FALSE(read.noteMap.contains("Bogus"));
    // Wrong structure, unlike a wrong number, is an error: an unclosed list, a list at the top
    // level, a plain value where a map or list belongs, and a note that is no number. They share
    // one exception type, so a caller needs a single catch.
    for (const char* bad : {"[1, 2", "- a list", "notes: 5", "notes:\n  Red Pad: 3", "notes:\n  Red Pad: [{note: x}]"}) {
        EXPECT_THROW(MidiProfile::Parse(bad), std::runtime_error) << bad;
    }
}

// Load has to keep the user's unreadable file under another name before it writes the default to
// the same path, otherwise the hand-made mapping would be lost.
TEST(MidiProfileTest, ABrokenProfileIsSetAsideBeforeTheDefaultIsSaved) {
    testsupport::TempDir dir("midi-profiles");
    const MidiProfileStore store(dir.path());
    const auto file = dir.path() / "Kit.yaml";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << "notes:\n  Red Pad: [{note: 40\n";
    const MidiProfile loaded = store.Load("Kit");
    EXPECT_EQ(loaded.noteMap, MidiProfile::Default("Kit").noteMap);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // Only the prefix is compared, because the rest of the name is chosen by the store.
        // Counting the matches also catches a second copy being made.
        if (entry.path().filename().string().starts_with("Kit.yaml.bad-")) {
            ++aside;
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "notes:\n  Red Pad: [{note: 40\n");
        }
    }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(MidiProfile::Parse(std::string(std::istreambuf_iterator<char>(std::ifstream(file).rdbuf()), {})).noteMap,
              loaded.noteMap);
    // A file saved under the name older versions used is still found.
    MidiProfile old = MidiProfile::Default("Old");
    old.noteMap["Red Pad"] = {MidiNoteMapping{.note = 40}};
    ASSERT_TRUE(store.Save(old));
    // There is no New.yaml, so Load goes on to the older names in its second argument and finds
    // the mapping saved as Old.
    EXPECT_EQ(store.Load("New", {"Old"}).noteMap.at("Red Pad").front().note, 40);
}

// Two fake kits are plugged in, one seat is set to drums, and the manager runs on the driver's
// frames. Nothing is bound in SetUp, so each test decides which seat takes which kit.
class MidiDrumInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSettingsOnce();
        kits_->push_back(std::make_shared<FakeKit>(FakeKit{"Kit MIDI 1 20:0", {}}));
        kits_->push_back(std::make_shared<FakeKit>(FakeKit{"Pads MIDI 1 24:0", {}}));
        manager_ = engine::GameObject::Create("MIDI")->AddComponent<zanvel::MIDIInputManager>();
        // The fake system shares the kits_ list with the fixture, so a test plugs or unplugs a kit
        // by changing that list and running a frame.
        manager_->Initialize(std::make_unique<FakeSystem>(kits_), profiles_.path());
        slot_.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        slot_.profile->controllerType.SetCurrentValue(static_cast<int>(StrikeCore::ControllerType::Drums));
        // With two kits the device index runs from 0 to 1, and the setting has to allow the 1 that
        // the device watch test stores.
        slot_.profile->midiDeviceId.SetMaxValue(1);
        slot_.inputPlayer = &engine::Input::GetPlayer(1);
    }
    // Members are destroyed in reverse order, slot_ first, so the seat is unbound here while it
    // still exists. Some tests end with no binding, so this call has to cope with a seat that has
    // none.
    void TearDown() override { manager_->UnbindPlayer(slot_); }

    // Sends the notes, runs one frame and gives the red pad's press and velocity.
    std::pair<bool, int> Frame(const std::vector<Message>& messages, double delta = 0.01, int kit = 0) {
        // The delta is the time since the kit's previous message, and it is what retrigger
        // intervals are measured with, not the frame time. Messages passed together arrive in the
        // same frame.
        for (const auto& m : messages) (*kits_)[static_cast<size_t>(kit)]->Send(m, delta);
        driver_.Step();
        const engine::InputPlayer& input = *slot_.inputPlayer;
        return {input.GetButtonDown(A::Red), zanvel::DrumsPlayer::VelocityFromAxis(input.GetAxis(A::Red))};
    }

    ScopedProfileServices services_;
    engine::TestDriver driver_;
    testsupport::TempDir profiles_{"midi"};
    std::shared_ptr<KitList> kits_ = std::make_shared<KitList>();
    zanvel::MIDIInputManager* manager_ = nullptr;
    zanvel::PlayerSlot slot_{1};
};

// The frames share one port clock, so each delta adds to the ones before. Changing one delta
// shifts the gaps that the later expectations rest on.
TEST_F(MidiDrumInputTest, MatchingNotesStrikePadsWithTheirVelocity) {
    manager_->BindPlayer(slot_, 0);
    ASSERT_EQ(manager_->Bindings().size(), 1u);
    EXPECT_TRUE(manager_->PumpAttached());
    // Binding writes the profile to disk, and the file is named after the trimmed port name,
    // without the client number.
    EXPECT_TRUE(std::filesystem::exists(profiles_ / "Kit MIDI.yaml"));
    std::vector<MidiNoteMapping> red{{.note = 38, .minVelocity = 10, .retriggerInterval = 0.05f}};
    manager_->SetMappings(slot_, "Red Pad", red);

    // The port clock still reads 0 here, so a last-hit time that simply started at 0 would swallow
    // this hit as a retrigger.
    EXPECT_EQ(Frame({NoteOn(38, 100)}, 0.0), std::make_pair(true, 100)) << "the first hit after binding counts";
    EXPECT_FALSE(Frame({}).first) << "the pad is let go in the next frame";
    EXPECT_FALSE(Frame({NoteOn(38, 90)}, 0.02).first) << "inside the retrigger interval";
    // The clock reads 0.08, which is 0.08 after the accepted hit and 0.06 after the refused one;
    // both exceed the 0.05 interval.
    EXPECT_TRUE(Frame({NoteOn(38, 90)}, 0.06).first);
    EXPECT_FALSE(Frame({NoteOn(38, 9)}, 0.1).first) << "below the minimum velocity";
    // The clock is at 0.19, only 0.01 after the soft hit but 0.11 after the last accepted one at
    // 0.08. Velocity 10 also shows that the minimum itself is enough.
    EXPECT_TRUE(Frame({NoteOn(38, 10)}, 0.01).first) << "a soft hit does not start the interval";
    EXPECT_FALSE(Frame({NoteOn(38, 0)}, 0.1).first) << "velocity 0 is a note-off";
    EXPECT_FALSE(Frame({NoteOn(45, 100)}, 0.1).first) << "the blue tom's note";
    EXPECT_TRUE(slot_.inputPlayer->GetButtonDown(A::Blue));
    EXPECT_FALSE(Frame({NoteOn(38, 100)}, 0.1, 1).first) << "another kit's notes";

    // While the settings page learns pads the notes go to it, not to the seat.
    manager_->SetBindingMode(slot_, false);
    (*kits_)[0]->Send(NoteOn(51, 77));
    driver_.Step();
    EXPECT_FALSE(slot_.inputPlayer->GetButtonDown(A::BlueCymbal));
    // GetLastEvent empties the pending list as it reads, so the result must be kept; a second call
    // gives an event with note 0.
    const zanvel::MidiNoteEvent learned = manager_->GetLastEvent(slot_);
    EXPECT_EQ(learned.note, 51);
    EXPECT_EQ(learned.velocity, 77);
    EXPECT_EQ(manager_->GetLastEvent(slot_).note, 0) << "the pending list was cleared";
}

// A kit belongs to one seat at a time: the label tells the others who holds it, and a bind that is
// refused resets the seat's stored device to -1.
TEST_F(MidiDrumInputTest, DeviceLabelsAndADeviceInUse) {
    zanvel::PlayerSlot other{2};
    other.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
    other.profile->controllerType.SetCurrentValue(static_cast<int>(StrikeCore::ControllerType::Drums));
    other.profile->playerName.SetCurrentValue("Alex");
    other.inputPlayer = &engine::Input::GetPlayer(2);
    manager_->BindPlayer(other, 0);
    EXPECT_EQ(manager_->GetDeviceCount(), 2);
    EXPECT_EQ(manager_->GetDeviceLabel(slot_, 1), "Pads MIDI");
    EXPECT_EQ(manager_->GetDeviceLabel(slot_, 0), "T(Device in use by )Alex");
    EXPECT_EQ(manager_->GetDeviceLabel(slot_, 5), "T(Device not available.)");
    // The setting is given a real index first, so that the -1 below can only come from the refused
    // bind.
    slot_.profile->midiDeviceId.SetCurrentValue(0);
    manager_->BindPlayer(slot_, 0);
    EXPECT_EQ(manager_->Bindings().size(), 1u) << "refused: the kit is taken";
    EXPECT_EQ(slot_.profile->midiDeviceId.CurrentValue(), -1);
    // TearDown unbinds only slot_, so this local seat has to release the kit before it goes out of
    // scope.
    manager_->UnbindPlayer(other);
}

// The binding follows the kit and not the port number: when an earlier port vanishes the index
// moves down in both the binding and the profile, and when the kit itself vanishes the seat is
// unbound.
TEST_F(MidiDrumInputTest, TheDeviceWatchReindexesAndUnbinds) {
    slot_.profile->midiDeviceId.SetCurrentValue(1);
    manager_->BindPlayer(slot_, 1);
    ASSERT_EQ(manager_->Bindings().size(), 1u);
    kits_->erase(kits_->begin());  // the first kit goes: ours is now port 0
    driver_.Step();
    ASSERT_EQ(manager_->Bindings().size(), 1u);
    EXPECT_EQ(manager_->Bindings().front()->deviceIndex, 0);
    EXPECT_EQ(slot_.profile->midiDeviceId.CurrentValue(), 0);
    // Frame sends to list entry 0, which is now the bound Pads kit, so this proves that the
    // connection still delivers after the move.
    EXPECT_TRUE(Frame({NoteOn(38, 64)}).first);
    kits_->clear();  // unplugged
    driver_.Step();
    EXPECT_TRUE(manager_->Bindings().empty());
    EXPECT_EQ(slot_.profile->midiDeviceId.CurrentValue(), -1);
    EXPECT_FALSE(manager_->PumpAttached());
    // The custom controller that carried the pads must be gone from the seat's input; controllers
    // of other kinds may stay.
    EXPECT_TRUE(slot_.inputPlayer->controllers().empty() ||
                std::none_of(slot_.inputPlayer->controllers().begin(), slot_.inputPlayer->controllers().end(),
                             [](const engine::Controller* c) { return c->kind() == engine::ControllerKind::Custom; }));
    // The client number differs but the trimmed name is again "Pads MIDI", so the seat is not left
    // unbound because of a changed name.
    kits_->push_back(std::make_shared<FakeKit>(FakeKit{"Pads MIDI 1 30:0", {}}));
    driver_.Step();
    EXPECT_TRUE(manager_->Bindings().empty()) << "plugging it back needs a new binding";
}

// Without the ALSA sequencer device the real system throws on each call, while the manager turns
// that into no devices and a refused bind. On a machine that has the device the test is skipped,
// as the calls could succeed.
TEST(MidiSystemSmokeTest, WithoutASequencerMidiKitsAreCleanlyUnavailable) {
    if (std::filesystem::exists("/dev/snd/seq")) GTEST_SKIP() << "this machine has a MIDI sequencer";
    zanvel::RtMidiSystem system;
    // The call must throw and the text must match exactly. No exception gives false, and an
    // exception of another type leaves the lambda and fails the test.
    const auto failsWith = [](const auto& call, const std::string& message) {
        try {
            call();
        } catch (const std::runtime_error& error) {
            return error.what() == message;
        }
        return false;
    };
    for (const zanvel::MidiProbeMode mode : {zanvel::MidiProbeMode::In, zanvel::MidiProbeMode::Out})
        EXPECT_TRUE(failsWith([&] { system.CreateProbe(mode); }, "Failed to create a MIDI client."));
    EXPECT_TRUE(failsWith([&] { system.OpenInput(0); }, "Failed to set up a MIDI input port."));
    EXPECT_TRUE(failsWith([&] { system.OpenOutput(0); }, "Failed to set up a MIDI output port."));
    engine::TestDriver driver;
    testsupport::TempDir profiles("midi-smoke");
    auto* manager = engine::GameObject::Create("MIDI")->AddComponent<zanvel::MIDIInputManager>();
    manager->Initialize(std::make_unique<zanvel::RtMidiSystem>(), profiles.path());
    EXPECT_FALSE(manager->IsAvailable());
    EXPECT_EQ(manager->GetDeviceCount(), 0);
    zanvel::PlayerSlot slot{0};
    slot.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
    slot.profile->controllerType.SetCurrentValue(static_cast<int>(StrikeCore::ControllerType::Drums));
    slot.profile->midiDeviceId.SetCurrentValue(0);
    slot.inputPlayer = &engine::Input::GetPlayer(0);
    manager->BindPlayer(slot, 0);
    EXPECT_TRUE(manager->Bindings().empty());
    EXPECT_EQ(slot.profile->midiDeviceId.CurrentValue(), -1);
    // The frames run the manager's update without a MIDI system, which must not throw.
    driver.Step(3);
}

// The probe's output mode counts and names the output ports, not the input ports; an output port
// opened on one sends raw messages to it and refuses an empty one.
TEST(MidiOutputPortTest, TheOutputProbeListsOutputPortsAndAPortSendsRawMessages) {
    // One input against two outputs, so the port count alone tells which list a probe has read.
    auto inputs = std::make_shared<KitList>(KitList{std::make_shared<FakeKit>(FakeKit{"Pads MIDI 1", {}})});
    auto outputs = std::make_shared<KitList>(KitList{std::make_shared<FakeKit>(FakeKit{"Lights", {}}),
                                                     std::make_shared<FakeKit>(FakeKit{"Pads Out 1", {}})});
    FakeSystem system(inputs, outputs);
    const auto probe = system.CreateProbe(zanvel::MidiProbeMode::Out);
    ASSERT_EQ(probe->GetPortCount(), 2);
    EXPECT_EQ(probe->GetPortName(1), "Pads Out 1");
    EXPECT_EQ(system.CreateProbe()->GetPortCount(), 1);

    const auto port = system.OpenOutput(1);
    EXPECT_EQ(port->name(), "Pads Out");  // trimmed as every port name is
    const Message noteOn = NoteOn(38, 100);
    EXPECT_TRUE(port->SendMessage(noteOn));
    EXPECT_FALSE(port->SendMessage({}));
    // Only the first message is recorded, so the refused empty one did not reach the device.
    EXPECT_EQ(outputs->at(1)->received, std::vector<Message>{noteOn});
    EXPECT_TRUE(outputs->at(0)->received.empty());
}

}  // namespace
}  // namespace gameplaytest
