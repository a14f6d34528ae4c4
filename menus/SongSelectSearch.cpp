/*
 * Runs the search panel: typed text either jumps to a match in the song list as it changes or, in
 * filter mode, becomes a filter when Enter is released. Update gathers one frame of keys and
 * player buttons into a FrameInput, and Step decides what it means. Close ends the panel a frame
 * later, with `closing_` keeping input out in between. The players' keyboard input is off from
 * OnEnable until CloseRoutine turns it on again.
 */
#include "menus/SongSelectSearch.h"

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "menus/MenuServices.h"
#include "menus/SongSelect.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr int kFieldCount = static_cast<int>(SongSelectSearch::searchFields.size());

std::string Translate(std::string_view key) { return MenuServices::Current().Translate(key); }

}  // namespace

// Two sort names lead to the artist field, 1; fields from 2 on are matched by their own name. A
// sort without a field of its own falls back to field 0.
int SongSelectSearch::FieldForSort(std::string_view sortName) {
    if (sortName == "Artist" || sortName == "Artist - Album") return 1;
    for (int field = 2; field < kFieldCount; ++field)
        if (sortName == searchFields[static_cast<std::size_t>(field)]) return field;
    return 0;
}

// A number outside the table gives a test that matches no song, so the cast to Field is reached
// only with a valid index.
SongPredicate SongSelectSearch::FieldPredicate(int field, std::string text, SongSearch::Match match) {
    if (field < 0 || field >= kFieldCount) return [](const SongEntry&) { return false; };
    return SongSearch::Predicate(static_cast<SongSearch::Field>(field), std::move(text), match);
}

void SongSelectSearch::OnEnable() {
    closing_ = false;
    typed_.clear();
    ShowHint();
    isOpen = true;
    textChanged = false;
    const bool bySort = GameSettings::defaultSearchByCurrentSort && GameSettings::defaultSearchByCurrentSort->GetBoolValue();
    searchFieldIndex = bySort ? FieldForSort(SongLibrary::CurrentSortName()) : 0;
    WriteFieldLabel();
    PlayerSlot::SetKeyboardEnabled(false, MenuServices::Current().Seats());
    if (pressEnterText) pressEnterText->text = Translate("Press ENTER to search");
    if (changeSearchText) changeSearchText->text = Translate("changesearchtip");
    if (filterMode && songSelect) songSelect->ShowSectionBrowser(false);
}

void SongSelectSearch::OnDisable() { isOpen = false; }

void SongSelectSearch::Update() {
    if (closing_) return;
    FrameInput input;
    input.escapeReleased = engine::Input::GetKeyUp(engine::Key::Escape);
    input.enterReleased = engine::Input::GetKeyUp(engine::Key::Return) || engine::Input::GetKeyUp(engine::Key::KeypadEnter);
    input.tabReleased = engine::Input::GetKeyUp(engine::Key::Tab);
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (!slot || !slot->inputPlayer || slot->IsRemote()) continue;
        if (slot->inputPlayer->GetButtonDown(engine::InputAction::Green) ||
            slot->inputPlayer->GetButtonDown(engine::InputAction::Red))
            input.fretPressed = true;
    }
    input.typed = engine::Input::TypedCharacters();
    Step(input);
}

// Handles one command per frame, in this order: Escape, Enter, Tab, player button, typed text.
// Each command returns, so characters typed in the same frame are dropped.
void SongSelectSearch::Step(const FrameInput& input) {
    if (closing_) return;
    if (input.escapeReleased) {
        Close();
        return;
    }
    if (input.enterReleased) {
        if (filterMode && !showingHint) AddFilter();
        Close();
        return;
    }
    if (input.tabReleased) {
        ++searchFieldIndex;
        WriteFieldLabel();
        return;
    }
    if (input.fretPressed) {
        // The release of this press belongs to the panel, not to the list under it.
        if (songSelect) songSelect->suppressNextGreenRelease = true;
        Close();
        return;
    }
    for (char32_t c : input.typed) {
        // Backspace and delete arrive as characters 8 and 127; line feed and carriage return are
        // skipped, since Enter is handled as a key.
        if (c == 8 || c == 127) {
            Erase();
        } else if (c != 10 && c != 13) {
            Type(c);
        }
    }
    if (!filterMode && textChanged) RunTypeAhead();
}

void SongSelectSearch::ShowHint() {
    showingHint = true;
    typed_.clear();
    if (searchText) {
        searchText->text = Translate("Start typing...");
        searchText->color = hintColor;
    }
}

void SongSelectSearch::WriteFieldLabel() {
    if (searchFieldIndex >= kFieldCount || searchFieldIndex < 0) searchFieldIndex = 0;
    if (filterText) {
        filterText->text = Translate("Searching for") + ": <color=\"white\"><b>" +
                           Translate(searchFields[static_cast<std::size_t>(searchFieldIndex)]) + "</b></color>";
    }
    if (!filterMode && !showingHint) RunTypeAhead();
}

void SongSelectSearch::Type(char32_t character) {
    if (character < 0x20 || (character >= 0xD800 && character < 0xE000) || character > 0x10FFFF) return;
    if (showingHint) {
        showingHint = false;
        typed_.clear();
        if (searchText) searchText->color = typedColor;
    }
    typed_ += GameUtils::FromCodepoints({&character, 1});
    if (searchText) searchText->text = SongSelect::Literal(typed_);
    textChanged = true;
}

// Removes the last UTF-8 character by stepping back over its continuation bytes. For "é", bytes C3
// A9, the step goes from A9 to C3 and both are erased. Erasing the final character brings the hint
// back.
void SongSelectSearch::Erase() {
    if (showingHint || typed_.empty()) return;
    // A whole character goes, never a byte of one.
    std::size_t end = typed_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80) --end;
    typed_.erase(end);
    if (typed_.empty()) {
        ShowHint();
        return;
    }
    if (searchText) searchText->text = SongSelect::Literal(typed_);
    textChanged = true;
}

void SongSelectSearch::RunTypeAhead() {
    textChanged = false;
    const SongEntry* song =
        searchFieldIndex >= 0 && searchFieldIndex < kFieldCount
            ? SongSearch::TypeAheadMatch(static_cast<SongSearch::Field>(searchFieldIndex), typed_)
            : nullptr;
    if (!song || !songSelect) return;
    // A song in a collapsed group is not among the visible rows, so the group is opened and the
    // window recomputed before RowOf is asked.
    if (SongGroup* group = SongLibrary::GroupOf(song, nullptr); group && group->Collapsed) {
        SongLibrary::ToggleGroup(*group);
        songSelect->ComputeWindow();
    }
    songSelect->SetSelection(SongLibrary::RowOf(song), true);
}

void SongSelectSearch::AddFilter() {
    textChanged = false;
    const std::string name = Translate(searchFields[static_cast<std::size_t>(searchFieldIndex)]) + ": " + typed_;
    // The name also identifies the filter, so adding the same field and text twice changes
    // nothing.
    if (SongLibrary::HasFilter(name) || !songSelect) return;
    const SongPredicate test = FieldPredicate(searchFieldIndex, typed_, SongSearch::Match::Contains);
    songSelect->ApplyFilter(test, name);
    // The row is looked up after the filter is applied, because filtering changes the rows; with
    // no match the selection goes to row 0.
    const SongEntry* first = SongLibrary::FindFirst(test);
    songSelect->ComputeWindow();
    songSelect->SetSelection(first ? SongLibrary::RowOf(first) : 0, true);
}

void SongSelectSearch::Close() {
    closing_ = true;
    StartRoutine(CloseRoutine());
}

engine::Routine SongSelectSearch::CloseRoutine() {
    // The wait lets the key release that closed the panel pass before the players' keyboard input
    // comes back, so that it is not also taken as a menu button.
    co_await engine::NextFrame{};
    gameObject()->SetActive(false);
    if (filterMode && songSelect) songSelect->ShowSectionBrowser(true);
    PlayerSlot::SetKeyboardEnabled(true, MenuServices::Current().Seats());
}

}  // namespace zanvel
