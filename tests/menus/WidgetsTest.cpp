/*
 * Checks the small menu widgets on bare objects, without a menu page around them: the difficulty
 * pie, the scrolling text and panel, the shortened label and the menu background. A test sets a
 * widget's public fields by hand, calls it or steps a TestDriver, and reads back the position,
 * text, sprite or material that results. The scrolling tests share a fixture with a fixed frame
 * time, so distances and waits can be worked out in advance. The background test also uses the
 * settings shared by the whole program: it registers them if no other test has, and resets its
 * value at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "menus/BlackMenu.h"
#include "menus/DifficultyDisplay.h"
#include "menus/Marquees.h"
#include "menus/TextTruncExt.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "shell/GameSettings.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace menustest {
namespace {

using zanvel::DifficultyDisplay;

engine::ui::RectTransform* Rect(engine::GameObject* object, float width) {
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {width, 40};
    return rect;
}

// Sprites told apart by where they sit in one small picture.
engine::Sprite Named(float x) {
    // Static because the sprites keep pointing at the picture after this function returns. Tests
    // recognise a sprite by the x of its rectangle.
    static engine::Texture picture(8, 1);
    return engine::Sprite::Create(&picture, {x, 0, 1, 1});
}

// Each tier spans six steps and the fill starts over in each: 7 is the first step of the second
// tier, so 1/6, and 15 is the third step of the third, so 3/6. Above 18 the pie stays full and is
// animated. Both -1 and 0 are empty and black, told apart only by the text.
TEST(DifficultyPie, TiersFillsAndNumbers) {
    struct Case {
        int intensity;
        float fill;
        const char* text;
        int tier;  // 0 none (black), 1-3 the tier colours, 4 animated
    };
    const Case cases[] = {
        {-1, 0.0f, "?", 0},      {0, 0.0f, "0", 0},           {1, 1.0f / 6, "1", 1},  {6, 1.0f, "6", 1},
        {7, 1.0f / 6, "7", 2},   {12, 1.0f, "12", 2},         {13, 1.0f / 6, "13", 3}, {15, 0.5f, "15", 3},
        {18, 1.0f, "18", 3},     {19, 1.0f, "19", 4},         {40, 1.0f, "40", 4},
    };
    engine::TestDriver driver;
    engine::GameObject* object = engine::GameObject::Create("Pie");
    auto* pie = object->AddComponent<DifficultyDisplay>();
    pie->radialFill = engine::GameObject::Create("Fill")->AddComponent<engine::ui::Image>();
    pie->pieOutline = engine::GameObject::Create("Ring")->AddComponent<engine::ui::Image>();
    pie->difficultyText = engine::GameObject::Create("Number")->AddComponent<engine::ui::Text>();
    pie->pieOutlineDefault = Named(1);
    pie->tier3outline = Named(3);
    // Both ends of the gradient have the same colour, so the check after the loop does not depend
    // on how much time has passed.
    pie->wtfTier.keys = {{0, {1, 0, 1, 1}}, {1, {1, 0, 1, 1}}};
    // Indexed by tier. The animated tier has no fixed colour and no entry here, which is why the
    // loop looks only below 4.
    const engine::Color tiers[] = {{0, 0, 0, 1}, pie->tier1Color, pie->tier2Color, pie->tier3Color};
    for (const Case& c : cases) {
        // Puts in a grey that no tier is expected to have, so a colour left over from the previous
        // case cannot pass.
        pie->radialFill->color = {0.5f, 0.5f, 0.5f, 1};
        pie->ShowDifficulty(c.intensity, true, true);
        EXPECT_FLOAT_EQ(pie->radialFill->fillAmount, c.fill) << c.intensity;
        EXPECT_EQ(pie->difficultyText->text, c.text);
        EXPECT_EQ(pie->animate(), c.tier == 4) << c.intensity;
        if (c.tier < 4) {
            EXPECT_EQ(pie->radialFill->color, tiers[c.tier]) << c.intensity;
            EXPECT_EQ(pie->pieOutline->sprite->rect().x, c.tier == 3 ? 3 : 1) << c.intensity;
        }
    }
    // The last case was 40, so the pie is still animated when this frame runs.
    driver.Step();  // the top tier takes its colour from the gradient each frame
    EXPECT_EQ(pie->radialFill->color, (engine::Color{1, 0, 1, 1}));
}

TEST(DifficultyPie, FrameIsDimmedForAnotherInstrumentUnlessSelectedOrIgnored) {
    engine::TestDriver driver;
    auto* pie = engine::GameObject::Create("Pie")->AddComponent<DifficultyDisplay>();
    pie->frame = engine::GameObject::Create("Frame")->AddComponent<engine::ui::Image>();
    pie->activeFrame = Named(1);
    pie->inactiveFrame = Named(2);
    pie->instrument = StrikeCore::Instrument::Bass;  // nobody plays bass: the common instrument is none
    // The second argument says the pie is selected, the third that the instrument is to be
    // ignored. Either one alone is enough for the active frame.
    pie->ShowDifficulty(3, false, false);
    EXPECT_EQ(pie->frame->sprite->rect().x, 2);
    pie->ShowDifficulty(3, true, false);
    EXPECT_EQ(pie->frame->sprite->rect().x, 1);
    pie->ShowDifficulty(3, false, true);
    EXPECT_EQ(pie->frame->sprite->rect().x, 1);
}

class MarqueeTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so frame times add up without rounding. At a speed
    // of 100 a widget moves 12.5 units a frame.
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 0.125}};
};

TEST_F(MarqueeTest, TextScrollsOnlyWhenMoreThanFortyUnitsWiderThanItsFrame) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    Rect(object, 200)->anchoredPosition = {10, 5};
    object->AddComponent<engine::ui::Text>();
    auto* marquee = object->AddComponent<zanvel::ScrollingText>();
    marquee->scrollSpeed = 100;
    marquee->waitTime = 0.5f;
    float measured = 240;
    // Replaces the measuring of real glyphs, so the result does not depend on a font. It reads
    // measured at each call, which lets the test change the width between texts.
    marquee->measureWidth = [&] { return measured; };
    driver.Step();
    marquee->SetText("exactly forty wider", true);
    EXPECT_FALSE(marquee->scrolling());
    measured = 241;
    marquee->SetText("forty-one wider", false);
    EXPECT_FALSE(marquee->scrolling());  // not allowed
    marquee->SetText("forty-one wider", true);
    EXPECT_TRUE(marquee->scrolling());
}

// The way to go is 340 - 200 - 40 = 100 units, from x = 10 to -90, which takes one second. With
// half a second of waiting at each end, the checks fall in the first wait, in the slide, in the
// wait at the end, and after the jump back.
TEST_F(MarqueeTest, TextWaitsSlidesToItsEndWaitsAndStartsAgain) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* rect = Rect(object, 200);
    rect->anchoredPosition = {10, 5};
    object->AddComponent<engine::ui::Text>();
    auto* marquee = object->AddComponent<zanvel::ScrollingText>();
    marquee->scrollSpeed = 100;
    marquee->waitTime = 0.5f;
    marquee->measureWidth = [] { return 340.0f; };  // 100 wider than the frame once the 40 are taken off
    driver.Step();
    marquee->SetText("a long song title", true);
    driver.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10);  // waiting at the start
    driver.StepSeconds(0.6);
    EXPECT_LT(rect->anchoredPosition.x, 10);
    driver.StepSeconds(0.6);
    EXPECT_TRUE(marquee->atEnd());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -90);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 5);
    driver.StepSeconds(0.6);
    EXPECT_FALSE(marquee->atEnd());
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 10);
}

// One round is 50 units left, 100 right and 50 back, 2 seconds at speed 100, plus three waits of
// 0.3. The 60 frames cover 7.5 seconds, enough for two full rounds.
TEST_F(MarqueeTest, PanelSlidesByHalfItsExcessEachWayWithPauses) {
    engine::GameObject* frame = engine::GameObject::Create("Frame");
    Rect(frame, 215);  // less 15: 200
    engine::GameObject* content = engine::GameObject::Create("Content", frame->transform());
    auto* contentRect = Rect(content, 300);  // 100 too wide: 50 each way
    auto* marquee = frame->AddComponent<zanvel::ScrollingRect>();
    marquee->contentRect = contentRect;
    marquee->scrollSpeed = 100;
    marquee->waitTime = 0.3f;
    // The marquee was enabled when it was added, before it had its content, so it is switched off
    // and on to begin with the fields set.
    frame->SetActive(false);
    frame->SetActive(true);
    float minX = 0, maxX = 0;
    int pauses = 0;
    // Starts as true so that the wait at the very beginning is not counted as a pause.
    bool wasWaiting = true;
    for (int f = 0; f < 60; ++f) {
        driver.Step();
        minX = std::min(minX, contentRect->anchoredPosition.x);
        maxX = std::max(maxX, contentRect->anchoredPosition.x);
        if (marquee->waiting() && !wasWaiting) ++pauses;
        wasWaiting = marquee->waiting();
    }
    // One frame moves 12.5 units, so an end may be missed or passed by up to that much.
    EXPECT_NEAR(minX, -50, 12.6);
    EXPECT_NEAR(maxX, 50, 12.6);
    EXPECT_GE(pauses, 3);  // at the left end, the right end and back at the start

    contentRect->sizeDelta.x = 200;  // no wider than the frame less 15: it stays
    // Reset takes in the new width and brings the panel back to the middle.
    marquee->Reset();
    driver.Step(30);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition.x, 0);
}

// The text keeps four code points fewer than fit, then gets three dots: 10 leaves "A very", 6
// leaves two characters. They are counted as characters, not bytes, since cutting by bytes would
// split the accented and Japanese letters. With 3 the count would be -1 and is held at 0.
TEST(TextTruncation, CutsAtCodePointsAndNeverToANegativeLength) {
    struct Case {
        const char* text;
        int fitting;
        const char* shortened;
    };
    const Case cases[] = {
        {"A very long song title", 10, "A very..."},
        {"Ünïcödé name", 8, "Ünïc..."},
        {"日本語のタイトル", 6, "日本..."},
        {"Short", 3, "..."},
        {"", 0, "..."},
    };
    for (const Case& c : cases) EXPECT_EQ(zanvel::TextTruncExt::Shorten(c.text, c.fitting), c.shortened) << c.text;
}

TEST(TextTruncation, ALabelTooNarrowShowsItsTextShortened) {
    engine::TestDriver driver;
    engine::GameObject* object = engine::GameObject::Create("Label");
    Rect(object, 120);
    auto* label = object->AddComponent<zanvel::TextTruncExt>();
    // Without wrapping the title stays on one line, which 120 units cannot hold at this size.
    label->wrap = false;
    label->fontSize = 24;
    label->text = "A title much too long for its label";
    // Takes the quads and drops them; the test needs only the layout that Populate does on the
    // way.
    struct NullDrawer : engine::ui::UIDrawer {
        void AddQuad(engine::Texture*, const std::array<engine::Vertex, 4>&) override {}
    } drawer;
    label->Populate(drawer);
    driver.Step();
    EXPECT_LT(label->text.size(), std::string("A title much too long for its label").size());
    EXPECT_TRUE(label->text.ends_with("...")) << label->text;
    EXPECT_TRUE(label->text.starts_with("A ti")) << label->text;
    // Given a text that fits, as a list row is when its option changes, the label keeps it.
    label->text = "Short";
    label->Populate(drawer);
    driver.Step();
    EXPECT_EQ(label->text, "Short");
}

TEST(MenuBackground, EachValueShowsItsPictureAndPlainBlackComesAndGoes) {
    // The settings exist once per program, and another test may have registered them already.
    if (!zanvel::GameSettings::menuBackground) {
        StrikeCore::Settings::AddInitHook(&zanvel::GameSettings::RegisterAll);
        StrikeCore::Settings::InitSettings();
    }
    engine::TestDriver driver;
    engine::GameObject* object = engine::GameObject::Create("Background");
    object->AddComponent<engine::ui::RectTransform>();
    auto* image = object->AddComponent<engine::ui::RawImage>();
    auto* background = object->AddComponent<zanvel::BlackMenu>();
    // Both use the same shader and are told apart by address alone. Value 0 is the one that gets
    // the animated material.
    engine::Material defaultMaterial(engine::Shader::Find("UI/Default")), animated(engine::Shader::Find("UI/Default"));
    background->defaultMaterial = &defaultMaterial;
    background->animatedMaterial = &animated;
    // One picture for each value from 0 to 13. Black, 14, has none, so asking the loader for it
    // would read past the end.
    std::array<std::unique_ptr<engine::Texture>, 14> textures;
    for (auto& texture : textures) texture = std::make_unique<engine::Texture>(1, 1);
    // Pictures are loaded when first shown, each once.
    std::vector<int> loaded;
    background->loadBackground = [&](int value) {
        loaded.push_back(value);
        return textures[size_t(value)].get();
    };
    struct Case {
        int value;
        int texture;  // -1: none
        engine::Material* material;
        engine::Color color;
    };
    const engine::Color white(1.0f), black{0, 0, 0, 1};
    // 14 takes the picture away and paints black; the next value brings its picture back in white.
    const Case cases[] = {{0, 0, &animated, white},         {1, 1, &defaultMaterial, white}, {13, 13, &defaultMaterial, white},
                          {14, -1, &defaultMaterial, black}, {3, 3, &defaultMaterial, white},  {0, 0, &animated, white},
                          {7, 7, &defaultMaterial, white}};
    // Value 0 comes up twice and must reuse its picture, and 14 loads nothing, so the seven cases
    // make five loads.
    for (const Case& c : cases) {
        zanvel::GameSettings::menuBackground->SetCurrentValue(c.value);
        driver.Step();
        EXPECT_EQ(zanvel::BlackMenu::IsPlainBlackBackground(), c.value == zanvel::BlackMenu::PlainBlack) << c.value;
        EXPECT_EQ(image->texture, c.texture < 0 ? nullptr : textures[size_t(c.texture)].get()) << c.value;
        EXPECT_EQ(image->material, c.material) << c.value;
        EXPECT_EQ(image->color, c.color) << c.value;
    }
    EXPECT_EQ(loaded, (std::vector<int>{0, 1, 13, 3, 7})) << "only the pictures shown, each once";
    // While the value stays, nothing is applied again.
    image->texture = nullptr;
    // With the picture taken away by hand, a background that applied its value every frame would
    // put it back here.
    driver.Step();
    EXPECT_EQ(image->texture, nullptr);
    // The setting outlives this test, so later ones get its default again.
    zanvel::GameSettings::menuBackground->Reset();
}

}  // namespace
}  // namespace menustest
