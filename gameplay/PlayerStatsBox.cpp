/*
 * Runs one seat's results panel as a small state machine over a vertically scrolled strip of
 * pages. Setup copies the seat's results and fills the labels, and must run before the panel shows
 * anything useful. After that OnFrame pulses the arrows, takes input and advances the scroll. The
 * input handlers change the page, the top section row or the open question, and ScrollToPage locks
 * input until StepScroll has reached the new page. Every way of readying up ends in SetFinishText,
 * after which the handlers ignore presses. For the online local player, handled presses are also
 * sent to the server.
 */
#include "gameplay/PlayerStatsBox.h"

#include <algorithm>

#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/SongResults.h"
#include "menus/MenuServices.h"
#include "menus/ModifierFlowElement.h"
#include "menus/ModifierLabels.h"
#include "menus/OfflineServices.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {
// Seconds: the arrows brighten for 0.35 and dim for 0.5, so a full pulse takes 0.85 seconds.
constexpr float BrightPhase = 0.35f;
constexpr float DimPhase = 0.5f;
constexpr float BrightAlpha = 0.85f;
constexpr float DimAlpha = 0.25f;

std::string Translate(const std::string& key) { return MenuServices::Current().Translate(key); }
void PlaySound(SoundEffectId id) { MenuServices::Current().PlaySound(id); }
}  // namespace

void PlayerStatsBox::SetText(engine::ui::Text* label, const std::string& text) const {
    // Labels left unset in the scene are skipped, so callers pass them without a check of their
    // own.
    if (label) label->text = text;
}

// Does no work, so the box keeps its default values, including the state Ready, until Setup is
// called.
void PlayerStatsBox::Start() {}

void PlayerStatsBox::Setup() {
    enableSelectionWithoutProfiles = true;
    const GameplaySession* session = GameplaySession::Current();
    if (!session || !session->SeatPlays(static_cast<size_t>(seatIndex))) {
        // A seat that does not play counts as ready, otherwise its hidden box would hold up the
        // scene, which waits for the boxes to be ready.
        state = StatsBoxState::Ready;
        gameObject()->SetActive(false);
        return;
    }
    PlayerSlot* seat = session->playerSlots[static_cast<size_t>(seatIndex)].get();
    state = StatsBoxState::NotReady;
    slot = seat;
    ownerSlot = seat;
    // This is a copy, so later changes to the song results do not reach the box.
    stats = SongResults::playerStats()[static_cast<size_t>(seatIndex)];
    isLocal = !seat->IsRemotePlayer();
    const OnlineGame& online = OnlineGame::Current();
    isOnlineLocal = online.IsConnected() && online.LocalSlot() == seatIndex;
    onlineSettleTimer = 0.0f;
    isDrums = seat->profile && seat->profile->IsAnyDrumsController();
    // The timer starts at the end of the brightening phase, so with arrowBright at its initial
    // true the first frame shows full brightness and the dimming follows.
    arrowTimer = BrightPhase;
    page = 0;
    lastTargetPage_ = 0;
    scrollPosition = 0.0f;
    if (scrollTransform) scrollTransform->anchoredPosition.y = 0.0f;
    inputReady = true;
    sectionNames_ = SongResults::sectionNames;
    const int sectionCount = static_cast<int>(sectionNames_.size());
    // With 10 sections and 6 rows, sectionRows is 6 and sectionTopMax is 4, which puts sections 4
    // to 9 in view at the end. Without sections one row remains, which RefreshSections leaves
    // blank.
    sectionRows = sectionCount == 0 ? 1 : std::min(sectionRowCount, sectionCount);
    sectionTopMax = sectionCount > sectionRows ? sectionCount - sectionRows : 0;
    // -1 means that the section page has not been entered. The first move onto it raises this to
    // 0, and the row code treats both values as the top of the list.
    sectionTop = -1;
    FillHeader();
    FillStatsPages();
    RefreshSections();
    if (menuObject) menuObject->SetActive(false);
    SetText(finishText, "");
}

void PlayerStatsBox::FillHeader() {
    const PlayerProfile* profile = slot ? slot->profile.get() : nullptr;
    const bool noPart = !profile || profile->instrument == StrikeCore::Instrument::None;
    SetText(noPartText, noPart ? Translate("No Part") : "");
    if (profile) {
        const std::string name = profile->playerName.CurrentValue();
        const bool bot = PlayerSlotChecks::IsBot(*slot);
        SetText(nameText, bot ? "<color=#00FFFF>" + StrikeCore::StringUtils::StripTags(name) + "</color>" : name);
        if (nameText && profile->isRemotePlayer) nameText->color = {0, 1, 0, 1};
        // Set after the remote colour, so a remote bot ends up cyan, not green.
        if (nameText && bot) nameText->color = {0, 1, 1, 1};
        SetText(difficultyText, noPart ? "" : Translate(StrikeCore::ToString(profile->difficulty)));
        const std::vector<StrikeCore::Modifier> shown = ModifierLabelValues(profile->noteModifier, profile->gamepadMode.GetBoolValue());
        for (size_t i = 0; i < modifierElements.size(); ++i) {
            if (!modifierElements[i]) continue;
            // Elements beyond the number of active modifiers are hidden, and modifiers beyond the
            // number of elements are not shown.
            if (i < shown.size()) {
                modifierElements[i]->Show(shown[i], profile->instrument);
            } else {
                modifierElements[i]->gameObject()->SetActive(false);
            }
        }
        LayOutModifierFlow(modifierElements, modifierGroupTransform, true);
    }
    if (instrumentImage) {
        // Without a profile, -1 turns into the largest size_t value, so the bounds test below
        // fails and the picture is hidden. An instrument with no picture in the list is hidden the
        // same way.
        const auto part = static_cast<size_t>(profile ? static_cast<int>(profile->instrument) : -1);
        instrumentImage->gameObject()->SetActive(!noPart && part < instrumentPictures.size());
        if (!noPart && part < instrumentPictures.size()) instrumentImage->sprite = instrumentPictures[part];
    }
    SetText(scoreText, StrikeCore::InvariantNumbers::FormatGrouped(stats.TotalScore()));
    const bool fullCombo = stats.IsFC();
    if (fullComboBadge) fullComboBadge->SetActive(fullCombo);
    // The full combo badge takes the place of the percentage, so the two are not shown together.
    SetText(accuracyText, fullCombo || noPart ? "" : stats.AccuracyString());
    // Clamped to the star places in the scene: a count of 9 fills all seven and a negative one
    // fills none.
    const int stars = std::clamp(stats.stars, 0, static_cast<int>(starImages.size()));
    for (size_t i = 0; i < starImages.size(); ++i) {
        if (starImages[i]) starImages[i]->sprite = static_cast<int>(i) < stars ? filledStar : emptyStar;
    }
}

void PlayerStatsBox::FillStatsPages() {
    for (size_t i = 0; i < headerTexts.size(); ++i) SetText(headerTexts[i], Translate(PlayerStatsRows::PageTitles[i]));
    const auto rows = PlayerStatsRows::Build(stats, isDrums);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The label arrays hold RowCount entries and are indexed unchecked, so Build must not
        // return more rows than that. A row with an empty name is a blank line and is not looked
        // up for translation.
        SetText(statsNameTexts[i], rows[i].name.empty() ? "" : Translate(rows[i].name));
        SetText(statsValueTexts[i], rows[i].value);
    }
}

std::vector<SectionRow> PlayerStatsBox::VisibleSectionRows() const {
    std::vector<SectionRow> rows;
    // Before the page is entered sectionTop is -1, which would ask for a section before the first.
    const int top = std::max(sectionTop, 0);
    for (int j = 0; j < sectionRows; ++j) rows.push_back(PlayerStatsRows::Section(stats, sectionNames_, top + j));
    return rows;
}

void PlayerStatsBox::RefreshSections() {
    const std::vector<SectionRow> rows = VisibleSectionRows();
    const size_t shown = sectionNames.size();
    for (size_t j = 0; j < shown; ++j) {
        // The scene may have more labels than there are rows to show. The surplus is written
        // blank, so no placeholder or earlier text stays visible.
        const SectionRow row = j < rows.size() && !sectionNames_.empty() ? rows[j] : SectionRow{};
        SetText(sectionNames[j], row.name);
        SetText(j < sectionPercents.size() ? sectionPercents[j] : nullptr, j < rows.size() && !sectionNames_.empty() ? row.percent : "");
        SetText(j < sectionMissed.size() ? sectionMissed[j] : nullptr, row.missed);
    }
    // The bars alternate with the scroll position, so the rows seem to move under a fixed stripe.
    for (size_t k = 0; k < sectionBackgrounds.size(); ++k) {
        // At top 0 bars 1, 3 and 5 are on; one row further down it is bars 0, 2 and 4.
        if (sectionBackgrounds[k]) sectionBackgrounds[k]->SetEnabled(((std::max(sectionTop, 0) + static_cast<int>(k)) % 2) == 1);
    }
}

bool PlayerStatsBox::DownArrowShown() const {
    if (page >= FinishPage) return false;
    // On the section page the arrow tells whether more rows follow, not whether another page does,
    // since down cannot reach the finish page.
    if (page == LastStatsPage) return sectionTop != sectionTopMax;
    return state != StatsBoxState::Ready;
}

bool PlayerStatsBox::UpArrowShown() const { return page != 0 && state != StatsBoxState::Ready && page < FinishPage; }

void PlayerStatsBox::StepArrows() {
    if (scrollArrowDown) scrollArrowDown->gameObject()->SetActive(DownArrowShown());
    if (scrollArrowUp) scrollArrowUp->gameObject()->SetActive(UpArrowShown());
    const float length = arrowBright ? BrightPhase : DimPhase;
    // Unscaled time keeps the pulse running at its normal speed whatever the game's time scale is.
    arrowTimer += engine::Time::unscaledDeltaTime();
    const float from = arrowBright ? DimAlpha : BrightAlpha;
    const float to = arrowBright ? BrightAlpha : DimAlpha;
    // For example, 0.07 seconds into brightening is a fifth of the phase: 0.25 + 0.6 * 0.2 gives
    // an alpha of 0.37.
    const float alpha = from + (to - from) * std::clamp(arrowTimer / length, 0.0f, 1.0f);
    for (engine::ui::Image* arrow : {scrollArrowUp, scrollArrowDown}) {
        if (arrow) arrow->color.a = alpha;
    }
    if (arrowTimer >= length) {
        arrowBright = !arrowBright;
        arrowTimer = 0.0f;
    }
}

void PlayerStatsBox::ScrollToPage(int target) {
    // Scrolling through section rows calls this with the same page each time. Returning here
    // avoids restarting the animation and locking input for those presses.
    if (target == lastTargetPage_) return;
    lastTargetPage_ = target;
    scrollStart_ = scrollPosition;
    // Pages are evenly spaced: at 420 units a page, page 2 lies at 840.
    scrollTarget_ = scrollPageAmount * static_cast<float>(target);
    scrollStartTime_ = engine::Time::realtimeSinceStartupAsDouble();
    scrolling = true;
    inputReady = false;
}

void PlayerStatsBox::StepScroll() {
    if (!scrolling) return;
    const double elapsed = engine::Time::realtimeSinceStartupAsDouble() - scrollStartTime_;
    // A scroll time of zero or less jumps straight to the target and avoids the division.
    const float t = scrollTime > 0.0f ? std::clamp(static_cast<float>(elapsed / scrollTime), 0.0f, 1.0f) : 1.0f;
    scrollPosition = scrollStart_ + (scrollTarget_ - scrollStart_) * t;
    if (scrollTransform) scrollTransform->anchoredPosition.y = scrollPosition;
    if (t >= 1.0f) {
        scrolling = false;
        // This also happens after the scroll to the finish page, so inputReady alone does not stop
        // a ready seat. The state checks at the top of the handlers do.
        inputReady = true;
    }
}

void PlayerStatsBox::SendMenuMovement(int action) const {
    // The codes used by the handlers are 0 for confirm, 1 for cancel, 2 for up and 3 for down.
    if (isOnlineLocal) OnlineGame::Current().SendMenuMovement(action);
}

void PlayerStatsBox::MoveDown() {
    if (state == StatsBoxState::Ready) return;
    SendMenuMovement(3);
    if (questionOpen) {
        option = std::min(option + 1, lastOption);
        ShowOptionHighlight();
        PlaySound(SoundEffectId::UIScrollDown);
        return;
    }
    page = std::min(page + 1, LastStatsPage);
    // The press that enters the page also takes sectionTop from -1 to 0, which leaves the same
    // rows in view. Later presses on the page move down one row each, until sectionTopMax.
    if (page == LastStatsPage && sectionTop < sectionTopMax) {
        ++sectionTop;
        RefreshSections();
        // The step from -1 to 0 is silent here because no row has moved.
        if (sectionTop >= 1) PlaySound(SoundEffectId::UIScrollUp);
    }
    ScrollToPage(page);
}

void PlayerStatsBox::MoveUp() {
    if (state == StatsBoxState::Ready) return;
    SendMenuMovement(2);
    if (questionOpen) {
        option = std::max(option - 1, 0);
        ShowOptionHighlight();
        PlaySound(SoundEffectId::UIScrollUp);
        return;
    }
    // Rows scroll back first, and only a press at row 0 leaves the page. Resetting to -1 needs no
    // refresh, as it shows the same rows as 0, and the next visit starts at the top again.
    if (page == LastStatsPage && sectionTop - 1 >= 0) {
        --sectionTop;
        RefreshSections();
    } else {
        page = std::max(page - 1, 0);
        sectionTop = -1;
    }
    ScrollToPage(page);
}

void PlayerStatsBox::Confirm() {
    if (state == StatsBoxState::Ready) return;
    BaseMenu::Confirm();
    // Leaving the online game ends what this box tells the others; every other press is pressed on
    // their copy of the box too.
    if (AnswerConfirm()) SendMenuMovement(0);
}

bool PlayerStatsBox::AnswerConfirm() {
    // Both tests are needed: closing a question leaves the state at Readying or Quitting, so the
    // state alone does not prove that a question is being answered.
    if (questionOpen && state == StatsBoxState::Readying) {
        // Option 1 is "No": the players stay the same and the seat is ready at once.
        if (option == 1) {
            ReadyUp();
            return true;
        }
        // Keeps this box from reacting while the selection panel is in use. OpenStatsMenu later
        // readies the seat, and the scroll that follows unlocks input.
        inputReady = false;
        if (!playerSelectionMenu) {
            OpenStatsMenu();
            return true;
        }
        if (statsMenu) statsMenu->SetActive(false);
        playerSelectionMenu->SetActive(true);
        return true;
    }
    if (questionOpen && state == StatsBoxState::Quitting) {
        if (option == 1) {
            CloseQuestion();
        } else if (isOnlineLocal) {
            OnlineGame::Current().LeaveSession();
            return false;
        } else {
            quitToMainMenu();
        }
        return true;
    }
    if (nextSetlistSongFollows()) {
        OpenQuestion("playerchange", StatsBoxState::Readying);
        // Must come after OpenQuestion, which clears this text.
        if (!nextSongHasPart()) SetText(notSupportedText, Translate("playernotsupported"));
        return true;
    }
    ReadyUp();
    return true;
}

void PlayerStatsBox::Cancel() {
    if (state == StatsBoxState::Ready) return;
    SendMenuMovement(1);
    if (questionOpen) {
        CloseQuestion();
        BaseMenu::Cancel();
        return;
    }
    // Outside a set list, cancel with no question open changes nothing in this box.
    if (setlistRunning()) OpenQuestion("Are you sure you want to quit?", StatsBoxState::Quitting);
}

void PlayerStatsBox::OpenQuestion(const std::string& key, StatsBoxState questionState) {
    SetText(menuOptions[0], Translate("Yes"));
    SetText(menuOptions[1], Translate("No"));
    SetText(notSupportedText, "");
    SetText(menuText, Translate(key));
    if (menuObject) menuObject->SetActive(true);
    // "Yes" is preselected, so a second confirm press accepts the question.
    option = 0;
    lastOption = 1;
    questionOpen = true;
    state = questionState;
    ShowOptionHighlight();
}

void PlayerStatsBox::CloseQuestion() {
    questionOpen = false;
    if (menuObject) menuObject->SetActive(false);
}

void PlayerStatsBox::ShowOptionHighlight() {
    for (int i = 0; i < static_cast<int>(menuOptions.size()); ++i) {
        if (menuOptions[static_cast<size_t>(i)]) menuOptions[static_cast<size_t>(i)]->color = i == option ? highlightColor : defaultColor;
    }
    // Options lie 50 units apart around the centre: option 0 at 25, option 1 at -25.
    if (selectionTransform) selectionTransform->anchoredPosition.y = 25.0f - 50.0f * static_cast<float>(option);
}

void PlayerStatsBox::OpenStatsMenu() {
    // Readying up comes first and closes the question, so the pages reappear without it and
    // already on their way to the finish page.
    ReadyUp();
    if (statsMenu) statsMenu->SetActive(true);
    if (playerSelectionMenu) playerSelectionMenu->SetActive(false);
}

void PlayerStatsBox::ReadyUp() {
    SetFinishText("Ready");
    if (isOnlineLocal) OnlineGame::Current().SendReadyStatus();
}

void PlayerStatsBox::SetFinishText(const std::string& key) {
    page = FinishPage;
    inputReady = false;
    SetText(finishText, Translate(key));
    CloseQuestion();
    // Other keys show their text on the finish page without making the seat ready, so the scene
    // keeps waiting for it.
    if (key == "Ready") state = StatsBoxState::Ready;
    ScrollToPage(FinishPage);
}

void PlayerStatsBox::OnFrame() {
    StepArrows();
    if (OnlineGame::Current().IsConnected() && onlineSettleTimer < OnlineSettleSeconds) {
        onlineSettleTimer += engine::Time::unscaledDeltaTime();
        // Input and scrolling wait during the settle time, while the arrows above keep pulsing.
        return;
    }
    // A remote seat's box skips local input but still runs StepScroll, so page changes made on it
    // from elsewhere are animated. Input comes before the scroll step, so a press starts moving
    // the page in the same frame.
    if (isLocal && inputReady && !drumsMenuOpen()) BaseMenu::OnFrame();
    StepScroll();
}

}  // namespace zanvel
