// The solo counter: the percentage as notes are hit, the rating and bonus when the solo ends, the
// read-out's pulse and result sequence, and the progress online play sends and receives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/ProfileServices.h"
#include "highway/SoloCounter.h"

namespace highwaytest {
namespace {

// The texts are translated once for every counter; the points text is the built-in English one.
class EnglishSoloTexts final : public zanvel::ProfileServices {
public:
    std::string Translate(const std::string& key) const override {
        return key == "soloPointsText" ? "Solo Bonus +%points%" : key;
    }
};

class SoloCounterTest : public ::testing::Test {
protected:
    void SetUp() override { zanvel::ProfileServices::Install(std::make_shared<EnglishSoloTexts>()); }
    void TearDown() override { zanvel::ProfileServices::Install(nullptr); }
};

// A counter inside a solo of `total` notes with `hit` of them hit.
zanvel::SoloCounter PlayedSolo(int hit, int total) {
    zanvel::SoloCounter counter;
    zanvel::SoloSection solo;
    solo.noteCount = total;
    solo.time = 1.0f;
    solo.length = 2.0f;
    counter.LoadSolos({solo});
    counter.BeginSolo();
    for (int i = 0; i < hit; ++i) counter.AddSoloNoteHit();
    return counter;
}

TEST_F(SoloCounterTest, EndingASoloGivesTheRatingAndBonusOfItsShareOfNotesHit) {
    struct Case {
        int hit, total;
        int percent;
        const char* rating;
        int bonus;
    };
    const Case cases[] = {
        {20, 20, 100, "Perfect Solo!", 2000},
        {19, 20, 95, "Awesome Choke!", 1710},  // one note missed
        {18, 20, 90, "Great Solo!", 1440},
        {16, 20, 80, "Good Solo!", 960},
        {14, 20, 70, "Solid Solo!", 550},  // single precision: 55.99999 truncates to 55
        {12, 20, 60, "Okay Solo...", 240},
        {11, 20, 55, "Messy Solo...", 0},
        {0, 1, 0, "Awesome Choke!", 0},        // a one-note solo missed
        {0, 0, 0, "Messy Solo...", 0},         // a solo without notes
    };
    for (const Case& c : cases) {
        zanvel::SoloCounter counter = PlayedSolo(c.hit, c.total);
        EXPECT_EQ(counter.percent, c.percent) << c.hit << " of " << c.total;
        EXPECT_EQ(counter.EndSolo(), c.bonus) << c.hit << " of " << c.total;
        EXPECT_EQ(zanvel::SoloCounter::ResultTexts()[static_cast<size_t>(counter.resultIndex)], c.rating) << c.hit << " of " << c.total;
    }
}

TEST_F(SoloCounterTest, ThePercentageTextChangesAndPulsesOnlyWhenTheWholePercentChanges) {
    zanvel::SoloCounter counter = PlayedSolo(0, 300);
    EXPECT_TRUE(counter.hudShown);
    EXPECT_EQ(counter.text, "0%");
    EXPECT_FLOAT_EQ(counter.textScale.x, zanvel::SoloCounter::PulseScale);
    counter.Tick(0.0, 0.1f);  // three pulse steps
    EXPECT_NEAR(counter.textScale.x, 0.85f - 3 * 0.04f, 1e-5f);
    counter.AddSoloNoteHit();  // 1 of 300 is still 0 %
    EXPECT_EQ(counter.text, "0%");
    EXPECT_NEAR(counter.textScale.x, 0.85f - 3 * 0.04f, 1e-5f) << "no new pulse";
    counter.AddSoloNoteHit();
    counter.AddSoloNoteHit();  // 3 of 300
    EXPECT_EQ(counter.text, "1%");
    EXPECT_FLOAT_EQ(counter.textScale.x, zanvel::SoloCounter::PulseScale) << "the pulse starts again";
    counter.Tick(0.0, 1.0f);
    EXPECT_FLOAT_EQ(counter.textScale.x, zanvel::SoloCounter::restScale.x) << "the pulse settles at the rest scale";
    EXPECT_FALSE(counter.pulsing);
}

TEST_F(SoloCounterTest, TheResultShowsAtTheSolosEndThenThePointsThenTheReadOutHides) {
    zanvel::SoloCounter counter = PlayedSolo(20, 20);
    counter.EndSolo();
    double now = 2.0;  // the solo ends at 3 s
    const auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.01) counter.Tick(now += 0.01, 0.01f);
    };
    run(0.9);
    EXPECT_EQ(counter.text, "100%") << "before the solo's end time the percentage stays";
    run(0.2);
    EXPECT_EQ(counter.text, "Perfect Solo!");
    run(1.5);
    EXPECT_EQ(counter.text, "Solo Bonus +2000");
    EXPECT_TRUE(counter.hudShown);
    run(1.5);
    EXPECT_FALSE(counter.hudShown);
    EXPECT_EQ(counter.text, "");
}

struct RecordingChannel final : zanvel::ISoloProgressChannel {
    void SendSolo(const zanvel::SoloProgress& progress) override { sent.push_back(progress); }
    std::vector<zanvel::SoloProgress> sent;
};

TEST_F(SoloCounterTest, ALocalPlayerSendsEachNewPercentageAndTheResult) {
    RecordingChannel channel;
    zanvel::SoloCounter counter;
    counter.progressChannel = &channel;
    zanvel::SoloSection solo;
    solo.noteCount = 2;
    solo.time = 1.0f;
    solo.length = 1.0f;
    counter.LoadSolos({solo});
    counter.BeginSolo();
    counter.AddSoloNoteHit();
    counter.EndSolo();
    ASSERT_EQ(channel.sent.size(), 3u);
    EXPECT_EQ(channel.sent[0].percent, 0);
    EXPECT_EQ(channel.sent[1].percent, 50);
    EXPECT_FALSE(channel.sent[1].ended);
    EXPECT_TRUE(channel.sent[2].ended);
    EXPECT_EQ(channel.sent[2].notesHit, 1);
    EXPECT_EQ(channel.sent[2].totalNotes, 2);
    EXPECT_FLOAT_EQ(channel.sent[2].endTime, 2.0f);
}

TEST_F(SoloCounterTest, ARemotePlayersProgressIsShownAndOutOfRangeTotalsAreBounded) {
    zanvel::SoloCounter counter;
    counter.remote = true;
    counter.ApplyRemoteSolo({40, false, 0, 0, 0.0f});
    EXPECT_TRUE(counter.hudShown);
    EXPECT_EQ(counter.text, "40%");
    // An ended message: 19 of 20 gives the same result as a local player's.
    counter.ApplyRemoteSolo({95, true, 19, 20, 5.0f});
    EXPECT_TRUE(counter.soloEnded);
    EXPECT_EQ(counter.bonus, 1710);
    EXPECT_EQ(counter.resultIndex, zanvel::SoloCounter::AwesomeChoke);

    // Whatever a peer sends, the counter keeps to sensible values (and the sanitizer sees no
    // out-of-range conversion).
    struct Case {
        zanvel::SoloProgress message;
        int percent, notesHit;
        bool bonus;
    };
    const Case cases[] = {
        {{100, true, 50, 0, 1.0f}, 100, 0, false},  // no notes: nothing to share out
        {{250, true, 2000000000, 2000000000, 1.0f}, 100, 2000000000, true},
        {{-5, true, -3, 10, 1.0f}, 0, 0, false},
        {{70, true, 30, 10, 1.0f}, 70, 10, true},   // more hits than notes
    };
    for (const Case& c : cases) {
        zanvel::SoloCounter remote;
        remote.remote = true;
        remote.ApplyRemoteSolo(c.message);
        EXPECT_EQ(remote.percent, c.percent) << c.message.percent;
        EXPECT_EQ(remote.notesHit, c.notesHit) << c.message.notesHit;
        EXPECT_EQ(remote.bonus > 0, c.bonus) << c.message.notesHit;
        EXPECT_GE(remote.bonus, 0);
    }
}

}  // namespace
}  // namespace highwaytest
