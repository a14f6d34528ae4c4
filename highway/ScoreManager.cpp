/*
 * Builds the score box and keeps it in step with the players. Build creates the object tree and
 * hands its parts to the component; Start reads the practice flag and launches SetupRoutine, which
 * removes the box where it is not wanted or places it and loads the stored best and the star
 * meter's base scores. From then on Update sums the seats each frame and passes the results to the
 * digits, the sliding combo holder, the star meter and the personal-best banner. ready() stays
 * false until setup has found the players, which keeps Update from touching a missing manager.
 */
#include "highway/ScoreManager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighScoreDisplay.h"
#include "highway/HighwaySprites.h"
#include "highway/HudTuning.h"
#include "highway/SpriteFont.h"
#include "highway/StarProgress.h"
#include "menus/MenuSkin.h"
#include "shell/GameSettings.h"
#include "shell/SpriteAtlas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {
namespace {

namespace hud = HudTuning;

const SpriteAtlas& Atlas() { return SpriteAtlas::Shared(HighwaySprites::Atlas); }

// A row of digit positions, right-aligned at x = right; positions 3 and 7 are separator-wide when
// the row has separators.
SpriteFont* DigitRow(engine::Transform* parent, const char* name, int positions, int maximum, bool separators, float right,
                     float y, glm::vec2 digit) {
    engine::GameObject* row = engine::GameObject::Create(name, parent);
    AddRect(row, {0, 0}, {0, 0});
    std::vector<engine::ui::Image*> renderers;
    // x is the right edge of the next position and moves left, so position 0 is the rightmost
    // digit. With right = 100 and digits 20 wide, the first two centres are 90 and 70.
    float x = right;
    for (int i = 0; i < positions; ++i) {
        const bool separator = separators && (i == 3 || i == 7);
        // The separator's width is given for digits of hud::digitSize and is scaled by the row's
        // digit height, so it keeps its proportions in rows of another size.
        const float width = separator ? hud::separatorWidth * digit.y / hud::digitSize.y : digit.x;
        engine::ui::Image* image = AddImage(row->transform(), "Position " + std::to_string(i), Atlas().Get("digit0"),
                                            {x - width / 2, y}, {width, digit.y});
        image->SetEnabled(false);
        renderers.push_back(image);
        x -= width;
    }
    auto* font = row->AddComponent<SpriteFont>();
    font->digitRenderers = std::move(renderers);
    // The order matters as an index: glyphs 0 to 9 are the digits themselves and 10 is the
    // separator.
    for (int d = 0; d <= 9; ++d) font->glyphs.push_back(Atlas().Get("digit" + std::to_string(d)));
    font->glyphs.push_back(Atlas().Get("digitSeparator"));
    font->maximumValue = maximum;
    font->separators = separators;
    font->shownGlyphs.assign(font->digitRenderers.size(), 9);
    return font;
}

// Picks the instrument under which the stored best is looked up. No joined player with a profile
// gives None, one gives that player's instrument, and two or more give Band, even when they play
// the same instrument.
StrikeCore::Instrument CommonInstrument(const GameplaySession& session) {
    const StrikeCore::BasePlayerProfile* first = nullptr;
    for (const auto& slot : session.playerSlots) {
        if (!slot->IsJoined() || !slot->profile) continue;
        if (first) return StrikeCore::Instrument::Band;
        first = slot->profile.get();
    }
    return first ? first->instrument : StrikeCore::Instrument::None;
}

// One human is enough for false, and so is a scene without players: an empty set of seats does not
// count as bots.
bool OnlyBotsPlay(const GameManager& manager) {
    bool any = false;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        const BasePlayer* player = manager.Player(seat);
        if (!player) continue;
        if (!player->IsBot()) return false;
        any = true;
    }
    return any;
}

}  // namespace

ScoreManager* ScoreManager::Build(engine::Transform* canvas, glm::vec3 hudPosition) {
    engine::GameObject* root = engine::GameObject::Create("Score Box", canvas);
    AddRect(root, hud::hudOrigin + glm::vec2(hudPosition) * hud::hudUnit, hud::scorePanelSize);
    auto* manager = root->AddComponent<ScoreManager>();

    // The holder comes first so that it slides out from behind the panel.
    engine::GameObject* holder = engine::GameObject::Create("Combo Holder", root->transform());
    AddRect(holder, {0, hud::comboHolderBase}, hud::comboHolderSize);
    AddImage(holder->transform(), "Combo Panel", SlicedSprite(Atlas(), "comboHolder", glm::vec4(22)), {0, 0}, hud::comboHolderSize, true);
    manager->comboDigits = DigitRow(holder->transform(), "Combo Digits", hud::comboPositions, hud::comboMaximum, false,
                                    hud::comboHolderSize.x / 2 - 22, 0, hud::comboDigitSize);
    manager->comboHolder = holder->transform();

    AddImage(root->transform(), "Score Panel", SlicedSprite(Atlas(), "scorePanel", glm::vec4(24)), {0, 0}, hud::scorePanelSize, true);
    manager->scoreDigits = DigitRow(root->transform(), "Score Digits", hud::scorePositions, hud::scoreMaximum, true,
                                    hud::scorePanelSize.x / 2 - 30, hud::scoreDigitsY, hud::digitSize);

    engine::GameObject* meterObject = engine::GameObject::Create("Star Meter", root->transform());
    AddRect(meterObject, {0, 0}, {0, 0});
    auto* meter = meterObject->AddComponent<StarProgress>();
    const float barLeft = -hud::starBarSize.x / 2;
    // The track is added before the coloured bar of the same size and place, so that the bar draws
    // over it.
    engine::ui::Image* track = AddImage(meterObject->transform(), "Star Bar Track", Atlas().Get("starBar"), {barLeft, hud::starBarY}, hud::starBarSize);
    // With the pivot at the left middle, barLeft is the left edge and not the centre. A bar 200
    // wide starts at -100 and ends at 100. The filled bar below needs the same pivot to cover the
    // track.
    track->rectTransform()->pivot = {0, 0.5f};
    track->color = {0.16f, 0.17f, 0.2f, 0.9f};
    meter->bar = AddImage(meterObject->transform(), "Star Bar", Atlas().Get("starBar"), {barLeft, hud::starBarY}, hud::starBarSize);
    meter->bar->rectTransform()->pivot = {0, 0.5f};
    meter->bar->type = engine::ui::Image::Type::Filled;
    meter->bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    meter->marker = AddImage(meterObject->transform(), "Star Marker", Atlas().Get("starMarker"), {barLeft, hud::starBarY + 16}, {22, 28})
                        ->rectTransform();
    meter->starSprite = Atlas().Get("star");
    meter->emptyStarSprite = Atlas().Get("starEmpty");
    for (int i = 0; i < 7; ++i) {
        // Centres the seven stars on the box: star 0 lies three pitches to the left, star 3 at 0
        // and star 6 three pitches to the right.
        const float x = (static_cast<float>(i) - 3.0f) * hud::starPitch;
        meter->starIcons.push_back(AddImage(meterObject->transform(), "Star " + std::to_string(i + 1), meter->emptyStarSprite,
                                            {x, hud::starRowY}, glm::vec2(hud::starSize)));
    }
    meter->burst = AddImage(meterObject->transform(), "Star Burst", Atlas().Get("starParticle"), {0, hud::starRowY}, glm::vec2(hud::starSize * 2));
    meter->burst->SetEnabled(false);
    // A missing particles setting counts as switched on.
    meter->burstsEnabled = !GameSettings::particles || GameSettings::particles->GetBoolValue();
    manager->starMeter = meter;

    engine::GameObject* bannerObject = engine::GameObject::Create("New Best", root->transform());
    AddRect(bannerObject, {0, 0}, {0, 0});
    auto* banner = bannerObject->AddComponent<HighScoreDisplay>();
    engine::GameObject* objects = engine::GameObject::Create("Banner", bannerObject->transform());
    banner->motion = AddRect(objects, {0, hud::bannerY}, hud::bannerSize);
    banner->fade = objects->AddComponent<engine::ui::CanvasGroup>();
    AddImage(objects->transform(), "Banner Panel", SlicedSprite(Atlas(), "newBestBanner", glm::vec4(24)), {0, 0}, hud::bannerSize, true);
    banner->displayText = AddLabel(objects->transform(), "Banner Text", {0, 0}, hud::bannerSize - glm::vec2(30, 10), 36,
                                   {1.0f, 0.86f, 0.42f, 1.0f});
    banner->displayText->alignment = engine::TextAlignment::Center;
    banner->objects = objects;
    manager->highScoreDisplay = banner;
    return manager;
}

void ScoreManager::Start() {
    const GameplaySession* session = GameplaySession::Current();
    // The flag has to be set before the routine starts, since SetupRoutine reads it to tell versus
    // practice from a real versus game.
    practice_ = session && session->isPractice;
    if (starMeter) starMeter->practiceMode = practice_;
    if (highScoreDisplay) highScoreDisplay->practiceMode = practice_;
    StartRoutine(SetupRoutine());
}

engine::Routine ScoreManager::SetupRoutine() {
    const GameplaySession* session = GameplaySession::Current();
    if (session && session->gameMode == StrikeCore::GameMode::Versus && !practice_) {
        // The versus overlays take its place.
        gameObject()->SetActive(false);
        co_return;
    }
    // The component is disabled for the wait and enabled again in the last step, after the layout,
    // the stored best and the base scores are in place.
    SetEnabled(false);
    gameManager_ = GameManager::Find();
    if (highScoreDisplay) highScoreDisplay->Show(true);
    co_await engine::WaitUntil{[this] { return gameManager_ && gameManager_->playersCreated; }};
    // This test has to follow the wait, as the seats say nothing before the players are created.
    // The box goes away when all players are bots and the setting exists and is off; without the
    // setting it stays.
    if (OnlyBotsPlay(*gameManager_) && GameSettings::showBotScore && !GameSettings::showBotScore->GetBoolValue()) {
        gameObject()->SetActive(false);
        co_return;
    }
    players_ = true;
    if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) {
        // Two and three players get a position and a scale of their own. Four or more get a
        // position but keep the scale from Build, and a single player gets the manager's HUD
        // position.
        if (gameManager_->visiblePlayerCount == 2) {
            rect->anchoredPosition = HudTuning::twoPlayerBoxCentre;
            transform()->SetLocalScale(glm::vec3(HudTuning::twoPlayerBoxScale));
        } else if (gameManager_->visiblePlayerCount == 3) {
            rect->anchoredPosition = HudTuning::threePlayerBoxCentre;
            transform()->SetLocalScale(glm::vec3(HudTuning::threePlayerBoxScale));
        } else if (gameManager_->visiblePlayerCount > 3) {
            rect->anchoredPosition = HudTuning::fourPlayerBoxCentre;
        } else {
            rect->anchoredPosition = HudTuning::hudOrigin + glm::vec2(gameManager_->GetHudPosition()) * HudTuning::hudUnit;
        }
    }
    // Without a current song storedBest keeps its 0, which Update takes as having no best to beat.
    if (session && session->currentSong) storedBest = session->currentSong->scores->Get(CommonInstrument(*session)).score;
    botPlaying = gameManager_->hasBots;
    // The star meter measures the score against the sum of all players' base scores, so each seat
    // adds its share here. RemovePlayerFromStars takes the same amount out again.
    for (int seat = 0; seat < PlayerSlot::SeatCount && starMeter; ++seat) {
        if (BasePlayer* player = gameManager_->Player(seat)) starMeter->AddBaseScore(player->GetMaxBaseScore());
    }
    SetEnabled(true);
}

void ScoreManager::Update() {
    if (!ready()) return;
    // The sums are built anew each frame, so they must start from zero. A seat that is no longer
    // joined drops out of the totals at once.
    scoreSum = 0;
    soloBonusSum = 0;
    comboSum = 0;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        const BasePlayer* player = gameManager_->Player(seat);
        if (!player || !player->Slot() || !player->Slot()->IsJoined()) continue;
        scoreSum += player->score;
        soloBonusSum += player->soloScore;
        comboSum += player->combo;
    }
    // The digits and the best comparison include solo bonuses, but the star meter gets scoreSum
    // alone. With 50000 points and a bonus of 2000, the box shows 52000 and the meter works with
    // 50000.
    displayedTotal = scoreSum + soloBonusSum;
    if (scoreDigits) scoreDigits->SetNumber(displayedTotal);
    // The direction is chosen when the combo sum changes: going from 29 to 30 lowers the holder, a
    // break back to 0 raises it. Until the first change slideState stays -1 and the holder rests.
    if (comboSum != lastCombo) slideState = comboSum < raiseBelowCombo ? 1 : 2;
    lastCombo = comboSum;
    if (comboDigits) comboDigits->SetNumber(comboSum);
    Slide(engine::Time::deltaTime());
    // In practice the digits and the holder run, while the star meter and the banner are left out.
    if (practice_) return;
    if (starMeter) starMeter->UpdateScore(scoreSum);
    const GameplaySession* session = GameplaySession::Current();
    const bool scoresCount = !session || session->scoreNotSavedReason == OverlayIconKind::None;
    // The total must be strictly higher: with a stored best of 100000, a total of 100000 does
    // nothing and 100001 starts the banner. bestShown limits it to one showing, since the
    // condition stays true in later frames.
    if (storedBest != 0 && !botPlaying && scoresCount && storedBest < displayedTotal && !bestShown) {
        bestShown = true;
        StartRoutine(BestRoutine());
    }
}

// Moves the holder towards its target at a steady speed: 0.08 units at 0.3 per second take about
// 0.27 seconds. min and max stop it exactly on the target, and a height already beyond the target
// is set to it directly.
void ScoreManager::Slide(float deltaTime) {
    if (slideState == 1 && holderHeight != raisedHeight) {
        holderHeight = holderHeight < raisedHeight ? std::min(holderHeight + slideSpeed * deltaTime, raisedHeight) : raisedHeight;
    } else if (slideState == 2 && holderHeight != loweredHeight) {
        holderHeight = holderHeight > loweredHeight ? std::max(holderHeight - slideSpeed * deltaTime, loweredHeight) : loweredHeight;
    }
    if (!comboHolder) return;
    if (auto* rect = comboHolder->gameObject()->GetComponent<engine::ui::RectTransform>()) {
        // The lowered height maps to comboHolderBase, the place Build gave the holder; any height
        // above it is scaled to canvas units and added.
        rect->anchoredPosition.y = HudTuning::comboHolderBase + (holderHeight - loweredHeight) * HudTuning::comboHolderUnit;
    }
}

// Show gets false at the start of the hold and true at its end. SetupRoutine also passes true, so
// the banner begins in the state it returns to here.
engine::Routine ScoreManager::BestRoutine() {
    if (highScoreDisplay) highScoreDisplay->Show(false);
    co_await engine::WaitForSeconds{bestHoldSeconds};
    if (highScoreDisplay) highScoreDisplay->Show(true);
}

void ScoreManager::RemovePlayerFromStars(int playerIndex) {
    if (!gameManager_ || !starMeter || playerIndex < 0 || playerIndex >= PlayerSlot::SeatCount) return;
    // The player must still be in the seat, because the amount is read from it. Call this once per
    // leaving player: each call subtracts the share again.
    if (BasePlayer* player = gameManager_->Player(playerIndex)) starMeter->AddBaseScore(-player->GetMaxBaseScore());
}

}  // namespace zanvel
