/*
 * Runs the whole set-up as one list whose meaning depends on state_: the Show methods rebuild the
 * rows through ShowRows, and Confirm, Cancel and StepEdit act according to the state. A pad's
 * mappings are edited in the copy mappings_ and handed back through SaveMappings when the pad's
 * page is left or a detection adds one. Detection and the velocity test share timer_; while either
 * runs, OnFrame calls DetectionStep in place of the base menu. Open has to set ownerSlot before
 * anything else, as the rows are read from its profile.
 */
#include "menus/settings/MIDISetupMenu.h"

#include <cmath>

#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {
namespace {

// Confirm finds the chosen option by its position here, and ShowMainRows(2) and ShowMainRows(4)
// return to Mappings and Test Velocity, so the order matters. These are translation keys, compared
// untranslated. Input Device stays first because it is also the only row when no device is chosen.
const std::vector<std::string> MainRowsWithDevice{"Input Device", "Quick Setup", "Mappings", "Dynamics Threshold", "Test Velocity"};

// A value being edited, shown literally in angle brackets.
std::string Edited(const std::string& value) { return "<noparse><" + value + "></noparse>"; }

}  // namespace

MIDISetupMenu* MIDISetupMenu::Build(engine::Transform* canvas, BaseMenu& profilePanel) {
    // Centred over the panel's column, above the panels along the bottom edge.
    const auto* panelRect = profilePanel.gameObject()->GetComponent<engine::ui::RectTransform>();
    // Without a rect on the profile panel the menu is centred at x 0.
    const float x = panelRect ? panelRect->anchoredPosition.x : 0.0f;
    ListMenuView view = BuildListMenu(canvas, "MIDI Setup", "MIDI", 6,
                                      {.centre = {x, 40}, .width = 470, .rowHeight = 44, .rowGap = 2, .fontSize = 24, .withScrollbar = false});
    auto* menu = view.root->AddComponent<MIDISetupMenu>();
    view.ConnectTo(*menu);
    menu->profileMenu = &profilePanel;
    // Its player is still inside his profile menu while he sets up the kit.
    menu->isProfileMenu = true;
    menu->allowWrapping = true;
    // Both panels stand over the profile panel's rows, which must not show through them.
    AddFrostBehind(view.root->transform());
    engine::GameObject* panel = engine::GameObject::Create("Note Detection", view.root->transform());
    AddRect(panel, {0, -250}, {470, 130});
    AddImage(panel->transform(), "Panel", MenuSkin::Shared().panel, {0, 0}, {470, 130}, true);
    AddFrostBehind(panel->transform());
    menu->NoteDetectionInstructions = AddLabel(panel->transform(), "Instructions", {0, 26}, {440, 70}, 24, MenuSkin::Text);
    menu->DetectedNoteDisplay = AddLabel(panel->transform(), "Detected", {0, -34}, {440, 40}, 24, MenuSkin::Title);
    for (engine::ui::Text* text : {menu->NoteDetectionInstructions, menu->DetectedNoteDisplay}) {
        text->alignment = engine::TextAlignment::Center;
        text->verticalAlignment = engine::VerticalAlignment::Middle;
    }
    menu->NoteDetectionPanel = panel;
    panel->SetActive(false);
    view.root->SetActive(false);
    return menu;
}

std::string MIDISetupMenu::Translate(const char* key) const { return MenuServices::Current().Translate(key); }

void MIDISetupMenu::Open(PlayerSlot& slot) {
    // Only the address is kept, so the slot must outlive the open menu.
    ownerSlot = &slot;
    ShowMainRows();
    OnMenuEnabled();
    SetMenuActive(false, true);
}

void MIDISetupMenu::ShowRows(std::vector<std::string> rows, State state, int select) {
    state_ = state;
    menuStrings = std::move(rows);
    allowMultiLanguage = false;
    windowTop = cursorRow = 0;
    // Has to follow the new strings, and the selection has to follow the window.
    ComputeWindow();
    // A row past the end lands on the last one: 7 in a list of three selects 2. The inner max
    // keeps the upper bound from falling to -1 for an empty list, which std::clamp does not allow.
    SetSelection(std::clamp(select, 0, std::max(0, OptionCount() - 1)), true);
}

void MIDISetupMenu::ShowMainRows(int select) {
    // Device -1 stands for none; a missing seat or profile counts the same.
    const bool device = ownerSlot && ownerSlot->profile && ownerSlot->profile->midiDeviceId.CurrentValue() != -1;
    std::vector<std::string> rows;
    for (const std::string& row : device ? MainRowsWithDevice : std::vector<std::string>{"Input Device"}) rows.push_back(Translate(row.c_str()));
    ShowRows(std::move(rows), State::Main, select);
}

void MIDISetupMenu::ShowPadList(int select) {
    std::vector<std::string> rows(MidiProfile::PadActions.begin(), MidiProfile::PadActions.end());
    for (std::string& row : rows) row = Translate(row.c_str());
    ShowRows(std::move(rows), State::PadList, select);
}

void MIDISetupMenu::ShowPadMappings(int select) {
    std::vector<std::string> rows;
    for (const MidiNoteMapping& mapping : mappings_) rows.push_back(Translate("Pad") + " " + std::to_string(mapping.note));
    // This row's index equals the number of mappings, which is how Confirm recognises it: with two
    // mappings, rows 0 and 1 are notes and row 2 adds one.
    rows.push_back(Translate("Add New Mapping"));
    ShowRows(std::move(rows), State::PadMappings, select);
}

void MIDISetupMenu::ShowDetails() {
    const MidiNoteMapping& mapping = mappings_[static_cast<size_t>(selectedMapping_)];
    // The interval is kept in seconds and shown in milliseconds, 0.025 as 25. Rounding matters
    // because the float product can fall just short of a whole number, which a plain cast would
    // cut down by one.
    const int overHitMs = static_cast<int>(std::nearbyint(mapping.retriggerInterval * 1000.0f));
    // Confirm relies on this order: 1 velocity, 2 over-hit, 3 remove; row 0 only informs.
    // SelectedIndex() is read before ShowRows resets the window, so redrawing on each step keeps
    // the cursor on the edited row.
    ShowRows({Translate("Note Number: ") + std::to_string(mapping.note),
              Translate("Velocity Threshold") + ": " + (byteEdit_ ? Edited(std::to_string(byteValue_)) : std::to_string(mapping.minVelocity)),
              Translate("OverHit Threshold") + ": " + (floatEdit_ ? Edited(std::to_string(overHitMs_)) : std::to_string(overHitMs)) + " ms",
              Translate("Remove Mapping")},
             State::MappingDetails, SelectedIndex());
}

void MIDISetupMenu::ShowDeviceValue() {
    const int value = boundSetting_->CurrentValue();
    const std::string label = value == -1 ? Translate("None") : (Manager() ? Manager()->GetDeviceLabel(*ownerSlot, value) : "");
    // The rows that need a device come and go with it.
    const bool inUse = Manager() && label.find(Manager()->GetDeviceInUseText()) != std::string::npos;
    // Comes before row 0 is written, since rebuilding the rows replaces its text. When the label
    // carries the in-use text, the rows stay as they are.
    if (value == -1 || !inUse) ShowMainRows(0);
    menuStrings[0] = "<" + label + ">";
    Redraw();
}

void MIDISetupMenu::EndMainEdit() {
    RefreshRows();
    // Tested before boundSetting_ is cleared: only a device edit rebinds the player, a dynamics
    // edit does not.
    if (boundSetting_ == &ownerSlot->profile->midiDeviceId && Manager()) Manager()->BindPlayer(*ownerSlot, boundSetting_->CurrentValue());
    boundSetting_ = nullptr;
    editedOption.clear();
    byteEdit_ = false;
    ShowMainRows(SelectedIndex());
}

void MIDISetupMenu::SaveMappings(const std::string& pad, std::vector<MidiNoteMapping> mappings) {
    // Takes the pad's whole list, not an addition to it; callers pass an empty list for a pad that
    // is to have no mappings.
    if (Manager() && ownerSlot) Manager()->SetMappings(*ownerSlot, pad, std::move(mappings));
}

void MIDISetupMenu::Confirm() {
    // Detection and the velocity test end by a hit or by time, so presses are ignored until then.
    if (detecting_ || velocityTest_ || !ownerSlot || !ownerSlot->profile) return;
    PlayerProfile& profile = *ownerSlot->profile;
    const int row = SelectedIndex();
    switch (state_) {
        case State::Main: {
            if (boundSetting_) {
                EndMainEdit();
                return;
            }
            const std::string option = row >= 0 && row < static_cast<int>(MainRowsWithDevice.size()) ? MainRowsWithDevice[static_cast<size_t>(row)] : "";
            if (option == "Mappings") {
                ShowPadList();
            } else if (option == "Quick Setup") {
                // The first press only shows the warning; the second, with the prompt still up,
                // starts the set-up.
                if (!promptShown_) {
                    promptShown_ = true;
                    if (NoteDetectionPanel) NoteDetectionPanel->SetActive(true);
                    if (NoteDetectionInstructions) NoteDetectionInstructions->text = Translate("This will reset your MIDI mappings.");
                    if (DetectedNoteDisplay) {
                        DetectedNoteDisplay->text = Translate("Press <color=\"green\">Green</color> to continue.") + " " +
                                                    Translate("Press <color=\"red\">Red</color> to go back.");
                    }
                } else {
                    promptShown_ = false;
                    quickSetup_ = true;
                    quickSetupPad_ = 0;
                    // Start and Select get empty lists at once. The eight pads are replaced one by
                    // one as their turn ends, so mappings of later pads stay until then.
                    SaveMappings("Start", {});
                    SaveMappings("Select", {});
                    StartDetection(std::string(MidiProfile::PadActions[0]));
                }
            } else if (option == "Dynamics Threshold") {
                boundSetting_ = &profile.dynamicsThreshold;
                // Besides holding a value, this flag tells StepEdit that the open edit is the
                // dynamics threshold and not the device.
                byteEdit_ = true;
                byteValue_ = boundSetting_->CurrentValue();
                editedOption = option;
                menuStrings[static_cast<size_t>(row)] = Edited(std::to_string(byteValue_));
                Redraw();
            } else if (option == "Test Velocity") {
                StartVelocityTest();
            } else if (option == "Input Device") {
                boundSetting_ = &profile.midiDeviceId;
                // Devices count from 0: two of them give a maximum of 1, and none gives -1, the
                // value for no device.
                if (Manager()) boundSetting_->SetMaxValue(Manager()->GetDeviceCount() - 1);
                editedOption = option;
                ShowDeviceValue();
            }
            return;
        }
        case State::PadList: {
            padName_ = std::string(MidiProfile::PadActions[static_cast<size_t>(std::clamp(row, 0, 9))]);
            const std::vector<MidiNoteMapping>* list = Manager() ? Manager()->GetMappings(*ownerSlot, padName_) : nullptr;
            // A working copy; changes reach the manager only through SaveMappings.
            mappings_ = list ? *list : std::vector<MidiNoteMapping>{};
            ShowPadMappings();
            return;
        }
        case State::PadMappings:
            if (row == static_cast<int>(mappings_.size())) {
                StartDetection(padName_);
            } else if (row >= 0 && row < static_cast<int>(mappings_.size())) {
                selectedMapping_ = row;
                // ShowDetails keeps the current selection, so without this reset the details would
                // open on the row number of the chosen mapping.
                windowTop = cursorRow = 0;
                ShowDetails();
            }
            return;
        case State::MappingDetails: {
            MidiNoteMapping& mapping = mappings_[static_cast<size_t>(selectedMapping_)];
            if (row == 1) {
                if (byteEdit_) {
                    StoreDetailsEdit();
                } else {
                    byteEdit_ = true;
                    byteValue_ = mapping.minVelocity;
                    ShowDetails();
                }
            } else if (row == 2) {
                if (floatEdit_) {
                    StoreDetailsEdit();
                } else {
                    floatEdit_ = true;
                    overHitMs_ = static_cast<int>(std::nearbyint(mapping.retriggerInterval * 1000.0f));
                    ShowDetails();
                }
            } else if (row == 3) {
                // No edit can be open here, because StepEdit swallows cursor moves during one.
                // Cancel therefore goes straight back to the pad's page, and the removal is saved
                // when that page is left.
                mappings_.erase(mappings_.begin() + selectedMapping_);
                Cancel();
            }
            return;
        }
    }
}

void MIDISetupMenu::StoreDetailsEdit() {
    MidiNoteMapping& mapping = mappings_[static_cast<size_t>(selectedMapping_)];
    // Steps keep the value within 1 to 127, so it fits the byte.
    if (byteEdit_) mapping.minVelocity = static_cast<std::uint8_t>(byteValue_);
    if (floatEdit_) mapping.retriggerInterval = static_cast<float>(overHitMs_) / 1000.0f;
    // Cleared before the redraw, or the rows would still show the values in brackets. The result
    // is in mappings_ only, not yet saved.
    byteEdit_ = floatEdit_ = false;
    ShowDetails();
}

void MIDISetupMenu::Cancel() {
    if (detecting_ || velocityTest_ || !ownerSlot) return;
    switch (state_) {
        case State::Main:
            // Goes back one layer per press: first an open edit, then the quick set-up warning,
            // then the menu itself. Cancelling an edit keeps its value, just as Confirm does.
            if (boundSetting_) {
                EndMainEdit();
            } else if (promptShown_) {
                promptShown_ = false;
                if (NoteDetectionPanel) NoteDetectionPanel->SetActive(false);
            } else {
                SetMenuActive(false, false);
                if (profileMenu) profileMenu->SetMenuActive(false, true);
                // Settings are committed once, on leaving, not at every step.
                StrikeCore::Settings::Commit(false);
            }
            return;
        case State::PadList: ShowMainRows(2); return;
        case State::PadMappings: {
            // Must run before the list and the pad's name are cleared, as it needs both.
            SaveMappings(padName_, mappings_);
            mappings_.clear();
            // Puts the cursor back on the pad just left. A name not found would give the position
            // after the last, which ShowRows clamps to the last row.
            const auto pad = std::find(MidiProfile::PadActions.begin(), MidiProfile::PadActions.end(), padName_);
            padName_.clear();
            ShowPadList(static_cast<int>(pad - MidiProfile::PadActions.begin()));
            return;
        }
        case State::MappingDetails:
            if (byteEdit_ || floatEdit_) {
                StoreDetailsEdit();
            } else {
                // After the last of three mappings is removed, index 2 equals the new size and
                // selects the row that adds one.
                ShowPadMappings(std::min(selectedMapping_, static_cast<int>(mappings_.size())));
            }
            return;
    }
}

void MIDISetupMenu::StepByte(int by) {
    const int value = byteValue_ + by;
    // A step out of range is dropped, so 127 stays 127. MIDI velocities end there, and a note-on
    // with velocity 0 means note off.
    if (value < 1 || value > 127) return;
    byteValue_ = value;
}

void MIDISetupMenu::StepOverHit(int by) {
    const int value = overHitMs_ + by * overHitStepMs;
    // The step is refused whole, not cut to the limit: 45 goes to 50, but 48 stays 48 because 53
    // is too high.
    if (value < 0 || value > overHitMaximumMs) return;
    overHitMs_ = value;
}

void MIDISetupMenu::MoveUp() {
    // Up raises an open edit; the cursor moves only when there is none.
    if (!StepEdit(1)) BaseMenu::MoveUp();
}

void MIDISetupMenu::MoveDown() {
    if (!StepEdit(-1)) BaseMenu::MoveDown();
}

bool MIDISetupMenu::StepEdit(int by) {
    if (state_ == State::Main && boundSetting_) {
        by > 0 ? boundSetting_->Increment() : boundSetting_->Decrement();
        if (byteEdit_) {
            // The setting clamps; the row shows what it holds.
            byteValue_ = boundSetting_->CurrentValue();
            menuStrings[static_cast<size_t>(SelectedIndex())] = Edited(std::to_string(byteValue_));
            Redraw();
        } else {
            ShowDeviceValue();
        }
        return true;
    }
    if (state_ == State::MappingDetails && (byteEdit_ || floatEdit_)) {
        byteEdit_ ? StepByte(by) : StepOverHit(by);
        ShowDetails();
        return true;
    }
    return false;
}

void MIDISetupMenu::StartDetection(const std::string& pad) {
    detecting_ = true;
    padName_ = pad;
    if (NoteDetectionPanel) NoteDetectionPanel->SetActive(true);
    // Off while listening, so that the hits are not played; StopDetection turns it on again.
    if (Manager()) Manager()->SetBindingMode(*ownerSlot, false);
    instruction_ = Translate("Hit the pad you want to assign to {} twice.");
    // A translation without the placeholder is shown unchanged. The finished text is kept in
    // instruction_ so that each frame can append a fresh countdown to it.
    if (const size_t at = instruction_.find("{}"); at != std::string::npos) instruction_.replace(at, 2, Translate(pad.c_str()));
    if (NoteDetectionInstructions) NoteDetectionInstructions->text = instruction_;
    if (DetectedNoteDisplay) DetectedNoteDisplay->text.clear();
    lastEvent_.reset();
    if (Manager()) Manager()->GetLastEvent(*ownerSlot);  // forget hits from before
    timer_ = detectionSeconds;
}

void MIDISetupMenu::StopDetection() {
    // Leaves quickSetup_ and the pad alone, because the caller still has to store the result and
    // perhaps move on to the next pad.
    detecting_ = false;
    if (NoteDetectionPanel) NoteDetectionPanel->SetActive(false);
    if (Manager()) Manager()->SetBindingMode(*ownerSlot, true);
}

void MIDISetupMenu::StartVelocityTest() {
    velocityTest_ = true;
    // The test has no state of its own and borrows Main; velocityTest_ is what keeps Confirm away
    // from these rows. DetectionStep rewrites rows 1 and 2, and the 10 must agree with
    // velocityTestSeconds.
    ShowRows({Translate("Hit any pad"), Translate("Velocity") + ": ", "(10)"}, State::Main, 0);
    RefreshRows();
    timer_ = velocityTestSeconds;
    shownSeconds_ = static_cast<int>(velocityTestSeconds);
    // No velocity equals -1, so the first hit is shown whatever its strength.
    lastVelocity_ = -1;
    if (Manager()) Manager()->SetBindingMode(*ownerSlot, false);
}

void MIDISetupMenu::NextQuickSetupPad() {
    ++quickSetupPad_;
    // Pads 0 to 7 are taught in turn; stepping to 8 ends the quick set-up.
    if (quickSetupPad_ < quickSetupPads) {
        StartDetection(std::string(MidiProfile::PadActions[static_cast<size_t>(quickSetupPad_)]));
    } else {
        quickSetup_ = false;
    }
}

void MIDISetupMenu::OnFrame() {
    if (detecting_ || velocityTest_) {
        DetectionStep(engine::Time::deltaTime());
        return;
    }
    BaseMenu::OnFrame();
}

void MIDISetupMenu::DetectionStep(float deltaTime) {
    if (!ownerSlot || (!detecting_ && !velocityTest_)) return;
    if (timer_ > 0.0f) {
        const MidiNoteEvent event = Manager() ? Manager()->GetLastEvent(*ownerSlot) : MidiNoteEvent{};
        // Velocity 0 means there is no hit to handle this frame.
        if (event.velocity != 0) {
            if (velocityTest_) {
                if (event.velocity != lastVelocity_) {
                    lastVelocity_ = event.velocity;
                    menuStrings[1] = Translate("Velocity") + ": " + std::to_string(event.velocity);
                    RefreshRows();
                }
            } else if (lastEvent_ && lastEvent_->note == event.note) {
                // The second hit of the same note makes the mapping.
                StopDetection();
                const std::string pad = quickSetup_ ? std::string(MidiProfile::PadActions[static_cast<size_t>(quickSetupPad_)]) : padName_;
                if (quickSetup_) {
                    SaveMappings(pad, {MidiNoteMapping{.note = event.note, .minVelocity = 10, .retriggerInterval = 0.0f}});
                    // Restarts detection with a full timer, so it must follow StopDetection. The
                    // return below keeps this frame's time from being taken off the new pad.
                    NextQuickSetupPad();
                } else {
                    mappings_.push_back(MidiNoteMapping{.note = event.note, .minVelocity = 10, .retriggerInterval = 0.0f});
                    // Saved at once, unlike threshold edits and removals, which wait until the
                    // pad's page is left.
                    SaveMappings(pad, mappings_);
                    selectedMapping_ = static_cast<int>(mappings_.size()) - 1;
                    ShowPadMappings(selectedMapping_);
                    windowTop = cursorRow = 0;
                    ShowDetails();
                }
                return;
            } else {
                // The first hit, or a different note, becomes the one to repeat and gets the full
                // five seconds. Notes 38, 40, 40 map 40, while 38, 40, 38 map nothing yet: the two
                // hits must follow each other.
                lastEvent_ = event;
                timer_ = detectionSeconds;
                if (DetectedNoteDisplay) DetectedNoteDisplay->text = Translate("Detected MIDI Note") + ": " + std::to_string(event.note);
            }
        }
        timer_ -= deltaTime;
        if (velocityTest_) {
            // Counts down once the next whole second is reached: 10 turns to 9 when 9.0 seconds or
            // less remain. It drops by one per frame at most, so after a long frame it catches up
            // over the next ones.
            if (timer_ <= static_cast<float>(shownSeconds_ - 1)) {
                --shownSeconds_;
                menuStrings[2] = "(" + std::to_string(shownSeconds_) + ")";
                RefreshRows();
            }
        } else if (NoteDetectionInstructions) {
            // The cast drops the fraction, so 4.7 shows as 4; the max keeps a last overshoot below
            // zero from showing.
            NoteDetectionInstructions->text = instruction_ + " (" + std::to_string(static_cast<int>(std::max(timer_, 0.0f))) + ")";
        }
    }
    if (timer_ > 0.0f) return;
    if (velocityTest_) {
        velocityTest_ = false;
        if (Manager()) Manager()->SetBindingMode(*ownerSlot, true);
        // Brings back the main rows the test had replaced, with the cursor on Test Velocity.
        ShowMainRows(4);
    } else {
        StopDetection();
        if (quickSetup_) {
            // A pad that got no repeated hit in time ends up with no mappings, and the set-up goes
            // on to the next.
            SaveMappings(std::string(MidiProfile::PadActions[static_cast<size_t>(quickSetupPad_)]), {});
            NextQuickSetupPad();
        } else {
            // Nothing was added, so the cursor returns to the row that adds a mapping.
            ShowPadMappings(static_cast<int>(mappings_.size()));
        }
    }
}

}  // namespace zanvel
