#pragma once
// Song select: the grouped, sorted and filtered library drawn into a fixed pool of rows (a header
// row per group followed by its songs, the top row always showing the header of the group it is
// in), the details of the song under the cursor with its album art and a looping audio preview,
// and the frets: green plays, collapses a group or adds to the set list, red removes the last song
// of the set list or goes back, yellow cycles the sort (held: the filter list), orange jumps to the
// next group (held: the section list).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Song/SongFilter.h"
#include "StrikeCore/Instrument.h"
#include "menus/AlbumArtLoader.h"
#include "menus/BaseMenu.h"
#include "menus/SongListRows.h"
#include "menus/SongPreview.h"
#include "render/Sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RawImage;
}

namespace zanvel {

class ConfirmationMenu;
class DifficultyDisplay;
class DrumSongOptionsMenu;
class ScoringPanel;
class ScrollingRect;
class SectionBrowser;
class SetlistMenu;
class SongEntry;
class SongOptions;
class SongSelectSearch;

class SongSelect : public BaseMenu {
public:
    // Row colours (8-bit values as the skin defines them).
    static inline const engine::Color headerColor{27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 200 / 255.0f};
    static inline const engine::Color selectedTextColor{27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 1.0f};
    static inline const engine::Color songRowColor{27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 128 / 255.0f};
    static inline const engine::Color selectedSongRowColor{208 / 255.0f, 212 / 255.0f, 214 / 255.0f, 1.0f};
    static inline const engine::Color selectedHeaderRowColor{1.0f, 1.0f, 1.0f, 146 / 255.0f};
    static inline const engine::Color plainBlackHeaderColor{87 / 255.0f, 87 / 255.0f, 87 / 255.0f, 1.0f};
    static inline const engine::Color unavailableColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline const engine::Color arrowHighlightColor{1.0f, 1.0f, 1.0f, 0.5f};
    // The filter that keeps an online game's list to the songs every game has.
    static constexpr const char* AvailableFilter = "Available";

    // The song the cursor was on when the screen was last left; the next first frame returns to it.
    static inline std::weak_ptr<SongEntry> rememberedSong;

    // Scene values.
    std::vector<SongListRow> rows;
    SetlistMenu* setlistMenu = nullptr;
    SectionBrowser* sectionBrowser = nullptr;
    SongSelectSearch* songSelectSearch = nullptr;
    SongOptions* songOptions = nullptr;
    ScoringPanel* scorePanel = nullptr;
    DrumSongOptionsMenu* drumSongOptionsMenu = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    std::vector<engine::Component*> overlays;  // while one is active this screen reads no input
    engine::GameObject* mainMenu = nullptr;
    engine::ui::Text *speedText = nullptr, *songCountText = nullptr, *artistNameText = nullptr,
                     *albumNameText = nullptr, *yearText = nullptr, *genreText = nullptr, *songLengthText = nullptr,
                     *charterNameText = nullptr, *lyricDisplay = nullptr, *scoreText = nullptr, *noScoreText = nullptr,
                     *scoreDetailText = nullptr;
    // The best score's stars: shown with the score, star k while k is below its stars.
    engine::GameObject* starsContainer = nullptr;
    std::vector<engine::GameObject*> starObjects;
    // The song's source icon (by its icon name, else by its charter); hidden when neither is known.
    engine::ui::Image* gameIcon = nullptr;
    // The shown pies stand side by side, centred on this point of their parent, this far apart.
    glm::vec2 difficultyCentre{0, 0};
    float difficultySpacing = 110;
    std::vector<DifficultyDisplay*> difficultyIcons;
    // The row the pies stand in, as wide as the shown pies: a row wider than its frame slides to
    // and fro. None: the pies stand still.
    ScrollingRect* difficultyScroll = nullptr;
    engine::ui::RawImage* albumImage = nullptr;
    engine::ui::Image* defaultAlbumImage = nullptr;  // shows the default album art
    engine::ui::Image* loadImage = nullptr;           // shown while the art decodes
    std::optional<engine::Sprite> headerSprite, songSprite;

    std::shared_ptr<SongEntry> currentSong;
    int lastShownIndex = -1;
    bool suppressNextGreenRelease = false;
    bool filterListOpenedByHold = false;
    std::optional<StrikeCore::Instrument> scoresInstrument;

    void SetRowWidgets(std::vector<SongListRow> rowWidgets);
    void ConfirmSelection();
    // A new set list of the song under the cursor, or of every song of the group whose header it
    // is; false (nothing begun) on a header of an empty group or past the rows.
    bool BeginSetlistFromCursor();
    void SelectSong(const SongEntry* song);
    void RefreshAfterScan();
    void SortBy(std::optional<std::string> name);
    void NextSort() { SortBy(std::nullopt); }
    void ApplyNamedFilter(const std::string& name);
    void ApplyFilter(SongPredicate predicate, const std::string& name);
    void RemoveNamedFilter(const std::string& name);
    void ClearListFilter();
    void OpenSearch() { OpenSearchPanel(false); }
    void OpenSearchFilter() { OpenSearchPanel(true); }
    void ShowSectionBrowser(bool visible);
    void ShowScores();
    void OpenSectionJump(int mode);
    void JumpToNextGroup();
    void SetScoresInstrument(std::optional<StrikeCore::Instrument> instrument);
    void UpdateSpeedText();
    StrikeCore::Instrument ScoreInstrument() const;
    bool SetlistShownOrNotEmpty() const;

    // "hh:mm:ss" of a song of `milliseconds` played at `speedPercent`.
    static std::string LengthText(int milliseconds, int speedPercent);
    // A metadata text as label text: tags inside it are shown as typed, never read as markup.
    static std::string Literal(const std::string& text);

    const SongPreview& preview() const { return preview_; }
    const AlbumArtLoader& albumArt() const { return albumArt_; }

    void OnStarPowerPressed() override;
    void OnBlueReleased() override;
    void OnBlueLongPress() override { ShowScores(); }
    void OnFrame() override;
    void OnOrangeLongPress() override { OpenSectionJump(0); }
    void RefreshRows() override;
    void OnMenuDisabled() override;
    void OnYellowLongPress() override;
    void MoveDown() override;
    void MoveUp() override;
    void OnMenuEnabled() override;
    void OnGreenLongPress() override;
    void OnGreenReleased() override;
    void OnYellowReleased() override;
    void Cancel() override;
    void OnFirstFrame() override;
    void ComputeWindow() override;
    void OnOrangeReleased() override;
    void PositionHighlight() override;
    void OnRedLongPress() override;
    int OptionCount() const override;

protected:
    void Awake() override { extendedScrolling = true; }

private:
    bool OverlayOpen() const;
    void OpenSearchPanel(bool filterMode);
    void RestoreSelection(const SongEntry* remembered);
    void ShowDetails();
    void ShowAlbumArt();
    void ShowDifficulties(const SongEntry* song);
    void ShowGameIcon(const SongEntry* song);
    void BeginSetlist();
    void AddToSetlist(const std::shared_ptr<SongEntry>& song);
    const engine::Color& CurrentHeaderColor() const;

    SongPreview preview_;
    AlbumArtLoader albumArt_;
    bool overlayWasOpen_ = false;
    // The count words of header rows, translated when the screen is shown.
    std::string songWord_ = "Song", songsWord_ = "Songs";
};

}  // namespace zanvel
