#pragma once
// The options menu over song select (star power): the song speed edited in place, random picks,
// the set lists (create, save, rename, load, delete, play, clear), the instrument whose scores the
// list shows, deleting the song under the cursor, and two joke entries that a hidden sequence of
// yellow, blue and orange presses reveals. Questions go through the scene's confirmation dialog.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StrikeCore/GameSetting.h"
#include "input/InputActions.h"
#include "menus/BaseMenu.h"
#include "menus/settings/ProfileNameEntry.h"

namespace zanvel {

class ConfirmationMenu;
class SetlistMenu;
class SongSelect;

class SongOptions : public BaseMenu {
public:
    enum ListMode { MainList = 0, SetlistList = 2, DeleteChoice = 3, LoadChoice = 4 };

    // Scene values: the menu and the nine option lists.
    SongSelect* songSelect = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    SetlistMenu* setlistMenu = nullptr;
    std::vector<std::string> mainOptions, mainOptionsPractice, setlistOptions, setlistOptionsActive,
        setlistOptionsOnline, instrumentScoresOptions, extraOptions, extraOptions2, extraOptions3;

    int listMode = MainList;
    int sequenceStep = 0;
    int rememberedIndex = -1;
    bool enteringName = false;
    bool renaming = false;
    StrikeCore::GameSetting* editedSetting = nullptr;

    // Yellow, blue and orange in a fixed order; 5, 10 and all 23 matched presses reveal more.
    static constexpr std::array<int, 23> hiddenSequence{
        engine::InputAction::Yellow, engine::InputAction::Yellow, engine::InputAction::Blue,   engine::InputAction::Orange,
        engine::InputAction::Yellow, engine::InputAction::Blue,   engine::InputAction::Blue,   engine::InputAction::Orange,
        engine::InputAction::Orange, engine::InputAction::Yellow, engine::InputAction::Blue,   engine::InputAction::Yellow,
        engine::InputAction::Orange, engine::InputAction::Blue,   engine::InputAction::Yellow, engine::InputAction::Orange,
        engine::InputAction::Yellow, engine::InputAction::Blue,   engine::InputAction::Orange, engine::InputAction::Blue,
        engine::InputAction::Yellow, engine::InputAction::Orange, engine::InputAction::Yellow};

    // The option lists as the song select scene fills them.
    void UseDefaultLists();
    void ShowList(const std::vector<std::string>& list);
    const std::vector<std::string>* shownList() const { return shownList_; }

    // One frame of set-list name entry: the characters typed (8 erases, 10 or 13 submit) and whether
    // a submit (green, Enter) or cancel (red, Escape) came besides. Slashes never reach the name.
    void TypeName(std::u32string_view typed, bool submit, bool cancel);
    const std::string& typedName() const { return nameEntry_.text(); }
    void StartNameEntry(bool rename);

    // A step of the hidden sequence with that fret (yellow, blue or orange).
    void SequenceStep(int button);

    void OnFrame() override;
    void OnOrangePressed() override { SequenceStep(engine::InputAction::Orange); }
    void OnBluePressed() override { SequenceStep(engine::InputAction::Blue); }
    void OnYellowPressed() override;
    void NavigateLeft() override;
    void NavigateRight() override;
    void MoveUp() override;
    void MoveDown() override;
    void OnMenuEnabled() override;
    void Confirm() override;
    void Cancel() override;
    void RefreshRows() override;

private:
    void ChooseOption(const std::string& option);
    void RefreshValueRow();
    void EndEditing();
    // What confirm and cancel do first: the sequence restarts, and a value being edited stops being
    // edited (true), which is all the press does then.
    bool EndEditingOnPress();
    // The options from the top, with input held until the pressed fret is let go.
    void ShowOptions(std::vector<std::string> options, bool translate);
    void StepSpeed(int direction);
    void Close();
    void SaveSetlist();
    void AskOverwriteThenSave();
    void ChooseSavedSetlist(int mode);
    void CreateSetlist();
    void DeleteSong();
    void FinishNameEntry();
    void Ask(const std::string& title, const std::string& first, const std::optional<std::string>& second,
             std::function<void()> onFirst = {});
    bool DialogOpen() const;

    const std::vector<std::string>* shownList_ = nullptr;
    ProfileNameEntry nameEntry_;
};

}  // namespace zanvel
