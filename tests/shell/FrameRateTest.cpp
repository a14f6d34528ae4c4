/*
 * Checks the colours and texts of the frame rate display, then runs the component in a driver with
 * fixed frames of 0.05 s, which is 20 frames per second.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "shell/FrameRate.h"
#include "ui/Text.h"

using zanvel::FrameRate;

TEST(FrameRate, ReadingsAreColouredByRate) {
    // The lower bounds are inclusive: red below 10, yellow from 10, green from 30.
    const engine::Color red{1, 0, 0, 1}, yellow{1, 0.92156863f, 0.015686275f, 1}, green{0, 1, 0, 1};
    const std::pair<float, engine::Color> cases[] = {{0, red},        {9.9f, red}, {10, yellow},
                                                     {29.9f, yellow}, {30, green}, {500, green}};
    for (const auto& [average, colour] : cases)
        EXPECT_EQ(FrameRate::ReadingColor(average), colour) << average;
    // Rounds to the nearest whole number and groups the digits by thousands.
    EXPECT_EQ(FrameRate::ReadingText(59.6f), "60 FPS");
    EXPECT_EQ(FrameRate::ReadingText(1234.4f), "1,234 FPS");
    EXPECT_EQ(FrameRate::ReadingText(1234567.0f), "1,234,567 FPS");
}

TEST(FrameRate, FirstReadingAfterCreationIsBelowTheTrueRate) {
    engine::TestDriver driver{engine::TestDriverOptions{.frameDelta = 0.05}};
    engine::GameObject* object = engine::GameObject::Create("FPS");
    auto* label = object->AddComponent<engine::ui::Text>();
    object->AddComponent<FrameRate>();
    driver.StepSeconds(0.55);
    EXPECT_EQ(label->text, "3 FPS");  // 200 / 70
    EXPECT_EQ(label->color, FrameRate::ReadingColor(0));
    // Ten more frames in half a second give 10 / 0.5 = 20, so the low start no longer shows.
    driver.StepSeconds(0.5);
    EXPECT_EQ(label->text, "20 FPS");
    EXPECT_EQ(label->color, FrameRate::ReadingColor(20));
}
