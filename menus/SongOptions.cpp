/*
 * Runs a menu whose entries come from one of several option lists and carries out the entry that
 * is confirmed. ShowList and ShowOptions swap the entries, while listMode and shownList_ together
 * decide what confirm and cancel mean for the list on screen. Two states take over the input:
 * editedSetting, while up and down change the song speed, and enteringName, while typed characters
 * build a set-list name. Questions go through Ask, and whatever depends on the answer belongs in
 * its callback, not after the call.
 */
#include "menus/SongOptions.h"

#include <algorithm>
#include <filesystem>

#include "Song/SetlistStore.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuServices.h"
#include "menus/OfflineServices.h"
#include "menus/SetlistMenu.h"
#include "menus/SongFolderDeletion.h"
#include "menus/SongSelect.h"
#include "menus/SongSelectHost.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

using StrikeCore::Instrument;

// Each text is both the entry in the instrument list and the key ChooseOption looks up, so the two
// stay in step. The array size is part of the type: adding a row means raising 11 as well.
constexpr std::array<std::pair<std::string_view, Instrument>, 11> kScoreInstruments{{
    {"Guitar", Instrument::Guitar},
    {"Bass", Instrument::Bass},
    {"Rhythm Guitar", Instrument::Rhythm},
    {"Guitar Coop", Instrument::GuitarCoop},
    {"6-fret Guitar", Instrument::GHLGuitar},
    {"6-fret Bass", Instrument::GHLBass},
    {"6-fret Rhythm", Instrument::GHLRhythm},
    {"6-fret Guitar Coop", Instrument::GHLGuitarCoop},
    {"Drums", Instrument::Drums},
    {"Pro Drums", Instrument::ProDrums},
    {"Keys", Instrument::Keys},
}};

std::string Translate(std::string_view key) { return MenuServices::Current().Translate(key); }

// True in the frame in which a player on this machine presses the fret. Empty seats, seats without
// an input player and remote players are passed over, so an online player cannot submit or cancel
// a name typed here.
bool AnyLocalFretPressed(int action) {
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (slot && slot->inputPlayer && !slot->IsRemote() && slot->inputPlayer->GetButtonDown(action)) return true;
    }
    return false;
}

}  // namespace

void SongOptions::UseDefaultLists() {
    // These texts are also keys: ChooseOption compares the chosen entry with the same literals,
    // and Cancel and FinishNameEntry find their row by them. A text changed here has to change
    // there too.
    mainOptions = {"Song Speed", "Random Song", "Random Song (Section)", "Setlist Options",
                   "Change visible instrument scores", "Show in File Explorer", "Delete Song"};
    mainOptionsPractice = {"Song Speed", "Random Song", "Random Song (Section)", "Change visible instrument scores",
                           "Show in File Explorer"};
    setlistOptions = {"Create Setlist", "Load Setlist", "Delete Setlist"};
    setlistOptionsActive = {"Play Setlist", "Save Setlist", "Rename Setlist", "Clear Setlist", "Load Setlist", "Delete Setlist"};
    setlistOptionsOnline = {"Play Setlist", "Clear Setlist"};
    // The other lists are assigned whole, but this one is appended to. Emptying it first keeps a
    // second call from listing the eleven instruments twice.
    instrumentScoresOptions.clear();
    for (const auto& entry : kScoreInstruments) instrumentScoresOptions.emplace_back(entry.first);
    extraOptions = {"Enable Lanes"};
    extraOptions2 = {"Enable Lanes", "Ultra Greatness Mode"};
    extraOptions3 = {"Ultra Greatness Mode", "Enable Lanes", "Song Speed"};
}

bool SongOptions::DialogOpen() const { return confirmMenu && confirmMenu->gameObject()->activeSelf(); }

// Without a dialog the question is dropped and onFirst does not run, so a deletion or overwrite
// that cannot be confirmed does not happen. Passing no second text makes it a plain notice.
void SongOptions::Ask(const std::string& title, const std::string& first, const std::optional<std::string>& second,
                      std::function<void()> onFirst) {
    if (confirmMenu) confirmMenu->Show(title, first, second, std::move(onFirst));
}

// Lists are recognised by address, so pass the member itself and not a copy of it. The main and
// set-list lists set listMode; the instrument, hidden and online lists leave it as it was, which
// is why Cancel also looks at shownList_.
void SongOptions::ShowList(const std::vector<std::string>& list) {
    if (&list != shownList_) {
        if (&list == &mainOptions || &list == &mainOptionsPractice) listMode = MainList;
        if (&list == &setlistOptions || &list == &setlistOptionsActive) listMode = SetlistList;
        ShowOptions(list, true);
        // Recorded after ShowOptions, which clears shownList_.
        shownList_ = &list;
    } else if (rememberedIndex >= 0) {
        // The same list is shown again, so its entries are still loaded. Cancel saved the cursor's
        // row when it closed the menu; the row is restored once and then forgotten.
        SetSelection(rememberedIndex, true);
        rememberedIndex = -1;
    } else {
        Redraw();
    }
}

void SongOptions::OnMenuEnabled() {
    BaseMenu::OnMenuEnabled();
    // State left from the last visit goes before the list is shown, or RefreshRows would still
    // draw the name entry or the old speed value.
    enteringName = false;
    editedSetting = nullptr;
    editedOption.clear();
    sequenceStep = 0;
    ShowList(SongSelectHost::Current().IsPractice() ? mainOptionsPractice : mainOptions);
    BlockInputUntilRelease();
}

void SongOptions::OnFrame() {
    // An open question holds up the whole menu, including name entry: typing goes on once the
    // dialog is closed.
    if (DialogOpen()) return;
    if (enteringName) {
        // The fret counts when it goes down, the keyboard keys when they come up. TypeName
        // receives both as one flag beside the characters typed in this frame.
        const bool submit = AnyLocalFretPressed(engine::InputAction::Green) || engine::Input::GetKeyUp(engine::Key::Return) ||
                            engine::Input::GetKeyUp(engine::Key::KeypadEnter);
        const bool cancel = AnyLocalFretPressed(engine::InputAction::Red) || engine::Input::GetKeyUp(engine::Key::Escape);
        TypeName(engine::Input::TypedCharacters(), submit, cancel);
        return;
    }
    BaseMenu::OnFrame();
}

void SongOptions::RefreshRows() {
    if (enteringName) {
        // The menu's rows double as the entry form: row 0 shows the typed name with a trailing
        // underscore, rows 1 to 3 the instructions, and further rows are blanked.
        const std::array<std::string, 4> lines{SongSelect::Literal(nameEntry_.text()) + "_", Translate("Type the setlist name"),
                                               Translate("Press Enter to confirm"), Translate("Press Escape to cancel")};
        for (std::size_t i = 0; i < textObjects.size(); ++i) {
            if (!textObjects[i]) continue;
            textObjects[i]->text = i < lines.size() ? lines[i] : std::string();
            textObjects[i]->color = {1, 1, 1, 1};
        }
        for (engine::ui::Image* background : backgroundObjects)
            if (background) background->color = highlightColor;
        return;
    }
    BaseMenu::RefreshRows();
    // The base class has just written the entry's normal text, so the edited value has to go over
    // it afterwards. The bounds test covers a cursor row outside the label pool.
    if (editedSetting && !editedOption.empty() && cursorRow >= 0 && cursorRow < static_cast<int>(textObjects.size()) && textObjects[static_cast<std::size_t>(cursorRow)])
        textObjects[static_cast<std::size_t>(cursorRow)]->text = editedOption;
}

void SongOptions::RefreshValueRow() {
    if (editedSetting) {
        // The text is renewed before the redraw because RefreshRows draws editedOption, not the
        // setting itself. Song select shows the speed too and is updated in the same step.
        editedOption = editedSetting->GetPercentString();
        if (songSelect) songSelect->UpdateSpeedText();
    }
    Redraw();
    BlockInputUntilRelease();
}

void SongOptions::EndEditing() {
    editedSetting = nullptr;
    editedOption.clear();
    Redraw();
}

// Needs a setting being edited: the pointer is not tested here, so callers check editedSetting
// first, as MoveUp and MoveDown do.
void SongOptions::StepSpeed(int direction) {
    if (direction > 0) editedSetting->Increment();
    else editedSetting->Decrement();
    RefreshValueRow();
}

void SongOptions::OnYellowPressed() {
    // While a value is edited, yellow resets it and does not count towards the hidden sequence.
    if (editedSetting) {
        editedSetting->Reset();
        RefreshValueRow();
        return;
    }
    SequenceStep(engine::InputAction::Yellow);
}

// Left and right only redraw the value: up and down change it.
void SongOptions::NavigateLeft() {
    if (editedSetting) RefreshValueRow();
}

void SongOptions::NavigateRight() {
    if (editedSetting) RefreshValueRow();
}

void SongOptions::MoveUp() {
    // Moving the cursor starts the hidden sequence over, as confirm and cancel do.
    sequenceStep = 0;
    if (editedSetting) {
        StepSpeed(1);
        return;
    }
    BaseMenu::MoveUp();
}

void SongOptions::MoveDown() {
    sequenceStep = 0;
    if (editedSetting) {
        StepSpeed(-1);
        return;
    }
    BaseMenu::MoveDown();
}

// sequenceStep is the number of presses matched so far, and thus the index of the next one
// expected. A wrong press sets it to 0 and does not itself count as a first match: yellow, yellow,
// yellow gives 1, 2, 0, since the third press should be blue. After all 23 the next press starts
// again at index 0.
void SongOptions::SequenceStep(int button) {
    const int length = static_cast<int>(hiddenSequence.size());
    if (sequenceStep == length) sequenceStep = 0;
    sequenceStep = hiddenSequence[static_cast<std::size_t>(sequenceStep)] == button ? sequenceStep + 1 : 0;
    // Presses 5, 10 and 23 of the sequence are all yellow, so the other frets cannot reveal a
    // list. Without this test, a changed sequence could also open one on blue or orange.
    if (button != engine::InputAction::Yellow) return;
    if (sequenceStep == 5) ShowList(extraOptions);
    else if (sequenceStep == 10) ShowList(extraOptions2);
    else if (sequenceStep == length) ShowList(extraOptions3);
}

void SongOptions::Close() {
    if (tipText) tipText->SetEnabled(false);
    gameObject()->SetActive(false);
    // Song select takes over again once this menu is hidden. Holding its input back keeps the
    // press that closed the menu from also acting in the song list.
    if (songSelect) songSelect->BlockInputUntilRelease();
}

bool SongOptions::EndEditingOnPress() {
    sequenceStep = 0;
    if (!editedSetting) return false;
    EndEditing();
    return true;
}

void SongOptions::Confirm() {
    BaseMenu::Confirm();
    // A press that ends the editing of a value does nothing more; otherwise it would choose the
    // entry under the cursor again.
    if (EndEditingOnPress()) return;
    const std::optional<std::string> selected = SelectedOption();
    if (!selected) return;
    if (listMode == DeleteChoice) {
        // The callback runs when the dialog is answered, after this method has returned, so it
        // captures its own copy of the name.
        const std::string name = *selected;
        Ask("setlistDeleteDialog", "Yes", "No", [this, name] {
            SetlistStore::Delete(name);
            ShowList(setlistOptions);
            SetlistStore::currentName.reset();
            if (setlistMenu) setlistMenu->RefreshTitle();
            BlockInputUntilRelease();
        });
        return;
    }
    // A set list that loads leads to the entries for a running set list. One that fails gives a
    // notice and returns to the entries for having none.
    if (listMode == LoadChoice) {
        if (SetlistStore::Load(*selected)) {
            if (setlistMenu) setlistMenu->Open();
            ShowList(setlistOptionsActive);
        } else {
            Ask("setlistErrorDialog", "Continue", std::nullopt);
            ShowList(setlistOptions);
        }
        return;
    }
    ChooseOption(*selected);
}

// Carries out an entry by comparing its text. Entries of the saved set-list names do not come
// here: Confirm handles those first by listMode, so a set list named like a command is not taken
// for one.
void SongOptions::ChooseOption(const std::string& option) {
    const OnlineGame& online = OnlineGame::Current();
    if (option == "Song Speed") {
        // No setting from the host means no editing: the entry then does nothing.
        editedSetting = SongSelectHost::Current().SongSpeedSetting();
        if (editedSetting) RefreshValueRow();
    } else if (option == "Random Song") {
        // A row of -1 means there is none to go to. The menu closes either way, because Cancel on
        // a first list remembers the cursor and hides the menu.
        const int row = SongLibrary::RowOfRandomSong();
        if (row != -1 && songSelect) {
            songSelect->ComputeWindow();
            songSelect->SetSelection(row, true);
        }
        Cancel();
    } else if (option == "Random Song (Section)") {
        if (songSelect) {
            const int row = SongLibrary::RandomRowInGroup(songSelect->SelectedIndex());
            songSelect->ComputeWindow();
            if (row >= 0) songSelect->SetSelection(row, true);
        }
        Cancel();
    } else if (option == "Setlist Options") {
        const bool active = songSelect && songSelect->SetlistShownOrNotEmpty();
        // The online list does not change listMode, which stays MainList; cancel therefore leads
        // from it back to the first list through the MainList case.
        ShowList(!active ? setlistOptions : online.IsConnected() ? setlistOptionsOnline : setlistOptionsActive);
    } else if (option == "Create Setlist") {
        CreateSetlist();
    } else if (option == "Save Setlist") {
        // A set list without a name has to be given one first; TypeName then saves it.
        if (!SetlistStore::currentName) StartNameEntry(false);
        else AskOverwriteThenSave();
    } else if (option == "Rename Setlist") {
        StartNameEntry(true);
    } else if (option == "Load Setlist" || option == "Delete Setlist") {
        // Both entries show the same list of names. The mode passed on is what makes Confirm load
        // or delete the chosen one.
        ChooseSavedSetlist(option == "Load Setlist" ? LoadChoice : DeleteChoice);
    } else if (option == "Play Setlist") {
        if (online.IsConnected() && !SongLibrary::SetlistSongs.empty()) OnlineGame::Current().SendPlaySetlist();
        else if (songSelect) songSelect->ConfirmSelection();
        SetMenuActive(true, false);
    } else if (option == "Clear Setlist") {
        if (online.IsConnected()) {
            // Online this only sends the request, and the list on screen stays. Offline the set
            // list is emptied at once, so the menu moves to the entries for having none.
            OnlineGame::Current().SendRemoveSong(true);
        } else {
            if (setlistMenu) setlistMenu->Clear(true);
            else SongLibrary::ClearRunningSetlist();
            ShowList(setlistOptions);
        }
    } else if (option == "Change visible instrument scores") {
        ShowList(instrumentScoresOptions);
    } else if (option == "Show in File Explorer") {
        if (songSelect && songSelect->currentSong) {
            // A packaged song opens the folder that holds its package.
            const std::filesystem::path path = songSelect->currentSong->folderPath;
            GameUtils::OpenInFileBrowser(std::filesystem::is_directory(path) ? path : path.parent_path());
        }
        Cancel();
    } else if (option == "Delete Song") {
        // Two questions in a row: the second is asked from the answer to the first, and DeleteSong
        // runs only when both are accepted.
        Ask("Are you sure you want to delete this song?", "Yes", "No", [this] {
            Ask("This is permanent! Are you still sure?", "Get rid of it", "Cancel", [this] { DeleteSong(); });
        });
    } else if (option == "Enable Lanes") {
        Ask("Yo dawg, I heard you like lanes so this activates lanes!", "Enable", "Cancel");
    } else if (option == "Ultra Greatness Mode") {
        Ask("This mode is so secret, no one knows what it does!", "Enable", "Cancel");
    } else {
        // What is left should be an instrument from the table, whose scores the list then shows.
        // Any other text is logged, which points to a list entry without a branch above.
        for (const auto& [text, instrument] : kScoreInstruments) {
            if (option != text) continue;
            if (GlobalVariables::instance) GlobalVariables::instance->instrumentFilterChosen = true;
            if (songSelect) songSelect->SetScoresInstrument(instrument);
            return;
        }
        engine::Debug::LogWarning("Song options: no action for \"" + option + "\"");
    }
}

void SongOptions::Cancel() {
    BaseMenu::Cancel();
    if (EndEditingOnPress()) return;
    // Where red leads depends on the kind of list: saved names to load go back to the set-list
    // entries, those to the first list with the cursor on the entry it came from, and the first
    // list closes the menu.
    switch (listMode) {
        case LoadChoice: ShowList(setlistOptions); break;
        case SetlistList:
            ShowList(SongSelectHost::Current().IsPractice() ? mainOptionsPractice : mainOptions);
            SelectOptionByText("Setlist Options");
            listMode = MainList;
            break;
        case MainList:
            // The instrument and joke lists are main lists too: red leaves them for the menu's first list.
            if (shownList_ != &mainOptions && shownList_ != &mainOptionsPractice) {
                ShowList(SongSelectHost::Current().IsPractice() ? mainOptionsPractice : mainOptions);
                break;
            }
            // Saved before the selection is reset, so that ShowList can put the cursor back when
            // the menu opens on the same list.
            rememberedIndex = SelectedIndex();
            SetSelection(0, true);
            Close();
            break;
        default: break;  // choosing a set list to delete: red does nothing
    }
}

void SongOptions::CreateSetlist() {
    // When nothing could be added, as with an empty group under the cursor, the options stay open.
    if (songSelect && songSelect->BeginSetlistFromCursor()) SetMenuActive(true, false);
}

void SongOptions::AskOverwriteThenSave() {
    const std::string name = SetlistStore::currentName.value_or("");
    // A set list that is not the one already stored under its name would replace another's file.
    const bool replacesAnother = !SetlistStore::fileBacked || !SetlistStore::pendingDelete.empty();
    // Asks only when a file of that name exists and the set list is not plainly its owner. With
    // fileBacked true and pendingDelete empty, saving again overwrites without a question.
    if (SetlistStore::Exists(name) && replacesAnother) {
        Ask("A setlist with that name already exists", "Overwrite", "Cancel", [this] { SaveSetlist(); });
        return;
    }
    SaveSetlist();
}

void SongOptions::SaveSetlist() {
    // A missing name counts as a failed save: the test comes first, so the empty optional is not
    // read.
    const bool saved = SetlistStore::currentName && SetlistStore::Save(*SetlistStore::currentName);
    Ask(saved ? "Setlist was saved" : "Problem saving setlist", "Continue", std::nullopt);
    BlockInputUntilRelease();
}

void SongOptions::ChooseSavedSetlist(int mode) {
    std::optional<std::vector<std::string>> names = SetlistStore::ListNames();
    // A listing that failed and one without names are treated alike: a notice, and back to the
    // set-list entries.
    if (!names || names->empty()) {
        Ask("setlistNoSavedDialog", "Continue", std::nullopt);
        ShowList(setlistOptions);
        return;
    }
    std::sort(names->begin(), names->end());
    listMode = mode;
    ShowOptions(std::move(*names), false);  // file names are shown as they are
}

void SongOptions::ShowOptions(std::vector<std::string> options, bool translate) {
    // The options may belong to no member list, as saved names do. Clearing the pointer makes the
    // next ShowList load its entries instead of merely redrawing.
    shownList_ = nullptr;
    menuStrings = std::move(options);
    allowMultiLanguage = translate;
    // The window goes to the top first, since ComputeWindow and the selection work from windowTop
    // and a longer list may have been scrolled.
    windowTop = 0;
    ComputeWindow();
    SetSelection(0, true);
    BlockInputUntilRelease();
}

void SongOptions::StartNameEntry(bool rename) {
    // Set before Redraw, because RefreshRows chooses between the entry form and the options by
    // this flag.
    enteringName = true;
    renaming = rename;
    nameEntry_ = ProfileNameEntry(SetlistStore::currentName.value_or(""));
    shownList_ = nullptr;
    menuStrings.clear();
    Redraw();
    if (setlistMenu) setlistMenu->ShowPanel();
    // FinishNameEntry turns the keyboard on again; both the cancelled and the accepted path of
    // TypeName end there.
    PlayerSlot::SetKeyboardEnabled(false, MenuServices::Current().Seats());
}

void SongOptions::TypeName(std::u32string_view typed, bool submit, bool cancel) {
    // A set-list name becomes a file name: no folder separators in it.
    std::u32string kept;
    // Code 127, which some keyboards send for erasing, becomes a backspace. Typing a, slash, b and
    // 127 passes on a, b and a backspace, which leaves "a".
    for (char32_t c : typed)
        if (c != U'/' && c != U'\\') kept += c == 127 ? U'\b' : c;
    const ProfileNameEntry::Outcome outcome = nameEntry_.Type(kept);
    // Cancel is tested before submit, so it wins when both arrive in one frame.
    if (outcome == ProfileNameEntry::Outcome::Cancelled || cancel) {
        FinishNameEntry();
        return;
    }
    if (outcome != ProfileNameEntry::Outcome::Confirmed && !submit) {
        Redraw();
        return;
    }
    const std::optional<std::string> name = nameEntry_.ConfirmedName();
    // A name that is not accepted leaves the entry open. A name SetlistStore objects to does so as
    // well, after a notice, so it can be corrected.
    if (!name) return;
    if (const std::string problem = SetlistStore::NameProblem(*name); !problem.empty()) {
        engine::Debug::LogWarning(problem);
        Ask("Problem saving setlist", "Continue", std::nullopt);
        return;
    }
    if (renaming) {
        // Renaming changes the current name without saving here.
        SetlistStore::SetCurrent(*name);
    } else {
        // Set before saving, because SaveSetlist takes the name from the store. If the name is
        // taken, the entry still ends below while the question is open, and the save waits for the
        // answer.
        SetlistStore::currentName = *name;
        if (SetlistStore::Exists(*name)) Ask("A setlist with that name already exists", "Overwrite", "Cancel", [this] { SaveSetlist(); });
        else SaveSetlist();
    }
    if (setlistMenu) setlistMenu->RefreshTitle();
    FinishNameEntry();
}

void SongOptions::FinishNameEntry() {
    enteringName = false;
    // Name entry cleared the menu's entries, so the list has to be back before a row can be found
    // by its text.
    ShowList(setlistOptionsActive);
    SelectOptionByText(renaming ? "Rename Setlist" : "Save Setlist");
    PlayerSlot::SetKeyboardEnabled(true, MenuServices::Current().Seats());
}

void SongOptions::DeleteSong() {
    if (!songSelect) return;
    const int selected = songSelect->SelectedIndex();
    // The row decides, not currentSong: on a header, currentSong is a random song of the group and
    // must not be the one deleted.
    const SongEntry* target = SongLibrary::GetRow(selected).song;
    // A header row stands for no one song: nothing is deleted.
    if (!target) return;
    SongSelectHost& host = SongSelectHost::Current();
    const auto it = std::find_if(SongLibrary::Songs.begin(), SongLibrary::Songs.end(),
                                 [target](const SongPtr& song) { return song.get() == target; });
    if (it == SongLibrary::Songs.end()) return;
    // A shared owner of its own keeps the entry valid through the deletion and while RemoveSong
    // takes it out of the library.
    const SongPtr song = *it;
    const std::vector<std::string> folders = host.SongFolders();
    // Asked before anything is touched, so a refusal leaves the audio, the library and the
    // selection as they were.
    if (const std::string refusal = SongFolderDeletion::Refusal(*song, folders); !refusal.empty()) {
        // Nothing was deleted, so the song stays in the list.
        engine::Debug::LogError("The song was not deleted: " + refusal);
        gameObject()->SetActive(false);
        Ask("There was an error deleting the file", "Continue", std::nullopt);
        BlockInputUntilRelease();
        return;
    }
    // The audio is released first, because a file that is still open can keep its folder from
    // being removed on Windows.
    host.UnloadAudio();
    const bool deleted = SongFolderDeletion::Delete(*song, folders);
    // From here on the song leaves the list whether or not the deletion succeeded; a failure is
    // reported at the end.
    if (songSelect->currentSong == song) songSelect->currentSong.reset();
    SongLibrary::RemoveSong(song.get());
    SongLibrary::Sort(SongLibrary::CurrentSortName(), false);
    songSelect->ComputeWindow();
    gameObject()->SetActive(false);
    if (SongLibrary::Songs.empty()) {
        songSelect->Cancel();
    } else {
        // The cursor stays on its index where possible. If it stood on row 39 and 39 rows are
        // left, the last index is 38, so it goes to row 1.
        songSelect->SetSelection(selected < SongLibrary::RowCount() ? selected : 1, true);
        // The index may be unchanged although another song now stands there. Resetting it makes
        // RefreshRows fill the details again.
        songSelect->lastShownIndex = -1;
        songSelect->Redraw();
    }
    if (setlistMenu) setlistMenu->Refresh();
    if (!deleted) Ask("There was an error deleting the file", "Continue", std::nullopt);
    BlockInputUntilRelease();
}

}  // namespace zanvel
