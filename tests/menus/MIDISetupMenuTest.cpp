// The MIDI drum set-up against fake kits: choosing the device, note detection by two hits of the
// same note (a different note restarts the countdown), quick set-up over the pads with a pad that
// times out, the thresholds' edit limits, removing a mapping and the velocity test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StrikeCore/ControllerType.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "gameplay/MIDIInputManager.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "menus/settings/MIDISetupMenu.h"
#include "tests/support/FakeMidi.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/TestEnvironment.h"

namespace menustest {
namespace {

using testsupport::FakeKit;
using testsupport::NoteOn;
using zanvel::MIDISetupMenu;
using State = MIDISetupMenu::State;

// The fixture connects a menu, a MIDI manager and a player slot to a list of fake kits. Tests move
// the menu by calling its methods directly and pass time to it through DetectionStep, so the
// countdowns do not depend on the engine's frames.
class MIDISetupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::RegisterGameSettingsOnce();
        // The list is shared with the fake MIDI system, so the test can send notes through the
        // same kit object that the manager opens.
        kits_->push_back(std::make_shared<FakeKit>(FakeKit{"Kit MIDI 1 20:0", {}}));
        manager_ = engine::GameObject::Create("MIDI")->AddComponent<zanvel::MIDIInputManager>();
        manager_->Initialize(std::make_unique<testsupport::FakeSystem>(kits_), profiles_.path());
        slot_.profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
        // The profile is set to drums before Open, because the menu reads the slot it is given.
        slot_.profile->controllerType.SetCurrentValue(static_cast<int>(StrikeCore::ControllerType::Drums));
        slot_.inputPlayer = &engine::Input::GetPlayer(1);
        panel_ = engine::GameObject::Create("Note Detection");
        menu_ = engine::GameObject::Create("MIDI Setup")->AddComponent<MIDISetupMenu>();
        menu_->NoteDetectionPanel = panel_;
        menu_->Open(slot_);
    }
    // The slot is a member of the fixture, so its binding is taken off here while the slot still
    // exists.
    void TearDown() override { manager_->UnbindPlayer(slot_); }

    void Select(int row) { menu_->SetSelection(row, true); }
    // Hits a pad of the kit and runs a detection step of that length.
    void Hit(int note, float seconds = 0.1f, int velocity = 90) {
        kits_->front()->Send(NoteOn(note, velocity));
        menu_->DetectionStep(seconds);
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) menu_->DetectionStep(0.1f);
    }
    // Binds the kit through the device row.
    void BindKit() {
        Select(0);
        menu_->Confirm();
        menu_->MoveUp();
        menu_->Confirm();
        ASSERT_EQ(slot_.profile->midiDeviceId.CurrentValue(), 0);
        ASSERT_EQ(manager_->Bindings().size(), 1u);
    }
    // These are the manager's saved mappings. The menu's padMappings() is a separate working list
    // and can differ from them until it is saved.
    const std::vector<zanvel::MidiNoteMapping>& Mappings(const char* pad) const { return *manager_->GetMappings(slot_, pad); }

    engine::TestDriver driver_;
    std::shared_ptr<testsupport::KitList> kits_ = std::make_shared<testsupport::KitList>();
    testsupport::TempDir profiles_{"midi-setup"};
    zanvel::MIDIInputManager* manager_ = nullptr;
    zanvel::PlayerSlot slot_{0};
    engine::GameObject* panel_ = nullptr;
    MIDISetupMenu* menu_ = nullptr;
};

TEST_F(MIDISetupMenuTest, TheOtherRowsAppearOnceAKitIsChosen) {
    EXPECT_EQ(menu_->menuStrings.size(), 1u) << "only the device row without a kit";
    Select(0);
    menu_->Confirm();
    EXPECT_EQ(menu_->menuStrings[0], "<None>");
    menu_->MoveUp();
    EXPECT_EQ(menu_->menuStrings[0], "<Kit MIDI>");
    EXPECT_EQ(menu_->menuStrings.size(), 5u);
    menu_->MoveUp();
    EXPECT_EQ(slot_.profile->midiDeviceId.CurrentValue(), 0) << "the only kit is the last choice";
    menu_->Confirm();
    EXPECT_EQ(manager_->Bindings().size(), 1u) << "ending the edit binds the kit";
    EXPECT_EQ(menu_->menuStrings.size(), 5u);
}

TEST_F(MIDISetupMenuTest, DetectionNeedsTwoHitsOfTheSameNoteAndAnotherNoteRestartsTheCountdown) {
    BindKit();
    Select(2);  // Mappings
    menu_->Confirm();
    ASSERT_EQ(menu_->state(), State::PadList);
    Select(0);  // Red Pad
    menu_->Confirm();
    ASSERT_EQ(menu_->state(), State::PadMappings);
    // The pad already has default mappings, so the test compares with their number. That number is
    // also the row of "Add New Mapping", which stands right after the mappings.
    const size_t before = Mappings("Red Pad").size();
    Select(static_cast<int>(before));  // Add New Mapping
    menu_->Confirm();
    ASSERT_TRUE(menu_->detecting());
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_TRUE(manager_->Bindings().front()->routeToController == false) << "the pads do not play meanwhile";

    // The first hit starts from five seconds and its step takes three, leaving 2. Note 45 then
    // sets the countdown back to five and its own step takes one, leaving 4.
    Hit(38, 3.0f);
    EXPECT_NEAR(menu_->timer(), 2.0f, 1e-4f);
    Hit(45, 1.0f);
    EXPECT_NEAR(menu_->timer(), 4.0f, 1e-4f) << "a different note starts the five seconds again";
    // The second 45 in a row completes the detection. The earlier 38 does not count towards it.
    Hit(45);
    EXPECT_FALSE(menu_->detecting());
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_TRUE(manager_->Bindings().front()->routeToController);
    EXPECT_EQ(menu_->state(), State::MappingDetails) << "the new mapping's details open";
    ASSERT_EQ(Mappings("Red Pad").size(), before + 1) << "saved at once";
    EXPECT_EQ(Mappings("Red Pad").back().note, 45);
    EXPECT_EQ(Mappings("Red Pad").back().minVelocity, 10);
    EXPECT_EQ(menu_->menuStrings[0], "Note Number: 45");
}

TEST_F(MIDISetupMenuTest, QuickSetupWalksTheEightPadsAndAPadWithoutADoubleHitEndsEmpty) {
    BindKit();
    Select(1);
    menu_->Confirm();
    EXPECT_TRUE(menu_->promptShown()) << "the first press only warns";
    EXPECT_FALSE(menu_->quickSetupRunning());
    menu_->Confirm();
    ASSERT_TRUE(menu_->quickSetupRunning());
    // Starting quick set-up empties the Start and Select lists, although neither is among the
    // eight pads it walks through.
    EXPECT_TRUE(Mappings("Start").empty());
    EXPECT_TRUE(Mappings("Select").empty());
    EXPECT_EQ(menu_->padName(), "Red Pad");

    Hit(60);
    Hit(60);
    EXPECT_EQ(menu_->quickSetupPad(), 1);
    ASSERT_EQ(Mappings("Red Pad").size(), 1u) << "quick set-up replaces the pad's list";
    EXPECT_EQ(Mappings("Red Pad").front().note, 60);

    Hit(61);  // one hit only: the yellow pad's five seconds run out
    // 5.1 s run past the yellow pad's countdown but leave the blue pad's far from its end, so
    // exactly one pad is skipped.
    Wait(5.1f);
    EXPECT_TRUE(Mappings("Yellow Pad").empty());
    EXPECT_EQ(menu_->quickSetupPad(), 2);
    EXPECT_EQ(menu_->padName(), "Blue Pad");
    // Pads 2 to 7 get the notes 72 to 77, two hits each. A different note per pad lets the last
    // check prove that the Green Cymbal, the eighth pad, received its own note, 77.
    for (int pad = 2; pad < 8; ++pad) {
        Hit(70 + pad);
        Hit(70 + pad);
    }
    EXPECT_FALSE(menu_->quickSetupRunning());
    EXPECT_EQ(Mappings("Green Cymbal").front().note, 77);
}

TEST_F(MIDISetupMenuTest, TheThresholdsStayInTheirRangesAndARemovedMappingIsSavedWhenTheListIsLeft) {
    BindKit();
    Select(2);
    menu_->Confirm();
    Select(4);  // Kick Pad
    menu_->Confirm();
    ASSERT_FALSE(menu_->padMappings().empty());
    const size_t count = menu_->padMappings().size();
    Select(0);
    menu_->Confirm();
    ASSERT_EQ(menu_->state(), State::MappingDetails);

    // The over-hit threshold in 5 ms steps: 0.025 s shows as 25, 0.055 s is refused.
    Select(2);
    menu_->Confirm();
    // Five steps of 5 ms from 0 give 25. While the edit is open the value stands in angle
    // brackets, and noparse keeps the text component from reading them as a tag.
    for (int i = 0; i < 5; ++i) menu_->MoveUp();
    EXPECT_EQ(menu_->menuStrings[2], "OverHit Threshold: <noparse><25></noparse> ms");
    // Ten more steps would reach 75 ms, but the value stops at 50. The stored interval is in
    // seconds, hence 0.05.
    for (int i = 0; i < 10; ++i) menu_->MoveUp();
    menu_->Confirm();
    EXPECT_FLOAT_EQ(menu_->padMappings()[0].retriggerInterval, 0.05f) << "0.055 s refused";
    EXPECT_EQ(menu_->menuStrings[2], "OverHit Threshold: 50 ms");
    // Confirm has closed the edit, so these moves must leave the stored threshold alone.
    for (int i = 0; i < 20; ++i) menu_->MoveDown();  // no edit open: the cursor moves instead

    // The velocity threshold from 1 to 127.
    Select(1);
    menu_->Confirm();
    // 200 steps are more than the whole range, so the value must stop at 1 and not go on to 0 or
    // wrap around. The 300 steps up test the other end, 127, in the same way.
    for (int i = 0; i < 200; ++i) menu_->MoveDown();
    menu_->Cancel();  // back stores the edit too
    EXPECT_EQ(menu_->padMappings()[0].minVelocity, 1);
    // Cancel closed the edit but stayed in the details with the same row selected, so this Confirm
    // opens the velocity edit again.
    menu_->Confirm();
    for (int i = 0; i < 300; ++i) menu_->MoveUp();
    menu_->Confirm();
    EXPECT_EQ(menu_->padMappings()[0].minVelocity, 127);

    // The note is copied before the removal, because the entry it is read from is gone afterwards.
    const std::uint8_t removedNote = menu_->padMappings()[0].note;
    Select(3);
    menu_->Confirm();  // Remove Mapping, then back to the list
    EXPECT_EQ(menu_->state(), State::PadMappings);
    EXPECT_EQ(menu_->padMappings().size(), count - 1);
    EXPECT_EQ(Mappings("Kick Pad").size(), count) << "not saved before the list is left";
    // Leaving the list is what writes the working copy to the manager, so the saved count drops
    // only now.
    menu_->Cancel();
    EXPECT_EQ(menu_->state(), State::PadList);
    ASSERT_EQ(Mappings("Kick Pad").size(), count - 1);
    for (const auto& mapping : Mappings("Kick Pad")) EXPECT_NE(mapping.note, removedNote);
}

TEST_F(MIDISetupMenuTest, TheVelocityTestShowsEachNewVelocityAndEndsAfterTenSeconds) {
    BindKit();
    Select(4);
    menu_->Confirm();
    ASSERT_TRUE(menu_->velocityTest());
    EXPECT_EQ(menu_->menuStrings, (std::vector<std::string>{"Hit any pad", "Velocity: ", "(10)"}));
    // The two hits use up 0.5 s and 0.6 s of the ten, which leaves 8.9 s, shown as 9.
    Hit(38, 0.5f, 77);
    EXPECT_EQ(menu_->menuStrings[1], "Velocity: 77");
    // A note-on with velocity 0 is the MIDI form of a note-off, so it must not replace the 77 on
    // the screen. Its step still takes time off.
    Hit(38, 0.6f, 0);  // a note-off is no hit
    EXPECT_EQ(menu_->menuStrings[1], "Velocity: 77");
    EXPECT_EQ(menu_->menuStrings[2], "(9)") << "8.9 s left";
    // Nine seconds are just more than the 8.9 left. The menu returns to its main list and the pads
    // play again.
    Wait(9.0f);
    EXPECT_FALSE(menu_->velocityTest());
    EXPECT_EQ(menu_->state(), State::Main);
    EXPECT_EQ(menu_->menuStrings.size(), 5u);
    EXPECT_TRUE(manager_->Bindings().front()->routeToController);
}

}  // namespace
}  // namespace menustest
