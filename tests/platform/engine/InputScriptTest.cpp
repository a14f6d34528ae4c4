/*
 * Covers the text format of input scripts and the delivery of parsed actions during a run. The
 * first tests only parse: they check the fields, the sorting by time and that bad lines are
 * refused with their line number. The later ones queue actions in InputInjection, step a
 * TestDriver with a fixed frame time of a quarter second and record the frame in which a sink
 * receives them. The sinks are static and capture locals by reference, so they are reset before
 * those locals go out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/InputScript.h"
#include "engine/TestDriver.h"
#include "engine/Time.h"
#include "input/Key.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::ScriptedInput;
using engine::InputInjection;
using engine::InputScript;

// Each bad line, after a good one, is refused with an error that names line 2.
void ExpectEachRejectedOnItsLine(std::initializer_list<const char*> badLines) {
    for (const char* bad : badLines) {
        try {
            InputScript::Parse(std::string("0 0 1 down\n") + bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, ParsesSortsAndNamesTheBadLine) {
    // The lines are out of order on purpose: 2.0, 0.5, 0.75 and 3 come back as 0.5, 0.75, 2.0 and
    // 3. Tabs, a carriage return, a blank line and trailing comments must all be accepted.
    const auto actions = InputScript::Parse(
        "# seconds player action state value\n"
        "2.0 1 17 axis -0.5   # whammy\n"
        "\n"
        "0.5\t0\t5\tdown\r\n"
        "0.75 -1 16 up\n"
        "3 quit\n");
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[3].time, 3.0);
    EXPECT_EQ(actions[3].kind, ScriptedInput::Kind::Quit);
    EXPECT_EQ(actions[0].time, 0.5);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Kind::Down);
    // Player -1 is accepted while -2 is refused below, and so is 8 at the upper end. The up line
    // carries no number of its own and gets the value 0.
    EXPECT_EQ(actions[1].player, -1);
    EXPECT_EQ(actions[1].value, 0.0f);
    EXPECT_EQ(actions[2].action, 17);
    EXPECT_EQ(actions[2].value, -0.5f);

    // These cover missing and surplus fields, an unknown state, a negative time or action, a
    // player out of range, a value that is not a number, and quit without a time or with a player.
    ExpectEachRejectedOnItsLine({"1 0 5", "x 0 5 down", "1 0 5 down 3", "1 0 5 axis", "1 0 5 sideways", "-1 0 5 up",
                                 "1 -2 5 up", "1 8 5 up", "1 0 -5 up", "1 0 5 axis nan", "quit", "x quit", "1 0 quit"});
}

TEST(InputScript, TextLinesTypeTheirQuotedTextWithEscapes) {
    // A # inside the quotes is text, while one after the closing quote starts a comment. Once the
    // C++ escapes are taken away, the second line ends in an escaped backslash, \b and \n, which
    // become a backslash, a backspace and a newline.
    const auto actions = InputScript::Parse(
        "2.5 0 text \"Herald\"\n"
        "3 0 text \"a # b \\\"c\\\" \\\\\\b\\n\"  # comment\n"
        "3.5 0 text \"Ünïcode 星\"\n");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Kind::Text);
    EXPECT_EQ(actions[0].time, 2.5);
    EXPECT_EQ(actions[0].text, U"Herald");
    EXPECT_EQ(actions[1].text, U"a # b \"c\" \\\b\n");
    EXPECT_EQ(actions[2].text, U"Ünïcode 星");

    // Refused are text without quotes, an open quote, empty text, words after the closing quote,
    // any player but 0 as shown by 1, an unknown escape, and a byte that is not valid UTF-8.
    ExpectEachRejectedOnItsLine({"1 0 text", "1 0 text Herald", "1 0 text \"open", "1 0 text \"\"", "1 0 text \"a\" b",
                                 "1 1 text \"a\"", "1 0 text \"\\q\"", "1 0 text \"\xff\""});
}

TEST(InputScript, MouseLinesMoveThePointerAndPressItsButtons) {
    // Mouse lines have no player field: after the word mouse come either two coordinates or a
    // button and its state.
    const auto actions = InputScript::Parse(
        "4 mouse 1500.5 620\n"
        "4.1 mouse left down\n"
        "4.5 mouse right up  # comment\n");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Kind::PointerMove);
    EXPECT_EQ(actions[0].x, 1500.5f);
    EXPECT_EQ(actions[0].y, 620.0f);
    EXPECT_EQ(actions[1].kind, ScriptedInput::Kind::PointerButton);
    // The left button is the one with secondaryButton false; the value is 1 for down and 0 for up.
    EXPECT_FALSE(actions[1].secondaryButton);
    EXPECT_EQ(actions[1].value, 1.0f);
    EXPECT_TRUE(actions[2].secondaryButton);
    EXPECT_EQ(actions[2].value, 0.0f);

    ExpectEachRejectedOnItsLine({"1 mouse", "1 mouse 5", "1 mouse left", "1 mouse left sideways", "1 mouse middle down",
                                 "1 mouse x 5", "1 mouse 5 nan", "1 mouse 5 6 7"});
}

TEST(InputScript, KeyLinesPressAndReleaseKeysByName) {
    // Key names are matched with their case, so F12 is a key and f12 is refused. The last line has
    // two zeros with different meanings: the first is the player, the second the name of the digit
    // key.
    const auto actions = InputScript::Parse("1 0 key F12 down\n1.1 0 key F12 up\n2 0 key Escape down\n3 0 key Q down\n4 0 key 0 up\n");
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Kind::Key);
    EXPECT_EQ(actions[0].key, static_cast<int>(engine::Key::F12));
    EXPECT_EQ(actions[0].value, 1.0f);
    EXPECT_EQ(actions[1].value, 0.0f);
    EXPECT_EQ(actions[2].key, static_cast<int>(engine::Key::Escape));
    EXPECT_EQ(actions[3].key, static_cast<int>(engine::Key::Q));
    EXPECT_EQ(actions[4].key, static_cast<int>(engine::Key::Num0));

    ExpectEachRejectedOnItsLine({"1 0 key F12", "1 0 key F13 down", "1 0 key f12 down", "1 1 key F1 down", "1 0 key Q held",
                                 "1 0 key down", "1 0 key F1 down up"});
}

TEST(InputScript, ScreenshotLinesNameTheFileTheyWrite) {
    // The later screenshot is written first, so the sorting by time has to move the file names
    // along with their times.
    const auto actions = InputScript::Parse("2 screenshot /tmp/menu.png  # comment\n1 screenshot first.png\n");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptedInput::Kind::Screenshot);
    EXPECT_EQ(actions[0].time, 1.0);
    EXPECT_EQ(actions[0].file, "first.png");
    EXPECT_EQ(actions[1].file, "/tmp/menu.png");

    ExpectEachRejectedOnItsLine({"1 screenshot", "x screenshot a.png", "1 screenshot a.png b.png"});
}

// A screenshot line goes to the screenshot sink in the frame it is due, counted from its gate, and
// never to the input sink.
TEST(InputInjection, AGatedScreenshotLineIsHandedOverInTheFrameAfterItsFileAppears) {
    testsupport::TempDir dir("input-shot");
    const std::filesystem::path gate = dir / "go";
    engine::TestDriver driver(engine::TestDriverOptions{.frameDelta = 0.25});
    int inputs = 0;
    std::vector<std::pair<int, std::filesystem::path>> shots;  // (frame, file)
    InputInjection::SetSink([&](const ScriptedInput&) { ++inputs; });
    InputInjection::SetScreenshotSink([&](const std::filesystem::path& file) { shots.emplace_back(engine::Time::frameCount(), file); });
    // The time after the gate line counts from the moment the gate file is found, not from the
    // start of the run.
    InputInjection::Queue(InputScript::Parse("0.25 screenshot early.png\nafter " + gate.string() + "\n0.5 screenshot late.png\n"));
    driver.Step(2);
    std::ofstream(gate) << "";
    driver.Step(4);
    InputInjection::SetSink(nullptr);
    InputInjection::SetScreenshotSink(nullptr);
    EXPECT_EQ(inputs, 0);
    // At 0.25 seconds a frame the early shot is due in frame 1. The gate file is created after
    // frame 2 and found in frame 3, and half a second more is two frames, which gives frame 5.
    EXPECT_EQ(shots, (std::vector<std::pair<int, std::filesystem::path>>{{1, "early.png"}, {5, "late.png"}}));
}

TEST(InputInjection, DueActionsReachTheSinkBeforeTheFrameRuns) {
    engine::TestDriver driver(engine::TestDriverOptions{.frameDelta = 0.25});
    std::vector<std::pair<int, int>> delivered;  // (frame, action)
    InputInjection::SetSink([&](const ScriptedInput& a) { delivered.emplace_back(engine::Time::frameCount(), a.action); });
    InputInjection::Queue(InputScript::Parse("0.5 0 5 down\n0.25 0 4 down\n"));
    // A directly injected action shares the queue with the script: one second ahead is four
    // frames, so it arrives in frame 4.
    driver.InjectInput({.action = 9}, 1.0);
    driver.Step(4);
    InputInjection::SetSink(nullptr);
    EXPECT_EQ(delivered, (std::vector<std::pair<int, int>>{{1, 4}, {2, 5}, {4, 9}}));
}

TEST(InputInjection, AGatedSectionStartsWhenItsFileAppearsAndDropsWhatTheOneBeforeLeftUndeliveredButItsReleases) {
    testsupport::TempDir dir("input-gate");
    const std::filesystem::path gate = dir / "go";
    engine::TestDriver driver(engine::TestDriverOptions{.frameDelta = 0.25});
    std::vector<std::tuple<int, int, bool>> delivered;  // (frame, action, pressed)
    InputInjection::SetSink([&](const ScriptedInput& a) {
        // Anything that is not a release counts as pressed, which is enough here because the
        // script holds only down and up lines.
        delivered.emplace_back(engine::Time::frameCount(), a.action, a.kind != ScriptedInput::Kind::Up);
    });
    // Action 1 is pressed before the file appears and let go after; action 2 would be pressed after.
    InputInjection::Queue(InputScript::Parse("0.25 0 1 down\n5 0 2 down\n6 0 1 up\n7 0 2 up\nafter " + gate.string() +
                                             "\n0.5 0 4 down\n0 0 3 down\n"));
    driver.Step(3);
    // In three frames only the press of action 1 has come due. Left are three actions of the first
    // section and two behind the gate, which makes five.
    EXPECT_EQ(InputInjection::pendingCount(), 5u) << "the gated actions wait for their file";
    std::ofstream(gate) << "";
    driver.Step(3);
    InputInjection::SetSink(nullptr);
    // Found in frame 4: the releases of 1 and 2 (2's a no-op, never pressed) and action 3 at once,
    // action 4 half a second later; action 2's press never comes.
    EXPECT_EQ(delivered, (std::vector<std::tuple<int, int, bool>>{
                             {1, 1, true}, {4, 1, false}, {4, 2, false}, {4, 3, true}, {6, 4, true}}));
    EXPECT_EQ(InputInjection::pendingCount(), 0u);
    // A gate line without a file name is refused when it is parsed.
    EXPECT_THROW(InputScript::Parse("after\n"), std::runtime_error);
}

}  // namespace
