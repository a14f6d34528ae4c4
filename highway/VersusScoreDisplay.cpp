/*
 * Shows the standings of a versus game: VersusScoreDisplay gives each player a panel and a
 * progress bar, and VersusHUD leans a needle towards the leader of two. Both wait in a setup
 * routine until the players exist, then set ready_, and Update refreshes them through Step each
 * frame. The display keeps players and seats by seat index, while ranking holds the same players
 * sorted by score. A player who leaves must be taken out with ClearPlayerSlot, since Step reads
 * through the stored pointers.
 */
#include "highway/VersusScoreDisplay.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLayout.h"
#include "gameplay/GameplaySession.h"
#include "highway/HighwaySprites.h"
#include "highway/HudColumn.h"
#include "highway/HudTuning.h"
#include "highway/NoteColorPalette.h"
#include "highway/VersusStandings.h"
#include "menus/MenuSkin.h"
#include "shell/SpriteAtlas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {
namespace {

namespace hud = HudTuning;

const SpriteAtlas& Atlas() { return SpriteAtlas::Shared(HighwaySprites::Atlas); }

bool VersusWithoutPractice() {
    const GameplaySession* session = GameplaySession::Current();
    // Having no session counts as a versus game, so the displays also work in a scene started
    // without one.
    return !session || (session->gameMode == StrikeCore::GameMode::Versus && !session->isPractice);
}

// A rectangle anchored at one point of its parent (fractions), its pivot there too.
engine::ui::RectTransform* Anchor(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    engine::ui::RectTransform* rect = AddRect(object, position, size);
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    return rect;
}

engine::ui::Text* Label(engine::Transform* parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                        engine::TextAlignment alignment) {
    engine::ui::Text* text = AddLabel(parent, name, position, size, fontSize, {1, 1, 1, 1});
    text->alignment = alignment;
    text->wrap = false;
    return text;
}

// Waits frame by frame for the scene driver's players.
bool PlayersReady(const GameManager* manager) {
    // The flag alone is not enough: at least one seat must be taken, so the setup does not go on
    // with a player count of zero.
    if (!manager || !manager->playersCreated) return false;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        if (manager->Player(seat)) return true;
    }
    return false;
}

}  // namespace

VersusScoreDisplay* VersusScoreDisplay::Build(engine::Transform* canvas) {
    engine::GameObject* root = engine::GameObject::Create("Versus Scores", canvas);
    AddRect(root, {0, 0}, {0, 0})->StretchToParent();
    return root->AddComponent<VersusScoreDisplay>();
}

void VersusScoreDisplay::Awake() {
    if (!VersusWithoutPractice()) SetEnabled(false);
}

void VersusScoreDisplay::Start() { StartRoutine(SetupRoutine()); }

engine::Routine VersusScoreDisplay::SetupRoutine() {
    // Stays disabled until the seats are built. The manager is looked up once, before the wait,
    // and PlayersReady refuses null, so without a manager the setup goes no further.
    SetEnabled(false);
    gameManager_ = GameManager::Find();
    co_await engine::WaitUntil{[this] { return PlayersReady(gameManager_); }};
    int visible = 0;
    // The players are counted in a pass of their own because each column's place depends on the
    // total, which BuildSeat needs from the first seat on.
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) visible += gameManager_->Player(seat) != nullptr;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        BasePlayer* player = gameManager_->Player(seat);
        players[static_cast<size_t>(seat)] = player;
        if (!player) continue;
        // Players enter in seat order, and the stable sort in Step keeps that order while scores
        // are equal.
        ranking.push_back(player);
        BuildSeat(seat, *player, visible);
    }
    ready_ = true;
    SetEnabled(true);
    // Fills the labels at once instead of leaving them blank until the next Update.
    Step();
}

// Builds one player's overlay inside the screen column that matches the viewport, and stores in
// the seat the objects that Step and ClearPlayerSlot touch later.
void VersusScoreDisplay::BuildSeat(int seatIndex, const BasePlayer& player, int visiblePlayers) {
    Seat& seat = seats[static_cast<size_t>(seatIndex)];
    const ScreenColumn column = GameplayLayout::PlayerColumn(visiblePlayers, player.viewport);
    engine::GameObject* columnObject = CreateHudColumn(transform(), "Player " + std::to_string(seatIndex + 1), column.left, column.right);
    engine::GameObject* overlays = engine::GameObject::Create("PlayerOverlays", columnObject->transform());
    AddRect(overlays, {0, 0}, {0, 0})->StretchToParent();
    engine::GameObject* versus = engine::GameObject::Create("Versus", overlays->transform());
    AddRect(versus, {0, 0}, {0, 0})->StretchToParent();
    seat.overlay = versus;

    // The progress bar: a dim track, the fill and the end marker riding on the fill's end.
    const glm::vec2 barAnchor{0.5f, 0.0f};
    engine::GameObject* track = engine::GameObject::Create("Progress Track", versus->transform());
    Anchor(track, barAnchor, {0, hud::versusBarBottom}, hud::versusBarSize);
    auto* trackImage = track->AddComponent<engine::ui::Image>();
    trackImage->sprite = Atlas().Get("versusFill");
    trackImage->color = {0.16f, 0.17f, 0.2f, 0.85f};
    engine::GameObject* fill = engine::GameObject::Create("Progress", versus->transform());
    // Same anchor, position and size as the track, so the fill covers it exactly and the uncovered
    // rest reads as the part still to come.
    Anchor(fill, barAnchor, {0, hud::versusBarBottom}, hud::versusBarSize);
    seat.progress = fill->AddComponent<engine::ui::Image>();
    seat.progress->sprite = Atlas().Get("versusFill");
    seat.progress->type = engine::ui::Image::Type::Filled;
    seat.progress->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    seat.progress->fillAmount = 0;
    seat.progress->color = {0.35f, 0.85f, 1.0f, 1.0f};
    engine::GameObject* end = engine::GameObject::Create("ProgressEnd", versus->transform());
    // Starts where a progress of 0 puts it; later Step moves its x together with the fill amount,
    // and the height stays.
    seat.progressEnd = Anchor(end, barAnchor, {VersusStandings::MarkerX(0), hud::versusBarBottom + 20}, {22, 28});
    end->AddComponent<engine::ui::Image>()->sprite = Atlas().Get("versusEndMarker");

    // The two label sets; the one not used stays inactive.
    seat.inverted = player.viewport.x > 0.0f;
    for (const bool inverted : {false, true}) {
        engine::GameObject* set = engine::GameObject::Create(inverted ? "Inverted" : "Normal", versus->transform());
        const glm::vec2 corner{inverted ? 1.0f : 0.0f, 1.0f};
        // The pivot sits in the same corner as the anchor, so the margin has to point inwards:
        // positive x from the left edge, negative x from the right, and negative y downwards from
        // the top.
        Anchor(set, corner, {inverted ? -hud::versusPanelMargin : hud::versusPanelMargin, -hud::versusPanelMargin}, hud::versusPanelSize);
        AddImage(set->transform(), "Panel", SlicedSprite(Atlas(), "scorePanel", glm::vec4(24)), {0, 0}, hud::versusPanelSize, true);
        // The rank stands at the outer edge, the numbers towards the highway.
        const float side = inverted ? 1.0f : -1.0f;
        const float half = hud::versusPanelSize.x / 2;
        const auto towardsHighway = inverted ? engine::TextAlignment::Left : engine::TextAlignment::Right;
        engine::ui::Text* rank = Label(set->transform(), "Rank", {side * (half - 42), 30}, {70, 80}, hud::versusRankFontSize,
                                       engine::TextAlignment::Center);
        rank->color = {1.0f, 0.86f, 0.42f, 1.0f};
        engine::ui::Text* score = Label(set->transform(), "Score", {-side * 30, 42}, {170, 44}, hud::versusScoreFontSize, towardsHighway);
        engine::ui::Text* combo = Label(set->transform(), "Combo", {-side * 30, -10}, {170, 34}, hud::versusSmallFontSize, towardsHighway);
        engine::ui::Text* multiplier = Label(set->transform(), "Multiplier", {side * (half - 42), -50}, {80, 34},
                                             hud::versusSmallFontSize, engine::TextAlignment::Center);
        set->SetActive(inverted == seat.inverted);
        // Just the visible set's labels are remembered, so Step spends nothing on the hidden one.
        // All four are set together, which is why Step can test the rank alone.
        if (inverted == seat.inverted) {
            seat.score = score;
            seat.combo = combo;
            seat.rank = rank;
            seat.multiplier = multiplier;
        }
    }
}

// Takes a player out of the standings. An index outside the seats is ignored, and a seat already
// empty stays empty.
void VersusScoreDisplay::ClearPlayerSlot(int seatIndex) {
    if (seatIndex < 0 || seatIndex >= PlayerSlot::SeatCount) return;
    BasePlayer*& player = players[static_cast<size_t>(seatIndex)];
    // player is a reference into the array, so the ranking entry has to be erased before the
    // pointer is set to null; the other way round, the search would look for null and leave the
    // old pointer behind.
    ranking.erase(std::remove(ranking.begin(), ranking.end(), player), ranking.end());
    player = nullptr;
    Seat& seat = seats[static_cast<size_t>(seatIndex)];
    if (seat.overlay) seat.overlay->SetActive(false);
    // The overlay is hidden and the seat's pointers are dropped, so nothing writes to its labels
    // again.
    seat = Seat{};
}

void VersusScoreDisplay::Update() {
    if (ready_) Step();
}

void VersusScoreDisplay::Step() {
    if (!gameManager_) return;
    // Sorts the best score to the front. Being stable, it leaves tied players in the order of the
    // frame before, so they do not swap places while level.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const BasePlayer* a, const BasePlayer* b) { return a->GetTotalScore() > b->GetTotalScore(); });
    // totals, ranks and ranking share one index: entry i of each belongs to the same player. The
    // totals must therefore be gathered after the sort.
    std::vector<int> totals;
    for (const BasePlayer* player : ranking) totals.push_back(player->GetTotalScore());
    const std::vector<int> ranks = VersusStandings::Ranks(totals);
    // Progress comes from the song's time, not from a player, so all bars move alike.
    const float progress = VersusStandings::Progress(gameManager_->songTime, gameManager_->songLength);
    for (size_t i = 0; i < ranking.size(); ++i) {
        // Leads from the ranking place back to the seat. The search succeeds because setup adds
        // players to both lists and ClearPlayerSlot removes them from both.
        const auto found = std::find(players.begin(), players.end(), ranking[i]);
        Seat& seat = seats[static_cast<size_t>(found - players.begin())];
        if (!seat.rank) continue;
        seat.rank->text = std::to_string(ranks[i]);
        seat.score->text = VersusStandings::GroupThousands(totals[i]);
        seat.combo->text = std::to_string(ranking[i]->combo);
        seat.multiplier->text = "x" + std::to_string(ranking[i]->multiplier);
        seat.multiplier->color = ranking[i]->starPowerActive ? DefaultNoteColors::starPowerColor : engine::Color{1, 1, 1, 1};
        seat.progress->fillAmount = progress;
        seat.progressEnd->anchoredPosition.x = VersusStandings::MarkerX(progress);
    }
}

VersusHUD* VersusHUD::Build(engine::Transform* canvas) {
    engine::GameObject* root = engine::GameObject::Create("Versus Needle", canvas);
    engine::ui::RectTransform* rect = AddRect(root, {0, -hud::needleDialTop}, hud::needleDialSize);
    // Hangs the dial from the top centre of the canvas; with the pivot on its upper edge, the
    // negative y is the gap above it.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    auto* hudComponent = root->AddComponent<VersusHUD>();
    AddImage(root->transform(), "Dial", SlicedSprite(Atlas(), "scorePanel", glm::vec4(24)), {0, 0}, hud::needleDialSize, true);
    // Ticks at the middle and at both full deflections.
    for (const float at : {-hud::needleMaximumAngle, 0.0f, hud::needleMaximumAngle}) {
        engine::ui::Image* tick = AddImage(root->transform(), "Tick", Atlas().Get("versusNeedle"), {0, -hud::needleDialSize.y / 2 + 14},
                                           {6, hud::needleDialSize.y - 30});
        // Each tick turns about the middle of its lower end, so the three fan out from one point
        // near the dial's bottom.
        tick->rectTransform()->pivot = {0.5f, 0.0f};
        tick->transform()->SetLocalEulerAngles({0, 0, at});
        tick->color = {1, 1, 1, 0.22f};
    }
    engine::ui::Image* needle = AddImage(root->transform(), "Needle", Atlas().Get("versusNeedle"), {0, -hud::needleDialSize.y / 2 + 14},
                                         hud::needleSize);
    // The needle turns a tenth of its length above its lower end, which leaves a short tail below
    // the pivot.
    needle->rectTransform()->pivot = {0.5f, 0.1f};
    needle->color = {1.0f, 0.86f, 0.42f, 1.0f};
    hudComponent->needle = needle->transform();
    hudComponent->maximumAngle = hud::needleMaximumAngle;
    return hudComponent;
}

void VersusHUD::Awake() {
    const GameplaySession* session = GameplaySession::Current();
    // Hides the whole dial outside versus play, and also when a session has any number of players
    // but two, since the needle compares exactly one pair.
    if (!VersusWithoutPractice() || (session && session->PlayerCount() != 2)) gameObject()->SetActive(false);
}

void VersusHUD::Start() { StartRoutine(SetupRoutine()); }

engine::Routine VersusHUD::SetupRoutine() {
    gameManager_ = GameManager::Find();
    co_await engine::WaitUntil{[this] { return PlayersReady(gameManager_); }};
    size_t taken = 0;
    // Empty seats are skipped, so the first two taken seats fill the entries in seat order, and
    // the lower seat becomes the left side.
    for (int seat = 0; seat < PlayerSlot::SeatCount && taken < players.size(); ++seat) {
        if (BasePlayer* player = gameManager_->Player(seat)) players[taken++] = player;
    }
    // With too few players the flag stays false and the needle keeps its resting position.
    ready_ = taken == players.size();
}

void VersusHUD::Update() {
    if (ready_) Step();
}

void VersusHUD::Step() {
    if (!players[0] || !players[1]) return;
    // The needle points up at rest; a lead of player 1 (left) leans it left.
    angle = VersusStandings::NeedleAngle(maximumAngle, players[0]->GetTotalScore(), players[1]->GetTotalScore());
    if (needle) needle->SetLocalEulerAngles({0, 0, angle});
}

}  // namespace zanvel
