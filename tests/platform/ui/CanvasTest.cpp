/*
 * Builds small canvas trees, renders them into a 480 x 270 window and checks pixels, corners, ray
 * hits and control state. The fixture owns the driver and one canvas; Box adds rectangles in
 * canvas units and Solid colours them. Injected pointer and character input takes effect when Step
 * or Screenshot runs the next frame, so tests inject first, step next and check last. Canvas
 * heights count up from the bottom while window rows count down from the top, which is why probe
 * rows are often written as kHeight minus a height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/support/PixelProbe.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/Texture.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/CanvasRenderer.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIInput.h"

using engine::CapturedFrame;
using engine::Color;
using engine::GameObject;
using engine::TestDriver;
using engine::TestDriverOptions;
using engine::Transform;
using engine::TextLayoutResult;
using engine::PositionedGlyph;
using engine::CaretStop;
using namespace engine::ui;

namespace {

// A quarter of the reference resolution: one pixel is four canvas units.
constexpr int kWidth = 480, kHeight = 270;

using testsupport::At;
using testsupport::ExpectColor;
using testsupport::Rgb;

// Canvas units (y up) to window pixels (y down).
glm::ivec2 ToPixel(glm::vec2 canvas) {
    // One pixel is four units, so {600, 400} gives column 150 and row 270 - 100 = 170. Height 0
    // gives row 270, one past the last row of the window.
    return {static_cast<int>(canvas.x / 4), kHeight - static_cast<int>(canvas.y / 4)};
}

class CanvasTest : public ::testing::Test {
protected:
    // Runs after the members below are built, and the destructor body before they go, so pointer
    // and focus left by another test do not reach this one.
    CanvasTest() { UIInput::Reset(); }
    ~CanvasTest() override { UIInput::Reset(); }

    // Declared before the canvas because members are initialised in order, so the driver exists
    // when the canvas object is created.
    TestDriver driver{TestDriverOptions{.window = true, .width = kWidth, .height = kHeight}};
    Canvas* canvas = [] {
        return GameObject::Create("Canvas")->AddComponent<Canvas>();  // brings its own RectTransform
    }();

    // A child rectangle placed by its bottom-left corner in the parent's bottom-left space.
    RectTransform* Box(Transform* parent, glm::vec2 position, glm::vec2 size, const char* name = "Box") {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors on one point sizeDelta is the plain size. Tests that stretch a
        // rectangle move the anchors apart afterwards, and sizeDelta is then added to the
        // stretched size.
        rect->anchorMin = rect->anchorMax = glm::vec2(0);
        rect->pivot = glm::vec2(0);
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return rect;
    }

    // Keeps the nine-slice texture alive past the test body, because the sprite is made from a
    // bare pointer to it. Being declared after the driver, it is destroyed before it.
    std::unique_ptr<engine::Texture> sliced_;

    Image* Solid(RectTransform* rect, Color color) {
        auto* image = rect->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
};

}  // namespace

TEST_F(CanvasTest, RectTransformPlacesByAnchorsPivotSizeAndOffset) {
    Canvas::SetTargetSize(1920, 1080);
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        glm::vec2 lowerLeft, upperRight;
    };
    // Third case: the anchor is the parent's top right corner (1920, 1080); the offset moves the
    // pivot to (1900, 1070), and with the pivot in the rectangle's own top right corner the lower
    // left is 300 and 200 less, (1600, 870). Fourth case: the anchors span the parent, so the
    // width is 1920 - 40 = 1880, centred from 20 to 1900.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20}, {110, 70}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {860, 490}, {1060, 590}},
        {{1, 1}, {1, 1}, {1, 1}, {300, 200}, {-20, -10}, {1600, 870}, {1900, 1070}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10}, {1900, 1070}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}, {0, 980}, {1920, 1080}},
    };
    for (const Case& c : cases) {
        RectTransform* rect = Box(canvas->transform(), {}, {});
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        rect->sizeDelta = c.sizeDelta;
        rect->anchoredPosition = c.position;
        // Corners run from the lower left through upper left and upper right to the lower right; 0
        // and 2 are enough for an upright rectangle.
        const auto corners = rect->GetCanvasCorners();
        EXPECT_NEAR(corners[0].x, c.lowerLeft.x, 1e-3);
        EXPECT_NEAR(corners[0].y, c.lowerLeft.y, 1e-3);
        EXPECT_NEAR(corners[2].x, c.upperRight.x, 1e-3);
        EXPECT_NEAR(corners[2].y, c.upperRight.y, 1e-3);
    }
    // A child of a scaled parent is scaled with it.
    RectTransform* parent = Box(canvas->transform(), {100, 100}, {200, 200});
    parent->transform()->SetLocalScale({2, 2, 1});
    RectTransform* child = Box(parent->transform(), {10, 10}, {20, 20});
    // The parent has its pivot at its lower left, so scaling leaves 100 in place and doubles the
    // child's far edge, 10 + 20.
    EXPECT_NEAR(child->GetCanvasCorners()[2].x, 100 + 2 * 30, 1e-3);
    Canvas::SetTargetSize(0, 0);
}

TEST_F(CanvasTest, CanvasExpandsToKeepTheWholeReferenceVisible) {
    struct Case {
        int width, height;
        glm::vec2 size;
    };
    // The scale is the smaller of width / 1920 and height / 1080. For 1000 x 1000 that is 1000 /
    // 1920, which makes the canvas 1920 units both ways; for 2560 x 1080 it is 1, so the width
    // grows to 2560.
    for (const Case& c : {Case{480, 270, {1920, 1080}}, Case{1000, 1000, {1920, 1920}}, Case{2560, 1080, {2560, 1080}}}) {
        Canvas::SetTargetSize(c.width, c.height);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01) << c.width << "x" << c.height;
    }
    // The target size is static, so a size left here could change the layout in the tests that
    // follow.
    Canvas::SetTargetSize(0, 0);
}

TEST_F(CanvasTest, ImagesFillTheirRectanglesAndGroupsFadeThem) {
    Solid(Box(canvas->transform(), {400, 400}, {400, 400}), {1, 0, 0, 1});
    Image* bar = Solid(Box(canvas->transform(), {1000, 400}, {400, 400}), {0, 1, 0, 1});
    bar->type = Image::Type::Filled;
    // Half of the 400 units from the left: pixels 250 to 300 are green, 300 to 350 stay empty.
    bar->fillAmount = 0.5f;
    RectTransform* faded = Box(canvas->transform(), {1600, 400}, {200, 200});
    // The group's alpha reaches its child: white at one half over the black background gives 128.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Solid(Box(faded->transform(), {0, 0}, {200, 200}), {1, 1, 1, 1});
    // A quarter pie from the top, clockwise: the top-right quadrant of its square.
    Image* pie = Solid(Box(canvas->transform(), {400, 0}, {320, 320}), {0, 0, 1, 1});
    pie->type = Image::Type::Filled;
    pie->fillMethod = Image::FillMethod::Radial360;
    pie->fillOrigin = 2;
    pie->fillAmount = 0.25f;
    // Nine-slice: a 3 x 3 sprite whose one-pixel border is red around a green middle, stretched
    // over 400 x 200 units; the border stays one unit wide (a quarter pixel here), so the middle
    // fills nearly all of it.
    engine::Image nine(3, 3, {255, 0, 0, 255});
    nine.Set(1, 1, {0, 255, 0, 255});
    sliced_ = std::make_unique<engine::Texture>(nine);
    sliced_->filterMode = engine::FilterMode::Point;
    Image* panel = Solid(Box(canvas->transform(), {1000, 0}, {400, 200}), {1, 1, 1, 1});
    panel->sprite = engine::Sprite::Create(sliced_.get(), {0, 0, 3, 3}, {0.5f, 0.5f}, 100, {1, 1, 1, 1});
    panel->type = Image::Type::Sliced;

    const CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, 150, kHeight - 150, {255, 0, 0});
    ExpectColor(frame, 95, kHeight - 150, {0, 0, 0});   // left of it
    ExpectColor(frame, 270, kHeight - 150, {0, 255, 0});  // left half of the bar is filled
    ExpectColor(frame, 330, kHeight - 150, {0, 0, 0});
    ExpectColor(frame, 425, kHeight - 125, {128, 128, 128}, 4);
    ExpectColor(frame, 100 + 60, kHeight - 60, {0, 0, 255});  // top right of the pie's square
    ExpectColor(frame, 100 + 20, kHeight - 60, {0, 0, 0});     // top left
    ExpectColor(frame, 100 + 60, kHeight - 20, {0, 0, 0});     // bottom right
    // The panel starts at pixel 250. A plain stretch of the sprite would make the first third, up
    // to about pixel 283, red.
    ExpectColor(frame, 251, kHeight - 25, {0, 255, 0});        // near the panel's left edge: middle
    ExpectColor(frame, 348, kHeight - 48, {0, 255, 0});

    // A capture at the reference size lays the canvas out for it: one pixel per unit.
    const engine::Image full = engine::Graphics::CaptureFrame(1920, 1080);
    ASSERT_EQ(full.width, 1920);
    EXPECT_EQ(full.At(600, 1080 - 600), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(full.At(390, 1080 - 600), (engine::Color32{0, 0, 0, 255}));
}

// An image that counts how often the canvas pass asks it for its quads.
struct CountedImage : Image {
    // Compared before and after one step, since the count keeps growing over the cases.
    int populated = 0;
    void Populate(UIDrawer& drawer) override {
        ++populated;
        Image::Populate(drawer);
    }
};

TEST_F(CanvasTest, WhatAnOpaqueElementOverTheWholeWindowHidesIsNotDrawn) {
    // Under it: a red canvas of its own, drawn first, and a green square on this canvas.
    Canvas* under = GameObject::Create("Under")->AddComponent<Canvas>();
    under->sortingOrder = -1;
    auto* red = Box(under->transform(), {0, 0}, {1920, 1080})->gameObject()->AddComponent<CountedImage>();
    red->color = {1, 0, 0, 1};
    auto* green = Box(canvas->transform(), {0, 0}, {400, 400})->gameObject()->AddComponent<CountedImage>();
    green->color = {0, 1, 0, 1};
    // The cover reaches past every edge, inside a group; a translucent white square lies over it.
    RectTransform* group = Box(canvas->transform(), {0, 0}, {1920, 1080}, "Group");
    auto* fade = group->gameObject()->AddComponent<CanvasGroup>();
    // Spans -40 to 1960 by -40 to 1120, so at this width no window edge is left open.
    RectTransform* coverRect = Box(group->transform(), {-40, -40}, {2000, 1160}, "Cover");
    Image* cover = Solid(coverRect, {0, 0, 1, 1});
    Solid(Box(canvas->transform(), {400, 400}, {400, 400}), {1, 1, 1, 0.5f});

    struct Case {
        const char* what;
        float coverAlpha, groupAlpha, coverWidth;
        bool hides;
        Rgb corner;  // where the green square and the cover overlap
        Rgb right;   // near the window's right edge
    };
    // Without hiding, the layers blend: blue at one half over green gives {0, 128, 128}, and over
    // red {128, 0, 128}. A cover 1000 wide ends at 960; the corner still shows blue, but red is
    // visible at the right, so the canvas underneath has to be drawn.
    const Case cases[] = {
        {"opaque over the whole window", 1, 1, 2000, true, {0, 0, 255}, {0, 0, 255}},
        {"translucent", 0.5f, 1, 2000, false, {0, 128, 128}, {128, 0, 128}},
        {"in a faded group", 1, 0.5f, 2000, false, {0, 128, 128}, {128, 0, 128}},
        {"short of the right edge", 1, 1, 1000, false, {0, 0, 255}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cover->color.a = c.coverAlpha;
        fade->alpha = c.groupAlpha;
        coverRect->sizeDelta.x = c.coverWidth;
        const int redBefore = red->populated, greenBefore = green->populated;
        driver.Step();
        // Read before the screenshot, which draws the canvases again and could raise the counts.
        EXPECT_EQ(red->populated == redBefore, c.hides) << "the other canvas";
        EXPECT_EQ(green->populated == greenBefore, c.hides) << "the square on the same canvas";
        const CapturedFrame frame = driver.Screenshot();
        ExpectColor(frame, 20, kHeight - 20, c.corner);
        ExpectColor(frame, kWidth - 10, 20, c.right);
        // The white square over the cover looks the same whatever lies under the cover.
        if (c.coverAlpha >= 1 && c.groupAlpha >= 1) ExpectColor(frame, 150, kHeight - 150, {128, 128, 255});
    }
}

TEST_F(CanvasTest, TextGlyphsFallInsideTheLabelIncludingAFallbackCharacter) {
    RectTransform* rect = Box(canvas->transform(), {200, 300}, {1200, 400});
    Text* label = rect->gameObject()->AddComponent<Text>();
    label->fontSize = 160;
    label->text = "Hi <color=#FFA300>\xE6\x97\xA5</color>";  // the last character only a CJK font has
    const TextLayoutResult& result = label->layout();
    // If a character were missing from the fonts, the search for the fallback glyph below would
    // prove nothing.
    ASSERT_TRUE(result.missingCharacters.empty());

    const CapturedFrame frame = driver.Screenshot();
    const auto corners = rect->GetCanvasCorners();
    const glm::ivec2 topLeft = ToPixel(corners[1]), bottomRight = ToPixel(corners[3]);
    int lit = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (At(frame, x, y).r < 100) continue;
            ++lit;
            const bool inside = x >= topLeft.x && x <= bottomRight.x && y >= topLeft.y && y <= bottomRight.y;
            outside += inside ? 0 : 1;
        }
    }
    // Guards the next check, which an empty frame would pass as well.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);

    // The fallback glyph's own box holds orange pixels (the tag's colour).
    const auto glyph = std::find_if(result.glyphs.begin(), result.glyphs.end(),
                                    [](const PositionedGlyph& g) { return g.character == 3; });
    // Character 3 is the CJK one: tags are not counted, so H is 0, i 1 and the space 2.
    ASSERT_NE(glyph, result.glyphs.end());
    const float scale = canvas->scaleFactor();
    const int x0 = topLeft.x + static_cast<int>(glyph->x0), x1 = topLeft.x + static_cast<int>(glyph->x1);
    const int y0 = topLeft.y + static_cast<int>(glyph->y0), y1 = topLeft.y + static_cast<int>(glyph->y1);
    // The glyph boxes are already in target pixels from the label's top left, so they were added
    // above without this scale.
    EXPECT_NEAR(scale, 0.25f, 1e-6);
    int orange = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Rgb c = At(frame, x, y);
            // The tag's FFA300 is 255, 163, 0; the ranges leave room for blended edge pixels and
            // shut out the white letters.
            if (c.r > 200 && c.g > 100 && c.g < 200 && c.b < 60) ++orange;
        }
    }
    EXPECT_GT(orange, 20);
}

TEST_F(CanvasTest, MaskedScrollViewHidesWhatLiesOutside) {
    RectTransform* viewport = Box(canvas->transform(), {400, 400}, {400, 200}, "Viewport");
    viewport->gameObject()->AddComponent<Mask>();
    Solid(viewport, {0.2f, 0.2f, 0.2f, 1});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box(viewport->transform(), {}, {400, 1000}, "Content");
    // Hangs the content from the viewport's top left corner. It is 1000 units tall in a viewport
    // of 200, which leaves 800 to scroll.
    content->anchorMin = content->anchorMax = content->pivot = glm::vec2(0, 1);
    const Color rows[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        // Rows are placed from the content's bottom, so the first one, at 800, is the topmost.
        RectTransform* row = Box(content->transform(), {0, 800.0f - 200.0f * i}, {400, 200}, "Row");
        Solid(row, rows[i]);
    }
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->SetVerticalNormalizedPosition(1);

    // Viewport pixels: x 100..200, y 120..170 (window rows grow downwards).
    CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, 150, 145, {255, 0, 0});
    ExpectColor(frame, 150, 182, {0, 0, 0});  // the green row would lie here without the mask
    ExpectColor(frame, 150, 107, {0, 0, 0});

    // The wheel acts on what lies under the pointer, so the pointer goes into the viewport first.
    UIInput::InjectPointerMove({150, 145});
    UIInput::InjectWheel(-5);  // five steps of 40 units down: one row
    frame = driver.Screenshot();
    ExpectColor(frame, 150, 145, {0, 255, 0});
    // One row is 200 of the 800 units to scroll: 1 - 200 / 800 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4);

    scroll->SetVerticalNormalizedPosition(0);
    frame = driver.Screenshot();
    ExpectColor(frame, 150, 145, {255, 0, 255});
    ExpectColor(frame, 150, 107, {0, 0, 0});

    // Rows scrolled out of the viewport are not hit either.
    const auto hits = CanvasRenderer::Raycast({150, 107});
    // Scrolled to the bottom, the yellow row spans window rows 70 to 120, so only the clipping
    // keeps it from being hit at 107.
    EXPECT_TRUE(hits.empty());
}

TEST_F(CanvasTest, RectClipCutsEveryGraphicUnderItToItsFrame) {
    // A label too long for its clipped frame (pixels x 25..225, rows 45..120).
    RectTransform* labelFrame = Box(canvas->transform(), {100, 600}, {800, 300}, "LabelFrame");
    labelFrame->gameObject()->AddComponent<RectClip>();
    Text* label = Box(labelFrame->transform(), {300, 50}, {1400, 200})->gameObject()->AddComponent<Text>();
    label->fontSize = 160;
    label->wrap = false;
    label->text = "MMMMMMMM";
    // Two clips, one inside the other, around a red square larger than both: it shows only where
    // they overlap, canvas 1300..1600 x 300..500 (pixels x 325..400, rows 145..195).
    RectTransform* outer = Box(canvas->transform(), {1000, 100}, {600, 400}, "Outer");
    outer->gameObject()->AddComponent<RectClip>();
    RectTransform* inner = Box(outer->transform(), {300, 200}, {600, 400}, "Inner");
    inner->gameObject()->AddComponent<RectClip>();
    // Reaches from 900 to 2300 across and from -100 to 1100 up, so the two clips alone decide
    // where it ends.
    Solid(Box(inner->transform(), {-400, -400}, {1400, 1200}, "Red"), {1, 0, 0, 1});
    // A turned square across a clip's right edge (pixels x 25..125, rows 145..245): its left half.
    RectTransform* turnedFrame = Box(canvas->transform(), {100, 100}, {400, 400}, "TurnedFrame");
    turnedFrame->gameObject()->AddComponent<RectClip>();
    RectTransform* turned = Box(turnedFrame->transform(), {400, 200}, {300, 300}, "Turned");
    // With the pivot in the middle, the position {400, 200} puts the square's centre on the clip's
    // right edge, at canvas 500, 300, and it turns about that point.
    turned->pivot = glm::vec2(0.5f);
    turned->transform()->SetLocalEulerAngles({0, 0, 45});
    Solid(turned, {0, 1, 0, 1});

    const CapturedFrame frame = driver.Screenshot();
    const auto white = [](Rgb c) { return c.r > 100 && c.g > 100 && c.b > 100; };
    const auto red = [](Rgb c) { return c.r > 100 && c.g < 50; };
    const auto green = [](Rgb c) { return c.g > 100 && c.r < 50; };
    using testsupport::PixelBox;
    const PixelBox window{0, 0, kWidth - 1, kHeight - 1};
    EXPECT_GT(testsupport::Count(frame, {25, 45, 225, 120}, white), 500) << "the label inside its frame";
    EXPECT_EQ(testsupport::Count(frame, {227, 0, kWidth - 1, kHeight - 1}, white), 0) << "nothing of it right of the frame";
    // Equal counts mean that no red pixel lies outside the overlap; the next check makes sure that
    // the overlap is filled.
    EXPECT_EQ(testsupport::Count(frame, window, red), testsupport::Count(frame, {325, 145, 399, 194}, red));
    // Boxes include their last pixel: 325 to 399 is 75 columns and 145 to 194 is 50 rows. The
    // tolerance is one row and one column.
    EXPECT_NEAR(testsupport::Count(frame, {325, 145, 399, 194}, red), 75 * 50, 75 + 50) << "the overlap of the two clips, all red";
    ExpectColor(frame, 100, 195, {0, 255, 0});
    EXPECT_EQ(testsupport::Count(frame, {127, 0, kWidth - 1, kHeight - 1}, green), 0) << "nothing of the turned square right of its clip";

    // The parts cut away are not hit either.
    const auto hits = [](glm::vec2 pixel) { return CanvasRenderer::Raycast(pixel).size(); };
    // This point and the next two lie within the red square itself, so the hits depend on the
    // clips alone.
    EXPECT_EQ(hits({360, 170}), 1u);
    EXPECT_EQ(hits({300, 170}), 0u) << "inside the outer clip only";
    EXPECT_EQ(hits({425, 170}), 0u) << "inside the inner clip only";
}

TEST_F(CanvasTest, PointerDrivesButtonsTogglesAndSliders) {
    RectTransform* buttonRect = Box(canvas->transform(), {0, 0}, {400, 200});
    Solid(buttonRect, {1, 1, 1, 1});
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    RectTransform* toggleRect = Box(canvas->transform(), {800, 0}, {200, 200});
    Solid(toggleRect, {1, 1, 1, 1});
    auto* toggle = toggleRect->gameObject()->AddComponent<Toggle>();
    bool toggled = false;
    toggle->onValueChanged.Add([&](bool on) { toggled = on; });

    RectTransform* sliderRect = Box(canvas->transform(), {0, 600}, {1000, 100});
    Solid(sliderRect, {1, 1, 1, 1});
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    float changed = -1;
    slider->onValueChanged.Add([&](float v) { changed = v; });

    // A press and release inside one frame is a click.
    UIInput::InjectPointerMove({50, kHeight - 25});
    UIInput::InjectPointerButton(true);
    UIInput::InjectPointerButton(false);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    // Released elsewhere: no click.
    UIInput::InjectPointerButton(true);
    // The press has to be handled in a frame of its own before the pointer moves away.
    driver.Step();
    UIInput::InjectPointerMove({300, 10});
    UIInput::InjectPointerButton(false);
    driver.Step();
    EXPECT_EQ(clicks, 1);
    // A group that is not interactable blocks it.
    buttonRect->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    UIInput::InjectPointerMove({50, kHeight - 25});
    UIInput::InjectPointerButton(true);
    UIInput::InjectPointerButton(false);
    driver.Step();
    EXPECT_EQ(clicks, 1);

    UIInput::InjectPointerMove({225, kHeight - 25});
    UIInput::InjectPointerButton(true);
    UIInput::InjectPointerButton(false);
    driver.Step();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggled);

    // Dragging along the slider: 70 % of its width.
    UIInput::InjectPointerMove({50, kHeight - 162});
    UIInput::InjectPointerButton(true);
    driver.Step();
    // The slider covers pixels 0 to 250, and a press alone sets the value: 50 / 250 of 10 is 2.
    EXPECT_EQ(slider->value(), 2);
    UIInput::InjectPointerMove({175, kHeight - 162});
    driver.Step();
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(changed, 7);
    // The button is still held, so the slider follows the pointer outside its rectangle.
    UIInput::InjectPointerMove({470, kHeight - 162});  // past its end: clamped
    driver.Step();
    EXPECT_EQ(slider->value(), 10);
    UIInput::InjectPointerButton(false);
    driver.Step();
}

TEST_F(CanvasTest, InputFieldTakesTypedCharactersWhenFocused) {
    RectTransform* rect = Box(canvas->transform(), {0, 0}, {800, 100});
    Solid(rect, {0.1f, 0.1f, 0.1f, 1});
    auto* field = rect->gameObject()->AddComponent<InputField>();
    RectTransform* textRect = Box(rect->transform(), {0, 0}, {800, 100});
    field->textComponent = textRect->gameObject()->AddComponent<Text>();
    field->textComponent->fontSize = 60;
    field->characterLimit = 5;
    // Returning 0 refuses a character, and refused ones do not count towards the limit.
    field->onValidateInput = [](const std::string&, int, char32_t c) { return c == U'!' ? char32_t(0) : c; };
    std::string submitted, ended;
    field->onSubmit.Add([&](const std::string& text) { submitted = text; });
    field->onEndEdit.Add([&](const std::string& text) { ended = text; });

    UIInput::InjectCharacters(U"ignored");  // not focused yet
    driver.Step();
    EXPECT_EQ(field->text(), "");

    UIInput::InjectPointerMove({50, kHeight - 10});
    UIInput::InjectPointerButton(true);
    UIInput::InjectPointerButton(false);
    driver.Step();
    ASSERT_TRUE(field->isFocused());
    UIInput::InjectCharacters(U"a!b\u00E9\u65E5xyz");  // '!' refused, then the limit of 5
    driver.Step();
    EXPECT_EQ(field->text(), "ab\u00E9\u65E5x");
    EXPECT_EQ(field->textComponent->text, field->text());
    // The caret stands after the text: a white bar right of the last glyph.
    const float caretX = field->textComponent->layout().CaretAt(5).x;  // target pixels from the box's left
    const CapturedFrame typed = driver.Screenshot();
    bool caretSeen = false;
    // The rows are those of the 100 unit tall box. One pixel right of the caret position lies past
    // the last glyph, so a bright pixel there is the caret.
    for (int y = kHeight - 25; y < kHeight; ++y) caretSeen |= At(typed, static_cast<int>(caretX) + 1, y).r > 200;
    EXPECT_TRUE(caretSeen);
    // From the end at 5 the first key moves the caret to 4; the second extends a selection from 4
    // to 3.
    field->ProcessKey(InputField::Key::Left, false);
    field->ProcessKey(InputField::Key::Left, true);  // selects the CJK character
    // The backspace removes the selection, not a character before it, and Q goes in at 3, which
    // leaves the caret at 4.
    UIInput::InjectCharacters(U"\bQ");
    driver.Step();
    EXPECT_EQ(field->text(), "ab\u00E9Qx");
    EXPECT_EQ(field->caretPosition(), 4);
    // The caret stands before x, so that is the character removed; the return then ends editing
    // and the focus.
    UIInput::InjectCharacters(U"\x7F\r");  // delete forwards, then submit
    driver.Step();
    EXPECT_EQ(submitted, "ab\u00E9Q");
    EXPECT_EQ(ended, "ab\u00E9Q");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(CanvasTest, AClickInAFieldPutsTheCaretAtTheNearestCharacterEdge) {
    RectTransform* rect = Box(canvas->transform(), {0, 0}, {800, 100});
    auto* field = rect->gameObject()->AddComponent<InputField>();
    field->textComponent = Box(rect->transform(), {0, 0}, {800, 100})->gameObject()->AddComponent<Text>();
    field->textComponent->fontSize = 60;
    field->SetText("abcdef");
    driver.Step();
    const TextLayoutResult& layout = field->textComponent->layout();
    struct Case {
        const char* where;
        float x;
        int caret;
    };
    // Character 'c' lies between edges 2 and 3, so a click left of its middle belongs to 2. Caret
    // positions can be used as window columns directly, because the box starts at the window's
    // left edge.
    const float between = (layout.CaretAt(2).x + layout.CaretAt(3).x) / 2;
    for (const Case& c : {Case{"just right of the third edge", layout.CaretAt(3).x + 2, 3},
                          Case{"just left of the third edge", layout.CaretAt(3).x - 2, 3},
                          Case{"a little left of the middle of 'c'", between - 3, 2},
                          Case{"past the end of the text", 190, 6}, Case{"at the box's left edge", 1, 0}}) {
        SCOPED_TRACE(c.where);
        UIInput::InjectPointerMove({c.x, kHeight - 10});
        UIInput::InjectPointerButton(true);
        UIInput::InjectPointerButton(false);
        driver.Step();
        ASSERT_TRUE(field->isFocused());
        EXPECT_EQ(field->caretPosition(), c.caret);
    }
    UIInput::InjectCharacters(U"X");
    driver.Step();
    EXPECT_EQ(field->text(), "Xabcdef") << "typing goes in where the last click put the caret";
}

TEST_F(CanvasTest, AFieldFocusedFromCodeTakesTypingAndAPasswordFieldShowsOneStarPerCharacter) {
    RectTransform* rect = Box(canvas->transform(), {0, 0}, {800, 100});
    auto* field = rect->gameObject()->AddComponent<InputField>();
    field->textComponent = Box(rect->transform(), {0, 0}, {800, 100})->gameObject()->AddComponent<Text>();
    field->contentType = InputField::ContentType::Password;
    auto* other = Box(canvas->transform(), {0, 200}, {800, 100})->gameObject()->AddComponent<InputField>();

    UIInput::Focus(other);
    UIInput::Focus(field);
    EXPECT_FALSE(other->isFocused()) << "one field has the typing at a time";
    // Four characters in five bytes, which tells a count of characters from one of bytes.
    UIInput::InjectCharacters(U"p\u00E4ss");
    driver.Step();
    EXPECT_EQ(field->text(), "p\u00E4ss");
    EXPECT_EQ(field->textComponent->text, "****") << "one star per character, not per byte";
    EXPECT_EQ(other->text(), "");
    // Only the display was masked: the field's own text stays as typed and reappears once the type
    // changes.
    field->contentType = InputField::ContentType::Standard;
    driver.Step();
    EXPECT_EQ(field->textComponent->text, "p\u00E4ss");
    UIInput::Focus(nullptr);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(CanvasTest, WhatStaysTheSameUnderAChangingElementLooksAsDrawnAfreshAndShowsEveryChangeAtOnce) {
    // A cover over the whole window, a textured panel, a panel with a material of its own and, over
    // them, a square that changes colour: the ones under it stay the same from frame to frame.
    Solid(Box(canvas->transform(), {-40, -40}, {2000, 1160}, "Cover"), {0.2f, 0.1f, 0.3f, 1});
    engine::Texture texture(2, 2);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) texture.SetPixel(x, y, {200, 40, 40, 160});
    }
    texture.filterMode = engine::FilterMode::Point;
    auto* pictured = Box(canvas->transform(), {0, 0}, {800, 800}, "Pictured")->gameObject()->AddComponent<RawImage>();
    pictured->texture = &texture;
    // A copy of the default material, so that changing it leaves the other elements alone.
    engine::Material tinted(*engine::RenderSettings::defaultUIMaterial());
    tinted.SetColor({1, 1, 1, 0.5f});
    Image* tintedPanel = Solid(Box(canvas->transform(), {1000, 0}, {800, 800}, "Tinted"), {0, 1, 0, 1});
    tintedPanel->material = &tinted;
    Image* changing = Solid(Box(canvas->transform(), {400, 200}, {1000, 400}, "Changing"), {1, 1, 1, 0.5f});

    const CapturedFrame fresh = driver.Screenshot();
    // Gives the unchanged elements several frames in which to be kept before the comparison with
    // the first frame.
    driver.Step(3);
    const CapturedFrame kept = driver.Screenshot();
    EXPECT_TRUE(kept.rgba == fresh.rgba) << "the frame drawn from the kept picture is the one drawn afresh";

    // The changing square spans 400 to 1400 by 200 to 600: {600, 400} lies in it and in the
    // textured panel, while a height of 700 is above it.
    const glm::ivec2 overlap = ToPixel({600, 400}), picturedOnly = ToPixel({200, 700}), tintedOnly = ToPixel({1600, 700});
    const Rgb picturedColour = At(kept, picturedOnly.x, picturedOnly.y), tintedColour = At(kept, tintedOnly.x, tintedOnly.y);
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        // Starts with black, since the square is white so far; each of the four frames is thus a
        // real change.
        changing->color = frame % 2 ? Color{1, 1, 1, 0.5f} : Color{0, 0, 0, 0.5f};
        const CapturedFrame shown = driver.Screenshot();
        // The panel over the cover has a red of about 144 here; half white lifts it to about 200
        // and half black lowers it to about 72, so 150 separates the two.
        EXPECT_EQ(At(shown, overlap.x, overlap.y).r > 150, frame % 2 == 1) << "the changing square, every frame";
        ExpectColor(shown, picturedOnly.x, picturedOnly.y, picturedColour, 0);
        ExpectColor(shown, tintedOnly.x, tintedOnly.y, tintedColour, 0);
    }

    struct Change {
        const char* what;
        std::function<void()> make;
        glm::ivec2 where;
    };
    // The changes run in this order and add up. Moving the panel comes last, because it takes the
    // panel away from the point at which its texture is checked.
    const Change changes[] = {
        {"the texture's pixels",
         [&] {
             for (int x = 0; x < 2; ++x) {
                 for (int y = 0; y < 2; ++y) texture.SetPixel(x, y, {40, 40, 200, 160});
             }
             texture.Apply();
         },
         picturedOnly},
        {"the material's value", [&] { tinted.SetColor({1, 1, 1, 1}); }, tintedOnly},
        {"the element's colour", [&] { tintedPanel->color = {1, 1, 0, 1}; }, tintedOnly},
        {"the element's place", [&] { pictured->rectTransform()->anchoredPosition.x = 900; }, picturedOnly},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Taken anew for each change, as the earlier ones have already altered the picture.
        const Rgb before = At(driver.Screenshot(), change.where.x, change.where.y);
        change.make();
        const CapturedFrame changed = driver.Screenshot();
        const Rgb after = At(changed, change.where.x, change.where.y);
        EXPECT_NE(std::tie(before.r, before.g, before.b), std::tie(after.r, after.g, after.b)) << "shown in the next frame";
        driver.Step(3);
        // After three unchanged frames the whole picture, not just the probed pixel, has to match
        // the first one drawn with the change.
        EXPECT_TRUE(driver.Screenshot().rgba == changed.rgba) << "and kept from then on";
    }
}
