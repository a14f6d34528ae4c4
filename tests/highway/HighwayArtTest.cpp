// The generated art: every sprite the highway draws is in the built sprite tables, and a highway
// drawn with them shows shaded gems in their lane colours on a dark surface (the picture is also
// written to the build folder as highway-test-sheet.png, to look at).
#include <gtest/gtest.h>

#include <filesystem>

#include "StrikeCore/ColorSettings.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "highway/DesaturateSprite.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/NoteColorPalette.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/PngWriter.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace {

namespace sprites = zanvel::HighwaySprites;

// EXPECT rather than ASSERT lets the loop go on after a miss, so one run reports all the missing
// names. The prefix goes before each name, which lets one list of layers serve several button
// sets.
template <class Names>
void ExpectNames(const zanvel::SpriteAtlas& atlas, const Names& names, const std::string& prefix = "") {
    for (const char* name : names) EXPECT_NE(atlas.Find(prefix + name), nullptr) << prefix << name;
}

// Frames count from 0, so a list with frames = 3 looks up frames 0, 1 and 2 under the names
// FrameName builds. A list with 0 frames checks nothing.
template <class Lists>
void ExpectFrames(const zanvel::SpriteAtlas& atlas, const Lists& lists) {
    for (const sprites::FrameList& list : lists) {
        for (int frame = 0; frame < list.frames; ++frame) {
            EXPECT_NE(atlas.Find(sprites::FrameName(list.name, frame)), nullptr) << list.name << " frame " << frame;
        }
    }
}

TEST(HighwayArt, EverySpriteTheHighwayUsesIsInTheGeneratedTables) {
    const zanvel::SpriteAtlas& atlas = zanvel::SpriteAtlas::Shared(sprites::Atlas);
    ExpectNames(atlas, sprites::FiveFretNotes);
    ExpectFrames(atlas, sprites::FiveFretNoteFrames);
    ExpectNames(atlas, sprites::Sustains);
    ExpectNames(atlas, sprites::DrumNotes);
    ExpectFrames(atlas, sprites::DrumNoteFrames);
    ExpectNames(atlas, sprites::SixFretNotes);
    for (const char* set : sprites::ButtonSets) ExpectNames(atlas, sprites::ButtonLayers, set);
    ExpectNames(atlas, sprites::SixFretButtons);
    ExpectFrames(atlas, sprites::EffectFrames);
    ExpectNames(atlas, sprites::Effects);
    ExpectFrames(atlas, sprites::MeterFrames);
    ExpectNames(atlas, sprites::Meters);
    const zanvel::SpriteAtlas& surfaces = zanvel::SpriteAtlas::Shared(sprites::SurfaceAtlas);
    const engine::Sprite& surface = surfaces.Get(sprites::DefaultSurface);
    EXPECT_NEAR(surface.size().x, 0.96f, 1e-3f) << "the built-in surface is 0.96 units wide";
    // Equal widths mean the sprite spans its whole texture, so repeating it sideways brings in no
    // neighbouring sprite. Both are whole pixel counts, so they can be compared exactly.
    EXPECT_EQ(surface.rect().width, static_cast<float>(surfaces.texture()->width())) << "a tiling picture of its own";
}

class HighwayPicture : public ::testing::Test {
protected:
    HighwayPicture() : driver_(engine::TestDriverOptions{.window = true, .width = 960, .height = 540}) {}

    // Pitch turns the sprite about the x axis: 90 lays it flat on the highway, cameraPitch tilts
    // it to match the camera and 0 leaves it upright. Where sprites overlap, the higher order is
    // drawn on top. No parent is set, so the local values are world values.
    engine::SpriteRenderer* Place(const engine::Sprite& sprite, glm::vec3 position, float pitch, engine::Color color,
                                  int order, glm::vec3 scale = glm::vec3(1)) {
        engine::GameObject* object = engine::GameObject::Create("Sprite");
        object->transform()->SetLocalPosition(position);
        object->transform()->SetLocalEulerAngles({pitch, 0, 0});
        object->transform()->SetLocalScale(scale);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->color = color;
        renderer->sortingOrder = order;
        return renderer;
    }

    engine::TestDriver driver_;
};

TEST_F(HighwayPicture, GemsShowTheirLaneColoursOnADarkHighway) {
    using namespace zanvel::HighwayTuning;
    const zanvel::SpriteAtlas& atlas = zanvel::SpriteAtlas::Shared(sprites::Atlas);
    const zanvel::SpriteAtlas& surfaces = zanvel::SpriteAtlas::Shared(sprites::SurfaceAtlas);
    StrikeCore::ColorSettings colors;
    colors.SetupSettings("");
    zanvel::NoteColorPalette palette;
    // The lane colours used below come out of the settings, so the palette is loaded before the
    // first sprite takes a colour.
    palette.LoadColorSettings(colors);

    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform()->SetLocalPosition(cameraPosition);
    eye->transform()->SetLocalEulerAngles({cameraPitch, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = cameraFieldOfView;
    camera->backgroundColor = {0.03f, 0.03f, 0.05f, 1};

    // The surface lies on the highway plane from the near limit to the far one.
    const engine::Sprite& surface = surfaces.Get(sprites::DefaultSurface);
    const float surfaceLength = farLimit - nearLimit;
    // The y scale is the wanted length over the sprite's own height: 10 units from a sprite 2 high
    // would need 5. The order of -20000 puts the surface under everything else placed here.
    Place(surface, {0, 0, nearLimit}, 90, engine::Color(1), -20000,
          {surfaceScaleX, surfaceLength / surface.size().y, 1});
    Place(atlas.Get("strikeLine"), {0, 0.001f, 0}, 90, engine::Color(1), -19000, {0.85f, 1, 1});
    const float x0 = FiveFretLanes.firstNoteXPos, spacing = -2 * x0 / (FiveFretLanes.laneCount - 1);
    for (int lane = 0; lane < 5; ++lane) {
        const float x = x0 + spacing * static_cast<float>(lane);
        // All six striker layers share one position, so the orders 10 to 15 alone decide the
        // stack, from the base up to the cover top.
        Place(atlas.Get("fretBase"), {x, 0.02f, 0}, cameraPitch, palette.guitarStrikerBaseColors[static_cast<size_t>(lane)], 10);
        Place(atlas.Get("fretBaseRim"), {x, 0.02f, 0}, cameraPitch, engine::Color(1), 11);
        Place(atlas.Get("fretCover"), {x, 0.02f, 0}, cameraPitch, palette.guitarStrikerCoverColors[static_cast<size_t>(lane)], 12);
        Place(atlas.Get("fretHead"), {x, 0.02f, 0}, cameraPitch, engine::Color(0.85f), 13);
        Place(atlas.Get("fretHeadCover"), {x, 0.02f, 0}, cameraPitch, palette.guitarStrikerHeadCoverColors[static_cast<size_t>(lane)], 14);
        Place(atlas.Get("fretCoverTop"), {x, 0.02f, 0}, cameraPitch, engine::Color(1), 15);
        // A gem two units out and a sustain behind it, and a HOPO further out.
        const float depth = 1.5f + 0.6f * static_cast<float>(lane);
        const engine::Color laneColor = palette.guitarNoteColors[static_cast<size_t>(lane)];
        // Scaled to 1.6 units long and laid flat from the gem's depth onwards; the order of -1000
        // keeps it under the gem.
        Place(atlas.Get("sustainNormal"), {x, 0.005f, depth}, 90, palette.guitarSustainColors[static_cast<size_t>(lane)], -1000,
              {1, 1.6f / atlas.Get("sustainNormal").size().y, 1});
        // Body, animation frame and head share one place and stack by their orders -2, -1 and 0.
        Place(atlas.Get("body"), {x, 0.06f, depth}, cameraPitch, laneColor, -2);
        Place(atlas.Get(sprites::FrameName("animFrames", 4)), {x, 0.06f, depth}, cameraPitch,
              palette.guitarNoteAnimColors[static_cast<size_t>(lane)], -1);
        Place(atlas.Get(lane == 2 ? "hopoHead" : "strumHead"), {x, 0.06f, depth}, cameraPitch, engine::Color(1), 0);
        // The second gem sits 3.2 units behind the first, past the end of the 1.6-unit sustain.
        // Its head varies by odd and even lane, which brings more sprites into the picture.
        Place(atlas.Get("tapBody"), {x, 0.06f, depth + 3.2f}, cameraPitch, laneColor, -2);
        Place(atlas.Get(lane % 2 ? "altTapHead" : "spStrumHead"), {x, 0.06f, depth + 3.2f}, cameraPitch, engine::Color(1), 0);
    }
    Place(atlas.Get("openBody"), {0, 0.06f, 6.2f}, cameraPitch, engine::Color(1), -3);
    Place(atlas.Get("openHead"), {0, 0.06f, 6.2f}, cameraPitch, palette.guitarNoteOpen, -2);

    const engine::CapturedFrame frame = driver_.Screenshot();
    engine::Image image(frame.width, frame.height);
    image.pixels = frame.rgba;
    engine::WritePng(std::filesystem::path(ZANVEL_BINARY_DIR) / "highway-test-sheet.png", image);

    // The first row of gems: the body's colour shows between the rim and the centre button.
    auto pixelAt = [&](const glm::vec3& world) {
        // Screen y grows upwards and rows grow downwards, so y = 0 is row 539 of 540. The pointer
        // returned leads into frame, which must outlive it.
        const glm::vec3 screen = camera->WorldToScreenPoint(world, frame.width, frame.height);
        return frame.at(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
    };
    // The point lies at the gem's own height of 0.06. The bytes come as red, green, blue, so index
    // 1 is the green channel.
    const std::uint8_t* green = pixelAt({x0 + 0.12f, 0.06f, 1.5f});
    EXPECT_GT(green[1], green[0] + 60) << "green gem";
    EXPECT_GT(green[1], green[2] + 60) << "green gem";
    const std::uint8_t* red = pixelAt({x0 + spacing + 0.12f, 0.06f, 2.1f});
    EXPECT_GT(red[0], red[1] + 60) << "red gem";
    // Lanes 0 and 1 are clear at depth 4: their sustains end at 3.1 and 3.7, and their second gems
    // sit at 4.7 and 5.3.
    const std::uint8_t* between = pixelAt({x0 + spacing * 0.5f, 0.0f, 4.0f});
    EXPECT_LT(between[0] + between[1] + between[2], 3 * 60) << "the surface between lanes is dark";
}

TEST_F(HighwayPicture, DesaturationGreysASpriteAndGivesItsColoursBack) {
    engine::Image white(4, 4, {255, 255, 255, 255});
    engine::Texture texture(white);
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->transform()->SetLocalPosition({0, 0, -5});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    engine::SpriteRenderer* sprite = Place(engine::Sprite::Create(&texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 2), {0, 0, 0}, 0,
                                           {1.0f, 0.2f, 0.1f, 1.0f}, 0);
    auto* desaturate = sprite->gameObject()->AddComponent<zanvel::DesaturateSprite>();
    engine::MaterialPropertyBlock block;
    // A value that DesaturateSprite does not own goes in first. SetSaturation has to add to the
    // renderer's block, as replacing it would lose this one.
    block.SetFloat("_Other", 3);
    sprite->SetPropertyBlock(block);
    desaturate->SetSaturation(0);
    const engine::CapturedFrame grey = driver_.Screenshot();
    const std::uint8_t* g = grey.at(grey.width / 2, grey.height / 2);
    EXPECT_NEAR(g[0], g[1], 2);
    EXPECT_NEAR(g[1], g[2], 2);
    desaturate->SetSaturation(1);
    const engine::CapturedFrame own = driver_.Screenshot();
    const std::uint8_t* c = own.at(own.width / 2, own.height / 2);
    // The sprite's own colour of 1.0, 0.2, 0.1 is about 255 in red and 51 in green, inside the
    // limits of 240 and 70.
    EXPECT_GT(c[0], 240);
    EXPECT_LT(c[1], 70);
    // Reads the renderer's block back over the local one. The test never sets _OutputSaturation
    // itself, so finding 1 there shows the component wrote it.
    sprite->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Other"), 3) << "another component's value survives";
    EXPECT_FLOAT_EQ(block.GetFloat("_OutputSaturation"), 1);
}

}  // namespace
