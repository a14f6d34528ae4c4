// Pausing and practising in the gameplay scene: the pause menu opens on the pause press without taking
// that press as a choice, resumes with the rewind, restarts and leaves; in practice the section menu
// picks the looped range, the loop points A and B move within their bounds, and a changed loop restarts
// the section on resume. The practice panel's figures and the section name's fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/PracticeSectionDisplay.h"
#include "gameplay/PracticeUI.h"
#include "input/InputActions.h"
#include "menus/CanvasFader.h"
#include "menus/ConfirmationMenu.h"
#include "menus/PauseMenu.h"
#include "menus/PracticeSectionMenu.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "ui/Text.h"

namespace gameplaytest {
namespace {

namespace A = engine::InputAction;
using zanvel::PauseMenu;
using zanvel::PracticeSectionMenu;
using zanvel::PracticeUI;

// 120 BPM at resolution 192: a second is 384 ticks, a loop-point step of a quarter second 96.
constexpr std::uint32_t TicksPerSecond = 384;

// Notes fall on each beat from 4 to 35, half a second apart. At 384 ticks a second the sections
// start at 2, 4, 6 and 10 s, which the tests' expected times are worked out from.
std::string SectionChart() {
    std::vector<std::string> lines;
    for (int beat = 4; beat < 36; ++beat) lines.push_back(std::to_string(beat * 192) + " = N " + std::to_string(beat % 5) + " 0");
    return GuitarChart(lines, {"768 = E \"section A\"", "1536 = E \"section B\"", "2304 = E \"section C\"", "3840 = E \"section D\""});
}

// Runs the gameplay scene with its pause and section menus. Tests either inject input, where the
// handling of a press matters, or call the menus directly, where only the outcome does.
class Pausing : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        zanvel::GameplayScenes::Register();
        // The main menu is registered with an empty builder, so leaving the song can be checked by
        // scene name without building the real menus.
        engine::SceneManager::RegisterScene("Main Menu", [] {});
    }
    template <class T>
    T* Find() const {
        return engine::Object::FindObjectOfType<T>();
    }
    // Gives null when no pause menu exists. Tests look it up again after each pause, since an
    // earlier menu may have been closed.
    PauseMenu* Menu() const { return Find<PauseMenu>(); }
    // Shown and taking input: a menu fading out has been left.
    bool MenuShown() const {
        const PauseMenu* menu = Menu();
        // A menu object can outlive its choice while it fades, so its existence alone is not
        // enough; one without a fader counts as shown.
        return menu && (!menu->fader || menu->fader->visible());
    }
    // Down and up go into separate frames, so that the game sees a full press and the next Press
    // starts from a released button.
    void Press(int action) {
        driver_->InjectInput({.player = 0, .action = action, .kind = engine::ScriptedInput::Kind::Down});
        driver_->Step();
        driver_->InjectInput({.player = 0, .action = action, .kind = engine::ScriptedInput::Kind::Up});
        driver_->Step();
    }
    void Choose(PauseMenu& menu, const std::string& option) {
        menu.SelectOptionByText(option);
        menu.Confirm();
    }
    // A practice song with the range of sections first..second chosen in the section menu.
    void StartPractice(int first, int second) {
        session_.isPractice = true;
        StartSong(SectionChart(), 12.0, {{}}, 0.01);
        driver_->Step(2);
        auto* sections = Find<PracticeSectionMenu>();
        // A failed ASSERT returns only from this helper, and the calling test carries on.
        ASSERT_NE(sections, nullptr);
        // The first Confirm stores one end of the range and the second sets the other end and
        // starts the practice, so the order of these four calls matters.
        sections->SetSelection(first, true);
        sections->Confirm();
        sections->SetSelection(second, true);
        sections->Confirm();
        driver_->Step(2);
    }
    std::string LoadedScene() const { return engine::SceneManager::GetActiveScene().name; }
};

TEST_F(Pausing, ThePausePressIsNoChoiceAndResumeRewindsIntoTheSong) {
    StartSong(SectionChart(), 12.0, {{}}, 0.01);
    Play({}, 4.0);
    EXPECT_EQ(Menu(), nullptr);
    // The pause and a held confirm arrive together: the menu opens and the confirm is not taken.
    driver_->InjectInput({.player = 0, .action = A::Start, .kind = engine::ScriptedInput::Kind::Down});
    driver_->InjectInput({.player = 0, .action = A::Green, .kind = engine::ScriptedInput::Kind::Down});
    driver_->Step();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(manager_->paused);
    // Green is still held during these frames, so a menu that took a held button as a choice would
    // have resumed by now.
    driver_->Step(3);
    EXPECT_NE(Menu(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    driver_->InjectInput({.player = 0, .action = A::Green, .kind = engine::ScriptedInput::Kind::Up});
    driver_->InjectInput({.player = 0, .action = A::Start, .kind = engine::ScriptedInput::Kind::Up});
    // The menu waits until the frets held from play are let go.
    driver_->Step(3);
    // From then on, confirm on "Resume" resumes: the highway runs back before playing on.
    const double pausedAt = manager_->songTime;
    Press(A::Green);
    EXPECT_FALSE(MenuShown());
    driver_->Step(20);
    // The song time runs backwards before play goes on, so it is compared while the rewind is
    // under way; the wait below then covers the rest of it.
    EXPECT_LT(manager_->songTime, pausedAt);
    ASSERT_TRUE(driver_->StepUntil([this] { return !manager_->paused; }, 1000));
}

// Each option must first open a question, and only the answer loads the scene. The three cases run
// in one test, each with a song of its own.
TEST_F(Pausing, RestartAndTheWaysOutAskFirstAndThenLoadTheirScene) {
    struct Case {
        const char* option;
        const char* question;
        const char* scene;
    };
    for (const Case& c : {Case{"Restart", "Are you sure you want to restart?", "Gameplay"},
                          Case{"New Song", "Are you sure you want to quit?", "Main Menu"},
                          Case{"Quit", "Are you sure you want to quit?", "Main Menu"}}) {
        SCOPED_TRACE(c.option);
        StartSong(SectionChart(), 12.0, {{}}, 0.01);
        Play({}, 2.0);
        manager_->TogglePause(session_.playerSlots[0].get());
        PauseMenu* menu = Menu();
        ASSERT_NE(menu, nullptr);
        Choose(*menu, c.option);
        auto* dialog = Find<zanvel::ConfirmationMenu>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->shownTitle(), c.question);
        dialog->SetSelection(0, true);
        dialog->Confirm();
        // A scene name may already match before a restart, so the pause menu must be gone as well
        // to show that the scene was really replaced.
        ASSERT_TRUE(driver_->StepUntil([&] { return LoadedScene() == c.scene && !Find<PauseMenu>(); }, 100)) << LoadedScene();
        // Ends this run so that the next case starts its song with a fresh driver.
        driver_.reset();
    }
}

TEST_F(Pausing, TheSectionMenuLoopsTheSameStretchInEitherOrder) {
    // The lower choice is the start and the difference is the count, so the later section is where
    // the loop ends and is not part of it: 1 and 3 give sections 1 and 2. The same section twice
    // gives a count of 0.
    for (const auto& [first, second, start, count] : {std::tuple{1, 3, 1, 2}, std::tuple{3, 1, 1, 2}, std::tuple{2, 2, 2, 0}}) {
        EXPECT_EQ(PracticeSectionMenu::RangeOf(first, second), (std::pair{start, count}));
    }
    StartPractice(3, 1);
    EXPECT_EQ(manager_->practiceStartSection, 1);
    EXPECT_EQ(manager_->practiceSectionCount, 2);
    EXPECT_EQ(Find<PracticeSectionMenu>(), nullptr);
    EXPECT_FALSE(manager_->paused);
    // Section 1 starts at tick 1536, and 1536 / 384 is 4 s.
    EXPECT_NEAR(manager_->practiceStartTime, 4.0, 1e-6);
}

TEST_F(Pausing, TheChosenRangeIsColouredAndCancelLeavesOrGoesBackToThePauseMenu) {
    session_.isPractice = true;
    StartSong(SectionChart(), 12.0, {{}}, 0.01);
    driver_->Step(2);
    auto* sections = Find<PracticeSectionMenu>();
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->OptionCount(), 4);
    sections->SetSelection(1, true);
    sections->Confirm();
    sections->SetSelection(3, true);
    EXPECT_TRUE(sections->InRange(1));
    EXPECT_TRUE(sections->InRange(2));
    EXPECT_FALSE(sections->InRange(3));
    EXPECT_FALSE(sections->InRange(0));
    // The selection moves to the other side of the first choice. As before, the first choice is
    // coloured and the entry under the selection is not.
    sections->SetSelection(0, true);
    EXPECT_TRUE(sections->InRange(1));
    EXPECT_FALSE(sections->InRange(0));
    // Cancel drops the first choice, then, before any range was set, leaves for song select.
    sections->Cancel();
    // The value -1 means that no first section is chosen, which is what makes the next Cancel
    // leave.
    EXPECT_EQ(sections->firstSection, -1);
    sections->Cancel();
    ASSERT_TRUE(driver_->StepUntil([&] { return LoadedScene() == "Main Menu"; }, 100));
    driver_.reset();

    // Once a range was played, cancel returns to the pause menu.
    StartPractice(0, 1);
    manager_->TogglePause(session_.playerSlots[0].get());
    Choose(*Menu(), "New Section");
    sections = Find<PracticeSectionMenu>();
    ASSERT_NE(sections, nullptr);
    EXPECT_FALSE(MenuShown());
    sections->Cancel();
    EXPECT_EQ(Find<PracticeSectionMenu>(), nullptr);
    EXPECT_NE(Menu(), nullptr);
}

// A and B are ticks, and an override of 0 means unset. A step is 96 ticks, and A must stay
// strictly below a B that is set: from 288, one step right would reach B at 384, so A does not
// move.
TEST_F(Pausing, LoopPointsMoveByAQuarterSecondAndNeverCross) {
    StartPractice(0, 3);
    manager_->TogglePause(session_.playerSlots[0].get());
    PauseMenu& menu = *Menu();
    struct Case {
        const char* what;
        std::uint32_t a, b;  // before
        bool moveA;
        int steps;
        std::uint32_t expectA, expectB;
    };
    const std::uint32_t q = TicksPerSecond / 4;
    for (const Case& c : {Case{"A right with B unset", 0, 0, true, 1, q, 0},
                          Case{"A left stops at the start", q / 2, 0, true, -1, 0, 0},
                          Case{"A right onto B stays", 3 * q, 4 * q, true, 1, 3 * q, 4 * q},
                          Case{"A right below B", 2 * q, 4 * q, true, 1, 3 * q, 4 * q},
                          Case{"B left onto A stays", 3 * q, 4 * q, false, -1, 3 * q, 4 * q},
                          Case{"B right", 3 * q, 4 * q, false, 2, 3 * q, 6 * q},
                          Case{"B from unset starts at A", 2 * q, 0, false, 1, 2 * q, 3 * q}}) {
        SCOPED_TRACE(c.what);
        manager_->practiceStartTickOverride = c.a;
        manager_->practiceEndTickOverride = c.b;
        menu.loopChanged = false;
        menu.MoveLoopPoint(c.moveA, c.steps);
        EXPECT_EQ(manager_->practiceStartTickOverride, c.expectA);
        EXPECT_EQ(manager_->practiceEndTickOverride, c.expectB);
    }
    // The tick count is 183 seconds, which is shown as hours, minutes and seconds.
    EXPECT_EQ(menu.LoopPointLabel("A: ", 3 * TicksPerSecond * 61), "A: 00:03:03");
    // B never goes past the song's end.
    manager_->practiceEndTickOverride = manager_->chart->TimeToTick(static_cast<float>(manager_->songLength - 1.1));
    // Four steps add a full second to a B that stands 1.1 s before the end, which would put it 0.1
    // s before the end; the limit holds it at 1 s before. The small tolerance below allows for
    // rounding to ticks.
    menu.MoveLoopPoint(false, 4);
    EXPECT_LE(manager_->chart->TickToTime(manager_->practiceEndTickOverride), manager_->songLength - 1.0 + 1e-3);
}

// Two flags on the menu decide what happens next: loopChanged turns a resume into a restart of the
// section, and settingsChanged puts a question in front of the section restart.
TEST_F(Pausing, AChangedLoopRestartsTheSectionOnResumeAndChangedSettingsAskForARestart) {
    StartPractice(0, 1);
    Play({}, 3.5);
    manager_->TogglePause(session_.playerSlots[0].get());
    PauseMenu& menu = *Menu();
    // The tick is set by hand to make the expected value exact, since "Set A Position" takes the
    // song's current tick.
    manager_->currentTick = 2 * TicksPerSecond + 10;
    Choose(menu, "Set A Position");
    EXPECT_EQ(manager_->practiceStartTickOverride, 2 * TicksPerSecond + 10);
    EXPECT_TRUE(menu.loopChanged);
    // Resume restarts the section from A instead of rewinding.
    menu.Resume();
    EXPECT_FALSE(MenuShown());
    // The flag is cleared once it has been used, so the next plain resume can rewind again.
    EXPECT_FALSE(menu.loopChanged);
    EXPECT_NEAR(manager_->practiceStartTime, manager_->chart->TickToTime(2 * TicksPerSecond + 10), 1e-6);
    driver_->Step(5);
    EXPECT_FALSE(manager_->paused);

    manager_->TogglePause(session_.playerSlots[0].get());
    PauseMenu& again = *Menu();
    again.settingsChanged = true;
    Choose(again, "Restart Section");
    auto* dialog = Find<zanvel::ConfirmationMenu>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shownTitle(), "You must restart, settings were changed");
    EXPECT_NE(Menu(), nullptr);
}

TEST_F(Pausing, ThePracticePanelCountsHitsKeepsTheBestRunAndShowsNotesPerSecond) {
    struct Case {
        int notes;
        float length;
        int speed;
        const char* text;
    };
    // The rate counts the gaps between notes, scaled by the speed: 21 notes in 10 s at half speed
    // give 20 / 10 * 0.5 = 1, and 11 notes in 4 s give 2.5. A length of 0 gives 0 instead of a
    // division by zero.
    for (const Case& c : {Case{1, 10.0f, 100, "<b>0</b> nps"}, Case{21, 10.0f, 50, "<b>1</b> nps"},
                          Case{11, 4.0f, 100, "<b>2.5</b> nps"}, Case{4, 0.0f, 100, "<b>0</b> nps"}, Case{10, 3.0f, 100, "<b>3</b> nps"}}) {
        EXPECT_EQ(PracticeUI::NotesPerSecondText(c.notes, c.length, c.speed), c.text) << c.notes << " " << c.length;
    }
    StartPractice(0, 3);
    PracticeUI* panel = manager_->practiceUI;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Value("Fret Ghosts"), "<b>0</b>");
    panel->StartPractice({"A"}, {2.0f}, 10, 5.0f);
    manager_->practicePlayer->notesHit = 9;
    driver_->Step();
    EXPECT_EQ(panel->Value("Hit Percent"), "<b>90</b>%");
    EXPECT_EQ(panel->Value("Hit Notes"), "<b>9</b>/<b>10</b>");
    // OnLoopRestart comes before ResetStats, so the finished run's 90% is taken as the best before
    // the current figures are cleared.
    panel->OnLoopRestart(10, 5.0f);
    panel->ResetStats();
    EXPECT_EQ(panel->Value("Best Hit"), "<b>90</b>%");
    EXPECT_EQ(panel->Value("Hit Percent"), "<b>0</b>%");
    // A best run counts for one speed only, so changing the speed sets it back to 0.
    panel->SetSpeed(80);
    EXPECT_EQ(panel->Value("Speed"), "<b>80</b>%");
    EXPECT_EQ(panel->Value("Best Hit"), "<b>0</b>%");
    // A range without notes shows no percentage rather than dividing by nothing.
    panel->StartPractice({}, {}, 0, 0.0f);
    manager_->practicePlayer->notesHit = 3;
    driver_->Step();
    EXPECT_EQ(panel->Value("Hit Percent"), "<b>0</b>%");
}

// Times are passed to Step by hand, so the fade can be checked at exact points. It takes half a
// second out and half a second in: at 10.25 the old name has alpha 0.5, at 10.5 the text changes
// while it is invisible, and at 11.0 the new name is fully shown.
TEST_F(Pausing, ASectionChangeFadesTheOldNameOutAndTheNewOneIn) {
    StartPractice(0, 3);
    zanvel::PracticeSectionDisplay* display = manager_->practiceUI->sectionDisplay;
    ASSERT_NE(display, nullptr);
    display->SetSections({"One", "Two"}, {0.0f, 10.0f});
    display->ShowSectionAtCurrentTime();
    EXPECT_EQ(display->sectionDisplay->text, "One");
    struct Step {
        double time;
        const char* text;
        float alpha;
    };
    for (const Step& s : {Step{10.0, "One", 1.0f}, Step{10.25, "One", 0.5f}, Step{10.5, "Two", 0.0f}, Step{10.75, "Two", 0.5f},
                          Step{11.0, "Two", 1.0f}, Step{12.0, "Two", 1.0f}}) {
        display->Step(s.time);
        EXPECT_EQ(display->sectionDisplay->text, s.text) << s.time;
        EXPECT_NEAR(display->sectionDisplay->color.a, s.alpha, 1e-4) << s.time;
    }
    EXPECT_TRUE(display->settled);
}

}  // namespace
}  // namespace gameplaytest
