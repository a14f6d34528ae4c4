/*
 * Shows the song library through a fixed pool of rows and turns button presses into playing,
 * sorting, filtering and building a set list. The library is one numbered sequence of rows, group
 * headers and songs alike; windowTop is the row at the top of the pool and cursorRow the cursor's
 * place in it. RefreshRows paints the pool, PositionHighlight recolours it for the cursor, and
 * ShowDetails fills the side panel and restarts preview and album art. lastShownIndex links them:
 * setting it to -1 makes the next RefreshRows refill the details. Changes to the library's rows
 * are followed by ComputeWindow and a new selection.
 */
#include "menus/SongSelect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "Song/ScoreRecord.h"
#include "Song/SetlistStore.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongScores.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "menus/BlackMenu.h"
#include "menus/DifficultyDisplay.h"
#include "menus/Marquees.h"
#include "menus/MenuServices.h"
#include "menus/OfflineServices.h"
#include "menus/SectionBrowser.h"
#include "menus/SetlistMenu.h"
#include "menus/SongSelectHost.h"
#include "menus/SongSelectSearch.h"
#include "menus/SongListFilters.h"
#include "menus/SongOptions.h"
#include "menus/ScoringPanel.h"
#include "menus/DrumSongOptionsMenu.h"
#include "menus/ConfirmationMenu.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/PlayerProfile.h"
#include "services/DiscordController.h"
#include "shell/GlobalVariables.h"
#include "ui/RectTransform.h"
#include "ui/Image.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

bool InPracticeMode() { return GlobalVariables::instance && GlobalVariables::instance->isPractice; }

// Compares squared distance, so colours match when they differ by less than about 0.00001 overall.
// PositionHighlight uses this to recognise header rows.
bool SameColour(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

void SetColour(engine::ui::Graphic* graphic, const engine::Color& colour) {
    if (graphic) graphic->color = colour;
}

// A missing value gives an empty string, without the tags Literal would put around it.
std::string MetadataLine(const SongMetadataValue* value) { return value ? SongSelect::Literal(value->text) : ""; }

}  // namespace

std::string SongSelect::Literal(const std::string& text) {
    // Every closing tag of the literal run inside the text goes, so nothing in it can end the run.
    static constexpr std::string_view close = "</noparse>";
    std::string kept;
    // The two tags add 9 and 10 characters, so 20 spare ones make a single allocation enough.
    kept.reserve(text.size() + 20);
    kept += "<noparse>";
    for (std::size_t i = 0; i < text.size();) {
        if (text.size() - i >= close.size() &&
            std::equal(close.begin(), close.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            i += close.size();
            continue;
        }
        kept += text[i++];
    }
    kept += close;
    return kept;
}

// Gives the playing time at the chosen speed: 180000 ms at 150% is 180 / 1.5 = 120 s. A speed of
// zero or less counts as 100, which also avoids a division by zero, and a negative length counts
// as 0.
std::string SongSelect::LengthText(int milliseconds, int speedPercent) {
    if (speedPercent <= 0) speedPercent = 100;
    const double seconds = std::max(0, milliseconds) * 0.001 / (speedPercent * 0.01);
    return SetlistMenu::FormatLength(std::round(seconds));
}

int SongSelect::OptionCount() const { return SongLibrary::RowCount(); }

// An instrument chosen in the options wins; until then the host supplies the one common to the
// players.
StrikeCore::Instrument SongSelect::ScoreInstrument() const {
    return scoresInstrument ? *scoresInstrument : SongSelectHost::Current().CommonInstrument();
}

// Decides what the buttons mean offline: while it is true, green adds a song and red takes one
// off; otherwise green plays and red leaves. A panel that is merely shown also counts, so true
// does not promise that there are songs, and ConfirmSelection checks for an empty list itself.
bool SongSelect::SetlistShownOrNotEmpty() const {
    return (setlistMenu && setlistMenu->IsShownOrNotEmpty()) || !SongLibrary::SetlistSongs.empty();
}

const engine::Color& SongSelect::CurrentHeaderColor() const {
    return BlackMenu::IsPlainBlackBackground() ? plainBlackHeaderColor : headerColor;
}

// While this is true, OnFrame passes no input to the list. The section browser has its own test;
// the other overlays count as open when their object is active. A new overlay has to be named here
// or put into overlays, or the list would react beneath it.
bool SongSelect::OverlayOpen() const {
    if (sectionBrowser && sectionBrowser->IsOpen()) return true;
    for (const engine::Component* overlay : std::initializer_list<const engine::Component*>{
             songSelectSearch, songOptions, scorePanel, drumSongOptionsMenu, confirmMenu}) {
        if (overlay && overlay->gameObject()->activeSelf()) return true;
    }
    return std::any_of(overlays.begin(), overlays.end(),
                       [](const engine::Component* overlay) { return overlay && overlay->gameObject()->activeSelf(); });
}

// The base class works with separate arrays of titles and backgrounds. Both are rebuilt in row
// order, so index i means the same row in each of them and in rows.
void SongSelect::SetRowWidgets(std::vector<SongListRow> rowWidgets) {
    rows = std::move(rowWidgets);
    std::vector<engine::ui::Text*> titles;
    backgroundObjects.clear();
    for (const SongListRow& row : rows) {
        titles.push_back(row.title);
        backgroundObjects.push_back(row.background);
    }
    SetTextObjects(std::move(titles));
    ComputeWindow();
}

void SongSelect::OnFrame() {
    // Preview, album art and the set-list panel go on while an overlay is open; only the input
    // handling below stops. The preview needs both clocks, as it settles in real time and counts
    // its gap in scaled time.
    preview_.Update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
    albumArt_.Update();
    ShowAlbumArt();
    if (setlistMenu) setlistMenu->TickReshow(engine::Time::deltaTime());
    if (OverlayOpen()) {
        overlayWasOpen_ = true;
        return;
    }
    if (overlayWasOpen_) {
        // The overlay took the release of a held yellow: the latch set by the hold is spent. Waiting for
        // every button's release also takes the release of the press that closed the search, so the
        // search's request to ignore it is spent too; left set, it would eat the next real press.
        overlayWasOpen_ = false;
        filterListOpenedByHold = false;
        suppressNextGreenRelease = false;
        BlockInputUntilRelease();
    }
    BaseMenu::OnFrame();
}

// Fits the window to the current row count and must run after that count changes. With 100 rows
// and a pool of 12, maxWindowTop is 88, and a windowTop of 95 is pulled back to 88. With 8 rows,
// visibleRowCount is 8 and the last four backgrounds are switched off.
void SongSelect::ComputeWindow() {
    const int pool = static_cast<int>(rows.size());
    const int total = SongLibrary::RowCount();
    visibleRowCount = pool;
    if (total > pool) {
        maxWindowTop = total - pool;
        if (windowTop > maxWindowTop) {
            windowTop = maxWindowTop;
            ScrollDown(true);
        }
    } else {
        maxWindowTop = 0;
        visibleRowCount = total;
    }
    for (int k = 0; k < pool; ++k) {
        if (rows[static_cast<std::size_t>(k)].background) rows[static_cast<std::size_t>(k)].background->SetEnabled(k < visibleRowCount);
    }
}

// Paints every row of the pool anew, whatever it showed before. Colours and texts are set in each
// branch because the same widgets stand for a header at one scroll position and a song at the
// next.
void SongSelect::RefreshRows() {
    const StrikeCore::Instrument instrument = ScoreInstrument();
    const SongGrouping* groups = SongLibrary::CurrentGroups;
    const int total = SongLibrary::RowCount();
    // The group of the top row is looked up once. From there g only moves forward as the rows are
    // filled, which works because the groups lie in row order.
    std::size_t g = groups && !groups->empty() ? static_cast<std::size_t>(SongLibrary::FindGroupIndex(windowTop, 0)) : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SongListRow& row = rows[i];
        const int b = windowTop + static_cast<int>(i);
        const bool cursor = static_cast<int>(i) == cursorRow;
        SetColour(row.title, {1, 1, 1, 1});
        SetColour(row.subtitle, {1, 1, 1, 1});
        // Past the end of the list, or without groups, the row is blanked. PositionHighlight stops
        // at the first disabled background, so these rows have to be disabled and not just
        // emptied.
        if (b >= total || !groups || groups->empty()) {
            if (row.background) row.background->SetEnabled(false);
            if (row.titleScroller) row.titleScroller->SetText("", false);
            if (row.subtitleScroller) row.subtitleScroller->SetText("", false);
            if (row.panel) row.panel->ClearScore();
            if (row.arrow) row.arrow->SetEnabled(false);
            continue;
        }
        if (row.background) row.background->SetEnabled(true);
        if (static_cast<int>(i) >= visibleRowCount) continue;
        while (g + 1 < groups->size() && (*groups)[g].RowCount() < b) ++g;
        const SongGroup& group = (*groups)[g];
        // The top row shows its group's header even when the group began further up, so the reader
        // knows which group is on screen. With FirstRow 20 and windowTop 25, pool row 0 shows the
        // header and row 1 the song of row 26.
        const bool header = b == group.FirstRow || (i == 0 && group.FirstRow < b);
        if (header) {
            if (row.background) {
                if (headerSprite) row.background->sprite = headerSprite;
                row.background->color = CurrentHeaderColor();
            }
            // The words come from OnMenuEnabled, translated, so the count does not need a lookup
            // for each header painted.
            const std::string count =
                std::to_string(group.Songs.size()) + " " + (group.Songs.size() == 1 ? songWord_ : songsWord_);
            if (row.titleScroller) row.titleScroller->SetText("<uppercase><b>" + Literal(group.Title) + "</b></uppercase>", cursor);
            if (row.subtitleScroller) row.subtitleScroller->SetText("<b>" + count + "</b>", cursor);
            if (row.panel) row.panel->ClearScore();
            if (row.arrow) {
                row.arrow->SetEnabled(true);
                row.arrow->transform()->SetLocalEulerAngles({0, 0, group.Collapsed ? 90.0f : 0.0f});
                row.arrow->color = cursor ? arrowHighlightColor : engine::Color{1, 1, 1, 1};
            }
            continue;
        }
        // The header takes the group's first row, hence the extra 1: with FirstRow 20, row 23 is
        // Songs[2]. ShowDetails and the green-button methods use the same sum.
        const SongEntry& song = *group.Songs[static_cast<std::size_t>(b - group.FirstRow - 1)];
        if (row.background) {
            if (songSprite) row.background->sprite = songSprite;
            row.background->color = songRowColor;
        }
        if (row.titleScroller) row.titleScroller->SetText(MetadataLine(song.Name()), cursor);
        if (row.subtitleScroller) row.subtitleScroller->SetText("<uppercase>" + MetadataLine(song.Artist()) + "</uppercase>", cursor);
        // A song without a score for this instrument yields a record that ShowScore turns into a
        // cleared badge.
        if (row.panel) row.panel->ShowScore(song.scores->Get(instrument));
        if (row.arrow) row.arrow->SetEnabled(false);
        // Online, songs that not all games have are marked by colour. PositionHighlight replaces
        // the text colour on the cursor's row and puts the mark on its background instead.
        if (!song.isAvailableOnline) {
            SetColour(row.title, unavailableColor);
            SetColour(row.subtitle, unavailableColor);
        }
    }
    // The bar stands at 1 at the top of the list and 0 at the bottom: windowTop 22 of 88 gives
    // 0.75.
    if (scrollbar) {
        // A list that fits has nothing to scroll; extended scrolling may stand past the end.
        scrollbar->SetValue(maxWindowTop > 0 ? 1.0f - std::clamp(static_cast<float>(windowTop) / maxWindowTop, 0.0f, 1.0f)
                                             : 1.0f);
    }
    // Details are refilled only when the cursor is on another row. Without the test each repaint
    // would restart the preview and, on a header, pick another random song.
    if (SelectedIndex() != lastShownIndex) ShowDetails();
}

void SongSelect::PositionHighlight() {
    BaseMenu::PositionHighlight();
    // Null on a header or outside the list; the cursor's row is then coloured as a header.
    const SongEntry* cursorSong = SongLibrary::GetRow(SelectedIndex()).song;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SongListRow& row = rows[i];
        // Ending the loop here relies on the enabled rows being the first ones without gaps, which
        // is how RefreshRows and ComputeWindow leave them.
        if (!row.background || !row.background->enabled()) break;
        const bool cursor = static_cast<int>(i) == cursorRow;
        // A header is recognised only by the colour RefreshRows gave it. One still wearing the
        // selected colour would be painted as a song row, so the rows need repainting when the
        // cursor leaves a header.
        if (!cursor && SameColour(row.background->color, CurrentHeaderColor())) continue;
        if (!cursor) {
            row.background->color = songRowColor;
            SetColour(row.image3, {1, 1, 1, 1});
            SetColour(row.label4, {1, 1, 1, 1});
            SetColour(row.label3, {1, 1, 1, 1});
        } else if (!cursorSong) {
            row.background->color = selectedHeaderRowColor;
            SetColour(row.subtitle, {1, 1, 1, 1});
            SetColour(row.title, {1, 1, 1, 1});
        } else {
            for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(row.subtitle),
                                          static_cast<engine::ui::Graphic*>(row.title),
                                          static_cast<engine::ui::Graphic*>(row.image3),
                                          static_cast<engine::ui::Graphic*>(row.label4),
                                          static_cast<engine::ui::Graphic*>(row.label3)}) {
                SetColour(g, selectedTextColor);
            }
            // An unavailable song stays marked even under the cursor, through its background.
            row.background->color = cursorSong->isAvailableOnline ? selectedSongRowColor : unavailableColor;
        }
    }
}

// Resolves the cursor's row to a shared song and fills everything beside the list from it. A null
// song is a normal case here: texts are emptied, icons hidden, and the preview and album art are
// told that there is nothing to show.
void SongSelect::ShowDetails() {
    lastShownIndex = SelectedIndex();
    const LibraryRow row = SongLibrary::GetRow(lastShownIndex);
    std::shared_ptr<SongEntry> song;
    // The row gives a raw pointer; the shared owner comes from its group.
    if (SongLibrary::CurrentGroups && !SongLibrary::CurrentGroups->empty() && lastShownIndex < SongLibrary::RowCount()) {
        SongGroup& group = (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(SongLibrary::FindGroupIndex(lastShownIndex, 0))];
        if (row.song) {
            song = group.Songs[static_cast<std::size_t>(lastShownIndex - group.FirstRow - 1)];
        } else if (row.group && !group.Songs.empty()) {
            // A header shows a random song of its group; an empty group shows nothing.
            song = group.Songs[static_cast<std::size_t>(
                SongLibrary::Random.Range(0, static_cast<std::int32_t>(group.Songs.size())))];
        }
    }
    // On a header this is a random song, not one the player picked. Code that acts on the cursor's
    // song, such as ConfirmSelection, looks the row up again instead of using it.
    currentSong = song;
    if (DiscordController::instance) DiscordController::instance->ShowChoosingSong(song.get());
    const StrikeCore::Instrument instrument = ScoreInstrument();
    const int speed = SongSelectHost::Current().SongSpeed();
    SetText(artistNameText, song ? MetadataLine(song->Artist()) : "");
    SetText(albumNameText, song ? MetadataLine(song->Album()) : "");
    SetText(yearText, song ? MetadataLine(song->Year()) : "");
    SetText(genreText, song ? MetadataLine(song->Genre()) : "");
    SetText(charterNameText, song ? MetadataLine(song->Charter()) : "");
    SetText(songLengthText, song ? LengthText(song->songLength, speed) : "");
    MenuServices& services = MenuServices::Current();
    SetText(lyricDisplay, song ? services.Translate("Lyrics") + ": " + services.Translate(song->lyrics ? "Yes" : "No") : "");
    const ScoreRecord record = song ? song->scores->Get(instrument) : ScoreRecord{};
    const bool scored = record.instrument != StrikeCore::Instrument::None;
    SetText(scoreText, scored ? std::to_string(record.score) : "");
    SetText(scoreDetailText, scored ? std::to_string(record.songSpeed) + "% + " +
                                          PlayerProfile::DescribeModifiers(record.modifiers, record.instrument)
                                    : "");
    // The notice is for a song that has no score; with no song at all it stays hidden too.
    if (noScoreText) noScoreText->SetEnabled(song && !scored);
    if (starsContainer) starsContainer->SetActive(scored);
    for (std::size_t k = 0; k < starObjects.size(); ++k) {
        // Star k lights when k is below the count, so 3 stars light objects 0, 1 and 2. A count
        // above the number of star objects lights them all.
        if (starObjects[k]) starObjects[k]->SetActive(scored && k < record.stars);
    }
    ShowDifficulties(song.get());
    ShowGameIcon(song.get());
    // Restart fades the old preview at once but loads nothing until the selection has rested, so
    // moving quickly through the list does not load each song passed.
    preview_.Restart(song);
    albumArt_.Request(song);
    ShowAlbumArt();
}

void SongSelect::ShowDifficulties(const SongEntry* song) {
    // A pie for each part the song charts, side by side in the pies' order.
    if (difficultyScroll) difficultyScroll->Reset();
    std::vector<DifficultyDisplay*> shown;
    for (DifficultyDisplay* pie : difficultyIcons) {
        if (!pie) continue;
        const bool charted = song && song->charts.HasInstrument(pie->instrument);
        pie->gameObject()->SetActive(charted);
        if (!charted) continue;
        // An empty scoresInstrument equals no instrument, so the last argument is false for every
        // pie until the player chooses an instrument.
        pie->ShowDifficulty(song->GetIntensity(pie->instrument), false, scoresInstrument == pie->instrument);
        shown.push_back(pie);
    }
    // Centres the row of pies: with a spacing of 50, three stand at -50, 0 and 50 and four at -75,
    // -25, 25 and 75. The count becomes a float before 1 is subtracted, since an unsigned 0 would
    // wrap round.
    const float first = -difficultySpacing * (static_cast<float>(shown.size()) - 1.0f) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (auto* rect = shown[i]->gameObject()->GetComponent<engine::ui::RectTransform>()) {
            rect->anchoredPosition = difficultyCentre + glm::vec2{first + difficultySpacing * static_cast<float>(i), 0};
        }
    }
    if (difficultyScroll && difficultyScroll->contentRect) {
        // The scrolled area grows with the pies shown, three at a spacing of 50 making it 150
        // wide, so hidden pies leave no empty stretch.
        difficultyScroll->contentRect->sizeDelta.x = difficultySpacing * static_cast<float>(shown.size());
    }
}

void SongSelect::ShowGameIcon(const SongEntry* song) {
    if (!gameIcon) return;
    const engine::Sprite* icon = song && GlobalVariables::instance ? GlobalVariables::instance->SourceIconOf(*song) : nullptr;
    // Without an icon the image is only disabled; the sprite of an earlier song stays in it
    // unseen.
    if (icon) gameIcon->sprite = *icon;
    gameIcon->SetEnabled(icon != nullptr);
}

// Called after each loader update in OnFrame as well as on a new selection, so art that finishes
// loading later appears without a key press. Each image tests for a different state, so at most
// one of the three is enabled.
void SongSelect::ShowAlbumArt() {
    const AlbumArtLoader::Shown shown = albumArt_.shown();
    if (albumImage) {
        albumImage->texture = albumArt_.texture();
        albumImage->SetEnabled(shown == AlbumArtLoader::Shown::Art);
    }
    if (defaultAlbumImage) defaultAlbumImage->SetEnabled(shown == AlbumArtLoader::Shown::Default);
    if (loadImage) loadImage->SetEnabled(shown == AlbumArtLoader::Shown::Loading);
}

void SongSelect::MoveDown() {
    // Moves are ignored until the library is ready, because the rows they would step over may not
    // be there yet.
    if (!SongLibrary::IsReady()) return;
    // With a set list under way its panel is moved aside while the player browses.
    if (setlistMenu && SetlistShownOrNotEmpty()) setlistMenu->HidePanel(false);
    BaseMenu::MoveDown();
}

void SongSelect::MoveUp() {
    if (!SongLibrary::IsReady()) return;
    if (setlistMenu && SetlistShownOrNotEmpty()) setlistMenu->HidePanel(false);
    BaseMenu::MoveUp();
}

void SongSelect::OnMenuEnabled() {
    MenuServices& services = MenuServices::Current();
    songWord_ = services.Translate("Song");
    songsWord_ = services.Translate("Songs");
    // Online the count says how many of the songs every game has.
    const OnlineGame& online = OnlineGame::Current();
    SetText(songCountText, songsWord_ + ": " +
                               (online.IsConnected() ? std::to_string(online.AvailableSongCount()) + "/" : std::string()) +
                               std::to_string(SongLibrary::SongCount()));
    // Online the list keeps to the songs every game has.
    if (online.IsConnected() && !SongLibrary::HasFilter(AvailableFilter)) ApplyNamedFilter(AvailableFilter);
    UpdateSpeedText();
    // Needed even when the cursor has not moved: leaving the screen stopped the preview, and
    // ShowDetails is the one place that restarts it.
    lastShownIndex = -1;
    BaseMenu::OnMenuEnabled();
    // The press that brought the screen up (from the main menu, or back from player selection)
    // must not act in the list as well.
    BlockInputUntilRelease();
}

void SongSelect::OnMenuDisabled() {
    BaseMenu::OnMenuDisabled();
    // OverlayOpen looks at whether these objects are active. One left active here would still
    // block the list when the screen comes back.
    if (sectionBrowser) sectionBrowser->Hide();
    for (BaseMenu* overlay : std::initializer_list<BaseMenu*>{songOptions, drumSongOptionsMenu})
        if (overlay) overlay->gameObject()->SetActive(false);
    if (scorePanel) scorePanel->gameObject()->SetActive(false);
    preview_.Stop();
}

void SongSelect::OnFirstFrame() {
    // The song is remembered without being kept alive, so one that has since been deleted or
    // replaced by a scan can come back null. The cursor then starts on row 1, just past the first
    // header.
    const std::shared_ptr<SongEntry> remembered = rememberedSong.lock();
    const int row = remembered ? SongLibrary::RowOf(remembered.get()) : 1;
    ComputeWindow();
    if (row != 0) {
        SetSelection(row, true);
    } else {
        BaseMenu::OnFirstFrame();
    }
    Redraw();
}

void SongSelect::UpdateSpeedText() {
    SetText(speedText, MenuServices::Current().Translate("Song Speed") + ": " +
                           std::to_string(SongSelectHost::Current().SongSpeed()) + "%");
}

void SongSelect::SetScoresInstrument(std::optional<StrikeCore::Instrument> instrument) {
    scoresInstrument = instrument;
    // The cursor's index stays the same, yet its score, stars and pies depend on the instrument,
    // so the details are forced to refill.
    lastShownIndex = -1;
    RefreshRows();
}

void SongSelect::SelectSong(const SongEntry* song) { SetSelection(SongLibrary::RowOfSong(song), true); }

void SongSelect::RefreshAfterScan() {
    // A scan that found nothing leaves the window and the cursor alone.
    if (SongLibrary::SongCount() == 0) return;
    windowTop = 0;
    cursorRow = 1;
    PositionHighlight();
    ComputeWindow();
}

void SongSelect::SortBy(std::optional<std::string> name) {
    // Read before sorting, since afterwards the index belongs to another row. The song is then
    // found at its new place; from a header the cursor goes to row 0.
    const SongEntry* remembered = SongLibrary::GetRow(SelectedIndex()).song;
    SongLibrary::Sort(name ? std::optional<std::string_view>(*name) : std::nullopt, false);
    ComputeWindow();
    SetSelection(remembered ? SongLibrary::RowOfSong(remembered) : 0, true);
    downPressed = downHeld = false;
}

// The common end of each filter change. Callers must read the remembered song before they change
// the filters, while the cursor's index still matches the rows; null means the cursor was on a
// header, and it goes to the top.
void SongSelect::RestoreSelection(const SongEntry* remembered) {
    if (sectionBrowser) sectionBrowser->Refresh();
    ComputeWindow();
    if (remembered) {
        SelectSong(remembered);
    } else {
        SetSelection(0, true);
    }
}

void SongSelect::ApplyNamedFilter(const std::string& name) {
    const LibraryRow row = SongLibrary::GetRow(SelectedIndex());
    std::optional<SongPredicate> test = SongListFilters::GetFilter(name, &row);
    // A name without a test, or a "Current ..." filter with nothing to compare with, adds nothing.
    if (!test) return;
    ApplyFilter(std::move(*test), name);
}

void SongSelect::ApplyFilter(SongPredicate predicate, const std::string& name) {
    const SongEntry* remembered = SongLibrary::GetRow(SelectedIndex()).song;
    SongLibrary::AddFilter(std::move(predicate), name, false);
    RestoreSelection(remembered);
}

void SongSelect::RemoveNamedFilter(const std::string& name) {
    const SongEntry* remembered = SongLibrary::GetRow(SelectedIndex()).song;
    SongLibrary::RemoveFilterAndApply(name);
    RestoreSelection(remembered);
}

void SongSelect::ClearListFilter() {
    const SongEntry* remembered = SongLibrary::GetRow(SelectedIndex()).song;
    SongLibrary::ClearFilters();
    RestoreSelection(remembered);
}

void SongSelect::OpenSearchPanel(bool filterMode) {
    if (!songSelectSearch) return;
    // Set before activation, so the panel already knows its mode when it comes up.
    songSelectSearch->filterMode = filterMode;
    songSelectSearch->gameObject()->SetActive(true);
}

void SongSelect::ShowSectionBrowser(bool visible) {
    if (sectionBrowser) sectionBrowser->gameObject()->SetActive(visible);
}

void SongSelect::ShowScores() {
    // currentSong is used on purpose: on a header the panel shows the scores of the song displayed
    // beside the list.
    if (!scorePanel || !currentSong) return;
    const StrikeCore::Instrument instrument = ScoreInstrument();
    scorePanel->gameObject()->SetActive(true);
    scorePanel->Show(*currentSong, currentSong->scores->Get(instrument), instrument);
}

void SongSelect::OnStarPowerPressed() {
    if (!songOptions) return;
    songOptions->gameObject()->SetActive(true);
    BlockInputUntilRelease();
}

void SongSelect::OnBlueReleased() {
    if (gameObject()->activeSelf()) OpenSearch();
}

void SongSelect::OnOrangeReleased() {
    // For a drums profile with its option on, orange opens the drum options, and the jump to the
    // next group is not available on this button.
    if (drumSongOptionsMenu && inputSlot && inputSlot->profile && inputSlot->profile->IsDrumsOptionOn()) {
        drumSongOptionsMenu->Open();
        return;
    }
    JumpToNextGroup();
}

void SongSelect::OpenSectionJump(int mode) {
    if (sectionBrowser) sectionBrowser->OpenSections(SongLibrary::FindGroupIndex(SelectedIndex(), 0), mode != 0);
}

void SongSelect::JumpToNextGroup() { SetSelection(SongLibrary::GroupStartRow(SelectedIndex()), true); }

// A hold and its release arrive as two events. The flag set here makes OnYellowReleased swallow
// the release, which would otherwise also change the sort order.
void SongSelect::OnYellowLongPress() {
    filterListOpenedByHold = true;
    if (sectionBrowser) sectionBrowser->OpenFilterOptions(false);
}

void SongSelect::OnYellowReleased() {
    if (filterListOpenedByHold) {
        filterListOpenedByHold = false;
        return;
    }
    NextSort();
}

void SongSelect::BeginSetlist() {
    SetlistStore::Reset();
    SongLibrary::ClearRunningSetlist();
    // Named after both resets, so that neither can clear the new name.
    SetlistStore::currentName = MenuServices::Current().Translate("New Setlist");
}

void SongSelect::AddToSetlist(const std::shared_ptr<SongEntry>& song) {
    if (setlistMenu) {
        setlistMenu->AddSong(song, SongSelectHost::Current().SongSpeed(), "");
    } else {
        // Songs, speeds and notes are parallel lists: entry i of each belongs to the same song.
        // The three must grow and shrink together.
        SongLibrary::SetlistSongs.push_back(song);
        SongLibrary::SetlistSpeeds.push_back(SongSelectHost::Current().SongSpeed());
        SongLibrary::SetlistNotes.emplace_back();
    }
}

// The cases are tried in order and the first that fits ends the press: a suppressed release, a
// header to open or close, an online request, adding to the set list, and last playing the song.
// Acting on release leaves room for the long press to take the button first.
void SongSelect::OnGreenReleased() {
    if (suppressNextGreenRelease) {
        suppressNextGreenRelease = false;
        return;
    }
    const int selected = SelectedIndex();
    const LibraryRow row = SongLibrary::GetRow(selected);
    if (row.group) {
        // The cursor stays on the same row index while the group opens or closes.
        SongLibrary::ToggleGroup(*row.group);
        ComputeWindow();
        // The index is unchanged, but opening or closing the group may alter what belongs beside
        // it, so the details are refilled.
        lastShownIndex = -1;
        Redraw();
        return;
    }
    if (!row.song) return;
    // Online the server keeps the set list: a song is only proposed to it.
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        online.SendSongRequest(*row.song);
        return;
    }
    // Practice plays one song: no set list is built there.
    if (!InPracticeMode() && SetlistShownOrNotEmpty()) {
        SongGroup& group = (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(SongLibrary::FindGroupIndex(selected, 0))];
        // The row holds only a raw pointer, while the set list needs a shared owner; that comes
        // from the group's own list.
        AddToSetlist(group.Songs[static_cast<std::size_t>(selected - group.FirstRow - 1)]);
        return;
    }
    ConfirmSelection();
}

void SongSelect::OnGreenLongPress() {
    if (InPracticeMode()) return;
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        // Only the host moves the online game on, and only with songs on the set list. The long
        // press's release proposes nothing.
        if (online.IsHost() && !SongLibrary::SetlistSongs.empty()) online.SendPlaySetlist();
        BlockInputUntilRelease();
        return;
    }
    // With songs on the set list, holding green plays it; without any, it starts one from the
    // cursor.
    if (!SongLibrary::SetlistSongs.empty()) {
        ConfirmSelection();
        return;
    }
    // A set list now exists, so the release of this same press would reach OnGreenReleased and add
    // the song under the cursor a second time.
    if (BeginSetlistFromCursor()) BlockInputUntilRelease();
}

// Starts a new set list with the song under the cursor, or with the whole group on a header. False
// means there was nothing to add. All checks come before BeginSetlist, so a failed call does not
// wipe a running set list.
bool SongSelect::BeginSetlistFromCursor() {
    const int selected = SelectedIndex();
    const LibraryRow row = SongLibrary::GetRow(selected);
    if (!row.group && !row.song) return false;
    SongGroup& group = (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(SongLibrary::FindGroupIndex(selected, 0))];
    if (row.group && group.Songs.empty()) return false;
    BeginSetlist();
    if (setlistMenu) setlistMenu->RefreshTitle();
    if (row.group) {
        for (const auto& song : group.Songs) AddToSetlist(song);
    } else {
        AddToSetlist(group.Songs[static_cast<std::size_t>(selected - group.FirstRow - 1)]);
    }
    return true;
}

// Plays the set list if there is one, starting with its first song, and otherwise the song under
// the cursor. On a header without a set list nothing happens. Both early returns come before the
// screen changes, so the player stays in the list.
void SongSelect::ConfirmSelection() {
    std::shared_ptr<SongEntry> song;
    const bool setlist = SetlistShownOrNotEmpty();
    if (setlist) {
        if (SongLibrary::SetlistSongs.empty()) {
            engine::Debug::LogWarning("An empty set list cannot be played");
            return;
        }
        song = SongLibrary::SetlistSongs.front();
        if (setlistMenu) {
            setlistMenu->gameObject()->SetActive(false);
            setlistMenu->tipSwitcher.ShowNormalTips();
        }
    } else {
        const int selected = SelectedIndex();
        if (!SongLibrary::GetRow(selected).song) return;
        SongGroup& group = (*SongLibrary::CurrentGroups)[static_cast<std::size_t>(SongLibrary::FindGroupIndex(selected, 0))];
        song = group.Songs[static_cast<std::size_t>(selected - group.FirstRow - 1)];
    }
    // Kept for OnFirstFrame, which puts the cursor back on this song.
    rememberedSong = currentSong;
    // The preview has to end before the song starts. When the screen is hidden OnMenuDisabled
    // stops it again, which is harmless because Stop sends no fade to an idle preview.
    preview_.Stop();
    SongSelectHost::Current().PlayChosen(song, setlist);
    gameObject()->SetActive(false);
}

void SongSelect::Cancel() {
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected()) {
        // The server takes the set list's last song off; leaving song select is the lobby's call.
        online.SendRemoveSong(false);
        return;
    }
    if (SetlistShownOrNotEmpty()) {
        if (setlistMenu) {
            setlistMenu->RemoveLast();
        } else {
            // Without a panel to take off the last song, red empties the set list in one go.
            SongLibrary::ClearRunningSetlist();
        }
    } else {
        preview_.Stop();
        rememberedSong = currentSong;
        if (setlistMenu) setlistMenu->HidePanel(true);
        // Without a main menu to return to, the screen stays up; hiding it would leave nothing to
        // act on.
        if (mainMenu) {
            mainMenu->SetActive(true);
            gameObject()->SetActive(false);
        }
    }
    BaseMenu::Cancel();
}

void SongSelect::OnRedLongPress() {
    // Holding red empties the set list through its panel; without a panel the hold does nothing.
    if (SetlistShownOrNotEmpty() && setlistMenu) setlistMenu->Clear(false);
}

}  // namespace zanvel
