/*
 * Drives one seat's profile panel as a state machine over `page_`, from waiting for a player
 * through choosing a profile to editing its options. Each frame advances the animations first and
 * then hands input to joining, name typing, the closed panel or the base menu. Confirm and Cancel
 * branch on the current page, and the list pages are put up through `ShowList`, which redraws the
 * rows. The seat's slot is shared with the rest of the game: its profile, input player and
 * `usingProfilePanel` flag decide what the panel may do. Edits only set `profileChanged_`, and
 * leaving the options or the seat commits them.
 */
#include "menus/settings/PlayerProfileMenu.h"

#include <algorithm>

#include "StrikeCore/GameSetting.h"
#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/MIDIInputManager.h"
#include "menus/settings/ColorProfileEditor.h"
#include "menus/settings/MIDISetupMenu.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileStore.h"
#include "input/Input.h"
#include "input/Key.h"
#include "menus/ControlMappingMenu.h"
#include "menus/MenuServices.h"
#include "menus/OfflineServices.h"
#include "shell/Localizer.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// These strings identify rows and are compared untranslated; the first two are translated only
// when their rows are drawn.
constexpr const char* GuestOption = "Guest";
constexpr const char* CreateOption = "Create Profile";
constexpr const char* LeaveServerOption = "Leave Server";
constexpr const char* CheckMark = "\u2713";
const engine::Color BotColor{0.0f, 1.0f, 1.0f, 1.0f};

std::string Translate(const char* key) { return Localizer::Instance().Translate(key); }

}  // namespace

// Name entry counts as being in the menu, so Confirm and Cancel test `nameEntry_` separately.
bool PlayerProfileMenu::InProfileMenu() const {
    return page_ != Page::Join && page_ != Page::Closed;
}

// Derives the title from the slot: blank when `clear` is set, the name when there is a profile,
// the join prompt otherwise. The bot test comes before the guest test, so a guest profile played
// by a bot gets the bot colour.
void PlayerProfileMenu::RefreshProfile(bool clear) {
    engine::Color colour = idleColor;
    FadeTitleTo(!clear && slot && slot->profile ? activeTitleColor : idleTitleColor);
    if (clear) {
        shownText_.clear();
    } else if (slot && slot->profile) {
        const PlayerProfile& profile = *slot->profile;
        // Shown as plain text: a name is whatever its player typed.
        shownText_ = profile.playerName.CurrentValue();
        colour = PlayerSlotChecks::IsBot(*slot) ? BotColor : profile.isGuestProfile ? guestColor : nameColor;
    } else {
        shownText_ = Translate("PRESS START");
    }
    if (titleText) {
        titleText->richText = false;
        titleText->text = shownText_;
        titleText->color = colour;
    }
}

void PlayerProfileMenu::FollowSeat() {
    const auto& seats = MenuServices::Current().Seats();
    if (slotIndex < 0 || slotIndex >= static_cast<int>(seats.size())) return;
    // Must run before `page_` is reassigned below, because `InProfileMenu` reads it to tell
    // whether the panel is open and has to shrink.
    if (InProfileMenu()) Slide(false);
    nameEntry_.reset();
    slot = seats[static_cast<size_t>(slotIndex)];
    // `ownerSlot` is a raw pointer to the shared slot, so it is set again whenever `slot` is
    // replaced.
    ownerSlot = slot.get();
    if (slot && slot->inputPlayer) slot->profileMenu = this;
    page_ = slot && slot->IsJoined() ? Page::Closed : Page::Join;
    RefreshProfile(false);
}

void PlayerProfileMenu::SetTitle(const std::string& text) {
    shownText_ = text;
    if (titleText) {
        titleText->text = text;
        titleText->color = idleColor;
    }
}

void PlayerProfileMenu::OnFirstFrame() {
    isProfileMenu = true;
    enableSelectionWithoutProfiles = true;
    clearUnusedRows = true;
    const auto seats = MenuServices::Current().Seats();
    // A slot assigned beforehand is kept; otherwise it is looked up by seat index, and an index
    // out of range leaves the panel without one.
    if (!slot && slotIndex >= 0 && slotIndex < static_cast<int>(seats.size())) slot = seats[static_cast<size_t>(slotIndex)];
    if (slot) ownerSlot = slot.get();
    if (slot && slot->inputPlayer) {
        slot->profileMenu = this;
        page_ = slot->profile ? Page::Closed : Page::ProfileList;
        if (!slot->profile) {
            ShowProfileList();
            // A player who is seated without a profile finds the panel open at once. `slideTime_`
            // starts at its end value, so no slide overwrites this, and `ApplyRaise` below puts it
            // on screen.
            raised_ = 1;
        }
    }
    RefreshProfile(false);
    BaseMenu::OnFirstFrame();
    Redraw();
    ApplyRaise();
}

void PlayerProfileMenu::ListenForJoin() {
    const MenuServices& services = MenuServices::Current();
    if (services.IsColorEditorOpen() || services.IsSongFolderEditorOpen()) return;
    // One seat at a time accepts a new player, so several waiting panels do not compete for the
    // same press.
    if (JoinSeatIndex(services.Seats()) != slotIndex) return;
    // Players are tried in index order and one joins per call.
    for (int index = 0; index < engine::Input::PlayerCount; ++index) {
        engine::InputPlayer& input = engine::Input::GetPlayer(index);
        if (!input.isPlaying && input.GetButtonDown(StartAction)) {
            Join(input);
            return;
        }
    }
}

void PlayerProfileMenu::Join(engine::InputPlayer& input) {
    if (!slot) return;
    slot->inputPlayer = &input;
    slot->profileMenu = this;
    slot->usingProfilePanel = true;
    // The Start press that joined must not also press the first row.
    slot->waitForRelease = true;
    // Marks the player as taken, which makes `ListenForJoin` on the other panels skip them even
    // within the same frame.
    input.isPlaying = true;
    ownerSlot = slot.get();
    ShowProfileList();
    Slide(true);
}

// Puts a page on screen with its cursor at the top, or on the row whose text is `select`. The page
// is set before the redraw because `RefreshRows` decorates rows by page, and the window is
// computed before the selection moves within it.
void PlayerProfileMenu::ShowList(Page page, std::vector<std::string> options, bool translated, const std::string& select) {
    page_ = page;
    menuStrings = std::move(options);
    allowMultiLanguage = translated;
    windowTop = cursorRow = 0;
    ComputeWindow();
    if (!select.empty()) SelectOptionByText(select);
    Redraw();
}

// The order is a contract with `ConfirmProfileList`: stored profiles first, then Guest, then
// Create Profile as the last row. The rows are not translated because they contain player names.
void PlayerProfileMenu::ShowProfileList() {
    SetTitle(Translate("Choose a Profile"));
    FadeTitleTo(activeTitleColor);
    std::vector<std::string> options;
    if (profileStore) {
        for (const auto& profile : profileStore->GetSortedProfiles()) options.push_back(profile->playerName.CurrentValue());
    }
    options.emplace_back(GuestOption);
    options.emplace_back(CreateOption);
    ShowList(Page::ProfileList, std::move(options), false, "");
}

void PlayerProfileMenu::RefreshOtherProfileLists() {
    for (const auto& other : MenuServices::Current().Seats()) {
        // Only panels standing on the profile list are rebuilt, so a name being typed elsewhere is
        // not lost. A rebuilt list starts again with its cursor on the first row.
        if (other && other.get() != slot.get() && !other->profile && other->profileMenu && other->inputPlayer &&
            other->profileMenu->page() == Page::ProfileList) {
            other->profileMenu->ShowProfileList();
        }
    }
}

// Seats the profile and closes the panel. A null profile is ignored, which leaves the list open.
// The profile is claimed before the other panels rebuild their lists from the store.
void PlayerProfileMenu::ChooseProfile(const std::shared_ptr<PlayerProfile>& profile) {
    if (!profile || !slot) return;
    if (profileStore) profileStore->ClaimProfile(*profile);
    slot->profile = profile;
    profile->ApplyControllerDefaults(*slot);
    page_ = Page::Closed;
    menuStrings.clear();
    allowMultiLanguage = true;
    leaveProfileMenuNextFrame_ = true;
    RefreshProfile(false);
    Redraw();
    Slide(false);
    RefreshOtherProfileLists();
}

void PlayerProfileMenu::OpenOptions() {
    if (!slot || !slot->profile) return;
    // Fetched once per opening and kept, so the rows offered and the index applied later refer to
    // the same lists.
    shownChoices_ = choices ? choices() : ProfileOptions::Choices{};
    slot->usingProfilePanel = true;
    // Cancels the leave that `ChooseProfile` may have scheduled in the same frame. Otherwise the
    // next frame would clear `usingProfilePanel`, and the open options would ignore Confirm and
    // Cancel.
    leaveProfileMenuNextFrame_ = false;
    clearUnusedRows = true;
    ShowOptions("");
    Slide(true);
}

void PlayerProfileMenu::ShowOptions(const std::string& select) {
    RefreshProfile(false);
    const bool drums = slot && slot->profile && slot->profile->IsAnyDrumsController();
    std::vector<std::string> options = drums ? ProfileOptions::Drums : ProfileOptions::Guitar;
    // In an online game the player leaves it from here.
    if (OnlineGame::Current().IsConnected()) options.insert(options.begin() + std::min<std::size_t>(1, options.size()), LeaveServerOption);
    ShowList(Page::Options, std::move(options), true, select);
}

// Saves and announces whatever was edited since the panel opened, once, and not at all if nothing
// changed. The seat keeps its profile.
void PlayerProfileMenu::CloseOptions() {
    if (midiSetupMenu && midiSetupMenu->gameObject()->activeSelf()) midiSetupMenu->SetMenuActive(false, false);
    if (profileChanged_) {
        profileChanged_ = false;
        StrikeCore::Settings::Commit(false);
        // The other games show this player's name, colours and choices.
        if (OnlineGame& online = OnlineGame::Current(); online.IsConnected() && slot && slot->profile)
            online.SendProfileUpdate(*slot->profile);
    }
    newProfileSetUp_ = false;
    valueList_.reset();
    page_ = Page::Closed;
    menuStrings.clear();
    leaveProfileMenuNextFrame_ = true;
    RefreshProfile(false);
    Redraw();
    Slide(false);
}

// Gives up the seat from whatever page is showing. A deleted profile skips the commit and the
// release and is merely let go. The other lists are rebuilt last, when the store already reflects
// the change, so a released profile can be offered again.
void PlayerProfileMenu::DropOut(bool removed) {
    if (!slot) return;
    if (slot->profile) {
        if (!removed) {
            if (profileChanged_) StrikeCore::Settings::Commit(false);
            if (profileStore) profileStore->ReleaseProfile(*slot->profile);
        }
        slot->profile.reset();
    }
    profileChanged_ = newProfileSetUp_ = false;
    valueList_.reset();
    nameEntry_.reset();
    slot->ReleaseInputPlayer();
    slot->usingProfilePanel = false;
    slot->profileMenu = nullptr;
    page_ = Page::Join;
    menuStrings.clear();
    RefreshProfile(false);
    Redraw();
    Slide(false);
    RefreshOtherProfileLists();
}

// Renaming starts from the current name, a new profile from an empty one. The three rows are
// instructions rather than choices: Confirm and Cancel return early while `nameEntry_` is set.
// `EndNameEntry` turns the keyboard map back on.
void PlayerProfileMenu::StartNameEntry(bool renaming) {
    renaming_ = renaming;
    nameEntry_.emplace(renaming && slot && slot->profile ? slot->profile->playerName.CurrentValue() : std::string());
    // Typed letters must not also drive the menus through the keyboard's map.
    PlayerSlot::SetKeyboardEnabled(false, MenuServices::Current().Seats());
    SetTitle(nameEntry_->text());
    ShowList(Page::NameEntry,
             {Translate("Type the profile name"), Translate("Press Enter to confirm"), Translate("Press Escape to cancel")},
             false, "");
}

// An empty optional means the typing was cancelled. A rename returns to the profile's options
// either way; a cancelled new profile returns to the list with the cursor on Create Profile, and
// nothing has been created by then.
void PlayerProfileMenu::EndNameEntry(const std::optional<std::string>& name) {
    nameEntry_.reset();
    PlayerSlot::SetKeyboardEnabled(true, MenuServices::Current().Seats());
    if (renaming_) {
        if (name && profileStore && slot && slot->profile) {
            profileStore->RenameProfile(*slot->profile, *name);
            profileChanged_ = true;
        }
        RefreshProfile(false);
        ShowList(Page::ProfileOptions, ProfileOptions::Profile, true, "");
        return;
    }
    if (!name || !profileStore) {
        ShowProfileList();
        SelectOptionByText(CreateOption);
        return;
    }
    const std::shared_ptr<PlayerProfile> created = profileStore->GetOrCreateProfile(false, false);
    profileStore->RenameProfile(*created, *name);
    // The profile has to be seated first, because `OpenOptions` returns at once for a slot without
    // one.
    ChooseProfile(created);
    // A new profile is set up at once: its options open and the first value chosen closes them.
    OpenOptions();
    newProfileSetUp_ = true;
}

void PlayerProfileMenu::OnMenuDisabled() {
    // A panel that goes away while its player types gives the keyboard back to the menus.
    if (nameEntry_) EndNameEntry(std::nullopt);
    BaseMenu::OnMenuDisabled();
}

// Typed characters are handled first, and Escape and Enter count only while the outcome is still
// Typing. Enter with a name that `ConfirmedName` does not accept is ignored, so typing goes on.
void PlayerProfileMenu::TypeName() {
    ProfileNameEntry::Outcome outcome = nameEntry_->Type(engine::Input::TypedCharacters());
    if (outcome == ProfileNameEntry::Outcome::Typing && engine::Input::GetKeyDown(engine::Key::Escape)) {
        outcome = ProfileNameEntry::Outcome::Cancelled;
    }
    if (outcome == ProfileNameEntry::Outcome::Typing &&
        (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::KeypadEnter)) &&
        nameEntry_->ConfirmedName()) {
        outcome = ProfileNameEntry::Outcome::Confirmed;
    }
    SetTitle(nameEntry_->text());
    if (outcome == ProfileNameEntry::Outcome::Typing) return;
    // The conditional yields an optional of its own, so the name survives the reset of
    // `nameEntry_` inside `EndNameEntry`.
    EndNameEntry(outcome == ProfileNameEntry::Outcome::Confirmed ? nameEntry_->ConfirmedName() : std::nullopt);
}

// Works from the end of the list. With three stored profiles there are five rows: row 4 creates a
// profile, row 3 is the guest, and rows 0 to 2 are indices into the store's profiles.
void PlayerProfileMenu::ConfirmProfileList() {
    const int last = static_cast<int>(menuStrings.size()) - 1;
    if (SelectedIndex() == last) {
        StartNameEntry(false);
    } else if (SelectedIndex() == last - 1) {
        ChooseProfile(profileStore ? profileStore->GetOrCreateProfile(true, false) : nullptr);
    } else if (profileStore) {
        ChooseProfile(profileStore->GetProfileAt(SelectedIndex()));
    }
}

// Requires a seated profile. Switches are tried first and flip in place, then options that open a
// value list, and last the rows with an action of their own.
void PlayerProfileMenu::ConfirmOption(const std::string& option) {
    PlayerProfile& profile = *slot->profile;
    if (StrikeCore::GameSetting* toggle = ProfileOptions::ToggleOf(profile, option)) {
        toggle->SetCurrentValue(toggle->GetBoolValue() ? 0 : 1);
        profileChanged_ = true;
        // The bot switch decides the colour of the name in the title.
        if (option == "Bot") RefreshProfile(false);
        Redraw();
    } else if (auto list = ProfileOptions::ValueListFor(profile, option, shownChoices_)) {
        valueList_ = std::move(list);
        ShowList(Page::ValueList, valueList_->rows, false, "");
        SetSelection(valueList_->current, true);
    } else if (option == "Options") {
        ShowList(Page::ProfileOptions, ProfileOptions::Profile, true, "");
    } else if (option == "MIDI Settings") {
        OpenMidiSetup();
    } else if (option == "Drop Out") {
        DropOut(false);
    } else if (option == LeaveServerOption) {
        // Closing comes first because it sends pending profile changes to the other games, which
        // needs the connection to be still up.
        CloseOptions();
        OnlineGame::Current().LeaveSession();
    }
}

void PlayerProfileMenu::OpenMidiSetup() {
    // Without a MIDI system there is nothing to set up.
    if (!MIDIInputManager::Instance() || !slot) return;
    if (!midiSetupMenu) midiSetupMenu = MIDISetupMenu::Build(transform()->parent(), *this);
    // The marks are emptied by hand before the panel hides; `RefreshRows` writes them again on the
    // next redraw.
    for (engine::ui::Text* check : optionChecks) check->text.clear();
    SetMenuActive(false, false);
    midiSetupMenu->Open(*slot);
}

void PlayerProfileMenu::ConfirmValue() {
    // Copied because `valueList_` is reset before the name is used to put the cursor back on its
    // option.
    const std::string option = valueList_->option;
    // This row opens the editor instead of being applied as a value. The options are restored
    // behind it, and the profile is marked as changed whether or not a colour is edited.
    if (option == "Color Profile" && SelectedIndex() == ProfileOptions::ColorEditorRow) {
        valueList_.reset();
        ShowOptions(option);
        ColorProfileEditor::OpenForProfile(*slot->profile);
        profileChanged_ = true;
        return;
    }
    if (ProfileOptions::Apply(*slot->profile, *valueList_, SelectedIndex(), shownChoices_)) profileChanged_ = true;
    // A different controller brings its own defaults, and `ShowOptions` below may then switch
    // between the guitar and drums lists.
    if (option == "Controller") slot->profile->ApplyControllerDefaults(*slot);
    valueList_.reset();
    // For a new profile, one chosen value completes the setup.
    if (newProfileSetUp_) {
        CloseOptions();
        return;
    }
    ShowOptions(option);
}

void PlayerProfileMenu::Confirm() {
    if (!slot || !slot->usingProfilePanel || nameEntry_ || !InProfileMenu()) return;
    // Read before the base class handles the press. With no row selected it is empty and matches
    // none of the named options.
    const std::string choice = SelectedOption().value_or("");
    BaseMenu::Confirm();
    switch (page_) {
        case Page::ProfileList: ConfirmProfileList(); break;
        case Page::Options: ConfirmOption(choice); break;
        case Page::ValueList: ConfirmValue(); break;
        case Page::ProfileOptions:
            if (choice == "Rename Profile") {
                StartNameEntry(true);
            } else if (choice == "Delete Profile" && slot->profile && !slot->profile->isGuestProfile &&
                       !OnlineGame::Current().IsConnected()) {
                // Online the profile plays in the other games too: it is deleted offline only.
                // A guest profile is never stored, so there is nothing to delete.
                SetTitle(Translate("Are you sure?"));
                // The cursor starts on "No", so pressing Confirm twice in a row does not delete
                // the profile.
                ShowList(Page::ConfirmDelete, {"Yes", "No"}, true, "No");
            }
            break;
        case Page::ConfirmDelete:
            if (choice == "Yes" && profileStore && slot->profile) {
                profileStore->RemoveProfile(slot->profile);
                // `true` because the store has already dropped the profile, so there is nothing to
                // save or release.
                DropOut(true);
            } else {
                RefreshProfile(false);
                ShowList(Page::ProfileOptions, ProfileOptions::Profile, true, "Delete Profile");
            }
            break;
        default: break;
    }
}

// Goes back one level: value list or profile options to the options, delete question to the
// profile options, options to the closed panel. From the profile list it gives up the seat. A
// profile still being set up keeps its options open.
void PlayerProfileMenu::Cancel() {
    if (!slot || !slot->usingProfilePanel || nameEntry_ || !InProfileMenu()) return;
    BaseMenu::Cancel();
    switch (page_) {
        case Page::ProfileList: DropOut(false); break;
        case Page::ValueList: {
            // Backing out of a value list leaves the profile as it was.
            const std::string option = valueList_ ? valueList_->option : std::string();
            valueList_.reset();
            ShowOptions(option);
            break;
        }
        case Page::ConfirmDelete:
            RefreshProfile(false);
            ShowList(Page::ProfileOptions, ProfileOptions::Profile, true, "Delete Profile");
            break;
        case Page::ProfileOptions: ShowOptions("Options"); break;
        case Page::Options:
            if (!newProfileSetUp_) CloseOptions();
            break;
        default: break;
    }
}

void PlayerProfileMenu::RefreshRows() {
    BaseMenu::RefreshRows();
    for (size_t i = 0; i < optionChecks.size(); ++i) {
        engine::ui::Text* check = optionChecks[i];
        if (!check) continue;
        // Rows are counted within the visible window: with `windowTop` 3, check 2 belongs to
        // option 5. The toggle is null on other pages and for unused rows, which clears their
        // marks.
        const size_t option = static_cast<size_t>(windowTop) + i;
        StrikeCore::GameSetting* toggle = page_ == Page::Options && slot && slot->profile && option < menuStrings.size() &&
                                                  static_cast<int>(i) < visibleRowCount
                                              ? ProfileOptions::ToggleOf(*slot->profile, menuStrings[option])
                                              : nullptr;
        check->text = toggle && toggle->GetBoolValue() ? CheckMark : "";
        check->color = static_cast<int>(i) == cursorRow ? highlightColor : defaultColor;
        check->color.a = 1.0f;
    }
    // The colour profile in use is checked in its list.
    if (page_ == Page::ValueList && valueList_ && valueList_->option == "Color Profile") {
        // Done after the loop above, which has just emptied the marks. With value 7 in use and the
        // window starting at 5 the mark lands on row 2; a negative row has scrolled out of view.
        const int row = valueList_->current - windowTop;
        if (row >= 0 && row < visibleRowCount && row < static_cast<int>(optionChecks.size()) && optionChecks[static_cast<size_t>(row)]) {
            optionChecks[static_cast<size_t>(row)]->text = CheckMark;
        }
    }
    if (instIcons) instIcons->SetActive(page_ == Page::ValueList && valueList_ && valueList_->option == "Controller");
    ShowHighwayPreviews();
    if (page_ != Page::ProfileList) return;
    // "Guest" in its own colour and "Create Profile" as an action rather than a name.
    for (int i = 0; i < visibleRowCount && i < static_cast<int>(textObjects.size()); ++i) {
        engine::ui::Text* row = textObjects[static_cast<size_t>(i)];
        const int option = windowTop + i;
        if (!row || option >= static_cast<int>(menuStrings.size())) continue;
        if (option == static_cast<int>(menuStrings.size()) - 1) row->text = "< " + Translate(CreateOption) + " >";
        else if (option == static_cast<int>(menuStrings.size()) - 2) {
            row->text = Translate(GuestOption);
            if (i != cursorRow) row->color = guestColor;
        }
    }
}

void PlayerProfileMenu::Redraw() {
    BaseMenu::Redraw();
    if (selectionTransform) selectionTransform->gameObject()->SetActive(!menuStrings.empty());
}

void PlayerProfileMenu::FadeTitleTo(const engine::Color& colour) {
    if (!titleBackground) return;
    // `RefreshProfile` runs often; a finished fade already at this colour is not restarted. A new
    // fade starts from the colour now on screen, so interrupting one causes no jump.
    if (titleFadeTime_ >= SlideSeconds && titleBackground->color == colour) return;
    titleFrom_ = titleBackground->color;
    titleTo_ = colour;
    titleFadeTime_ = 0;
}

void PlayerProfileMenu::StepTitleFade() {
    if (!titleBackground || titleFadeTime_ >= SlideSeconds) return;
    // Clamped so that the last step lands exactly on the target colour.
    titleFadeTime_ = std::min(SlideSeconds, titleFadeTime_ + engine::Time::unscaledDeltaTime());
    const float t = titleFadeTime_ / SlideSeconds;
    titleBackground->color = titleFrom_ + (titleTo_ - titleFrom_) * t;
}

void PlayerProfileMenu::ShowSeatMarks() {
    const bool seated = slot && slot->IsJoined() && slot->profile;
    if (instrumentImage) {
        // An unseated slot gets a type one past the last icon, so the same range check hides the
        // icon for it and for a type without a picture.
        const size_t type = seated ? static_cast<size_t>(slot->GetControllerType()) : instrumentIcons.size();
        instrumentImage->gameObject()->SetActive(type < instrumentIcons.size());
        if (type < instrumentIcons.size()) instrumentImage->sprite = instrumentIcons[type];
    }
    const OnlineGame& online = OnlineGame::Current();
    const bool connected = seated && online.IsConnected();
    if (hostImage) hostImage->gameObject()->SetActive(connected && online.HostSlot() == slotIndex);
    // Only another game's player has a latency to show; this game's own players have none.
    const bool remote = connected && slot->IsRemotePlayer();
    if (latencyPanel) latencyPanel->SetActive(remote);
    if (latencyValue && remote) {
        if (std::string value = std::to_string(online.SeatLatency(slotIndex)); value != latencyValue->text) latencyValue->text = std::move(value);
    }
}

void PlayerProfileMenu::ShowHighwayPreviews() {
    const bool choosing = page_ == Page::ValueList && valueList_ && valueList_->option == "Highway";
    // -10000 stands for no highway being chosen. It equals the initial `previewedHighway_`, so the
    // pictures are touched only when the cursor moves or the list opens or closes.
    const int row = choosing ? SelectedIndex() : -10000;
    if (row == previewedHighway_) return;
    previewedHighway_ = row;
    // Row 0 is "Random"; row r is the game's highway r - 1.
    const int rows = choosing ? static_cast<int>(valueList_->rows.size()) : 0;
    for (int k = 0; k < 3; ++k) {
        // Preview 0 is the row under the cursor, 1 the one before and 2 the one after. With the
        // cursor on row 1 they show highway 0, "Random" and highway 1; neighbours beyond either
        // end stay hidden.
        const int shown = row + (k == 0 ? 0 : k == 1 ? -1 : 1);
        const bool inList = choosing && shown >= 0 && shown < rows;
        previewTextures_[static_cast<size_t>(k)] = inList && shown > 0 && highwayTexture ? highwayTexture(shown - 1) : nullptr;
        if (engine::ui::RawImage* preview = highwayPreviews[static_cast<size_t>(k)]) {
            // The image gets a raw pointer, so `previewTextures_` holds the owning reference while
            // the picture is shown.
            preview->texture = previewTextures_[static_cast<size_t>(k)].get();
            preview->gameObject()->SetActive(preview->texture != nullptr);
        }
        if (engine::GameObject* random = randomHighwayPreviews[static_cast<size_t>(k)]) random->SetActive(inList && shown == 0);
    }
}

void PlayerProfileMenu::Slide(bool up) {
    if (const engine::Transform* under = up ? openUnder : closedUnder; under && under->parent() == transform()->parent()) {
        const int target = under->GetSiblingIndex();
        const int own = transform()->GetSiblingIndex();
        // Places the panel directly before the target. Taking the panel out from below the target
        // moves the target down by one: own 2 and target 5 gives 4, while own 7 and target 5 gives
        // 5.
        transform()->SetSiblingIndex(own < target ? target - 1 : target);
    }
    // Starting from the present height lets a slide reverse midway without a jump.
    slideFrom_ = raised_;
    slideTo_ = up ? 1.0f : 0.0f;
    slideTime_ = 0;
}

void PlayerProfileMenu::StepSlide() {
    if (slideTime_ >= SlideSeconds) return;
    slideTime_ = std::min(SlideSeconds, slideTime_ + engine::Time::unscaledDeltaTime());
    const float t = slideTime_ / SlideSeconds;
    // Eases in and out: a quarter of the way through the time the panel has covered about 0.16 of
    // the distance, and halfway through exactly 0.5.
    raised_ = slideFrom_ + (slideTo_ - slideFrom_) * t * t * (3.0f - 2.0f * t);
    ApplyRaise();
}

void PlayerProfileMenu::ApplyRaise() {
    // The bottom edge stays where it is; the top rises with the panel, and the title with it.
    const float height = collapsedHeight + (expandedHeight - collapsedHeight) * raised_;
    for (engine::ui::RectTransform* rect : {panelRect, rowsRect}) {
        if (!rect) continue;
        rect->sizeDelta.y = height;
        rect->anchoredPosition.y = (height - expandedHeight) / 2;
    }
    const float titleY = height - expandedHeight / 2 - collapsedHeight / 2;
    if (titleText) titleText->rectTransform()->anchoredPosition.y = titleY;
    if (titleBackground) titleBackground->rectTransform()->anchoredPosition.y = titleY;
    if (rowsGroup) rowsGroup->alpha = raised_;
}

void PlayerProfileMenu::OnFrame() {
    // The animations and seat marks run before the early returns below, so they also move on an
    // empty, remote or closed seat.
    StepSlide();
    StepTitleFade();
    ShowSeatMarks();
    // Handled before the page checks because the page is already Closed by now and the function
    // would return first.
    if (leaveProfileMenuNextFrame_) {
        leaveProfileMenuNextFrame_ = false;
        if (slot) slot->usingProfilePanel = false;
    }
    if (!slot || ControlMappingMenu::IsOpen()) return;
    // A local seat without an input player falls back to the join page, including when the player
    // was lost midway. The page test keeps `DropOut` from running again every frame.
    if (!slot->inputPlayer && !slot->IsRemotePlayer()) {
        if (page_ != Page::Join) DropOut(false);
        if (shownText_ != Translate("PRESS START")) RefreshProfile(false);
        ListenForJoin();
        return;
    }
    if (nameEntry_) {
        TypeName();
        return;
    }
    if (page_ == Page::Closed) {
        // A remote player has no input player here, so their options cannot be opened from this
        // game. The flag test holds Start back until the scheduled leave has taken effect.
        if (!slot->usingProfilePanel && slot->inputPlayer && slot->inputPlayer->GetButtonDown(StartAction)) OpenOptions();
        return;
    }
    BaseMenu::OnFrame();
}

}  // namespace zanvel
