/*
 * Runs one seat's panel on the player selection screen: a menu that swaps its rows between a
 * confirm page, the instrument, difficulty and modifier pages, and a ready state. GoToPage hides
 * the old page's objects and runs a Build method, which hands its rows to ShowOptions; Confirm and
 * Cancel then act by the current page. Choices are kept in instrument and difficulty and written
 * to the seat's profile, which is looked up anew through Profile() because it can go away. Two
 * guided flags chain the pages on a player's first visit in a session. When connected, the local
 * slot's panel also reports its moves and choices.
 */
#include "menus/PlayerSelectionMenu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/PlayerStatsBox.h"
#include "menus/DifficultyDisplay.h"
#include "menus/MenuServices.h"
#include "menus/ModifierFlowElement.h"
#include "menus/ModifierLabels.h"
#include "menus/OfflineServices.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

using StrikeCore::ControllerType;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;

const std::vector<Modifier> PlayerSelectionMenu::GuitarModifiers{
    Modifier::None,          Modifier::PrecisionMode, Modifier::DrunkMode,      Modifier::BrutalMode,
    Modifier::DroplessSustains, Modifier::StrumlessHopos, Modifier::DoubleNotes, Modifier::NoFretGhosting,
    Modifier::AllStrums,     Modifier::AllHOPOs,      Modifier::AllTaps,        Modifier::AllOpens,
    Modifier::HOPOsToTaps,   Modifier::MirrorMode,    Modifier::Shuffle,        Modifier::AutoStrum,
    Modifier::LightsOut,     Modifier::ModFull,       Modifier::ModLite,        Modifier::ModPrep};
const std::vector<Modifier> PlayerSelectionMenu::DrumModifiers{
    Modifier::None,     Modifier::DoubleKick, Modifier::PrecisionMode, Modifier::BrutalMode, Modifier::DeadlyDynamics,
    Modifier::NoKick,   Modifier::KickOnly,   Modifier::MirrorMode,    Modifier::Shuffle,    Modifier::LightsOut,
    Modifier::ModFull,  Modifier::ModLite,    Modifier::ModPrep};

namespace {

struct InstrumentKey {
    const char* key;
    Instrument instrument;
};
constexpr std::array<InstrumentKey, 12> InstrumentKeys{{
    {"Lead Guitar", Instrument::Guitar},
    {"Bass Guitar", Instrument::Bass},
    {"Rhythm Guitar", Instrument::Rhythm},
    {"Guitar Coop", Instrument::GuitarCoop},
    {"6 Fret Lead Guitar", Instrument::GHLGuitar},
    {"6 Fret Bass Guitar", Instrument::GHLBass},
    {"6 Fret Guitar Coop", Instrument::GHLGuitarCoop},
    {"6 Fret Rhythm Guitar", Instrument::GHLRhythm},
    {"Drums", Instrument::Drums},
    {"Pro Drums", Instrument::ProDrums},
    {"Keys", Instrument::Keys},
    {"No Part", Instrument::None},
}};

// Ordered from hardest to easiest, which the difficulty page relies on: its first row is the
// hardest charted level. The names must match StrikeCore::ToString, or the stored difficulty is
// not found among the rows.
constexpr std::array<std::pair<const char*, Difficulty>, 4> DifficultyKeys{{
    {"Expert", Difficulty::Expert},
    {"Hard", Difficulty::Hard},
    {"Medium", Difficulty::Medium},
    {"Easy", Difficulty::Easy},
}};

bool IsDrumPart(Instrument part) { return part == Instrument::Drums || part == Instrument::ProDrums; }

}  // namespace

// Turns a row's untranslated text back into its level. Rows that name no level, such as "Go Back",
// give nullopt, and the caller then keeps the difficulty it had.
std::optional<Difficulty> DifficultyForKey(std::string_view key) {
    for (const auto& [name, level] : DifficultyKeys) {
        if (key == name) return level;
    }
    return std::nullopt;
}

// Null when playerIndex lies outside the seats or the seat is empty. The pointer carries no
// ownership, so it is fetched again where needed.
PlayerSlot* PlayerSelectionMenu::Seat() const {
    const auto seats = MenuServices::Current().Seats();
    if (playerIndex < 0 || playerIndex >= static_cast<int>(seats.size())) return nullptr;
    return seats[static_cast<size_t>(playerIndex)].get();
}

// A seat that exists but has not been joined counts as having no profile. A non-null result
// therefore also means that Seat() is non-null, which OnMenuEnabled and OnFrame use without a
// further check.
PlayerProfile* PlayerSelectionMenu::Profile() const {
    PlayerSlot* seat = Seat();
    return seat && seat->IsJoined() ? seat->profile.get() : nullptr;
}

// False without a song and for Instrument::None, so callers may read song after a true result
// without testing it.
bool PlayerSelectionMenu::Charts(Instrument part, Difficulty level) const {
    return song && part != Instrument::None && song->charts.Has(part, level);
}

// Loads the panel's state from the profile before any page is built, since the page builders read
// song, instrument, difficulty and controllerType.
void PlayerSelectionMenu::OnMenuEnabled() {
    PlayerProfile* profile = Profile();
    // A seat without a profile hides its panel again. PlayerSelectionCanvas::CheckReady counts
    // panels by their active state, so an empty seat does not hold up the start.
    if (!profile) {
        gameObject()->SetActive(false);
        return;
    }
    BaseMenu::OnMenuEnabled();
    ownerSlot = Seat();
    allowMultiLanguage = true;
    if (playerName) {
        // A remote player's name is shown in green, a bot's in cyan, anyone else's in white; the name
        // itself is plain text.
        playerName->richText = false;
        playerName->text = profile->playerName.CurrentValue();
        playerName->color = profile->isRemotePlayer ? engine::Color{0, 1, 0, 1}
                            : profile->isBot.GetBoolValue() ? engine::Color{0, 1, 1, 1}
                                                            : engine::Color{1, 1, 1, 1};
    }
    controllerType = ownerSlot->GetControllerType();
    gamepadMode = lastGamepadMode_ = profile->gamepadMode.GetBoolValue();
    // BuildConfirmPage sets the profile to None when the song lacks the chosen part. The
    // controller's usual part is filled in here, so one such song does not leave the player on No
    // Part for the next.
    if (profile->instrument == Instrument::None) {
        profile->instrument = PlayerProfile::InstrumentForController(static_cast<int>(controllerType));
    }
    instrument = profile->instrument;
    difficulty = profile->difficulty;
    drumModifiers = profile->IsAnyDrumsController();
    const GlobalVariables* state = GlobalVariables::instance;
    // With a stats menu attached and another set list song to come, the panel serves that song
    // instead of the one given to it: at setlistIndex 0 it reads SetlistSongs[1]. In this mode
    // Ready returns to the stats menu, and backing out of the confirm page does nothing.
    nextSetlistSong = playerStatsMenu && state && state->HasNextSetlistSong();
    if (nextSetlistSong) {
        song = SongLibrary::SetlistSongs[static_cast<size_t>(state->setlistIndex + 1)];
        // The answer that opened the panel is not a choice on it.
        BlockInputUntilRelease();
    }
    RebuildModifierLabels();
    const std::array<const char*, 4> headers{"Modifiers", "Choose Instrument", "Choose Difficulty", "Choose Modifiers"};
    for (size_t i = 0; i < headers.size(); ++i) {
        if (headerTexts[i]) headerTexts[i]->text = MenuServices::Current().Translate(headers[i]);
    }
    // The rows' home positions are read once, on the first opening. RefreshRows shifts rows that
    // show a rating, so reading them again later could take a shifted position for the home one
    // and push the text further right each time.
    if (rowTextX_.empty()) {
        for (engine::ui::Text* row : textObjects) {
            const engine::ui::RectTransform* rect = row ? row->rectTransform() : nullptr;
            rowTextX_.push_back(rect ? rect->anchoredPosition.x : 0.0f);
        }
    }
    // GoToPage hides just the group of the page it leaves, so all groups are switched off here,
    // whatever was active when the panel opened.
    for (const auto* group : {&confirmPageObjects, &instrumentPageObjects, &difficultyPageObjects, &modifierPageObjects}) {
        for (engine::GameObject* object : *group) {
            if (object) object->SetActive(false);
        }
    }
    ShowReady(false);
    if (ReadyText) ReadyText->text = MenuServices::Current().Translate("Ready");
    if (profile->selectedInstrumentForSession) {
        GoToPage(SelectionPage::Confirm);
    } else {
        // The first visit in a session leads through instrument, difficulty and modifiers in turn.
        // The session flag is set on opening, not on finishing, so a player who backs out midway
        // starts on the confirm page next time.
        guidedToDifficulty = guidedToModifiers = true;
        profile->selectedInstrumentForSession = true;
        GoToPage(SelectionPage::Instrument);
    }
}

void PlayerSelectionMenu::OnFrame() {
    PlayerProfile* profile = Profile();
    // The profile can disappear while the panel is open, so this is checked before anything below
    // uses the seat.
    if (!profile) {
        gameObject()->SetActive(false);
        return;
    }
    if (profile->gamepadMode.GetBoolValue() != lastGamepadMode_) {
        gamepadMode = lastGamepadMode_ = profile->gamepadMode.GetBoolValue();
        RebuildModifierLabels();
    }
    const ControllerType type = Seat()->GetControllerType();
    // The rows offered depend on the controller, so a different one sends the player back to the
    // instrument page. instrumentRequired makes Cancel ignore presses there until a part is
    // chosen, as the old part may not suit the new controller.
    if (type != controllerType) {
        controllerType = type;
        instrumentRequired = true;
        RebuildModifierLabels();
        GoToPage(SelectionPage::Instrument);
    }
    BaseMenu::OnFrame();
}

// Takes over the list, then resets the scroll window before ComputeWindow, since the old values
// belong to a list of another length. The selection is clamped to the new rows: asking for row 5
// of 3 gives row 2, and an empty list gives 0.
void PlayerSelectionMenu::ShowOptions(std::vector<std::string> options, int selected) {
    menuStrings = std::move(options);
    windowTop = cursorRow = maxWindowTop = visibleRowCount = 0;
    ComputeWindow();
    SetSelection(std::clamp(selected, 0, std::max(0, static_cast<int>(menuStrings.size()) - 1)), false);
    Redraw();
}

void PlayerSelectionMenu::ShowPageObjects(SelectionPage shown, bool active) {
    const std::vector<engine::GameObject*>* objects = nullptr;
    // Confirm and Ready share one group, so becoming ready needs no swap of objects. A new page
    // value needs a case here, because the loop below reads the list without a null test.
    switch (shown) {
        case SelectionPage::Confirm:
        case SelectionPage::Ready: objects = &confirmPageObjects; break;
        case SelectionPage::Instrument: objects = &instrumentPageObjects; break;
        case SelectionPage::Difficulty: objects = &difficultyPageObjects; break;
        case SelectionPage::Modifiers: objects = &modifierPageObjects; break;
    }
    for (engine::GameObject* object : *objects) {
        if (object) object->SetActive(active);
    }
}

void PlayerSelectionMenu::ShowReady(bool ready) {
    if (buttonsGroup) buttonsGroup->SetActive(!ready);
    if (ReadyHeader) ReadyHeader->SetActive(ready);
}

// The order matters: the old group is hidden while page still names it, and page is changed before
// the builder runs because RefreshRows reads it to decide on ratings and ticks. Ready builds no
// rows.
void PlayerSelectionMenu::GoToPage(SelectionPage next) {
    ShowPageObjects(page, false);
    page = next;
    ShowPageObjects(page, true);
    switch (page) {
        case SelectionPage::Confirm: BuildConfirmPage(); break;
        case SelectionPage::Instrument: BuildInstrumentPage(); break;
        case SelectionPage::Difficulty: BuildDifficultyPage(); break;
        case SelectionPage::Modifiers: BuildModifiersPage(); break;
        case SelectionPage::Ready: break;
    }
}

// Also ends a guided pass, since both flags are cleared: whoever reaches this page, by choosing or
// by Cancel, gets single pages from here on.
void PlayerSelectionMenu::BuildConfirmPage() {
    guidedToDifficulty = guidedToModifiers = false;
    PlayerProfile* profile = Profile();
    const MenuServices& services = MenuServices::Current();
    ShowReady(false);
    const bool charted = Charts(instrument, difficulty);
    if (charted) {
        // The part is playable, but either of these two modifiers brings up the score notice in
        // the same text that otherwise says the part is not supported.
        const bool scoreless = profile && (HasFlag(profile->noteModifier, Modifier::DrunkMode) ||
                                           HasFlag(profile->noteModifier, Modifier::AutoStrum));
        notSupported_ = scoreless ? services.Translate("ScoreDisabledModifier") : std::string();
    } else {
        notSupported_ = services.Translate("playernotsupported");
        // Just the profile falls back to No Part; the members keep the player's wish. With Guitar
        // on Expert and a song that has Guitar on Hard alone, the difficulty page still lists
        // Hard, and choosing it makes the part playable again.
        if (profile) profile->SetInstrumentAndDifficulty(Instrument::None, Difficulty::Expert);
    }
    // The difficulty beside the part's rating, or "No Part" in the middle.
    if (difficultyHeaderText) {
        difficultyHeaderText->text = services.Translate(charted ? StrikeCore::ToString(difficulty) : "No Part");
        difficultyHeaderText->alignment = charted ? engine::TextAlignment::Left : engine::TextAlignment::Center;
        difficultyHeaderText->rectTransform()->anchoredPosition.x = charted ? difficultyHeaderX : 0;
    }
    if (headerDifficultyIcon) {
        headerDifficultyIcon->gameObject()->SetActive(charted);
        if (charted) {
            headerDifficultyIcon->instrument = instrument;
            headerDifficultyIcon->ShowDifficulty(song->GetIntensity(instrument), true, false);
        }
    }
    if (notSupported) notSupported->text = notSupported_;
    // ChooseOnConfirmPage acts on the row number, 0 to 3, so a change of order here must be made
    // there too.
    ShowOptions({"Ready", "Instrument", "Difficulty", "Modifiers"}, 0);
}

// Appends to three parallel lists, so one row number finds the key, rating and part. Parts the
// song lacks are left out, and without a song every real part is; None skips that test and gets a
// rating of 0.
void PlayerSelectionMenu::AddInstrumentOption(const char* key, Instrument part) {
    if (part != Instrument::None && !(song && song->charts.HasInstrument(part))) return;
    optionKeys.emplace_back(key);
    optionIntensities.push_back(part == Instrument::None || !song ? 0 : song->GetIntensity(part));
    optionInstruments.push_back(part);
}

void PlayerSelectionMenu::BuildInstrumentPage() {
    optionKeys.clear();
    optionIntensities.clear();
    optionInstruments.clear();
    switch (controllerType) {
        case ControllerType::Drums:
        case ControllerType::FiveLaneDrums:
            AddInstrumentOption("Pro Drums", Instrument::ProDrums);
            AddInstrumentOption("Drums", Instrument::Drums);
            break;
        case ControllerType::GHLGuitar:
            AddInstrumentOption("6 Fret Lead Guitar", Instrument::GHLGuitar);
            AddInstrumentOption("6 Fret Bass Guitar", Instrument::GHLBass);
            AddInstrumentOption("6 Fret Guitar Coop", Instrument::GHLGuitarCoop);
            AddInstrumentOption("6 Fret Rhythm Guitar", Instrument::GHLRhythm);
            // A six-fret controller is offered its own parts first and then the five-lane ones and
            // Keys as well.
            [[fallthrough]];
        case ControllerType::Guitar:
            AddInstrumentOption("Lead Guitar", Instrument::Guitar);
            AddInstrumentOption("Bass Guitar", Instrument::Bass);
            AddInstrumentOption("Rhythm Guitar", Instrument::Rhythm);
            AddInstrumentOption("Guitar Coop", Instrument::GuitarCoop);
            AddInstrumentOption("Keys", Instrument::Keys);
            break;
        default: AddInstrumentOption("No Part", Instrument::None); break;
    }
    // Keeps the page from being empty when the song has none of the controller's parts; the player
    // can then confirm No Part and go on.
    if (optionKeys.empty()) AddInstrumentOption("No Part", Instrument::None);
    ShowOptions(optionKeys, 0);
}

void PlayerSelectionMenu::BuildDifficultyPage() {
    guidedToDifficulty = false;
    std::vector<std::string> options;
    if (instrument != Instrument::None) {
        for (const auto& [name, level] : DifficultyKeys) {
            if (Charts(instrument, level)) options.emplace_back(name);
        }
    }
    // Row 0 is the hardest charted level. If Expert and Medium are charted, a stored Medium
    // selects row 1, while a stored Hard is not listed and leaves row 0, Expert.
    int selected = 0;
    // The stored difficulty stays selected when this part charts it; otherwise the hardest charted one.
    const auto stored = std::find(options.begin(), options.end(), StrikeCore::ToString(difficulty));
    if (stored != options.end()) selected = static_cast<int>(stored - options.begin());
    // With nothing charted for the part, two ways out replace the levels. ChooseDifficulty
    // recognizes "Change Instrument" by this exact text.
    if (options.empty()) {
        options = {"Change Instrument", "Go Back"};
        noDifficulty_ = MenuServices::Current().Translate("nodifficulty");
    } else {
        noDifficulty_.clear();
    }
    if (noDifficultyText) noDifficultyText->text = noDifficulty_;
    ShowOptions(std::move(options), selected);
}

void PlayerSelectionMenu::BuildModifiersPage() {
    guidedToModifiers = false;
    // "Ready" takes row 0, so modifier rows start at 1. ModifierTicked and ChooseModifier both
    // subtract that one to find the entry in ModifierList().
    std::vector<std::string> options{"Ready"};
    for (Modifier modifier : ModifierList()) {
        options.push_back(GetModifierName(modifier, drumModifiers ? Instrument::Drums : Instrument::Guitar));
    }
    ShowOptions(std::move(options), 0);
}

bool PlayerSelectionMenu::ModifierTicked(int index) const {
    const PlayerProfile* profile = Profile();
    // Row 0 is "Ready" and has no tick. The upper bound includes the list's size because of the
    // shift by one: with 13 modifiers, rows 1 to 13 are valid and row 13 reads entry 12.
    if (!profile || index < 1 || index > static_cast<int>(ModifierList().size())) return false;
    const Modifier modifier = ModifierList()[static_cast<size_t>(index - 1)];
    // None is ticked when the whole value equals None, that is, when no modifier is set; the
    // others are tested as single flags.
    return modifier == Modifier::None ? profile->noteModifier == Modifier::None : HasFlag(profile->noteModifier, modifier);
}

// Labels go to elements by position. Spare elements are hidden, and labels beyond the last element
// are not shown. The layout comes last, once it is settled which elements are visible.
void PlayerSelectionMenu::RebuildModifierLabels() {
    const PlayerProfile* profile = Profile();
    modifierLabels_ = profile ? ModifierLabelValues(profile->noteModifier, gamepadMode) : std::vector<Modifier>{};
    for (size_t i = 0; i < modifierElements.size(); ++i) {
        ModifierFlowElement* element = modifierElements[i];
        if (!element) continue;
        if (i < modifierLabels_.size()) {
            element->Show(modifierLabels_[i], drumModifiers ? Instrument::Drums : Instrument::Guitar);
        } else {
            element->gameObject()->SetActive(false);
        }
    }
    LayOutModifierFlow(modifierElements, modifierGroup, false);
}

void PlayerSelectionMenu::RefreshRows() {
    BaseMenu::RefreshRows();
    if (page == SelectionPage::Ready) return;
    for (size_t i = 0; i < textObjects.size(); ++i) {
        // Rows are slots in a scrolling window, not options: with windowTop 2, the row at index 1
        // shows option 3. Ratings and ticks must use the option number, or they would stay put
        // while the text scrolls.
        const int option = windowTop + static_cast<int>(i);
        DifficultyDisplay* rating = i < difficultyIcons.size() ? difficultyIcons[i] : nullptr;
        // optionInstruments keeps its content after the instrument page is left, so the page is
        // tested first; otherwise ratings would turn up beside the rows of other pages.
        const bool instrumentRow = page == SelectionPage::Instrument && option < static_cast<int>(optionInstruments.size()) &&
                                   optionInstruments[static_cast<size_t>(option)] != Instrument::None;
        if (rating) {
            rating->gameObject()->SetActive(instrumentRow);
            if (instrumentRow) {
                rating->instrument = optionInstruments[static_cast<size_t>(option)];
                rating->ShowDifficulty(optionIntensities[static_cast<size_t>(option)], true, false);
            }
        }
        // A row with a rating starts to the right of it.
        if (engine::ui::RectTransform* rect = textObjects[i] ? textObjects[i]->rectTransform() : nullptr; rect && i < rowTextX_.size()) {
            // Set from the stored home position, not added to the current one, so repeated
            // refreshes do not pile up: a row at 20 goes to 76 with a rating and back to 20
            // without.
            rect->anchoredPosition.x = rowTextX_[i] + (instrumentRow && rating ? 56.0f : 0.0f);
        }
        if (i < modifierEnabledIcons.size() && modifierEnabledIcons[i]) {
            modifierEnabledIcons[i]->gameObject()->SetActive(page == SelectionPage::Modifiers && ModifierTicked(option));
        }
    }
}

void PlayerSelectionMenu::ChooseInstrument() {
    const int index = SelectedIndex();
    if (index < 0 || index >= static_cast<int>(optionInstruments.size())) return;
    instrument = optionInstruments[static_cast<size_t>(index)];
    // From here on the modifier labels follow the chosen part, not the controller type that set
    // them on opening.
    drumModifiers = IsDrumPart(instrument);
    if (PlayerProfile* profile = Profile()) profile->SetInstrument(instrument);
    instrumentRequired = false;
    if (instrument == Instrument::None) {
        // Without a part there is no difficulty or modifier to ask for, so the guided pass ends
        // here.
        guidedToDifficulty = guidedToModifiers = false;
        GoToPage(SelectionPage::Confirm);
    } else {
        GoToPage(guidedToDifficulty ? SelectionPage::Difficulty : SelectionPage::Confirm);
    }
}

void PlayerSelectionMenu::ChooseDifficulty() {
    const std::string key = SelectedOption().value_or("");
    if (key == "Change Instrument") {
        // Makes the instrument page lead straight back to this one, so the player sees the levels
        // of the new part even outside a guided pass.
        guidedToDifficulty = true;
        GoToPage(SelectionPage::Instrument);
        return;
    }
    if (const auto level = DifficultyForKey(key)) difficulty = *level;
    if (PlayerProfile* profile = Profile()) profile->SetDifficulty(difficulty);
    GoToPage(guidedToModifiers ? SelectionPage::Modifiers : SelectionPage::Confirm);
}

void PlayerSelectionMenu::ChooseModifier() {
    const int index = SelectedIndex();
    // This "Ready" row closes the modifier page and returns to the confirm page; it does not make
    // the player ready.
    if (index == 0) {
        GoToPage(SelectionPage::Confirm);
        return;
    }
    PlayerProfile* profile = Profile();
    if (!profile || index > static_cast<int>(ModifierList().size())) return;
    profile->ToggleModifier(ModifierList()[static_cast<size_t>(index - 1)]);
    RebuildModifierLabels();
    // The page is redrawn, not built again, because ShowOptions would send the cursor back to row
    // 0 after each toggle.
    Redraw();
}

// Panels of remote players exist on this machine too. Testing for the local slot keeps their
// changes from being sent out as this player's own.
bool PlayerSelectionMenu::OnlineLocalPlayer() const {
    const OnlineGame& online = OnlineGame::Current();
    return online.IsConnected() && playerIndex == online.LocalSlot();
}

// Sets the ready state without a press on the row: nothing is sent, and a profile whose part is
// not charted is left as it is, where the "Ready" row would set No Part.
void PlayerSelectionMenu::MarkReady() {
    if (PlayerProfile* profile = Profile(); profile && Charts(instrument, difficulty))
        profile->SetInstrumentAndDifficulty(instrument, difficulty);
    page = SelectionPage::Ready;
    ShowReady(true);
}

void PlayerSelectionMenu::ChooseOnConfirmPage() {
    switch (SelectedIndex()) {
        case 0: {
            OnlineGame& online = OnlineGame::Current();
            const bool localPlayer = OnlineLocalPlayer();
            // A remote player's part arrives with their profile; only the own one is set here.
            if (PlayerProfile* profile = Profile(); profile && (localPlayer || !online.IsConnected())) {
                // Writes both values again, since the profile may still hold the No Part that
                // BuildConfirmPage put there before another difficulty was chosen.
                if (Charts(instrument, difficulty)) {
                    profile->SetInstrumentAndDifficulty(instrument, difficulty);
                } else {
                    profile->SetInstrumentAndDifficulty(Instrument::None, Difficulty::Expert);
                }
                // Goes out before SendReadyStatus below, so the part and difficulty are on their
                // way before this player counts as ready.
                if (localPlayer) online.SendProfileChoices(*profile);
            }
            // Between set list songs the panel does not enter the ready state; control goes back
            // to the stats menu that opened it.
            if (nextSetlistSong) {
                playerStatsMenu->OpenStatsMenu();
                break;
            }
            page = SelectionPage::Ready;
            ShowReady(true);
            if (localPlayer) online.SendReadyStatus();
            break;
        }
        case 1:
            instrumentRequired = false;
            GoToPage(SelectionPage::Instrument);
            break;
        case 2: GoToPage(SelectionPage::Difficulty); break;
        case 3: GoToPage(SelectionPage::Modifiers); break;
        default: break;
    }
}

void PlayerSelectionMenu::Confirm() {
    if (IsReady()) return;
    const bool localPlayer = OnlineLocalPlayer();
    BaseMenu::Confirm();
    // The page is read once, so a choice that changes the page does not also act on the new one in
    // the same press.
    switch (page) {
        case SelectionPage::Confirm: ChooseOnConfirmPage(); break;
        case SelectionPage::Instrument: ChooseInstrument(); break;
        case SelectionPage::Difficulty: ChooseDifficulty(); break;
        case SelectionPage::Modifiers: ChooseModifier(); break;
        case SelectionPage::Ready: break;
    }
    // Movement codes as sent in this file: 0 confirm, 1 cancel, 2 up, 3 down. Both ends must agree
    // on them.
    if (localPlayer) OnlineGame::Current().SendMenuMovement(0);
}

void PlayerSelectionMenu::Cancel() {
    const bool online = OnlineGame::Current().IsConnected();
    // Online a ready player stays ready: the server may already be starting the song.
    if (IsReady() && online) return;
    const bool localPlayer = OnlineLocalPlayer();
    BaseMenu::Cancel();
    switch (page) {
        case SelectionPage::Confirm:
            // Online the server decides when song select comes back: the host asks it for everyone.
            if (nextSetlistSong) break;
            if (!online && backToSongSelect) backToSongSelect();
            else if (localPlayer && OnlineGame::Current().IsHost()) OnlineGame::Current().SendBackToSongSelect();
            break;
        case SelectionPage::Instrument:
            // After a controller change the press is swallowed until a part is chosen; otherwise
            // it returns to the confirm page and keeps the old part.
            if (!instrumentRequired) GoToPage(SelectionPage::Confirm);
            break;
        case SelectionPage::Difficulty:
        case SelectionPage::Modifiers:
        // Offline a ready player can step back: building the confirm page hides the ready header
        // and brings the buttons back.
        case SelectionPage::Ready: GoToPage(SelectionPage::Confirm); break;
    }
    if (localPlayer) OnlineGame::Current().SendMenuMovement(1);
}

void PlayerSelectionMenu::MoveUp() {
    // The cursor rests while ready, and no movement is sent either.
    if (IsReady()) return;
    BaseMenu::MoveUp();
    if (OnlineLocalPlayer()) OnlineGame::Current().SendMenuMovement(2);
}

void PlayerSelectionMenu::MoveDown() {
    if (IsReady()) return;
    BaseMenu::MoveDown();
    if (OnlineLocalPlayer()) OnlineGame::Current().SendMenuMovement(3);
}

}  // namespace zanvel
