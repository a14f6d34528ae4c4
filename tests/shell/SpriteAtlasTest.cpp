/*
 * Checks the text format that describes a sprite atlas: one atlas line with picture name and size,
 * then a line per sprite with name, rectangle, pivot and pixels per unit. ParseSpriteTable either
 * returns the full table or throws an error that says what is wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/SpriteAtlas.h"

using namespace zanvel;

TEST(SpriteTable, ReadsTheHeaderAndEverySprite) {
    // The comment, the blank line and the carriage return at the end must all be skipped without
    // harm.
    const SpriteTable table = ParseSpriteTable(
        "# comment\n"
        "atlas highway.png 256 128\n"
        "sprite strumHead 2 4 64 32 0.5 0.25 100\n"
        "\n"
        "sprite body 70 0 10 128 0 1 256.5\r\n");
    EXPECT_EQ(table.picture, "highway.png");
    EXPECT_EQ(table.width, 256);
    EXPECT_EQ(table.height, 128);
    ASSERT_EQ(table.sprites.size(), 2u);
    EXPECT_EQ(table.sprites[0].name, "strumHead");
    EXPECT_EQ(table.sprites[0].rect, (engine::Rect{2, 4, 64, 32}));
    EXPECT_FLOAT_EQ(table.sprites[0].pivot.y, 0.25f);
    // Its 128 rows reach the lower edge of the picture exactly, which is allowed.
    EXPECT_EQ(table.sprites[1].rect, (engine::Rect{70, 0, 10, 128}));
    EXPECT_FLOAT_EQ(table.sprites[1].pixelsPerUnit, 256.5f);
}

TEST(SpriteTable, RejectsMalformedTablesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text breaks one rule, and lines are counted from 1. In the outside cases 8 + 9 is 17 in
    // a picture 16 wide, and -1 starts before it.
    const Case cases[] = {
        {"", "no atlas line"},
        {"sprite a 0 0 1 1 0.5 0.5 100\n", "line 1: a sprite before the atlas line"},
        {"atlas a.png 16 16\natlas b.png 16 16\n", "line 2"},
        {"atlas a.png 16 16\nsprite a 0 0 1 1 0.5 0.5\n", "line 2: expected"},
        {"atlas a.png 16 16\nsprite a 0 0 x 1 0.5 0.5 100\n", "not a number"},
        {"atlas a.png 16 16\nsprite a 8 8 9 1 0.5 0.5 100\n", "outside the picture"},
        {"atlas a.png 16 16\nsprite a -1 0 1 1 0.5 0.5 100\n", "outside the picture"},
        {"atlas a.png 16 16\nsprite a 0 0 0 1 0.5 0.5 100\n", "no size"},
        {"atlas a.png 16 16\nsprite a 0 0 1 1 0.5 0.5 0\n", "no size"},
        {"atlas a.png 16 16\nsprite a 0 0 1 1 0.5 0.5 100\nsprite a 1 1 1 1 0.5 0.5 100\n", "line 3: sprite \"a\" is listed twice"},
    };
    for (const Case& c : cases) {
        try {
            ParseSpriteTable(c.text);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& error) {
            // Looks for a part of the message only, so the rest of the wording may change.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(SpriteAtlas, AMissingAtlasIsAnError) {
    // Load throws instead of handing back an empty atlas.
    EXPECT_THROW(SpriteAtlas::Load("no-such-atlas"), std::runtime_error);
}
