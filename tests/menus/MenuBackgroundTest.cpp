// The menu background: the picture the setting chooses, drawn over the whole window in the offscreen
// context, and the cover crop that keeps every picture's aspect.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "StrikeCore/Settings.h"
#include "engine/TestDriver.h"
#include "menus/BlackMenu.h"
#include "menus/MenuBackground.h"
#include "menus/MenuSkin.h"
#include "engine/GameObject.h"
#include "ui/Canvas.h"
#include "shell/GameSettings.h"
#include "tests/support/PixelProbe.h"

namespace menustest {
namespace {

using testsupport::At;
using testsupport::Rgb;

void InitSettings() {
    if (zanvel::GameSettings::menuBackground) return;
    StrikeCore::Settings::AddInitHook(&zanvel::GameSettings::RegisterAll);
    StrikeCore::Settings::InitSettings();
}

struct Mean {
    double r = 0, g = 0, b = 0;
};

Mean MeanColour(const engine::CapturedFrame& frame) {
    Mean mean;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgb c = At(frame, x, y);
            mean.r += c.r, mean.g += c.g, mean.b += c.b;
        }
    }
    const double n = double(frame.width) * frame.height;
    return {mean.r / n, mean.g / n, mean.b / n};
}

class MenuBackgroundLook : public ::testing::Test {
protected:
    MenuBackgroundLook() { InitSettings(); }
    ~MenuBackgroundLook() override { zanvel::GameSettings::menuBackground->Reset(); }

    engine::CapturedFrame Show(int value) {
        zanvel::GameSettings::menuBackground->SetCurrentValue(value);
        driver.Step();
        return driver.Screenshot();
    }

    // 4:3, so the 16:9 pictures are cropped at the sides.
    engine::TestDriver driver{{.window = true, .width = 320, .height = 240, .frameDelta = 1.0 / 60.0}};
};

TEST_F(MenuBackgroundLook, EveryPictureFillsTheWindowAndNoTwoLookAlike) {
    zanvel::BuildMenuBackground();
    std::array<Mean, 14> means{};
    for (int value = 1; value <= 13; ++value) {
        const engine::CapturedFrame frame = Show(value);
        means[size_t(value)] = MeanColour(frame);
        EXPECT_GT(means[size_t(value)].r + means[size_t(value)].g + means[size_t(value)].b, 25) << "picture " << value;
        // Cover: even the corners are picture, not bars.
        for (const auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}}) {
            const Rgb c = At(frame, x, y);
            EXPECT_GT(c.r + c.g + c.b, 0) << "picture " << value << " at " << x << "," << y;
        }
    }
    for (int a = 1; a <= 13; ++a) {
        for (int b = a + 1; b <= 13; ++b) {
            const double apart = std::abs(means[size_t(a)].r - means[size_t(b)].r) + std::abs(means[size_t(a)].g - means[size_t(b)].g) +
                                 std::abs(means[size_t(a)].b - means[size_t(b)].b);
            EXPECT_GT(apart, 4) << "pictures " << a << " and " << b << " have the same mean colour";
        }
    }
    const engine::CapturedFrame black = Show(zanvel::BlackMenu::PlainBlack);
    const Mean plain = MeanColour(black);
    EXPECT_LT(plain.r + plain.g + plain.b, 0.5) << "14 is plain black";
}

TEST_F(MenuBackgroundLook, TheAnimatedBackgroundMovesSmoothlyWithTime) {
    zanvel::BuildMenuBackground();
    const engine::CapturedFrame first = Show(0);
    const Mean mean = MeanColour(first);
    EXPECT_GT(mean.r + mean.g + mean.b, 25) << "the animated background is a picture";
    // A frame later it has barely moved; some seconds later the light has drifted visibly.
    driver.Step();
    const engine::CapturedFrame next = driver.Screenshot();
    driver.StepSeconds(8);
    const engine::CapturedFrame later = driver.Screenshot();
    auto changed = [&](const engine::CapturedFrame& other, int threshold) {
        int count = 0;
        for (int y = 0; y < first.height; y += 2) {
            for (int x = 0; x < first.width; x += 2) {
                const Rgb a = At(first, x, y), b = At(other, x, y);
                count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > threshold ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_LT(changed(next, 6), 0.01 * 160 * 120) << "one frame moves it only a little";
    EXPECT_GT(changed(later, 6), 0.2 * 160 * 120) << "seconds later it has moved";
}

TEST_F(MenuBackgroundLook, ADimmedBackgroundLooksAsADimmingLayerOverItDid) {
    const engine::Color dim{0.04f, 0.05f, 0.08f, 0.35f};
    engine::ui::Canvas* canvas = zanvel::CreateMenuCanvas("Screens");
    // The same background twice, shown in turn: under a dimming layer, and dimmed in its own pass.
    engine::GameObject* layered = engine::GameObject::Create("Layered", canvas->transform());
    zanvel::AddRect(layered, {0, 0}, {1920, 1080});
    zanvel::AddMenuBackgroundImage(layered->transform());
    zanvel::AddDim(layered->transform(), "Dim", dim);
    engine::GameObject* single = engine::GameObject::Create("Single", canvas->transform());
    zanvel::AddRect(single, {0, 0}, {1920, 1080});
    zanvel::AddMenuBackgroundImage(single->transform(), dim);
    for (int value : {0, 1, 7, 13, zanvel::BlackMenu::PlainBlack}) {
        SCOPED_TRACE(value);
        zanvel::GameSettings::menuBackground->SetCurrentValue(value);
        // No time passes between the two frames, so the animated background stands still.
        single->SetActive(false);
        layered->SetActive(true);
        driver.Step(1, 0.0);
        const engine::CapturedFrame before = driver.Screenshot();
        layered->SetActive(false);
        single->SetActive(true);
        driver.Step(1, 0.0);
        const engine::CapturedFrame after = driver.Screenshot();
        int largest = 0;
        for (int y = 0; y < before.height; ++y) {
            for (int x = 0; x < before.width; ++x) {
                const Rgb a = At(before, x, y), b = At(after, x, y);
                largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        }
        // The layer rounded the picture to bytes before the target's blending dimmed it: a step or two at most.
        EXPECT_LE(largest, 2) << "the largest difference of a colour channel";
    }
}

TEST(MenuBackgroundCover, ThePictureKeepsItsAspectAndIsCroppedEvenly) {
    struct Case {
        float picture, area;
        engine::Rect uv;
    };
    const Case cases[] = {
        {16.0f / 9, 16.0f / 9, {0, 0, 1, 1}},
        {16.0f / 9, 4.0f / 3, {0.125f, 0, 0.75f, 1}},         // narrower window: sides cut
        {16.0f / 9, 32.0f / 9, {0, 0.25f, 1, 0.5f}},          // twice as wide: top and bottom cut
        {16.0f / 9, 0, {0, 0, 1, 1}},                         // no area yet: the whole picture
    };
    for (const Case& c : cases) {
        const engine::Rect uv = zanvel::CoverUvRect(c.picture, c.area);
        EXPECT_NEAR(uv.x, c.uv.x, 1e-5) << c.area;
        EXPECT_NEAR(uv.y, c.uv.y, 1e-5) << c.area;
        EXPECT_NEAR(uv.width, c.uv.width, 1e-5) << c.area;
        EXPECT_NEAR(uv.height, c.uv.height, 1e-5) << c.area;
    }
}

}  // namespace
}  // namespace menustest
