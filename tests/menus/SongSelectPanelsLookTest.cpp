// How the panels over song select look at 1920 x 1080 under the offscreen GL context: the search
// panel with typed text, the song options list, and the button tips along the bottom. Set
// ZANVEL_SONG_SELECT_PANELS_PNG to a file prefix to keep the frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "menus/ButtonTips.h"
#include "menus/SongOptions.h"
#include "menus/SongSelectSearch.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "render/PngWriter.h"
#include "tests/menus/SongSelectFixture.h"
#include "tests/support/PixelProbe.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace menustest {
namespace {

namespace A = engine::InputAction;

// Draws the real screen into a window and judges it by sampling pixels at positions taken from the
// widgets' own rectangles, so a moved widget is still found. Colours are checked against limits
// rather than exact values, and text by counting pixels near its colour.
class SongSelectPanelsLook : public SongSelectFixture {
protected:
    // The helpers below use 1080 as the frame height, so the size here and that number have to
    // change together.
    SongSelectPanelsLook() : SongSelectFixture({.window = true, .width = 1920, .height = 1080}) {}

    engine::CapturedFrame Capture(const char* name) {
        engine::CapturedFrame frame = driver.Screenshot();
        // The value is put straight in front of the name: a prefix of "out/panels-" gives
        // "out/panels-list.png". Without the variable nothing is written.
        if (const char* prefix = std::getenv("ZANVEL_SONG_SELECT_PANELS_PNG")) {
            engine::Image image(frame.width, frame.height);
            image.pixels = frame.rgba;
            engine::WritePng(std::string(prefix) + name + ".png", image);
        }
        return frame;
    }
    // The centre of a widget in frame pixels (top row first).
    static std::pair<int, int> Centre(engine::Component* widget) {
        // Corners 0 and 2 are opposite each other, so their mean is the centre. Canvas y grows
        // upwards and frame rows count downwards: corners at y 40 and 80 give row 1080 - 60 =
        // 1020.
        const auto c = widget->gameObject()->GetComponent<engine::ui::RectTransform>()->GetCanvasCorners();
        return {static_cast<int>((c[0].x + c[2].x) / 2), static_cast<int>(1080 - (c[0].y + c[2].y) / 2)};
    }
    // Pixels of the widget's rectangle close to the colour.
    static int CountNear(const engine::CapturedFrame& frame, engine::Component* widget, testsupport::Rgb colour, int tolerance) {
        const auto c = widget->gameObject()->GetComponent<engine::ui::RectTransform>()->GetCanvasCorners();
        int count = 0;
        // Corner 2 is the upper one, so it gives the first row: with y from 40 to 80 the loop
        // covers rows 1000 to 1039.
        for (int y = static_cast<int>(1080 - c[2].y); y < static_cast<int>(1080 - c[0].y); ++y) {
            for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
                const testsupport::Rgb p = testsupport::At(frame, x, y);
                // The tolerance applies to the three channel differences added together. At 60, a
                // pixel that is off by 20 in each channel still counts; the comparison adds 1 or
                // 0.
                count += std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) <= tolerance;
            }
        }
        return count;
    }
};

TEST_F(SongSelectPanelsLook, SearchPanelOptionsAndTips) {
    // The camera is needed here, because the test reads the drawn frame.
    SongSelect& s = Open(true);
    const engine::CapturedFrame list = Capture("list");
    auto* tips = engine::Object::FindObjectOfType<zanvel::InstrumentSensitiveMenuTips>();
    ASSERT_NE(tips, nullptr);
    const auto [gx, gy] = Centre(tips->selectTipIcon->GetComponent<engine::ui::Image>());
    const testsupport::Rgb green = testsupport::At(list, gx, gy);
    EXPECT_GT(green.g, green.r + 60) << "the select tip's glyph is a green fret";
    EXPECT_GT(CountNear(list, tips->selectTipText->GetComponent<engine::ui::Text>(), {224, 230, 240}, 60), 40)
        << "its word is written beside it";

    s.OpenSearch();
    driver.Step();
    s.songSelectSearch->Step({.typed = U"charlie"});
    const engine::CapturedFrame search = Capture("search");
    EXPECT_GT(CountNear(search, s.songSelectSearch->searchText, {255, 235, 4}, 90), 150) << "the typed text is yellow";
    const auto [px, py] = Centre(s.songSelectSearch->searchText);
    // Taken 380 pixels left of the text's centre, where the panel has to show and not a letter.
    const testsupport::Rgb well = testsupport::At(search, px - 380, py);
    EXPECT_LT(well.r + well.g + well.b, 90) << "on the dark well of the panel";

    // The search panel must be closed before star power is pressed, so that the press reaches song
    // select and opens the options.
    s.songSelectSearch->Step({.escapeReleased = true});
    driver.Step(2);
    Tap(A::StarPower);
    zanvel::SongOptions& options = *s.songOptions;
    ASSERT_TRUE(options.gameObject()->activeSelf());
    driver.Step();
    const engine::CapturedFrame menu = Capture("options");
    // The menu opens with its first option selected, so row 0 shows the light bar and row 1 an
    // unselected one. Both samples sit 200 pixels right of the centre, since a letter under the
    // sample would change the reading.
    const auto [bx, by] = Centre(options.backgroundObjects[0]);
    EXPECT_GT(testsupport::At(menu, bx + 200, by).r, 180) << "the selected option's bar is light";
    const auto [ux, uy] = Centre(options.backgroundObjects[1]);
    EXPECT_LT(testsupport::At(menu, ux + 200, uy).r, 70) << "the others stand on the dark panel";
    EXPECT_GT(CountNear(menu, options.textObjects[1], {224, 230, 240}, 60), 60) << options.textObjects[1]->text;
}

}  // namespace
}  // namespace menustest
