// Highway viewports and the HUD position by the number of visible players.
#include <gtest/gtest.h>

#include "gameplay/GameplayLayout.h"

namespace {

using zanvel::GameplayLayout;

TEST(GameplayLayout, HighwayViewports) {
    struct Case {
        int players, index, placement;
        float x;
    };
    // For one player each step of placement moves x by a tenth, so -3 gives -0.3. With four
    // players the last highway lands on -0.741 + 1.482 = 0.741, the mirror image of the row's left
    // end.
    const Case cases[] = {
        {1, 0, 0, 0.0f}, {1, 0, -3, -0.3f}, {2, 0, 0, -0.5f}, {2, 1, 0, 0.5f},
        {3, 2, 0, 0.67f}, {4, 3, 0, -0.741f + 3 * 0.494f}, {5, 1, 0, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(GameplayLayout::HighwayViewport(c.players, c.index, c.placement, 1920, 1080).x, c.x, 1e-5f)
            << c.players << "/" << c.index;
    }
    // A 4:3 screen is narrower than 16:9, so the height shrinks to 1.3333 / 1.7778 = 0.75.
    EXPECT_NEAR(GameplayLayout::HighwayViewport(1, 0, 0, 1600, 1200).height, (1600.0f / 1200.0f) / 1.7777778f, 1e-6f);
    // A screen height of zero has no aspect ratio to divide by, and the full height is expected
    // instead.
    EXPECT_EQ(GameplayLayout::HighwayViewport(1, 0, 0, 1600, 0).height, 1.0f);
}

TEST(GameplayLayout, HudPositions) {
    const glm::vec3 stored{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(GameplayLayout::HudPosition(1, 0, true, stored), stored);
    // The stored x of 1 plays no part once the placement is nonzero: -5 gives -4.25, and 5 gives
    // -1.7 * 4.25 = -7.225.
    EXPECT_NEAR(GameplayLayout::HudPosition(1, -5, true, stored).x, -4.25f, 1e-5f);
    EXPECT_NEAR(GameplayLayout::HudPosition(1, 5, true, stored).x, (1.0f - 2.7f) * 4.25f, 1e-5f);
    EXPECT_EQ(GameplayLayout::HudPosition(1, 5, false, stored), stored);  // a dragged HUD stays where it was put
    EXPECT_EQ(GameplayLayout::HudPosition(2, 0, true, stored), glm::vec3(-6.0f, 2.0f, 0.0f));
    EXPECT_EQ(GameplayLayout::HudPosition(4, 0, true, stored), glm::vec3(0.9f, 3.0f, 0.0f));
}

}  // namespace
