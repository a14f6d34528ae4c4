/*
 * Draws a list menu and three difficulty pies in a 4:3 window and judges the result by the colours
 * of single pixels. The scene is built first, a frame runs, the pies get their difficulties and
 * one press of Down moves the selection; a single screenshot then serves all the checks. Probe
 * points are worked out in canvas units from the laid-out rectangles, turned into frame pixels by
 * BandMapping, and the colours found there are sorted by loose predicates such as Dark or Amber.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "menus/DifficultyDisplay.h"
#include "menus/MenuSkin.h"
#include "menus/ResizeEE.h"
#include "render/Camera.h"
#include "render/PngWriter.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/PixelProbe.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace menustest {
namespace {

using testsupport::At;
using testsupport::Rgb;

constexpr int kWidth = 960, kHeight = 720;  // 4:3: the 16:9 band is 540 high with 90 rows of bar above and below
constexpr engine::Color kBackdrop{0.10f, 0.12f, 0.18f, 1};

// A canvas point of the letterboxed canvas to a pixel of the captured frame (top row first).
struct BandMapping {
    float scale = kWidth / 1920.0f;
    float bandTop = (kHeight - kWidth * 9.0f / 16.0f) / 2;
    std::pair<int, int> Pixel(glm::vec2 canvas) const {
        // Canvas y grows upwards and frame rows grow downwards, hence the flip. With a scale of
        // 0.5 and a band top of 90, canvas (960, 1080) lands on pixel (480, 90) and y = 0 on row
        // 630, just below the band.
        return {static_cast<int>(std::lround(canvas.x * scale)),
                static_cast<int>(std::lround(bandTop + (1080.0f - canvas.y) * scale))};
    }
};

glm::vec2 Centre(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetCanvasCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// The backdrop itself, 26, 31, 46 in bytes, also counts as dark, so this cannot tell the menu's
// panel from the bare background.
bool Dark(Rgb c) { return c.r < 45 && c.g < 45 && c.b < 55; }
bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Greenish(Rgb c) { return c.g > 140 && c.g > c.r + 50 && c.g > c.b + 40; }
bool Amber(Rgb c) { return c.r > 170 && c.g > 110 && c.b < 100; }
bool Reddish(Rgb c) { return c.r > 160 && c.g < 110 && c.b < 110; }

class MenuLook : public MenuFixture {
protected:
    // No frame time is given, so the default of the driver's options applies here and not the 1/64
    // second of MenuFixture.
    MenuLook() : MenuFixture({.window = true, .width = kWidth, .height = kHeight}) {}
};

TEST_F(MenuLook, HighlightedRowPiesAndLetterboxOnA4By3Window) {
    engine::TestDriver& shown = driver;
    Join(0);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = kBackdrop;
    cameraObject->AddComponent<zanvel::ResizeEE>();

    engine::ui::Canvas* canvas = zanvel::CreateMenuCanvas("Menu Canvas", camera);
    zanvel::ListMenuStyle style;
    style.centre = {-300, 20};
    zanvel::ListMenuView view = zanvel::BuildListMenu(canvas->transform(), "Main", "SONGS", 8, style);
    auto* menu = view.root->AddComponent<RecordingMenu>();
    view.ConnectTo(*menu);
    menu->menuStrings = {"Quickplay", "Practice", "Versus", "Online", "Settings", "Credits", "Quit",
                         "A very long option that does not fit", "Extra 1", "Extra 2"};
    menu->tipStrings = {"Play any song in your library", "Slow down and loop sections"};
    menu->startScrollingBottom = 6;

    // 1 must light a sixth of the ring, not an eighteenth: the fill goes by tier, not by the plain
    // ratio to 18.
    const int intensities[] = {1, 9, 18};
    std::vector<zanvel::DifficultyDisplay*> pies;
    for (int i = 0; i < 3; ++i) {
        pies.push_back(zanvel::BuildDifficultyPie(canvas->transform(), {380.0f + 170.0f * i, 120}, 120));
        pies.back()->instrument = StrikeCore::Instrument::Guitar;
    }
    shown.Step();
    for (int i = 0; i < 3; ++i) pies[static_cast<size_t>(i)]->ShowDifficulty(intensities[i], true, i == 1);
    shown.InjectInput({0, 0, engine::InputAction::MenuDown, engine::ScriptedInput::Kind::Down, 1});
    shown.Step();
    shown.InjectInput({0, 0, engine::InputAction::MenuDown, engine::ScriptedInput::Kind::Up, 0});
    shown.Step(2);
    // The row probes below take row 1 as the highlighted one, so a wrong selection ends the test
    // here.
    ASSERT_EQ(menu->SelectedIndex(), 1);

    const engine::CapturedFrame frame = shown.Screenshot();
    if (const char* png = std::getenv("ZANVEL_MENU_LOOK_PNG")) {
        engine::Image image(frame.width, frame.height);
        image.pixels = frame.rgba;
        engine::WritePng(png, image);
    }

    // The bars above and below the 16:9 band are black; the band shows the camera's backdrop.
    for (int x : {5, kWidth / 2, kWidth - 5}) {
        testsupport::ExpectColor(frame, x, 20, {0, 0, 0});
        testsupport::ExpectColor(frame, x, kHeight - 20, {0, 0, 0});
    }
    // kBackdrop in bytes: 0.10, 0.12 and 0.18 times 255 round to 26, 31 and 46. Row 100 is ten
    // rows inside the band.
    testsupport::ExpectColor(frame, kWidth - 10, 100, {26, 31, 46}, 3);

    const BandMapping band;
    // The selected row sits on a light bar; the others on the dark panel.
    auto probeRow = [&](int row) {
        const glm::vec2 c = Centre(*view.bars[static_cast<size_t>(row)]->rectTransform());
        const auto [x, y] = band.Pixel({c.x + 300, c.y});  // right of the text, inside the bar
        return At(frame, x, y);
    };
    EXPECT_TRUE(Light(probeRow(1))) << probeRow(1).r << "," << probeRow(1).g << "," << probeRow(1).b;
    EXPECT_TRUE(Dark(probeRow(3))) << probeRow(3).r << "," << probeRow(3).g << "," << probeRow(3).b;

    // Pies fill clockwise from the top: a sixth, a half and the whole ring, in their tier colours.
    auto probePie = [&](int pie, float degreesClockwiseFromTop) {
        const glm::vec2 c = Centre(*pies[static_cast<size_t>(pie)]->radialFill->rectTransform());
        const float a = degreesClockwiseFromTop * 3.14159265f / 180.0f;
        // Sine goes with x and cosine with y, so 0 degrees is straight up and 90 is to the right.
        // The radius of 28 canvas units is 14 pixels.
        const auto [x, y] = band.Pixel({c.x + 28 * std::sin(a), c.y + 28 * std::cos(a)});
        return At(frame, x, y);
    };
    // A sixth of the ring ends at 60 degrees, so 30 is lit while 90 and 270 are not.
    EXPECT_TRUE(Greenish(probePie(0, 30)));
    EXPECT_TRUE(Dark(probePie(0, 90)));
    EXPECT_TRUE(Dark(probePie(0, 270)));
    EXPECT_TRUE(Amber(probePie(1, 90)));
    EXPECT_TRUE(Amber(probePie(1, 150)));
    EXPECT_TRUE(Dark(probePie(1, 270)));
    EXPECT_TRUE(Reddish(probePie(2, 90)));
    EXPECT_TRUE(Reddish(probePie(2, 270)));
}

}  // namespace
}  // namespace menustest
