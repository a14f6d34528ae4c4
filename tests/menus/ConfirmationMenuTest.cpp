/*
 * Answers dialogs with simulated button presses and checks which callback runs and whether the
 * dialog stays open. The fixture builds an inactive dialog by hand, a test calls Show, and Choose
 * or Back lets a frame pass before pressing, since a button still held from before must not count
 * as an answer. Callbacks add words to a shared list, so their order is checked along with their
 * number. The last test does the same for a notice that opens a web page, with the opener replaced
 * by one that only records addresses.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "input/InputActions.h"
#include "engine/Application.h"
#include "menus/ConfirmationMenu.h"
#include "menus/v1Popup.h"
#include "tests/menus/MenuFixture.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;
using zanvel::ConfirmationMenu;

class DialogTest : public MenuFixture {
protected:
    DialogTest() {
        Join(0);
        engine::GameObject* object = engine::GameObject::Create("Dialog");
        dialog = object->AddComponent<ConfirmationMenu>();
        // One text object for each of the two options a question can have.
        for (int i = 0; i < 2; ++i) {
            dialog->textObjects.push_back(
                engine::GameObject::Create("Option", object->transform())->AddComponent<engine::ui::Text>());
        }
        dialog->messageTitleText = engine::GameObject::Create("Title", object->transform())->AddComponent<engine::ui::Text>();
        dialog->messageBodyText = engine::GameObject::Create("Body", object->transform())->AddComponent<engine::ui::Text>();
        // Starts hidden, so a dialog found open later was opened by Show.
        object->SetActive(false);
        driver.Step();
    }
    bool Open() const { return dialog->gameObject()->activeSelf(); }
    // The player lets go of everything, then picks the option with the confirm button.
    void Choose(int option) {
        driver.Step();
        // Relies on the selection starting at the first option after Show, from where one step
        // down reaches the second.
        if (option == 1) Tap(A::MenuDown);
        Tap(A::Green);
    }
    void Back() {
        driver.Step();
        Tap(A::Red);
    }

    ConfirmationMenu* dialog = nullptr;
    std::vector<std::string> ran;
};

TEST_F(DialogTest, OneOptionWithoutCallbacksJustCloses) {
    dialog->Show("Are you sure?", "Okay", std::nullopt);
    EXPECT_TRUE(Open());
    EXPECT_EQ(dialog->menuStrings.size(), 1u);
    Choose(0);
    EXPECT_FALSE(Open());
    EXPECT_EQ(dialog->SelectedIndex(), 0);
}

TEST_F(DialogTest, AMissingFirstCallbackBehavesLikeCancelling) {
    // The empty braces are an empty callback. Confirming "Yes" then runs the second callback, just
    // as cancelling would.
    dialog->Show("Quit?", "Yes", "No", {}, [&] { ran.push_back("second"); });
    Choose(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(Open());
}

TEST_F(DialogTest, EachOptionRunsItsOwnCallbackAndCancelRunsTheSecond) {
    auto show = [&] {
        dialog->Show("Delete?", "Get rid of it", "Cancel", [&] { ran.push_back("first"); }, [&] { ran.push_back("second"); });
    };
    show();
    Choose(1);
    show();
    Choose(0);
    show();
    Back();
    // In order of the answers: the second option, the first option, then the cancel button, which
    // shares the second option's callback.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first", "second"}));
    EXPECT_FALSE(Open());
}

TEST_F(DialogTest, CancellingWithoutASecondCallbackOnlyCloses) {
    dialog->Show("Notice", "Continue", "Back", [&] { ran.push_back("first"); });
    Back();
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(Open());
}

TEST_F(DialogTest, AFollowUpQuestionWithAnotherTitleStaysOpen) {
    dialog->Show("Are you sure you want to delete this song?", "Yes", "No", [&] {
        // Runs inside the callback of the first answer. The dialog must notice that its title has
        // changed and skip the closing that normally follows a callback; the next test keeps the
        // title and does get closed.
        dialog->Show("This is permanent! Are you still sure?", "Get rid of it", "Cancel", [&] { ran.push_back("deleted"); });
    });
    Choose(0);
    EXPECT_TRUE(Open());
    EXPECT_EQ(dialog->messageTitleText->text, "This is permanent! Are you still sure?");
    EXPECT_EQ(dialog->textObjects[0]->text, "Get rid of it");
    Choose(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"deleted"}));
    EXPECT_FALSE(Open());
}

TEST_F(DialogTest, AFollowUpWithTheSameTitleClosesTheDialog) {
    dialog->Show("Again?", "Yes", std::nullopt, [&] { dialog->Show("Again?", "Yes", std::nullopt); });
    Choose(0);
    EXPECT_FALSE(Open());
}

TEST_F(DialogTest, TheOpeningPressDoesNotAnswerAndAFailingCallbackKeepsItOpen) {
    Down(A::Green);
    driver.Step();
    dialog->Show("Save?", "Yes", "No", [&] {
        ran.push_back("tried");
        throw std::runtime_error("disk full");
    });
    // Several frames with the button held, then its release, must all leave the callback alone.
    // Only the fresh press in Choose counts.
    driver.Step(5);  // green still held from the press that opened it
    Up(A::Green);
    driver.Step();
    EXPECT_TRUE(ran.empty());
    Choose(0);
    // One entry means the callback ran once. Its exception does not escape the frame step, and the
    // dialog remains open for another try.
    EXPECT_EQ(ran, (std::vector<std::string>{"tried"}));
    EXPECT_TRUE(Open());
}

TEST_F(DialogTest, BodyIsShownAsGivenAndNotCarriedOverToAQuestionWithoutOne) {
    dialog->Show("Title", "Okay", std::nullopt, {}, {}, "<b>5</b> songs exported");
    EXPECT_EQ(dialog->messageBodyText->text, "<b>5</b> songs exported");
    // Called while the first question is still open and without a body argument, so the old body
    // has to be cleared by Show itself.
    dialog->Show("Other", "Okay", "", {}, {});
    EXPECT_EQ(dialog->messageBodyText->text, "");
    EXPECT_EQ(dialog->menuStrings.size(), 2u);  // an empty second option is still an option
    EXPECT_EQ(dialog->shownTitle(), "Other");
}

TEST_F(MenuFixture, MigrationNoticeOpensItsPageAndCannotBeDismissed) {
    Join(0);
    std::vector<std::string> opened;
    // Records the address instead of opening a browser. It captures a local by reference, so the
    // static opener must be cleared before the test returns.
    engine::Application::urlOpener = [&](const std::string& url) { opened.push_back(url); };
    engine::GameObject* object = engine::GameObject::Create("Notice");
    auto* notice = object->AddComponent<zanvel::v1Popup>();
    notice->textObjects.push_back(engine::GameObject::Create("Row", object->transform())->AddComponent<engine::ui::Text>());
    notice->textObjects.push_back(engine::GameObject::Create("Row", object->transform())->AddComponent<engine::ui::Text>());
    notice->postURL = "https://example.org/guide";
    notice->Show("v1popupHeader", "v1popupReadGuide", "Okay");
    driver.Step();
    // Cancel must leave the notice up; confirming the first row below both opens the page and
    // closes it.
    Tap(A::Red);
    EXPECT_TRUE(object->activeSelf());
    driver.Step();
    Tap(A::Green);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/guide"}));
    EXPECT_FALSE(object->activeSelf());

    // Only web addresses are handed on.
    EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(engine::Application::OpenURL("https://example.org/a b"));
    EXPECT_FALSE(engine::Application::OpenURL("--help"));
    // Still the one address from the notice: none of the three refused ones reached the opener.
    EXPECT_EQ(opened.size(), 1u);
    engine::Application::urlOpener = nullptr;
}

}  // namespace
}  // namespace menustest
