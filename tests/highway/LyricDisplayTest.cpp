// The lyrics display over a scripted song time: phrases come in, their syllables are coloured as
// they are sung, the next phrase waits below unless a long gap follows, a finished phrase slides up
// and fades, and a practice restart picks up the phrase around the time it restarts at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "highway/ImageFader.h"
#include "highway/LyricAnimator.h"
#include "highway/LyricDisplay.h"
#include "text/RichText.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace highwaytest {
namespace {

struct Syllable {
    double time;
    const char* text;
};

zanvel::LyricPhrase Phrase(double start, double end, const std::vector<Syllable>& syllables) {
    zanvel::LyricPhrase phrase;
    phrase.startTime = start;
    phrase.endTime = end;
    phrase.length = end - start;
    for (const Syllable& s : syllables) phrase.syllables.push_back({s.text, "", s.time, 0});
    return phrase;
}

// Three phrases: the second follows the first closely, the third comes after a four-second gap.
std::vector<zanvel::LyricPhrase> Song() {
    return {Phrase(1.0, 3.0, {{1.2, "One"}, {1.8, "two-"}, {2.2, "three"}}),
            Phrase(3.1, 5.0, {{3.3, "four"}, {4.0, "five"}}),
            Phrase(9.0, 10.0, {{9.2, "six"}, {9.9, "sev"}})};
}

class LyricDisplayTest : public ::testing::Test {
protected:
    LyricDisplayTest() {
        auto* canvas = engine::GameObject::Create("HUD")->AddComponent<engine::ui::Canvas>();
        display_ = zanvel::LyricDisplay::Build(canvas->transform());
    }

    // Steps the display at 60 frames a second up to song time t.
    void RunTo(double t) {
        while (now_ < t) {
            now_ = std::min(t, now_ + 1.0 / 60.0);
            display_->Step(now_, 1.0f / 60.0f);
        }
    }
    std::string Middle() const { return engine::StripRichText(display_->currentPhraseDisplay->text); }
    std::string Lower() const { return display_->nextPhraseDisplay->text; }
    std::string Upper() const { return engine::StripRichText(display_->fadePhraseDisplay->text); }

    engine::TestDriver driver_;
    zanvel::LyricDisplay* display_ = nullptr;
    double now_ = 0.0;
};

TEST_F(LyricDisplayTest, PhrasesFollowEachOtherWithTheNextOneWaitingBelowUnlessAGapIsLong) {
    display_->Setup(Song(), true, true);
    RunTo(0.45);
    EXPECT_EQ(Middle(), "") << "nothing before half a second ahead of the first phrase";
    RunTo(0.55);
    EXPECT_EQ(display_->currentIndex, 0);
    EXPECT_EQ(Middle(), " One twothree");
    EXPECT_EQ(Lower(), " four five") << "the close next phrase waits below";
    RunTo(1.0);
    EXPECT_NEAR(display_->nextPhraseDisplay->color.a, 0.5f, 1e-4f) << "faintly";

    RunTo(1.9);
    EXPECT_EQ(display_->currentPhraseDisplay->text, "<color=#FFA300> One two</color>three") << "one and two sung";
    RunTo(2.3);
    EXPECT_EQ(display_->currentPhraseDisplay->text, "<color=#FFA300> One twothree</color>");

    // The first phrase gives way 0.13 s before its end (the next one starts 0.27 s after it).
    RunTo(2.86);
    EXPECT_EQ(display_->currentIndex, 0);
    RunTo(2.88);
    EXPECT_EQ(display_->currentIndex, 1);
    EXPECT_EQ(Upper(), " One twothree") << "the finished phrase slides up";
    EXPECT_EQ(Middle(), " four five");
    EXPECT_EQ(Lower(), "") << "the third phrase is four seconds away";
    EXPECT_TRUE(display_->waitingForNext);
    RunTo(3.5);
    EXPECT_EQ(display_->currentPhraseAnimator->position(), zanvel::LyricDisplay::currentPosition);
    EXPECT_FLOAT_EQ(display_->currentPhraseAnimator->scale(), 2.0f);
    EXPECT_FLOAT_EQ(display_->fadePhraseDisplay->color.a, 0.0f);

    // At its end the second phrase fades out by itself; the third fades in half a second early.
    RunTo(5.5);
    EXPECT_TRUE(display_->currentFadedOut);
    EXPECT_FLOAT_EQ(display_->currentPhraseDisplay->color.a, 0.0f);
    RunTo(8.45);
    EXPECT_FLOAT_EQ(display_->currentPhraseDisplay->color.a, 0.0f);
    RunTo(8.55);
    EXPECT_EQ(Middle(), " six sev");
    RunTo(9.1);
    EXPECT_FLOAT_EQ(display_->currentPhraseDisplay->color.a, 1.0f);
    EXPECT_EQ(display_->nextIndex, -1) << "nothing follows the last phrase";
}

TEST_F(LyricDisplayTest, TheNextPhraseShowsBelowOnlyOnceThePhraseBeforeItHasMovedUpOutOfItsLine) {
    // Three close phrases: at the first change the second moves up from the lower line while the
    // third is put there.
    display_->Setup({Phrase(1.0, 3.0, {{1.2, "a"}, {2.0, "b"}}), Phrase(3.1, 5.0, {{3.6, "c"}, {4.0, "d"}}),
                     Phrase(5.1, 7.0, {{5.6, "e"}})},
                    true, true);
    RunTo(2.9);
    ASSERT_EQ(display_->currentIndex, 0);
    while (display_->currentIndex == 0) RunTo(now_ + 1.0 / 60.0);
    EXPECT_EQ(Lower(), " e");
    const float move = 0.7f * display_->transitionTime;
    ASSERT_GT(move, 0.1f);
    bool moved = false;
    while (display_->currentPhraseAnimator->moving) {
        EXPECT_FLOAT_EQ(display_->nextPhraseDisplay->color.a, 0.0f) << "nothing below while the line is taken, at " << now_;
        RunTo(now_ + 1.0 / 60.0);
        moved = true;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(display_->currentPhraseAnimator->position(), zanvel::LyricDisplay::currentPosition);
    RunTo(now_ + 0.3);
    EXPECT_NEAR(display_->nextPhraseDisplay->color.a, 0.5f, 1e-4f) << "then the next phrase fades in below";
}

TEST_F(LyricDisplayTest, TheLastPhraseStaysUntilItsEndAndItsLastSyllableIsSung) {
    // The first phrase's early end (0.07 s) does not carry over to the last phrase.
    display_->Setup({Phrase(1.0, 3.0, {{1.2, "a"}, {2.9, "b"}}), Phrase(3.1, 5.0, {{3.2, "c"}, {4.95, "d"}})}, true, true);
    RunTo(4.96);
    EXPECT_EQ(display_->currentIndex, 1);
    EXPECT_FALSE(display_->currentFadedOut);
    EXPECT_EQ(display_->currentPhraseDisplay->text, "<color=#FFA300> c d</color>");
    RunTo(5.01);
    EXPECT_TRUE(display_->currentFadedOut);
}

TEST_F(LyricDisplayTest, SyllablesPassedWithinOneFrameAreAllColoured) {
    display_->Setup({Phrase(1.0, 2.0, {{1.10, "a"}, {1.11, "b"}, {1.12, "c"}})}, true, true);
    RunTo(1.0);
    display_->Step(1.5, 0.5f);  // one long frame
    EXPECT_EQ(display_->currentPhraseDisplay->text, "<color=#FFA300> a b c</color>");
}

TEST_F(LyricDisplayTest, WithNoTimeLeftForTheTransitionTheLinesStillReachTheirLook) {
    // The first phrase is sung to its very end and the second starts there: no transition time.
    display_->Setup({Phrase(1.0, 2.0, {{1.5, "a"}, {2.0, "b"}}), Phrase(2.0, 3.0, {{2.0, "c"}, {2.5, "d"}}),
                     Phrase(3.0, 4.0, {{3.5, "e"}})},
                    true, true);
    RunTo(0.6);
    EXPECT_FLOAT_EQ(display_->transitionTime, 0.0f);
    EXPECT_EQ(Lower(), " c d");
    EXPECT_FLOAT_EQ(display_->nextPhraseDisplay->color.a, 0.5f) << "the next line is shown at once";
    RunTo(2.02);
    EXPECT_EQ(display_->currentIndex, 1);
    EXPECT_EQ(display_->currentPhraseAnimator->position(), zanvel::LyricDisplay::currentPosition);
    EXPECT_FLOAT_EQ(display_->currentPhraseAnimator->scale(), 2.0f);
    EXPECT_FLOAT_EQ(display_->currentPhraseDisplay->color.a, 1.0f);
    EXPECT_FLOAT_EQ(display_->fadePhraseDisplay->color.a, 0.0f) << "the finished line is gone at once";
}

TEST_F(LyricDisplayTest, APracticeRestartPicksUpThePhraseAroundTheTime) {
    display_->practiceMode = true;
    display_->Setup(Song(), true, true);
    now_ = 3.9;
    RunTo(4.5);  // past the start delay
    EXPECT_EQ(display_->currentIndex, 1);
    EXPECT_EQ(Middle(), " four five");
    // The player restarts the section at 9.5 s.
    display_->Reset();
    now_ = 9.5;
    RunTo(9.95);
    EXPECT_EQ(display_->currentIndex, 2);
    EXPECT_EQ(display_->currentPhraseDisplay->text, "<color=#FFA300> six sev</color>");
}

TEST_F(LyricDisplayTest, LyricsOffShowNothingAndBackgroundsOffKeepThePanelsHidden) {
    display_->Setup(Song(), false, true);
    RunTo(2.0);
    EXPECT_EQ(Middle(), "");
    EXPECT_TRUE(display_->phrases.empty());

    display_->Setup(Song(), true, false);
    now_ = 0;
    RunTo(2.0);
    EXPECT_EQ(Middle(), " One twothree");
    EXPECT_FLOAT_EQ(display_->currentPhraseBgFader->shownAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(display_->nextPhraseBgFader->shownAlpha(), 0.0f);
}

}  // namespace
}  // namespace highwaytest
