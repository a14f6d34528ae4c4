/*
 * Shows a song's lyrics as three text lines over two panels: the phrase being sung, the one
 * waiting below it and a copy of the last one fading out. Setup takes the phrases and rewinds;
 * Step compares the song time with the current phrase's end and syllables, and Advance moves the
 * indexes on, shows the new phrase and times the change after it. The animators and faders are
 * given targets on the way and ticked at the end of Step. waitingForNext marks a current phrase
 * with nothing queued below it, before a long gap or at the song's end.
 */
#include "highway/LyricDisplay.h"

#include <set>

#include "StrikeCore/Log.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighwaySprites.h"
#include "highway/HudTuning.h"
#include "highway/ImageFader.h"
#include "highway/LyricAnimator.h"
#include "highway/LyricMarkup.h"
#include "menus/MenuSkin.h"
#include "shell/GameSettings.h"
#include "shell/SpriteAtlas.h"
#include "text/FontLibrary.h"
#include "text/RichText.h"
#include "text/Utf8.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {
namespace {

namespace hud = HudTuning;

// The scale is set before TakeRest so that it becomes part of the rest look, as does the label's
// zero alpha.
LyricAnimator* Line(engine::Transform* parent, const char* name, glm::vec2 position, float scale, engine::ui::Text*& label) {
    label = AddLabel(parent, name, position, hud::lyricLineSize, hud::lyricFontSize, {1, 1, 1, 0});
    label->alignment = engine::TextAlignment::Center;
    label->transform()->SetLocalScale(glm::vec3(scale));
    auto* animator = label->gameObject()->AddComponent<LyricAnimator>();
    animator->textElement = label;
    animator->TakeRest();
    return animator;
}

ImageFader* Panel(engine::Transform* parent, const char* name, glm::vec2 position, float height) {
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    engine::ui::Image* image = AddImage(parent, name, SlicedSprite(atlas, "lyricsPanel", glm::vec4(20)), position,
                                        {hud::lyricPanelSize.x, height}, true);
    auto* fader = image->gameObject()->AddComponent<ImageFader>();
    fader->image = image;
    fader->baseColor = {hud::lyricPanelColor.r, hud::lyricPanelColor.g, hud::lyricPanelColor.b, hud::lyricPanelColor.a};
    // The base colour must be set first, since ResetHidden writes it to the image with its alpha
    // at zero.
    fader->ResetHidden();
    return fader;
}

// A phrase's first and last sung times (its own bounds when it holds no syllable).
double FirstSyllableTime(const LyricPhrase& phrase) {
    return phrase.syllables.empty() ? phrase.startTime : phrase.syllables.front().time;
}
double LastSyllableTime(const LyricPhrase& phrase) { return phrase.syllables.empty() ? phrase.endTime : phrase.syllables.back().time; }

// A setting that does not exist counts as on.
bool SettingOn(const StrikeCore::GameSetting* setting) { return !setting || setting->GetBoolValue(); }

// A versus game of one or two players where a local player shows the accuracy read-out, which
// stands at the top of its column where the lyrics would be.
bool VersusAccuracyShown(const GameManager& manager) {
    if (!manager.globals || manager.globals->gameMode != StrikeCore::GameMode::Versus || manager.visiblePlayerCount > 2) return false;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        const BasePlayer* player = manager.Player(seat);
        if (player && player->IsLocal() && player->Slot() && player->Slot()->IsJoined() && player->Profile().isAccuracyDisplay.GetBoolValue())
            return true;
    }
    return false;
}

}  // namespace

LyricDisplay* LyricDisplay::Build(engine::Transform* canvas) {
    engine::GameObject* root = engine::GameObject::Create("Lyrics", canvas);
    engine::ui::RectTransform* rect = AddRect(root, {0, 0}, {0, 0});
    // Anchored to the middle of the canvas's top edge, so the line and panel positions are
    // measured from there.
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    // Panels first, so the lines draw over them.
    ImageFader* currentPanel = Panel(root->transform(), "Current Phrase Panel", currentPosition, hud::lyricPanelSize.y);
    ImageFader* nextPanel = Panel(root->transform(), "Next Phrase Panel", nextPosition, hud::lyricPanelSize.y * 0.55f);
    auto* display = root->AddComponent<LyricDisplay>();
    display->currentPhraseBgFader = currentPanel;
    display->nextPhraseBgFader = nextPanel;
    display->nextPhraseAnimator = Line(root->transform(), "Next Phrase", nextPosition, 1.0f, display->nextPhraseDisplay);
    display->currentPhraseAnimator =
        Line(root->transform(), "Current Phrase", currentPosition, hud::currentLineScale, display->currentPhraseDisplay);
    display->fadeAnimator = Line(root->transform(), "Fading Phrase", fadePosition, hud::currentLineScale, display->fadePhraseDisplay);
    // Line took the label's zero alpha as its rest; this one rests opaque, and shows nothing then
    // because Reset clears its text.
    display->fadeAnimator->restAlpha = 1.0f;
    display->Reset();
    return display;
}

void LyricDisplay::Awake() {
    gameManager_ = GameManager::Find();
    if (gameManager_) gameManager_->lyricDisplay = this;
}

// Looks the manager up again instead of using gameManager_, and clears the link only while it
// still points here, so another display that has registered since keeps its place.
void LyricDisplay::OnDestroy() {
    GameManager* manager = GameManager::Find();
    if (manager && manager->lyricDisplay == this) manager->lyricDisplay = nullptr;
}

void LyricDisplay::Setup(GameManager& manager) {
    gameManager_ = &manager;
    // A clock that was set beforehand is kept.
    if (!inputTime) inputTime = [this] { return gameManager_->DrawTime(); };
    practiceMode = manager.globals && manager.globals->isPractice;
    if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition = {0, VersusAccuracyShown(manager) ? -hud::versusLyricsDrop : 0.0f};
    Setup(manager.chart ? NoteTrackBuilder::BuildLyricLines(*manager.chart) : std::vector<LyricPhrase>{},
          SettingOn(GameSettings::enableLyrics), SettingOn(GameSettings::enableLyricsBackground));
}

// With lyrics off or no phrases the list stays empty, which makes Step return at once; Reset has
// already cleared the lines and panels.
void LyricDisplay::Setup(std::vector<LyricPhrase> songPhrases, bool lyricsOn, bool backgrounds) {
    Reset();
    backgroundsOn = backgrounds;
    phrases.clear();
    if (!lyricsOn) return;
    phrases = std::move(songPhrases);
    if (phrases.empty()) {
        nextIndex = -1;
        return;
    }
    LyricMarkup::CleanPhrases(phrases);
    lastIndex = static_cast<int>(phrases.size()) - 1;
    currentIndex = -1;
    CheckFonts();
}

// Collects the distinct visible characters of all phrases, without their markup, and looks for a
// font for each. A character missing in two songs is in missingCharacters both times but in
// reportedCharacters only the first time.
void LyricDisplay::CheckFonts() {
    std::set<char32_t> wanted;
    for (const LyricPhrase& phrase : phrases) {
        for (char32_t c : engine::DecodeUtf8(engine::StripRichText(phrase.text))) {
            if (c > U' ') wanted.insert(c);
        }
    }
    // Each character no font has is reported once in a run.
    static std::set<char32_t> reported;
    missingCharacters.clear();
    reportedCharacters.clear();
    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    for (char32_t c : wanted) {
        if (fonts.FontFor(engine::FontLibrary::kDefaultFamily, {}, c)) continue;
        missingCharacters.push_back(c);
        if (reported.insert(c).second) reportedCharacters.push_back(c);
    }
    if (!reportedCharacters.empty()) {
        StrikeCore::Log::LogWarning("Characters not supported by font: " + engine::EncodeUtf8(reportedCharacters));
    }
}

// Returns to the state before the first phrase: index -1 is current and index 0 is next. The start
// delay is armed again, so Step holds everything still until it has run out.
void LyricDisplay::Reset() {
    waitingForNext = false;
    nextFadePending = false;
    currentFadedOut = false;
    transitionTime = resetTransitionTime;
    earlyEnd = 0.0;
    currentIndex = -1;
    nextIndex = 0;
    syllableIndex = 0;
    FollowIndexes();
    for (engine::ui::Text* label : {currentPhraseDisplay, nextPhraseDisplay, fadePhraseDisplay}) {
        if (label) label->text.clear();
    }
    for (LyricAnimator* animator : {currentPhraseAnimator, nextPhraseAnimator, fadeAnimator}) {
        if (animator) animator->ResetToRest();
    }
    if (currentPhraseAnimator) currentPhraseAnimator->SetAlpha(0.0f);
    if (nextPhraseAnimator) nextPhraseAnimator->SetAlpha(0.0f);
    for (ImageFader* fader : {currentPhraseBgFader, nextPhraseBgFader}) {
        if (fader) fader->ResetHidden();
    }
    startDelay = resetStartDelay;
}

void LyricDisplay::Update() {
    if (!gameManager_ && !inputTime) return;
    Step(inputTime ? inputTime() : gameManager_->DrawTime(), engine::Time::deltaTime());
}

void LyricDisplay::Step(double t, float deltaTime) {
    if (phrases.empty()) return;
    if (startDelay > 0.0f) {
        startDelay -= deltaTime;
        return;
    }
    // Practice can begin in the middle of a song, so the phrase for the present time is looked up
    // first. Advance leaves currentIndex at 0 or more, so this runs once after each Reset.
    if (practiceMode && currentIndex == -1) {
        Seek(t);
        Advance();
    }
    // Opens the first phrase, or the one after a long gap, leadIn before its start.
    if ((currentIndex == -1 || waitingForNext) && nextIndex != -1 && t >= phrases[static_cast<size_t>(nextIndex)].startTime - leadIn) {
        Advance();
    }
    if (currentIndex >= 0 && currentIndex <= lastIndex && currentPhrase) {
        if (t >= currentPhrase->endTime - earlyEnd) {
            if (waitingForNext && !currentFadedOut) {
                currentPhraseAnimator->StartFade(1.0f, 0.0f, fullTransition);
                currentPhraseBgFader->FadeTo(0.0f, fullTransition);
                // The index moves on already here, and Advance then leaves it alone when the gap
                // is over. On the last phrase it stays, and currentFadedOut keeps the fade from
                // starting again every frame.
                if (currentIndex < lastIndex) ++currentIndex;
                FollowIndexes();
                currentFadedOut = true;
            } else if (nextIndex != -1) {
                // The old text must be copied to the fading line before Advance writes the new
                // phrase over it.
                FadeOutCurrentPhrase();
                Advance();
            }
        } else {
            // Every syllable reached by now is coloured, however many a frame passed.
            bool reached = false;
            // With syllables at 1.0, 1.2 and 1.4 and a time of 1.3, the index goes from 0 to 2 and
            // the text is rebuilt once.
            while (syllableIndex < static_cast<int>(currentPhrase->syllables.size()) &&
                   t >= currentPhrase->syllables[static_cast<size_t>(syllableIndex)].time) {
                ++syllableIndex;
                reached = true;
            }
            if (reached) ShowSung();
        }
    }
    // A phrase that appears in place does not move, so the next one starts fading in within the
    // same Step.
    if (nextFadePending && !currentPhraseAnimator->moving) {
        nextFadePending = false;
        nextPhraseAnimator->StartFade(0.0f, 0.5f, 0.3f * transitionTime);
    }
    for (LyricAnimator* animator : {currentPhraseAnimator, nextPhraseAnimator, fadeAnimator}) animator->Tick(deltaTime);
    // Without ticks the faders never leave the hidden state Reset gave them, whatever fades are
    // started.
    if (backgroundsOn) {
        currentPhraseBgFader->Tick(deltaTime);
        nextPhraseBgFader->Tick(deltaTime);
    }
}

// Rebuilds the whole line with the first syllableIndex syllables inside the sung tags: at 2 of 3
// the closing tag follows the second. Step calls it with an index of at least 1, so the closing
// tag is always written.
void LyricDisplay::ShowSung() {
    std::string text = sungOpenTag;
    const auto& syllables = currentPhrase->syllables;
    for (size_t i = 0; i < syllables.size(); ++i) {
        text += syllables[i].displayText;
        if (static_cast<int>(i) == syllableIndex - 1) text += sungCloseTag;
    }
    currentPhraseDisplay->text = std::move(text);
}

// Sets the indexes one step before the first phrase that has not ended, for Advance to complete.
// With ends at 5, 9 and 14 and t = 7 it gives 0 and 1, and Advance makes them 1 and 2. Past the
// last end, the last phrase is chosen.
void LyricDisplay::Seek(double t) {
    const int count = static_cast<int>(phrases.size());
    for (int i = 0; i < count; ++i) {
        if (phrases[static_cast<size_t>(i)].endTime >= t) {
            currentIndex = i - 1;
            nextIndex = i;
            return;
        }
    }
    currentIndex = count - 2;
    nextIndex = count - 1;
}

void LyricDisplay::Advance() {
    currentFadedOut = false;
    // After a long gap Step has already moved currentIndex to this phrase; another step would skip
    // it.
    if (!(waitingForNext && currentIndex >= 0)) ++currentIndex;
    syllableIndex = 0;
    FollowIndexes();
    // Must run before waitingForNext is cleared and transitionTime is replaced: it reads both as
    // they were set for the change now under way.
    ShowCurrentPhrase();
    waitingForNext = false;
    if (nextIndex < lastIndex) {
        ++nextIndex;
        FollowIndexes();
        const LyricPhrase& c = *currentPhrase;
        const LyricPhrase& n = *nextPhrase;
        // The change should be over by f, 85% of the way from the next phrase's start to its first
        // syllable. If the time after the current end is too short, up to 70% of the silence after
        // its last syllable is given up. With an end at 10, a last syllable at 9, a next start at
        // 10 and a first syllable at 10.2, f is 10.17, gap 0.17, g 0.7 and r 0.87: a
        // fullTransition between 0.17 and 0.87 is kept by ending early, a longer one is cut to
        // 0.87.
        const double f = n.startTime + (FirstSyllableTime(n) - n.startTime) * 0.85;
        const double gap = f - c.endTime;
        if (gap >= fullTransition) {
            earlyEnd = 0.0;
            transitionTime = fullTransition;
        } else {
            const double g = (c.endTime - LastSyllableTime(c)) * 0.7;
            const double r = f - (c.endTime - g);
            if (r >= fullTransition) {
                earlyEnd = fullTransition - gap;
                transitionTime = fullTransition;
            } else {
                earlyEnd = g;
                // When phrases overlap r can be zero or less; animators and faders then land on
                // their targets at once.
                transitionTime = static_cast<float>(r);
            }
        }
        if (n.startTime - c.endTime < longGap) {
            nextPhraseDisplay->text = n.text;
            // While the new current phrase still moves up from the lower line, the next one waiting
            // there would be drawn over it: its fade-in starts once the line is free.
            nextPhraseAnimator->StopAll();
            nextPhraseAnimator->SetAlpha(0.0f);
            nextFadePending = true;
            nextPhraseBgFader->FadeTo(1.0f, transitionTime);
        } else {
            nextPhraseDisplay->text.clear();
            // nextIndex stays on the coming phrase, so Step can still open it by its start time.
            waitingForNext = true;
            nextPhraseBgFader->FadeTo(0.0f, transitionTime);
        }
    } else {
        nextPhraseDisplay->text.clear();
        // With no next index Step neither opens nor advances again; the last phrase only fades
        // out.
        nextIndex = -1;
        waitingForNext = true;
        // The last phrase keeps its whole time: nothing comes after it to give way to.
        earlyEnd = 0.0;
        nextPhraseBgFader->FadeTo(0.0f, transitionTime);
    }
    FollowIndexes();
}

void LyricDisplay::ShowCurrentPhrase() {
    if (!currentPhrase) return;
    currentPhraseDisplay->text = currentPhrase->text;
    LyricAnimator& line = *currentPhraseAnimator;
    // Only a phrase that was waiting on the lower line moves up, starting from the 0.5 alpha it
    // was shown with there. The first phrase, and one after a long gap, fades in at its place.
    if (!waitingForNext && currentIndex != 0) {
        const float duration = 0.7f * transitionTime;
        line.StartFade(0.5f, 1.0f, duration);
        line.moveFrom = nextPosition;
        line.moveTo = currentPosition;
        line.moving = true;
        line.scaleFrom = 1.0f;
        line.scaleTo = HudTuning::currentLineScale;
        line.scaleDelay = 0.5f;
        line.scaling = true;
        // Puts the line at its starting place, scale and alpha at once; with no transition time it
        // lands on the targets instead.
        line.Tick(0.0f);
        currentPhraseBgFader->FadeTo(1.0f, duration);
    } else {
        // The order matters: ResetToRest stops all animation and would cancel a fade started
        // before it.
        line.ResetToRest();
        line.StartFade(0.0f, 1.0f, 0.5f);
        line.SetAlpha(0.0f);
        currentPhraseBgFader->FadeTo(1.0f, 0.5f);
    }
}

// Hands the text, sung colouring included, to the fading line, which takes over at the same place
// while the current line is freed for the next phrase.
void LyricDisplay::FadeOutCurrentPhrase() {
    fadePhraseDisplay->text = currentPhraseDisplay->text;
    currentPhraseDisplay->text.clear();
    LyricAnimator& line = *fadeAnimator;
    line.StartFade(1.0f, 0.0f, 0.5f * transitionTime);
    line.moveFrom = currentPosition;
    line.moveTo = fadePosition;
    line.moving = true;
    line.Tick(0.0f);
    currentPhraseBgFader->FadeTo(1.0f, 0.5f * transitionTime);
    nextPhraseBgFader->FadeTo(0.0f, transitionTime);
}

// The pointers refer to elements of phrases and are null for an index outside it, such as -1. Call
// this after changing an index and before reading them.
void LyricDisplay::FollowIndexes() {
    const auto at = [this](int index) {
        return index >= 0 && index < static_cast<int>(phrases.size()) ? &phrases[static_cast<size_t>(index)] : nullptr;
    };
    currentPhrase = at(currentIndex);
    nextPhrase = at(nextIndex);
}

}  // namespace zanvel
