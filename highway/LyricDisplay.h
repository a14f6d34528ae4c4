#pragma once
// Karaoke lyrics above the highways: the current phrase in the middle line with its syllables
// turning orange as they are sung, the next phrase faintly below it, and the finished phrase
// sliding up and fading out above. It runs from the chart's lyric phrases and the input time, with
// texts cleaned of the chart's markup and drawn with fonts that cover every character.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "charts/LyricPhrase.h"
#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace zanvel {

class GameManager;
class ImageFader;
class LyricAnimator;

class LyricDisplay final : public engine::Component {
public:
    static constexpr const char* sungOpenTag = "<color=#FFA300>";
    static constexpr const char* sungCloseTag = "</color>";
    static constexpr glm::vec2 nextPosition{0.0f, -191.5f};
    static constexpr glm::vec2 currentPosition{0.0f, -135.5f};
    static constexpr glm::vec2 fadePosition{0.0f, -87.0f};
    static constexpr float resetTransitionTime = 0.2f;
    static constexpr float resetStartDelay = 0.35f;
    static constexpr float longGap = 2.5f;     // a next phrase further away than this is not shown early
    static constexpr float leadIn = 0.5f;      // a phrase after a long gap shows this long before it starts
    static constexpr float fullTransition = 0.4f;

    // Builds the three lines and two panels under a canvas, anchored at its top centre.
    static LyricDisplay* Build(engine::Transform* canvas);

    // Reads the driver's chart (and its options) once the song is loaded.
    void Setup(GameManager& manager);
    // The same with phrases given directly; lyricsOn is the "enable_lyrics" setting and
    // backgrounds the "enable_lyrics_bg" one.
    void Setup(std::vector<LyricPhrase> songPhrases, bool lyricsOn, bool backgrounds);
    void Reset();

    // Where the time and the practice flag come from; the driver's input time unless set.
    std::function<double()> inputTime;
    bool practiceMode = false;

    engine::ui::Text *currentPhraseDisplay = nullptr, *nextPhraseDisplay = nullptr, *fadePhraseDisplay = nullptr;
    LyricAnimator *currentPhraseAnimator = nullptr, *nextPhraseAnimator = nullptr, *fadeAnimator = nullptr;
    ImageFader *currentPhraseBgFader = nullptr, *nextPhraseBgFader = nullptr;

    std::vector<LyricPhrase> phrases;
    int currentIndex = -1;
    int nextIndex = 0;
    int lastIndex = -1;
    int syllableIndex = 0;
    const LyricPhrase* currentPhrase = nullptr;
    const LyricPhrase* nextPhrase = nullptr;
    bool waitingForNext = false;
    bool currentFadedOut = false;
    // The next phrase waits, invisible, until the phrase before it has moved up out of its line.
    bool nextFadePending = false;
    float transitionTime = resetTransitionTime;
    double earlyEnd = 0.0;
    float startDelay = resetStartDelay;
    bool backgroundsOn = true;
    // Characters of the song's lyrics that no installed font has (drawn as the font's placeholder).
    std::u32string missingCharacters;
    // Of these, the ones this set-up logged (each is logged once in a run).
    std::u32string reportedCharacters;

    // One frame at a given time (the per-frame update reads the time and the frame's length itself).
    void Step(double t, float deltaTime);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Seek(double t);
    void Advance();
    void ShowCurrentPhrase();
    void FadeOutCurrentPhrase();
    void ShowSung();
    void FollowIndexes();
    void CheckFonts();

    GameManager* gameManager_ = nullptr;
};

}  // namespace zanvel
