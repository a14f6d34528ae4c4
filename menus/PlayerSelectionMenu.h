#pragma once
// The panel of one seat on the player selection screen: the seated player picks an instrument part of
// the chosen song, a difficulty and modifiers with his own controller, then declares himself ready.
// Each page fills the menu's options; the choices go straight into the seat's profile, where gameplay
// reads them.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "menus/BaseMenu.h"

namespace zanvel {

class DifficultyDisplay;
class ModifierFlowElement;
class PlayerProfile;
class PlayerStatsBox;
class SongEntry;

enum class SelectionPage { Confirm = 0, Instrument = 1, Difficulty = 2, Modifiers = 3, Ready = 4 };

class PlayerSelectionMenu : public BaseMenu {
public:
    // The modifiers offered, in row order after "Ready".
    static const std::vector<StrikeCore::Modifier> GuitarModifiers;
    static const std::vector<StrikeCore::Modifier> DrumModifiers;

    // Scene values.
    int playerIndex = 0;
    std::shared_ptr<SongEntry> song;
    // Shows the seated player's name.
    engine::ui::Text* playerName = nullptr;
    // Objects shown only on their page (the ready page shows the confirm page's).
    std::vector<engine::GameObject*> confirmPageObjects, instrumentPageObjects, difficultyPageObjects, modifierPageObjects;
    // The rows, hidden once the player is ready, and the header that says so.
    engine::GameObject* buttonsGroup = nullptr;
    engine::GameObject* ReadyHeader = nullptr;
    engine::ui::Text* ReadyText = nullptr;
    // Page headers: the confirm page's "Modifiers" over the modifier labels, then one per choice page.
    std::array<engine::ui::Text*, 4> headerTexts{};
    engine::ui::Text* difficultyHeaderText = nullptr;
    // Where the difficulty's label stands, beside the rating; "No Part" stands in the panel's middle.
    float difficultyHeaderX = 0;
    DifficultyDisplay* headerDifficultyIcon = nullptr;
    engine::ui::Text* notSupported = nullptr;
    engine::ui::Text* noDifficultyText = nullptr;
    // Per row: the instrument page's rating, the modifiers page's tick.
    std::vector<DifficultyDisplay*> difficultyIcons;
    std::vector<engine::ui::Image*> modifierEnabledIcons;
    // The labels of the modifiers in use, laid out left to right in rows within the group's width.
    std::vector<ModifierFlowElement*> modifierElements;
    engine::ui::RectTransform* modifierGroup = nullptr;
    // Called when the player backs out of the confirm page.
    std::function<void()> backToSongSelect;
    // On the results screen: the seat's results panel, which takes over again once the player is ready
    // for the next set-list song.
    PlayerStatsBox* playerStatsMenu = nullptr;

    bool IsReady() const { return page == SelectionPage::Ready; }
    // The server reports this (remote) player ready: the panel shows the part chosen, ready.
    void MarkReady();
    // This panel is the online game's own player, whose moves and choices go to the server.
    bool OnlineLocalPlayer() const;
    void GoToPage(SelectionPage next);
    // The modifiers under the panel, after the last change.
    const std::vector<StrikeCore::Modifier>& modifierLabels() const { return modifierLabels_; }
    // On the modifiers page: whether option `index` (after "Ready") shows its tick.
    bool ModifierTicked(int index) const;
    const std::vector<StrikeCore::Modifier>& ModifierList() const { return drumModifiers ? DrumModifiers : GuitarModifiers; }
    // What the confirm page says under the difficulty, and the difficulty page under its rows: a
    // notice or empty.
    const std::string& notSupportedText() const { return notSupported_; }
    const std::string& noDifficultyNotice() const { return noDifficulty_; }

    SelectionPage page = SelectionPage::Confirm;
    StrikeCore::ControllerType controllerType = StrikeCore::ControllerType::Guitar;
    bool gamepadMode = false;
    bool guidedToDifficulty = false;
    bool guidedToModifiers = false;
    std::vector<std::string> optionKeys;
    std::vector<int> optionIntensities;
    std::vector<StrikeCore::Instrument> optionInstruments;
    StrikeCore::Instrument instrument = StrikeCore::Instrument::Guitar;
    StrikeCore::Difficulty difficulty = StrikeCore::Difficulty::Expert;
    bool drumModifiers = false;
    bool nextSetlistSong = false;
    bool instrumentRequired = false;

    void OnMenuEnabled() override;
    void OnFrame() override;
    void RefreshRows() override;
    void Confirm() override;
    void Cancel() override;
    void MoveUp() override;
    void MoveDown() override;

    // The seat whose choices this panel shows.
    PlayerSlot* Seat() const;

private:
    PlayerProfile* Profile() const;
    bool Charts(StrikeCore::Instrument part, StrikeCore::Difficulty level) const;
    void BuildConfirmPage();
    void BuildInstrumentPage();
    void BuildDifficultyPage();
    void BuildModifiersPage();
    void AddInstrumentOption(const char* key, StrikeCore::Instrument part);
    void ChooseInstrument();
    void ChooseDifficulty();
    void ChooseModifier();
    void ChooseOnConfirmPage();
    void RebuildModifierLabels();
    void ShowOptions(std::vector<std::string> options, int selected);
    void ShowPageObjects(SelectionPage shown, bool active);
    void ShowReady(bool ready);

    std::vector<StrikeCore::Modifier> modifierLabels_;
    std::vector<float> rowTextX_;
    std::string notSupported_;
    std::string noDifficulty_;
    bool lastGamepadMode_ = false;
};

// The difficulty named by an option key of the difficulty page; none for any other key.
std::optional<StrikeCore::Difficulty> DifficultyForKey(std::string_view key);

}  // namespace zanvel
