// The credits: the text put together from the built-in credits and the language's "CREDITS" section,
// and the scroll with its speeds and its ways out.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "menus/CreditsScroll.h"
#include "menus/LocalizeCredits.h"
#include "menus/MenuSkin.h"
#include "tests/menus/MenuFixture.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace menustest {
namespace {

using zanvel::CreditsScroll;
using zanvel::LocalizeCredits;

TEST(CreditsText, PercentLinesAreTranslatedAndTheOthersStay) {
    // The test's translation puts the key it is given in angle brackets, so the composed text
    // shows exactly which key was looked up, without its per cent sign.
    const auto translate = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    // A line is a key when the per cent sign is its first character: " 100% fun" starts with a
    // space and stays as it is. The \r of a Windows line ending is dropped with the break,
    // otherwise the key looked up would be "thanks\r".
    EXPECT_EQ(LocalizeCredits::Compose("%title\nZanvel\n\n%thanks\r\n 100% fun", translate), "<title>\nZanvel\n\n<thanks>\n 100% fun");
    EXPECT_EQ(LocalizeCredits::Compose("", translate), "");
    EXPECT_EQ(LocalizeCredits::Compose("%", translate), "<>");
}

TEST(CreditsText, TheBuiltInEnglishSectionNamesTheHeadings) {
    const LocalizeCredits::Translation translate = LocalizeCredits::SectionTranslation();
    EXPECT_NE(translate("title").find("CREDITS"), std::string::npos);
    // A key without an entry comes back unchanged, so a missing translation shows its name instead
    // of an empty line.
    EXPECT_EQ(translate("no such heading"), "no such heading");
}

class CreditsScrollTest : public MenuFixture {
protected:
    CreditsScrollTest() {
        Join(0);
        engine::ui::Canvas* canvas = zanvel::CreateMenuCanvas("Credits Canvas");
        engine::GameObject* container = engine::GameObject::Create("Container", canvas->transform());
        rect = zanvel::AddRect(container, {0, 0}, {800, 600});
        scroll = container->AddComponent<CreditsScroll>();
        scroll->containerTransform = rect;
        scroll->leaveScene = [this] { ++leaves; };
        driver.Step();
    }
    float Y() const { return rect->anchoredPosition.y; }

    engine::ui::RectTransform* rect = nullptr;
    CreditsScroll* scroll = nullptr;
    int leaves = 0;
};

TEST_F(CreditsScrollTest, TheTextWaitsThenRisesFasterWhileAStrumIsHeldAndTheSceneEndsAboveTheTop) {
    driver.StepSeconds(4.5);
    EXPECT_EQ(Y(), 0.0f) << "nothing moves for the first five seconds";
    // 4.5 s lie inside the wait and 6 s lie past it, so the second measured next is pure scrolling
    // and its distance is the speed per second.
    driver.StepSeconds(1.5);
    const float slow = Y();
    driver.StepSeconds(1.0);
    const float slowRate = Y() - slow;
    EXPECT_NEAR(slowRate, scroll->containerScrollSpeed * scroll->unitScale, 2.0f);
    Down(engine::InputAction::StrumDown);
    // One frame lets the scroll see the held strum before the starting height is read.
    driver.Step();
    const float fast = Y();
    driver.StepSeconds(1.0);
    EXPECT_NEAR(Y() - fast, scroll->containerFastScrollSpeed * scroll->unitScale, 20.0f);
    Up(engine::InputAction::StrumDown);
    EXPECT_EQ(leaves, 0);
    // The container is 600 high around the centre: it has left once its bottom edge passes 1080.
    EXPECT_TRUE(driver.StepUntil([this] { return leaves > 0; }, 60 * 120));
    EXPECT_GT(rect->GetCanvasCorners()[0].y, 1080.0f);
    driver.Step(10);
    EXPECT_EQ(leaves, 1) << "it leaves once";
}

TEST_F(CreditsScrollTest, BackLeavesAtOnce) {
    driver.Step(5);
    // Five frames are still inside the opening wait, so back has to work before the text has moved
    // at all.
    Tap(engine::InputAction::Cancel);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(Y(), 0.0f);
}

}  // namespace
}  // namespace menustest
