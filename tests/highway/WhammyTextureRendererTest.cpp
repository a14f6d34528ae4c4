// The whammy history texture: columns per 5 ms, holding while paused offline, stale values, the
// slots of finished sustains, and the catch-up after a long frame.
#include <gtest/gtest.h>

#include "charts/Note.h"
#include "gameplay/GameManager.h"
#include "highway/WhammyTextureRenderer.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace {

using zanvel::WhammyTextureRenderer;

// Only the mask matters to these tests; the other arguments are fixed filler.
zanvel::Note NoteWithMask(std::uint16_t mask) { return zanvel::Note(0, 1, mask, zanvel::NoteType::Strum, zanvel::NoteFlags::NONE, 0, 0); }

TEST(WhammyTexture, AColumnEveryFiveMillisecondsOfFrameTime) {
    WhammyTextureRenderer whammy(nullptr);
    whammy.Initialize();
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_GlobalWhammyTexture"), whammy.texture());
    EXPECT_EQ(whammy.texture()->width(), 1024);
    EXPECT_EQ(whammy.texture()->height(), 24);
    // The timer holds the time left until the next column. Starting from a full step, a 17 ms
    // frame passes 5, 10 and 15 ms and leaves 3000 microseconds. The following 3 ms use that up
    // exactly, which already counts as due, and 2 ms more write nothing.
    whammy.SetStepTimerMicroseconds(5000);
    whammy.Tick(0.017);
    EXPECT_EQ(whammy.column(), 3) << "a 17 ms frame writes three columns";
    EXPECT_EQ(whammy.stepTimerMicroseconds(), 3000);
    whammy.Tick(0.003);
    EXPECT_EQ(whammy.column(), 4) << "the next 3 ms frame writes one more";
    whammy.Tick(0.002);
    EXPECT_EQ(whammy.column(), 4);
}

TEST(WhammyTexture, EachUploadGoesToTheCopyNeitherOfTheLastTwoFramesSampledAndAllKeepEveryColumn) {
    WhammyTextureRenderer whammy(nullptr);
    whammy.Initialize();
    engine::Texture* first = whammy.texture();
    whammy.SetStepTimerMicroseconds(5000);
    whammy.SetWhammy(0, 1.0f);
    whammy.Tick(0.005);
    engine::Texture* second = whammy.texture();
    EXPECT_NE(second, first);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_GlobalWhammyTexture"), second);
    whammy.Tick(0.001);
    EXPECT_EQ(whammy.texture(), second) << "a frame that writes no column uploads nothing";
    whammy.SetWhammy(1, 1.0f);
    // The millisecond from the previous frame still counts, so 4 ms are enough to complete a step
    // and write column 1.
    whammy.Tick(0.004);
    engine::Texture* third = whammy.texture();
    EXPECT_NE(third, first) << "the copy of the frame before last may still be held by the driver";
    EXPECT_NE(third, second);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_GlobalWhammyTexture"), third);
    whammy.Tick(0.005);
    EXPECT_EQ(whammy.texture(), first) << "the copies take turns";
    // The second copy became current when only column 0 existed, yet it must hold column 1 as
    // well; otherwise the history would flicker as the copies alternate. Pixel x is the column and
    // y the slot, and slot 0 reads 0 in column 1 because only slot 1 was set for it.
    for (engine::Texture* copy : {first, second, third}) {
        EXPECT_EQ(copy->GetPixel(0, 0).r, 255);
        EXPECT_EQ(copy->GetPixel(1, 1).r, 255);
        EXPECT_EQ(copy->GetPixel(1, 0).r, 0);
    }
}

TEST(WhammyTexture, ColumnsHoldOnlyWhatWasSetSinceThePreviousOne) {
    WhammyTextureRenderer whammy(nullptr);
    whammy.Initialize();
    whammy.SetStepTimerMicroseconds(5000);
    // Each player owns six consecutive rows, so the slot is player * 6 + lane: 3 * 6 + 5 = 23, the
    // last of the texture's 24 rows.
    const int lastSlot = WhammyTextureRenderer::SlotIndex(5, 3);
    EXPECT_EQ(lastSlot, 23) << "player 3, lane 5 is the last row";
    whammy.SetWhammy(0, 1.0f);
    whammy.SetWhammy(lastSlot, 0.5f);
    whammy.Tick(0.005);  // column 0
    whammy.Tick(0.005);  // column 1: nothing set in between, the values repeat
    // Setting any slot ends the repeating for all of them: slot 0 falls to 0 although only the
    // last slot was touched.
    whammy.SetWhammy(lastSlot, -0.4f);
    whammy.Tick(0.005);  // column 2: slot 0 not set since, so 0; negative values store as 0
    EXPECT_EQ(whammy.ValueAt(0, 0), 255);
    // 0.5 * 255 is 127.5, which is rounded up to 128 and not cut off.
    EXPECT_EQ(whammy.ValueAt(0, lastSlot), 128);
    EXPECT_EQ(whammy.ValueAt(1, 0), 255);
    EXPECT_EQ(whammy.ValueAt(1, lastSlot), 128);
    EXPECT_EQ(whammy.ValueAt(2, 0), 0);
    EXPECT_EQ(whammy.ValueAt(2, lastSlot), 0);
}

TEST(WhammyTexture, PausedOfflineTheColumnStaysOnlineItMoves) {
    zanvel::GameManager driver;
    driver.paused = true;
    WhammyTextureRenderer whammy(&driver);
    whammy.Initialize();
    whammy.SetStepTimerMicroseconds(5000);
    whammy.SetWhammy(2, 1.0f);
    // 20 ms make four steps. While paused offline they all land on column 0; the same frame length
    // with a connection moves the column to 4.
    whammy.Tick(0.02);
    EXPECT_EQ(whammy.column(), 0) << "every step rewrites the same column";
    EXPECT_EQ(whammy.ValueAt(0, 2), 255);
    // The hook is static and shared by every renderer, so it is put back right after the tick to
    // keep the connected state out of other tests.
    WhammyTextureRenderer::onlineGameConnected = [] { return true; };
    whammy.Tick(0.02);
    WhammyTextureRenderer::onlineGameConnected = [] { return false; };
    EXPECT_EQ(whammy.column(), 4);
    driver.paused = false;
    whammy.Tick(0.005);
    EXPECT_EQ(whammy.column(), 5);
}

TEST(WhammyTexture, FinishedSustainsClearTheirLanesAndOpenNotesTheirOpenLane) {
    WhammyTextureRenderer whammy(nullptr);
    whammy.Initialize();
    whammy.SetStepTimerMicroseconds(5000);
    // All rows start at full value, so a cleared one stands out from those that must be left
    // alone.
    for (int slot = 0; slot < WhammyTextureRenderer::Slots; ++slot) whammy.SetWhammy(slot, 1.0f);
    whammy.Tick(0.005);
    struct Case {
        const char* name;
        int player;
        bool sixFret;
        std::uint16_t noteMask, laneMask;
        std::vector<int> cleared;
    };
    // Expected rows follow player * 6 + lane. Bits 0 and 2 for player 1 give 6 and 8, and the
    // five-fret open note, mask 64, uses lane 5, so player 2 gives 17. A six-fret open note has a
    // lane of its own.
    const Case cases[] = {
        {"fretted lanes of player 1", 1, false, 0b00101, 0b00101, {6, 8}},
        {"five-fret open", 2, false, 64, 64, {17}},
        {"six-fret open clears the lane its renderer writes", 3, true, 64, 64, {18 + WhammyTextureRenderer::SixFretOpenLane}},
    };
    // The cases run on one renderer and their clears add up, so no case may rely on a row that an
    // earlier one cleared. The clearing reaches back into column 0, which the tick has already
    // written.
    for (const Case& c : cases) {
        whammy.UpdatePlayer(c.player, c.sixFret, NoteWithMask(c.noteMask), c.laneMask);
        for (const int slot : c.cleared) EXPECT_EQ(whammy.ValueAt(0, slot), 0) << c.name << " slot " << slot;
    }
    EXPECT_EQ(whammy.ValueAt(0, 7), 255) << "a lane not in the mask keeps its row";
    // Row 23 is lane 5 of player 3. It surviving shows that the six-fret open note did not clear
    // the five-fret open lane.
    EXPECT_EQ(whammy.ValueAt(0, 23), 255);
}

TEST(WhammyTexture, ALongFrameRewritesTheRingOnceAndKeepsTheTimerInStep) {
    WhammyTextureRenderer whammy(nullptr);
    whammy.Initialize();
    whammy.SetStepTimerMicroseconds(5000);
    whammy.SetWhammy(4, 1.0f);
    whammy.Tick(10.0);  // 2000 steps due: the ring is written once, and the column ends where 2000 steps take it
    // The column advances by all the steps due, not just those written: 2000 - 1024 = 976. The
    // time divides evenly into steps, so the timer is back at a full 5000.
    EXPECT_EQ(whammy.column(), 2000 % 1024);
    EXPECT_EQ(whammy.stepTimerMicroseconds(), 5000);
    // Nothing was set after the first step, so the value repeats around the ring; every 97th
    // column is sampled.
    for (int column = 0; column < 1024; column += 97) EXPECT_EQ(whammy.ValueAt(column, 4), 255) << column;
    whammy.Dispose();
    // Disposing also withdraws the global texture, so shaders are not left with a reference to a
    // destroyed one.
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_GlobalWhammyTexture"), nullptr);
}

}  // namespace
