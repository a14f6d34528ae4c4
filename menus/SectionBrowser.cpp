/*
 * Runs one list in four modes. Each Open method fills menuStrings, calls Show to set the mode,
 * then sizes the window, places the cursor and redraws; the mode must come first because
 * OptionCount, ComputeWindow and RefreshRows branch on it. Sections mode leaves menuStrings empty
 * and reads SongLibrary::CurrentGroups afresh each time. Button releases end in Choose, which
 * hands the selected row to songSelect.
 */
#include "menus/SectionBrowser.h"

#include <algorithm>

#include "Song/SongLibrary.h"
#include "Song/SongMetadataValue.h"
#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "menus/SongSelect.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// Null groups count as 0, so an index checked against this count never leads to a null
// dereference.
int SectionCount() { return SongLibrary::CurrentGroups ? static_cast<int>(SongLibrary::CurrentGroups->size()) : 0; }

}  // namespace

std::vector<std::string> SectionBrowser::BuildFilterOptions() {
    std::vector<std::string> options(SongLibrary::FilterCaptions.begin(), SongLibrary::FilterCaptions.end());
    // Extra names start at row 2 because Choose handles rows 0 and 1 by position. With captions A,
    // B, C and active filters X, B, Y the result is A, B, X, Y, C: B is skipped as already listed,
    // and X and Y keep their order. FilterCaptions must hold at least two names for the insert
    // position to be valid.
    std::size_t at = 2;
    for (const std::string& name : SongLibrary::ActiveFilterNames) {
        if (std::find(options.begin(), options.end(), name) != options.end()) continue;
        options.insert(options.begin() + static_cast<std::ptrdiff_t>(at++), name);
    }
    return options;
}

bool SectionBrowser::IsOpen() const { return gameObject()->activeSelf(); }

void SectionBrowser::Show(Mode newMode, bool drumMenu) {
    mode = newMode;
    drumMenuMode = drumMenu;
    gameObject()->SetActive(true);
    BlockInputUntilRelease();
}

void SectionBrowser::Hide() { gameObject()->SetActive(false); }

void SectionBrowser::OpenSections(int index, bool drumMenu) {
    menuStrings.clear();
    allowMultiLanguage = false;
    Show(Mode::Sections, drumMenu);
    ComputeWindow();
    SetSelection(index, true);
    Redraw();
}

void SectionBrowser::OpenSortOptions(bool drumMenu) {
    menuStrings.assign(SongLibrary::SortModeNames.begin(), SongLibrary::SortModeNames.end());
    allowMultiLanguage = true;
    Show(Mode::Sort, drumMenu);
    ComputeWindow();
    // A negative sort index falls back to the first row.
    SetSelection(std::max(0, SongLibrary::CurrentSortIndex), true);
    Redraw();
}

void SectionBrowser::OpenFilterOptions(bool drumMenu) {
    menuStrings = BuildFilterOptions();
    allowMultiLanguage = false;
    Show(Mode::Filter, drumMenu);
    ComputeWindow();
    SetSelection(0, true);
    Redraw();
}

void SectionBrowser::OpenOptions(bool drumMenu) {
    menuStrings = optionNames;
    allowMultiLanguage = true;
    Show(Mode::Options, drumMenu);
    ComputeWindow();
    SetSelection(0, true);
    Redraw();
}

void SectionBrowser::Refresh() {
    // Applying or removing a filter can change which names are listed, so only this mode rebuilds
    // its texts. The selection is not reset here, unlike in the Open methods.
    if (mode == Mode::Filter) menuStrings = BuildFilterOptions();
    ComputeWindow();
    Redraw();
}

int SectionBrowser::OptionCount() const {
    return mode == Mode::Sections ? SectionCount() : BaseMenu::OptionCount();
}

// Only Sections mode depends on the library being ready; the other modes move through their own
// texts.
bool SectionBrowser::CanMove() const { return mode != Mode::Sections || SongLibrary::IsReady(); }

void SectionBrowser::MoveDown() {
    if (CanMove()) BaseMenu::MoveDown();
}

void SectionBrowser::MoveUp() {
    if (CanMove()) BaseMenu::MoveUp();
}

void SectionBrowser::Cancel() { Hide(); }

void SectionBrowser::OnGreenReleased() { Choose(); }

void SectionBrowser::OnYellowReleased() {
    if (mode == Mode::Sort && drumMenuMode) Choose();
}

void SectionBrowser::OnOrangeReleased() {
    if (mode == Mode::Sections && drumMenuMode) Choose();
}

// Options replaces itself with the chosen list, Sort and Sections close the menu, and Filter stays
// open so that several filters can be switched in a row.
void SectionBrowser::Choose() {
    const int index = SelectedIndex();
    switch (mode) {
    case Mode::Options:
        if (index == 0) {
            OpenSortOptions(drumMenuMode);
        } else {
            OpenFilterOptions(drumMenuMode);
        }
        return;
    case Mode::Sort:
        // Without a selected name or a song select nothing is sorted, but the menu still closes.
        if (const auto name = SelectedOption(); name && songSelect) songSelect->SortBy(*name);
        Hide();
        return;
    case Mode::Filter: {
        const auto name = SelectedOption();
        if (!name || !songSelect) return;
        // The first two rows are told apart by position, the rest by name, so their order in
        // BuildFilterOptions must not change.
        if (index == 0) {
            songSelect->ClearListFilter();
        } else if (index == 1) {
            songSelect->OpenSearchFilter();
        } else if (SongLibrary::HasFilter(*name)) {
            // Choosing an active filter again takes it away.
            songSelect->RemoveNamedFilter(*name);
        } else {
            songSelect->ApplyNamedFilter(*name);
        }
        Refresh();
        return;
    }
    case Mode::Sections:
        // The groups are checked again at the moment of choosing, because they may have changed
        // since the rows were drawn.
        if (SongLibrary::IsReady() && songSelect && index < SectionCount()) {
            const SongGroup& group = (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(index)];
            songSelect->SetSelection(group.FirstRow, true);
        }
        Hide();
        return;
    }
}

void SectionBrowser::ComputeWindow() {
    if (mode != Mode::Sections) {
        BaseMenu::ComputeWindow();
        return;
    }
    // With 10 text rows and 26 groups, 10 rows are visible and the window top goes up to 16; with
    // 4 groups it is 4 rows and a top of 0.
    const int rows = static_cast<int>(textObjects.size());
    visibleRowCount = std::min(rows, SectionCount());
    maxWindowTop = std::max(0, SectionCount() - rows);
}

void SectionBrowser::RefreshRows() {
    if (mode != Mode::Sections) {
        // The base class draws first; the loop below then overrides single texts and bars, so the
        // order matters.
        BaseMenu::RefreshRows();
        MenuServices& services = MenuServices::Current();
        for (std::size_t i = 0; i < textObjects.size(); ++i) {
            engine::ui::Text* row = textObjects[i];
            const std::size_t option = static_cast<std::size_t>(windowTop) + i;
            if (!row || option >= menuStrings.size()) continue;
            const std::string& name = menuStrings[option];
            // Only the displayed text is translated, in two parts. The entry in menuStrings stays
            // as it is, since Choose passes the selected option to SortBy.
            if (mode == Mode::Sort && name == "Artist - Album") {
                row->text = services.Translate("Artist") + " - " + services.Translate("Album");
            } else if (mode == Mode::Filter) {
                // Names that are not fixed captions keep the text the base class drew.
                if (SongLibrary::IsFilterCaption(name)) row->text = services.Translate(name);
                const bool active = SongLibrary::HasFilter(name);
                // An active filter gets a paler highlight bar, except under the cursor, whose own
                // bar must stay recognisable.
                if (active && static_cast<int>(i) != cursorRow && i < backgroundObjects.size() && backgroundObjects[i]) {
                    engine::Color marked = highlightColor;
                    marked.a = 0.75f;
                    backgroundObjects[i]->color = marked;
                }
            }
        }
        return;
    }
    for (std::size_t i = 0; i < textObjects.size(); ++i) {
        engine::ui::Text* row = textObjects[i];
        const int section = windowTop + static_cast<int>(i);
        const bool used = section < SectionCount();
        const bool cursor = static_cast<int>(i) == cursorRow;
        if (row) {
            row->text = used ? SongMetadataValue::ToUpperInvariant(
                                   (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(section)].Title)
                             : std::string();
            // The cursor row swaps the two colours: highlighted text on a default bar, where other
            // rows have default text on a highlighted bar. The text is made opaque whatever alpha
            // the colour carries.
            engine::Color text = cursor ? highlightColor : defaultColor;
            text.a = 1;
            row->color = text;
        }
        if (i < backgroundObjects.size() && backgroundObjects[i]) {
            // Rows past the last group lose their bar as well as their text.
            backgroundObjects[i]->SetEnabled(used);
            backgroundObjects[i]->color = cursor ? defaultColor : highlightColor;
        }
    }
}

}  // namespace zanvel
