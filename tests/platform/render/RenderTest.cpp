/*
 * Builds small scenes of cameras, sprites, meshes and particles, draws them into a 320 x 180
 * window and compares single pixels of the captured frame with places and colours worked out by
 * hand. The usual path is a fixture helper that creates the objects, driver.Screenshot() to draw
 * and read back a frame, then ExpectColor at a few probe points. Many tests change the scene and
 * shoot again, to show that whatever the renderer keeps between frames follows the change. Tests
 * about culling and batching read Graphics::lastFrame() straight after a screenshot, because its
 * counts belong to the frame just drawn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/support/PixelProbe.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Material.h"
#include "render/MaterialPropertyBlock.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/PngWriter.h"
#include "render/RenderTarget.h"
#include "render/Shader.h"
#include "render/SortingLayer.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"
#include "tests/support/TestEnvironment.h"
#include "vximage/vximage.h"

using namespace engine;

namespace {

// At 18 pixels a unit the view reaches 160 / 18 = 8.89 units to either side and 5 units up and
// down. Captured frames count rows from the top, so a point y units up lies at row 90 - 18 * y.
constexpr int kWidth = 320, kHeight = 180;
// An orthographic camera 10 units high over 180 pixels: 18 pixels per unit, origin at the centre.
constexpr float kPixelsPerUnit = 18;

using testsupport::At;
using testsupport::ExpectColor;
using testsupport::Rgb;

// Gives each test its own driver and window, plus helpers for the objects the scenes share. The
// driver is a fixture member, so textures, materials and meshes that a test body declares are
// destroyed before it; they have to live until the last screenshot that shows them.
class RenderTest : public ::testing::Test {
protected:
    TestDriver driver{TestDriverOptions{.window = true, .width = kWidth, .height = kHeight}};

    Camera* MakeOrthographicCamera(Color background = {0, 0, 0, 1}) {
        GameObject* object = GameObject::Create("Camera");
        // Ten units in front of the plane z = 0 and looking along +z, so a smaller z is nearer to
        // the camera.
        object->transform()->SetLocalPosition({0, 0, -10});
        Camera* camera = object->AddComponent<Camera>();
        camera->orthographic = true;
        camera->backgroundColor = background;
        return camera;
    }

    SpriteRenderer* MakeSprite(Texture* texture, glm::vec3 position, float pixelsPerUnit = 1) {
        GameObject* object = GameObject::Create("Sprite");
        object->transform()->SetLocalPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        // The sprite covers the whole texture with its pivot in the middle, so position is its
        // centre. Its size in units is texels divided by pixelsPerUnit: one texel at 1 is 1 unit
        // or 18 pixels, one texel at 0.5 is 2 units or 36 pixels.
        renderer->sprite = Sprite::Create(texture, {0, 0, float(texture->width()), float(texture->height())},
                                          {0.5f, 0.5f}, pixelsPerUnit);
        return renderer;
    }

    // Fills the texture with blue, sampled texel by texel, and shows it as a sprite at the centre of
    // an orthographic camera's view, 36 pixels to a texel.
    void ShowBlueTexture(Texture& texture) {
        // Apply is not called here: the first screenshot has to show these pixels by itself, and
        // the tests then use Apply for later changes. The sprite refers to the caller's texture,
        // which must outlive the frames drawn.
        MakeOrthographicCamera();
        texture.filterMode = FilterMode::Point;
        for (int y = 0; y < texture.height(); ++y) {
            for (int x = 0; x < texture.width(); ++x) texture.SetPixel(x, y, {0, 0, 255, 255});
        }
        MakeSprite(&texture, {0, 0, 0}, 0.5f);
    }

    // Three cyan particles standing still at one place, each 2 units across.
    static ParticleSystem* MakeBurst(glm::vec3 at) {
        GameObject* object = GameObject::Create("Burst");
        object->transform()->SetLocalPosition(at);
        auto* particles = object->AddComponent<ParticleSystem>();
        // No steady emission, so the burst holds exactly the three particles emitted below. Equal
        // start and end values keep size and colour the same at every age, whatever time the
        // frames take.
        particles->emissionRate = 0;
        particles->startSpeed = 0;
        particles->startSize = particles->endSize = 2;
        particles->startColor = particles->endColor = {0, 1, 1, 1};
        particles->Emit(3);
        return particles;
    }

    // The caller must hold on to the returned texture, because sprites are given only the bare
    // pointer.
    static std::unique_ptr<Texture> Solid(Color32 color) {
        auto texture = std::make_unique<Texture>(Image(1, 1, color));
        texture->filterMode = FilterMode::Point;
        return texture;
    }
};

// Horizontal run of pixels on a row whose red channel is above half.
int RedRunWidth(const CapturedFrame& frame, int y) {
    // Counts red pixels over the whole row without asking that they touch, which equals the width
    // as long as a single red shape crosses the row. Only the red channel is looked at, so the
    // background must be low in red.
    int width = 0;
    for (int x = 0; x < frame.width; ++x) width += At(frame, x, y).r > 128 ? 1 : 0;
    return width;
}

}  // namespace

TEST_F(RenderTest, TexturedSpriteLandsWhereItsTransformPutsIt) {
    MakeOrthographicCamera({0, 0, 0.5f, 1});
    // Quadrants of a 2 x 2 image, top row first: red, green / blue, white.
    Image image(2, 2);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 255, 0, 255});
    image.Set(0, 1, {0, 0, 255, 255});
    image.Set(1, 1, {255, 255, 255, 255});
    Texture texture(image);
    texture.filterMode = FilterMode::Point;
    // An Image counts rows from the top and a Texture from the bottom, so texel (0, 0) is the
    // image's (0, 1), the blue one.
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 255, 255}));  // y counts from the bottom
    MakeSprite(&texture, {2, 1, 0});  // 2 x 2 units centred 36 px right of and 18 px above the middle

    const CapturedFrame frame = driver.Screenshot();
    // Two units right is 36 pixels and one unit up is 18 rows less. Each quadrant is 18 pixels
    // square, so the probes 9 pixels off the centre hit the quadrant middles, and those 40 pixels
    // off are well outside the sprite's half width of 18.
    const int cx = kWidth / 2 + 36, cy = kHeight / 2 - 18;
    ExpectColor(frame, cx - 9, cy - 9, {255, 0, 0});
    ExpectColor(frame, cx + 9, cy - 9, {0, 255, 0});
    ExpectColor(frame, cx - 9, cy + 9, {0, 0, 255});
    ExpectColor(frame, cx + 9, cy + 9, {255, 255, 255});
    ExpectColor(frame, cx - 40, cy, {0, 0, 128});  // background beside it
    ExpectColor(frame, cx, cy + 40, {0, 0, 128});
}

TEST_F(RenderTest, PerspectiveQuadIsNarrowerAtItsFarEnd) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetLocalPosition({0, 4, -6});
    eye->transform()->SetLocalEulerAngles({20, 0, 0});  // looking down the highway
    eye->AddComponent<Camera>()->fieldOfView = 60;
    auto red = Solid({255, 0, 0, 255});
    SpriteRenderer* highway = MakeSprite(red.get(), {0, 0, 8});
    // Lying flat and centred at z 8, the 16 units of length run from z 0 to z 16, and the width
    // from x -2 to 2.
    highway->size = glm::vec2(4, 16);
    highway->transform()->SetLocalEulerAngles({90, 0, 0});  // lying flat, sprite y along world z

    const CapturedFrame frame = driver.Screenshot();
    int top = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        // The far end is higher on the screen, so the first red row from the top belongs to it and
        // the last to the near end.
        if (RedRunWidth(frame, y) > 0) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "the quad is not on screen";
    // Two rows in from either end, to stay off the partly covered edge rows.
    const int far = RedRunWidth(frame, top + 2), near = RedRunWidth(frame, bottom - 2);
    EXPECT_GT(near, far * 1.5) << "near " << near << " far " << far;
    // The projection the camera reports agrees with what it drew.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // World (0, 0, 0) is the middle of the near edge, so it should land on the lowest red row.
    // Screen points count y from the bottom, hence the subtraction from kHeight below; a positive
    // z means the point is in front of the camera.
    const glm::vec3 nearCentre = camera->WorldToScreenPoint({0, 0, 0}, kWidth, kHeight);
    EXPECT_NEAR(nearCentre.x, kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(kHeight - nearCentre.y, bottom, 2.0f);
    EXPECT_GT(nearCentre.z, 0);
}

TEST_F(RenderTest, RenderTargetDrawsIntoTheFrameAsATexture) {
    RenderTarget target(32, 32);
    Camera* offscreen = MakeOrthographicCamera({0, 1, 0, 1});  // clears its target to green
    offscreen->targetTexture = &target;
    // The lower depth makes this camera draw first, so the target is already green when the main
    // camera samples it in the same frame.
    offscreen->depth = -1;
    offscreen->cullingMask = 1u << 5;  // sees nothing but its clear colour

    Camera* main = MakeOrthographicCamera();
    main->cullingMask = 1u;
    Texture* targetTexture = target.texture();
    // 32 texels at 16 to the unit make 2 units, so the corner probe below stays clear of the
    // sprite and would show green only if the clear had missed its target.
    MakeSprite(targetTexture, {0, 0, 0}, 16);  // 2 x 2 units in the middle

    const CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, kWidth / 2, kHeight / 2, {0, 255, 0});
    ExpectColor(frame, 10, 10, {0, 0, 0});
}

TEST_F(RenderTest, SortingLayerThenOrderThenDistanceDecideWhatIsOnTop) {
    MakeOrthographicCamera();
    auto red = Solid({255, 0, 0, 255}), green = Solid({0, 255, 0, 255}), blue = Solid({0, 0, 255, 255});
    // Layers are named from the bottom up: whatever is on Notes covers whatever is on Default.
    SortingLayer::SetOrder({"Default", "Notes"});
    // Left: the later-created sprite has the lower order and must stay below.
    SpriteRenderer* high = MakeSprite(red.get(), {-4, 0, 0});
    high->sortingOrder = 5;
    MakeSprite(green.get(), {-4, 0, 0});
    // Middle: a sprite on the later layer wins over any order on the default layer.
    SpriteRenderer* onNotes = MakeSprite(blue.get(), {0, 0, 0});
    onNotes->SetSortingLayerName("Notes");
    SpriteRenderer* highOrder = MakeSprite(red.get(), {0, 0, 0});
    highOrder->sortingOrder = 20000;
    // Right: same order, the nearer one is drawn last.
    MakeSprite(green.get(), {4, 0, -1});
    // At z 1 it is 11 units from the camera against 9 for the green one. It is also created later,
    // so creation order alone would wrongly put it on top.
    MakeSprite(red.get(), {4, 0, 1});
    // Above: a sorting group of order 10 lifts its members, whatever their own order, over a
    // loose sprite of order 5; inside the group its members sort by their own order.
    SpriteRenderer* loose = MakeSprite(red.get(), {0, 3, 0});
    loose->sortingOrder = 5;
    GameObject* group = GameObject::Create("Group");
    group->AddComponent<SortingGroup>()->sortingOrder = 10;
    SpriteRenderer* member = MakeSprite(blue.get(), {0, 3, 0});
    // The group stands at the origin, so joining it does not move the sprites.
    member->transform()->SetParent(group->transform());
    member->sortingOrder = 2;
    SpriteRenderer* below = MakeSprite(green.get(), {0, 3, 0});
    below->transform()->SetParent(group->transform());
    below->sortingOrder = -5;

    const CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, kWidth / 2 - 72, kHeight / 2, {255, 0, 0});
    ExpectColor(frame, kWidth / 2, kHeight / 2, {0, 0, 255});
    ExpectColor(frame, kWidth / 2 + 72, kHeight / 2, {0, 255, 0});
    // 54 rows up is y 3, where the group is. Blue shows that the group beat the loose red sprite
    // and that order 2 beat -5 inside it.
    ExpectColor(frame, kWidth / 2, kHeight / 2 - 54, {0, 0, 255});
}

TEST_F(RenderTest, MaterialSaturationFadeAndUnclampedTint) {
    MakeOrthographicCamera();
    auto orange = Solid({255, 128, 0, 255});
    Material grey(Shader::Find("Sprites/Default"));
    grey.SetFloat("_OutputSaturation", 0);
    MakeSprite(orange.get(), {-3, 0, 0})->sharedMaterial = &grey;
    auto dim = Solid({100, 60, 20, 255});
    MakeSprite(dim.get(), {3, 0, 0})->color = {2, 2, 2, 1};  // doubled, as an activated note
    // Fading out between z 4 and 6: a sprite at z 5 is half transparent, one at z 8 gone.
    Material fade(Shader::Find("Sprites/Default"));
    fade.SetFloat("_FadeEnabled", 1);
    fade.SetFloat("_FarLimit", 6);
    fade.SetFloat("_FadeDistance", 2);
    // So far back that the fade near the camera cannot touch the sprites, leaving only the far
    // fade to test.
    fade.SetFloat("_CloseLimit", -100);
    fade.SetFloat("_FadeDistanceClose", 1);
    auto white = Solid({255, 255, 255, 255});
    MakeSprite(white.get(), {0, 3, 5})->sharedMaterial = &fade;
    MakeSprite(white.get(), {0, -3, 8})->sharedMaterial = &fade;

    const CapturedFrame frame = driver.Screenshot();
    const Rgb left = At(frame, kWidth / 2 - 54, kHeight / 2);
    // Grey means three equal channels. The lower bound on red rules out black, which would pass
    // the equality too.
    EXPECT_NEAR(left.r, left.g, 2);
    EXPECT_NEAR(left.g, left.b, 2);
    EXPECT_GT(left.r, 100);
    // Twice 100, 60 and 20: a tint above 1 must reach the multiplication unclamped.
    ExpectColor(frame, kWidth / 2 + 54, kHeight / 2, {200, 120, 40});
    // At z 5 the fade leaves (6 - 5) / 2 = 0.5, and half of white over black is 128. The camera
    // stands at z -10, so the limits are world z and not distance from the camera.
    ExpectColor(frame, kWidth / 2, kHeight / 2 - 54, {128, 128, 128}, 4);
    ExpectColor(frame, kWidth / 2, kHeight / 2 + 54, {0, 0, 0});
}

TEST_F(RenderTest, SpriteMasksLimitMaskedSprites) {
    MakeOrthographicCamera();
    auto white = Solid({255, 255, 255, 255}), red = Solid({255, 0, 0, 255}), green = Solid({0, 255, 0, 255});
    auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(white.get(), {0, 0, 1, 1}, {0.5f, 0.5f}, 0.5f);  // 2 x 2 units
    // Both strips straddle an edge of the mask, which reaches 1 unit from the centre. This one
    // spans y 0.5 to 1.5, so only its lower half overlaps the mask's height.
    SpriteRenderer* inside = MakeSprite(red.get(), {0, 1, 0});
    inside->size = glm::vec2(6, 1);
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* outside = MakeSprite(green.get(), {0, -1, 0});
    outside->size = glm::vec2(6, 1);
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    SpriteRenderer* plain = MakeSprite(green.get(), {0, 3, 0});
    plain->size = glm::vec2(6, 1);

    const CapturedFrame frame = driver.Screenshot();
    // 13 pixels is 0.72 units, inside both the mask and the strip. 36 pixels to the side is 2
    // units, past the mask but still within the strip's half width of 3, so the pair of probes
    // shows both sides of the mask's edge.
    const int upper = kHeight / 2 - 13, lower = kHeight / 2 + 13, cx = kWidth / 2;
    ExpectColor(frame, cx, upper, {255, 0, 0});
    ExpectColor(frame, cx + 36, upper, {0, 0, 0});
    ExpectColor(frame, cx, lower, {0, 0, 0});
    ExpectColor(frame, cx + 36, lower, {0, 255, 0});
    ExpectColor(frame, cx, kHeight / 2 - 54, {0, 255, 0});  // the mask itself draws nothing
    ExpectColor(frame, cx + 36, kHeight / 2 - 54, {0, 255, 0});
}

TEST_F(RenderTest, ViewportRectanglesSplitTheScreen) {
    Camera* left = MakeOrthographicCamera({1, 0, 0, 1});
    left->rect = {0, 0, 0.5f, 1};
    Camera* right = MakeOrthographicCamera({0, 0, 1, 1});
    right->rect = {0.5f, 0, 0.5f, 1};
    const CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, 40, 90, {255, 0, 0});
    ExpectColor(frame, 280, 90, {0, 0, 255});
    // The aspect follows the viewport, 160 x 180 pixels, and not the window.
    EXPECT_NEAR(left->aspect(kWidth, kHeight), 160.0f / 180.0f, 1e-5);
}

TEST_F(RenderTest, MeshWithVertexColoursAndDynamicUpdate) {
    MakeOrthographicCamera();
    Mesh mesh;
    mesh.SetVertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
    mesh.SetColors({{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    // Index 7 lies beyond the four vertices. The refused call must leave the earlier triangles in
    // place, because the square is still drawn below.
    EXPECT_THROW(mesh.SetTriangles({0, 1, 7}), std::out_of_range);
    GameObject::Create("Mesh")->AddComponent<MeshRenderer>()->mesh = &mesh;
    ExpectColor(driver.Screenshot(), kWidth / 2, kHeight / 2, {0, 255, 0});
    // Changing the colours is enough: no upload call follows, and the next frame must already show
    // them.
    mesh.SetColors({{1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 1, 1}});
    ExpectColor(driver.Screenshot(), kWidth / 2, kHeight / 2, {255, 0, 255});
}

TEST_F(RenderTest, CapturesMatchTheFrameAndSurviveAPngRoundTrip) {
    Camera* camera = MakeOrthographicCamera({0.2f, 0.4f, 0.6f, 1});
    auto red = Solid({255, 0, 0, 255});
    MakeSprite(red.get(), {0, 0, 0});
    driver.Step();
    // Reads back the frame that the Step above drew; CaptureCamera below instead draws the camera
    // again at a size of its own.
    const Image frame = Graphics::CaptureFrame();
    ASSERT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.At(kWidth / 2, kHeight / 2), (Color32{255, 0, 0, 255}));
    // 64 x 36 has the window's proportions, so the view is the same at 3.6 pixels a unit. The red
    // sprite covers about 1.8 pixels around the centre, which the probe at (32, 18) still hits.
    const Image small = Graphics::CaptureCamera(*camera, 64, 36);
    EXPECT_EQ(small.At(32, 18), (Color32{255, 0, 0, 255}));
    // The background times 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153.
    EXPECT_EQ(small.At(2, 2), (Color32{51, 102, 153, 255}));

    testsupport::TempDir dir("png");
    WritePng(dir / "shot.png", small);
    std::ifstream in(dir / "shot.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    VximageImageInfo info{};
    ASSERT_TRUE(vximage_load(&info, bytes.data(), static_cast<std::int32_t>(bytes.size())));
    // Four bytes a pixel, since the decoder is asked for RGBA. The copy has to come before
    // vximage_destroy.
    std::vector<std::uint8_t> decoded(std::size_t(info.width) * info.height * 4);
    vximage_copyto_rgba(&info, decoded.data());
    vximage_destroy(&info);
    // PNG is lossless, so every byte must come back, alpha included.
    EXPECT_EQ(decoded, small.pixels);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
    EXPECT_THROW(WritePng(dir / "missing-folder" / "x.png", small), std::filesystem::filesystem_error);
}

TEST_F(RenderTest, TextureWritesReachTheGpuAfterApply) {
    MakeOrthographicCamera();
    Texture texture(1, 1);
    texture.filterMode = FilterMode::Point;
    texture.SetPixel(0, 0, {0, 0, 255, 255});
    MakeSprite(&texture, {0, 0, 0}, 0.5f);
    ExpectColor(driver.Screenshot(), kWidth / 2, kHeight / 2, {0, 0, 255});
    auto raw = texture.GetRawTextureData();
    // The raw bytes are in RGBA order, so this turns the blue texel red. Writing through the span
    // is not enough by itself; Apply sends it to the GPU.
    raw[0] = 255;
    raw[2] = 0;
    texture.Apply();
    ExpectColor(driver.Screenshot(), kWidth / 2, kHeight / 2, {255, 0, 0});
    Image shortOfPixels(1, 1);
    // Two bytes where a 1 x 1 image needs four. The case after it has all its bytes but the wrong
    // dimensions; both must be refused.
    shortOfPixels.pixels.resize(2);
    EXPECT_THROW(texture.SetPixels(shortOfPixels), std::invalid_argument);
    EXPECT_THROW(texture.SetPixels(Image(2, 1)), std::invalid_argument);
}

TEST_F(RenderTest, PixelsSetAfterAnUploadReachTheGpuAndTheOthersKeepTheirs) {
    // 4 x 3 texels of 36 pixels each around the centre; texel (x, y) counts from the bottom-left.
    Texture texture(4, 3);
    ShowBlueTexture(texture);
    // Gives the centre of a texel on screen. Column 0 is 54 pixels left of the middle and column 1
    // is 18 left; row 1 is the middle row, and row 0 lies 36 pixels below it.
    auto texel = [](int x, int y) { return std::pair{kWidth / 2 + (2 * x - 3) * 18, kHeight / 2 - (y - 1) * 36}; };
    auto expectTexels = [&](const std::vector<std::pair<int, int>>& red) {
        const CapturedFrame frame = driver.Screenshot();
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool isRed = std::find(red.begin(), red.end(), std::pair{x, y}) != red.end();
                SCOPED_TRACE(testing::Message() << "texel " << x << ", " << y);
                ExpectColor(frame, texel(x, y).first, texel(x, y).second, isRed ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
            }
        }
    };
    // This first frame uploads the blue texture, so the changes after it are changes to a texture
    // already on the GPU.
    expectTexels({});
    // The two texels share neither row nor column, and the check covers all twelve, so an upload
    // that disturbs anything around or between them is noticed.
    texture.SetPixel(1, 2, {255, 0, 0, 255});
    texture.SetPixel(2, 1, {255, 0, 0, 255});
    texture.Apply();
    expectTexels({{1, 2}, {2, 1}});
    // One texel goes back to blue and a new one turns red, while (2, 1) is not written at all and
    // must stay red from the previous upload.
    texture.SetPixel(1, 2, {0, 0, 255, 255});
    texture.SetPixel(3, 0, {255, 0, 0, 255});
    texture.Apply();
    expectTexels({{2, 1}, {3, 0}});
    // Raw writes go up whole, whatever SetPixel changed before them.
    texture.SetPixel(0, 0, {255, 0, 0, 255});
    const auto raw = texture.GetRawTextureData();
    raw[0] = 255;  // texel (0, 2): the top row is stored first
    raw[2] = 0;
    texture.Apply();
    // (0, 0) was set before the raw span was taken and must not be lost; (2, 1) and (3, 0) come
    // from earlier uploads.
    expectTexels({{0, 0}, {2, 1}, {3, 0}, {0, 2}});
}

TEST_F(RenderTest, RowsWrittenAfterAnUploadReachTheGpuAndTheOtherRowsKeepTheirs) {
    // 2 x 4 texels of 36 pixels each around the centre; row 0 of the CPU pixels is the top one.
    Texture texture(2, 4);
    ShowBlueTexture(texture);
    auto expectRows = [&](const std::vector<int>& redRowsFromTop) {
        const CapturedFrame frame = driver.Screenshot();
        for (int row = 0; row < 4; ++row) {
            const bool isRed = std::find(redRowsFromTop.begin(), redRowsFromTop.end(), row) != redRowsFromTop.end();
            for (int x = 0; x < 2; ++x) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", texel " << x);
                ExpectColor(frame, kWidth / 2 + (2 * x - 1) * 18, kHeight / 2 + (2 * row - 3) * 18,
                            isRed ? Rgb{255, 0, 0} : Rgb{0, 0, 255});
            }
        }
    };
    expectRows({});
    const auto paint = [](std::span<std::uint8_t> pixels) {
        // Steps a pixel at a time, four bytes each: red up, blue down, green and alpha left alone.
        for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 255, pixels[i + 2] = 0;
    };
    std::span<std::uint8_t> rows = texture.RowsForWriting(1, 2);
    // Two rows of two texels at four bytes each, so the span covers the asked rows and nothing
    // more.
    EXPECT_EQ(rows.size(), 2u * 2u * 4u);
    paint(rows);
    texture.Apply();
    expectRows({1, 2});
    // Five rows are asked for from row 3, but the texture ends there, so only that row is handed
    // out and painted.
    paint(texture.RowsForWriting(3, 5));  // cut at the last row
    texture.Apply();
    expectRows({1, 2, 3});
    // Row 4 is one past the end and gives an empty span, not an error.
    EXPECT_TRUE(texture.RowsForWriting(4, 1).empty());
}

// Each camera leaves its viewport and the rest of the target as its clear flags say, whatever was
// drawn before it, and a sprite drawn outside the masks shows although an earlier camera's mask
// left its mark in the stencil there.
TEST_F(RenderTest, CameraClearsLeaveTheViewportAndTheRestAsTheirFlagsSay) {
    struct Case {
        const char* name;
        CameraClearFlags flags;
        bool clearOutside;
        bool halfWidth;
        Color background;
        Rgb inside, outside;
    };
    const Rgb green{0, 255, 0}, blue{0, 0, 255}, black{0, 0, 0};
    // clearOutside blackens the viewport as well unless a background colour is painted there, so
    // the depth case expects black inside and not the painter's green. Green remains only where
    // neither the flags nor clearOutside touch the target.
    const Case cases[] = {
        {"colour and black outside", CameraClearFlags::SolidColor, true, true, {0, 0, 1, 1}, blue, black},
        {"black and black outside", CameraClearFlags::SolidColor, true, true, {0, 0, 0, 1}, black, black},
        {"colour over the whole target", CameraClearFlags::SolidColor, true, false, {0, 0, 1, 1}, blue, blue},
        {"colour, outside kept", CameraClearFlags::SolidColor, false, true, {0, 0, 1, 1}, blue, green},
        {"depth and black outside", CameraClearFlags::Depth, true, true, {0, 0, 1, 1}, black, black},
        {"depth, colour kept", CameraClearFlags::Depth, false, true, {0, 0, 1, 1}, green, green},
        {"nothing but black over the whole target", CameraClearFlags::Nothing, true, false, {0, 0, 1, 1}, black, black},
        {"nothing", CameraClearFlags::Nothing, false, true, {0, 0, 1, 1}, green, green},
    };
    auto white = Solid({255, 255, 255, 255}), red = Solid({255, 0, 0, 255});
    // First a camera paints the whole target green and marks all of it in the stencil.
    Camera* painter = MakeOrthographicCamera({0, 1, 0, 1});
    // Drawn first, and it sees only layer 1, where the mask is; the camera under test sees only
    // layer 0, where the sprite is.
    painter->depth = -1;
    painter->cullingMask = 1u << 1;
    GameObject* maskObject = GameObject::Create("Mask");
    maskObject->SetLayer(1);
    // One texel at 0.05 to the unit is 20 units square, more than the view's 17.8 x 10, so no part
    // of the target is left unmarked.
    maskObject->AddComponent<SpriteMask>()->sprite = Sprite::Create(white.get(), {0, 0, 1, 1}, {0.5f, 0.5f}, 0.05f);
    Camera* camera = MakeOrthographicCamera();
    camera->cullingMask = 1u << 0;
    SpriteRenderer* unmasked = MakeSprite(red.get(), {0, 0, 0}, 0.5f);
    // Shows only where the stencil holds no mask, so it would vanish if the painter's mark
    // survived into this camera.
    unmasked->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->clearFlags = c.flags;
        camera->clearOutsideViewport = c.clearOutside;
        camera->rect = c.halfWidth ? Rect{0, 0, 0.5f, 1} : Rect{0, 0, 1, 1};
        camera->backgroundColor = c.background;
        const CapturedFrame frame = driver.Screenshot();
        // The sprite is at the camera's centre, which is the middle of the viewport: x 80 for the
        // left half, 160 for the full width. Row 10 in the next probes is far above the sprite,
        // whose half height is 18 pixels.
        const int centre = c.halfWidth ? kWidth / 4 : kWidth / 2;
        ExpectColor(frame, centre, kHeight / 2, {255, 0, 0});
        ExpectColor(frame, centre, 10, c.inside);
        if (c.halfWidth) ExpectColor(frame, kWidth - 20, kHeight / 2, c.outside);
    }
}

TEST_F(RenderTest, AFrameBehindACanvasOnlyCameraStartsBlackUnlessTheNextCameraClearsAllOfIt) {
    struct Case {
        const char* name;
        CameraClearFlags flags;
        bool clearOutside;
        bool halfWidth;
        Rgb inside, outside;
    };
    const Rgb blue{0, 0, 255}, black{0, 0, 0};
    // With no colour clear of its own, the camera must find black and not the green left in the
    // window by earlier frames.
    const Case cases[] = {
        {"depth only", CameraClearFlags::Depth, false, false, black, black},
        {"nothing", CameraClearFlags::Nothing, false, false, black, black},
        {"colour over the whole target", CameraClearFlags::SolidColor, false, false, blue, blue},
        {"colour and black outside", CameraClearFlags::SolidColor, true, true, blue, black},
    };
    // A camera that only frames a canvas comes first, as the gameplay HUD's does.
    Camera* framing = MakeOrthographicCamera();
    framing->depth = -1;
    // It sees no layer and clears nothing, so it leaves no pixels for the next camera to build on.
    framing->cullingMask = 0;
    framing->clearFlags = CameraClearFlags::Nothing;
    Camera* camera = MakeOrthographicCamera();
    auto red = Solid({255, 0, 0, 255});
    MakeSprite(red.get(), {0, 0, 0}, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both of the window's buffers are green before the case draws into them.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->clearOutsideViewport = false;
        camera->rect = Rect{0, 0, 1, 1};
        camera->backgroundColor = {0, 1, 0, 1};
        driver.Step(2);
        camera->clearFlags = c.flags;
        camera->clearOutsideViewport = c.clearOutside;
        camera->rect = c.halfWidth ? Rect{0, 0, 0.5f, 1} : Rect{0, 0, 1, 1};
        camera->backgroundColor = {0, 0, 1, 1};
        // The window's two buffers take turns, so a single frame would leave stale green in the
        // other one unseen.
        for (int buffer = 0; buffer < 2; ++buffer) {
            const CapturedFrame frame = driver.Screenshot();
            ExpectColor(frame, c.halfWidth ? kWidth / 4 : kWidth / 2, kHeight / 2, {255, 0, 0});
            ExpectColor(frame, 10, 10, c.inside);
            ExpectColor(frame, kWidth - 10, kHeight - 10, c.outside);
        }
    }
}

TEST_F(RenderTest, SrgbTexturesDrawTheirStoredValues) {
    MakeOrthographicCamera();
    Texture srgb(Image(1, 1, {128, 64, 200, 255}), true, false);
    srgb.filterMode = FilterMode::Trilinear;
    MakeSprite(&srgb, {0, 0, 0}, 0.5f);
    // The stored bytes must come out unchanged. Decoding them to linear light without encoding
    // them again would turn 128 into about 55.
    ExpectColor(driver.Screenshot(), kWidth / 2, kHeight / 2, {128, 64, 200});
}

TEST_F(RenderTest, RepeatWrapTilesAScaledTexture) {
    MakeOrthographicCamera();
    Image image(2, 1);
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(1, 0, {0, 255, 0, 255});
    Texture texture(image);
    texture.filterMode = FilterMode::Point;
    texture.wrapMode = TextureWrapMode::Repeat;
    Material tiled(Shader::Find("Sprites/Default"));
    // Doubles the texture coordinates, so the red and green pair is laid twice across the strip.
    tiled.SetMainTextureScale({2, 1});
    SpriteRenderer* strip = MakeSprite(&texture, {0, 0, 0});
    strip->size = glm::vec2(8, 2);  // 144 px wide: four 36 px stripes
    strip->sharedMaterial = &tiled;
    const CapturedFrame frame = driver.Screenshot();
    // The strip's left edge. The probes start 18 pixels in, the middle of the first stripe, and
    // move on by one stripe width of 36.
    const int left = kWidth / 2 - 72;
    ExpectColor(frame, left + 18, kHeight / 2, {255, 0, 0});
    ExpectColor(frame, left + 54, kHeight / 2, {0, 255, 0});
    ExpectColor(frame, left + 90, kHeight / 2, {255, 0, 0});
    ExpectColor(frame, left + 126, kHeight / 2, {0, 255, 0});
}

TEST_F(RenderTest, ACameraLeavesOutSpritesItCannotSee) {
    MakeOrthographicCamera();
    auto red = Solid({255, 0, 0, 255});
    MakeSprite(red.get(), {0, 0, 0});
    MakeSprite(red.get(), {500, 0, 0});  // far off to the side
    SpriteRenderer* edge = MakeSprite(red.get(), {0, 0, 0});
    // All four corners are off screen although the middle is in view, so a test for corners inside
    // the view would wrongly drop it.
    edge->size = glm::vec2(4000, 1);  // reaches in from outside on both sides
    const CapturedFrame frame = driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().items, 2) << "the sprite out of sight is not drawn; the wide one is";
    ExpectColor(frame, kWidth / 2, kHeight / 2, {255, 0, 0});
}


TEST_F(RenderTest, ACameraLeavesOutMeshesItCannotSeeByTheirVerticesWhereTheirTransformsPutThem) {
    MakeOrthographicCamera();
    Mesh square;
    square.SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    square.SetColors(std::vector<Color>(4, Color(0, 1, 0, 1)));
    square.SetTriangles({0, 1, 2, 0, 2, 3});
    // All objects share one mesh and differ only in their transforms, so what is in sight depends
    // on the vertices after position and scale are applied.
    const auto place = [&square](glm::vec3 position, glm::vec3 scale) {
        GameObject* object = GameObject::Create("Mesh");
        object->transform()->SetLocalPosition(position);
        object->transform()->SetLocalScale(scale);
        object->AddComponent<MeshRenderer>()->mesh = &square;
        return object;
    };
    place({0, 0, 0}, glm::vec3(1));
    GameObject* away = place({500, 0, 0}, glm::vec3(1));  // far off to the side
    // Scaled by 300, it runs from x -600 to 0 and from y 2 to 4, which puts its right end into the
    // left half of the view. The probe at x 10 is about 8.3 units left of the centre.
    place({-300, 3, 0}, {300, 1, 1});                      // its origin out of sight, its right end in it
    CapturedFrame frame = driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().items, 2) << "the mesh out of sight is not drawn; the stretched one is";
    ExpectColor(frame, kWidth / 2, kHeight / 2, {0, 255, 0});
    ExpectColor(frame, 10, kHeight / 2 - static_cast<int>(3 * kPixelsPerUnit), {0, 255, 0});
    // Back within the view, the left-out mesh must be drawn in the next frame: being out of sight
    // is judged afresh each time.
    away->transform()->SetLocalPosition({-3, -3, 0});
    frame = driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().items, 3) << "moved into sight, it is drawn";
    ExpectColor(frame, kWidth / 2 - static_cast<int>(3 * kPixelsPerUnit), kHeight / 2 + static_cast<int>(3 * kPixelsPerUnit),
                {0, 255, 0});
    Mesh empty;
    GameObject::Create("Empty")->AddComponent<MeshRenderer>()->mesh = &empty;
    driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().items, 3) << "a mesh without vertices draws nothing and is left out";
}
TEST_F(RenderTest, ParticlesDrawAsTintedQuads) {
    MakeOrthographicCamera();
    MakeBurst({0, 0, 0});
    ExpectColor(driver.Screenshot(), kWidth / 2, kHeight / 2, {0, 255, 255});
}

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    TestDriver driver;
    auto* particles = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    particles->emissionRate = 0;
    particles->startLifetime = 0.5f;
    particles->Emit(30);
    EXPECT_EQ(particles->particleCount(), 30);
    // Just short of the lifetime of 0.5 all are alive; the further 0.02 brings the age to 0.51 and
    // ends them all.
    particles->Simulate(0.49f);
    EXPECT_EQ(particles->particleCount(), 30);
    particles->Simulate(0.02f);
    EXPECT_EQ(particles->particleCount(), 0);

    particles->emissionRate = 100;
    particles->maxParticles = 1000;
    // 100 a second over ten steps of 0.01 s is 10 particles, one for each step.
    for (int i = 0; i < 10; ++i) particles->Simulate(0.01f);
    EXPECT_EQ(particles->particleCount(), 10);
    // Stop ends emission but not the particles: after another 0.1 s none has reached 0.5 s, and
    // none has been added.
    particles->Stop();
    particles->Simulate(0.1f);
    EXPECT_EQ(particles->particleCount(), 10);
    particles->maxParticles = 12;
    // Ten are alive and the limit is 12, so only 2 of the 50 find room.
    particles->Emit(50);
    EXPECT_EQ(particles->particleCount(), 12);
    particles->gameObject()->SetActive(false);
    particles->gameObject()->SetActive(true);  // reactivation restarts it
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_TRUE(particles->isPlaying());
}

TEST(Camera, AViewportPastTheWindowIsCutToItAndFramesWhatIsLeft) {
    TestDriver driver;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    struct Case {
        Rect rect;
        Rect pixels;
    };
    // The rect is in fractions of the window, and what falls outside is cut off. From -0.5 with
    // width 1 it covers -640 to 640 and leaves 0 to 640; from 0.741 it starts at 948.48 and keeps
    // 1280 - 948.48 = 331.52.
    for (const Case c : {Case{{0, 0, 1, 1}, {0, 0, 1280, 720}}, Case{{-0.5f, 0, 1, 1}, {0, 0, 640, 720}},
                         Case{{0.741f, 0, 1, 1}, {948.48f, 0, 331.52f, 720}}, Case{{0.25f, -0.5f, 0.5f, 1}, {320, 0, 640, 360}}}) {
        camera->rect = c.rect;
        const Rect got = camera->pixelRect(1280, 720);
        EXPECT_NEAR(got.x, c.pixels.x, 0.01f) << c.rect.x;
        EXPECT_NEAR(got.y, c.pixels.y, 0.01f) << c.rect.x;
        EXPECT_NEAR(got.width, c.pixels.width, 0.01f) << c.rect.x;
        EXPECT_NEAR(got.height, c.pixels.height, 0.01f) << c.rect.x;
    }
    camera->rect = {-0.5f, 0, 1, 1};
    // 640 x 720 is left after the cut; the uncut rect would give 1280 / 720.
    EXPECT_FLOAT_EQ(camera->aspect(1280, 720), 640.0f / 720.0f) << "the aspect of what is left";
}

TEST(ParticleSystem, PlayEmitsItsBurstOnlyWhileEmitting) {
    TestDriver driver;
    auto* particles = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    particles->Clear();
    particles->emissionRate = 0;
    particles->burstCount = 14;
    particles->Play();
    EXPECT_EQ(particles->particleCount(), 14);
    // Removes the first 14, so the count below can only come from the second Play.
    particles->Clear();
    particles->emitting = false;  // the particles setting is off
    particles->Play();
    EXPECT_EQ(particles->particleCount(), 0);
}

TEST_F(RenderTest, PropertyBlocksOverrideTheMaterialPerRendererAndEqualBlocksShareABatch) {
    MakeOrthographicCamera();
    auto red = Solid({255, 0, 0, 255});
    // Two renderers of one material: one greyed through its block, one with its own colours.
    SpriteRenderer* greyed = MakeSprite(red.get(), {-3, 0, 0});
    SpriteRenderer* own = MakeSprite(red.get(), {3, 0, 0});
    MaterialPropertyBlock block;
    block.SetFloat("_OutputSaturation", 0);
    greyed->SetPropertyBlock(block);
    CapturedFrame frame = driver.Screenshot();
    const Rgb left = At(frame, kWidth / 2 - 54, kHeight / 2);
    EXPECT_NEAR(left.r, left.g, 2);
    EXPECT_NEAR(left.g, left.b, 2);
    ExpectColor(frame, kWidth / 2 + 54, kHeight / 2, {255, 0, 0});
    // Both sprites use the same texture and material, so the differing blocks are what splits them
    // into two draw calls.
    EXPECT_EQ(Graphics::lastFrame().drawCalls, 2);
    own->SetPropertyBlock(block);
    frame = driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().drawCalls, 1) << "equal values batch together";
    // Reads the values back into a separate block, which must compare equal to the one that was
    // set.
    MaterialPropertyBlock read;
    own->GetPropertyBlock(read);
    EXPECT_TRUE(read == block);
    // A block read, changed and written back reaches its renderer; set back, it batches again.
    read.SetFloat("_OutputSaturation", 1);
    own->SetPropertyBlock(read);
    frame = driver.Screenshot();
    ExpectColor(frame, kWidth / 2 + 54, kHeight / 2, {255, 0, 0});
    EXPECT_EQ(Graphics::lastFrame().drawCalls, 2);
    read.SetFloat("_OutputSaturation", 0);
    own->SetPropertyBlock(read);
    driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().drawCalls, 1);
}

TEST(MaterialPropertyBlock, BlocksBuiltApartCompareByTheirValuesAsTheyChange) {
    MaterialPropertyBlock a, b;
    a.SetFloat("_OutputSaturation", 0);
    b.SetFloat("_OutputSaturation", 0);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == b) << "asked again";
    // The blocks have just been found equal twice, so an answer remembered from then must be
    // dropped when either one changes. Both directions are asked, since each block could remember
    // its own.
    b.SetFloat("_OutputSaturation", 1);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(b == a);
    a.SetFloat("_OutputSaturation", 1);
    EXPECT_TRUE(a == b);
    // A property that only one block holds makes them unequal, even though the shared one still
    // matches.
    a.SetVector("_BlendColor", {1, 0, 0, 1});
    EXPECT_FALSE(a == b);
    MaterialPropertyBlock copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_FALSE(copy == b) << "a copy takes the answers for its values";
}

TEST_F(RenderTest, ASpriteDrawnAgainUnchangedFollowsEveryChangeOfItsPlaceLookLayerAndOrder) {
    Camera* camera = MakeOrthographicCamera();
    auto white = Solid({255, 255, 255, 255});
    auto blue = Solid({0, 0, 255, 255});
    GameObject* parent = GameObject::Create("Parent");
    SpriteRenderer* sprite = MakeSprite(white.get(), {0, 0, 0}, 0.5f);  // 2 units square
    sprite->color = {1, 0, 0, 1};
    // False keeps the local position instead of the world one; the parent is at the origin, so the
    // sprite stays put for now.
    sprite->transform()->SetParent(parent->transform(), false);
    SpriteRenderer* under = MakeSprite(blue.get(), {0, 0, 0}, 0.5f);
    // The same size and place but one order lower, so blue appears wherever the sprite above has
    // gone.
    under->sortingOrder = -1;
    const int centre = kWidth / 2, middle = kHeight / 2, unit = static_cast<int>(kPixelsPerUnit);
    CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {255, 0, 0});
    frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {255, 0, 0});  // drawn again unchanged
    // Only the parent changes, not the sprite itself, so a remembered place must notice a move
    // further up the hierarchy. Three units are 54 pixels, which uncovers the blue sprite
    // completely.
    parent->transform()->SetLocalPosition({3, 0, 0});
    frame = driver.Screenshot();
    ExpectColor(frame, centre + 3 * unit, middle, {255, 0, 0});  // its parent moved
    ExpectColor(frame, centre, middle, {0, 0, 255});
    sprite->color = {0, 1, 0, 1};
    frame = driver.Screenshot();
    ExpectColor(frame, centre + 3 * unit, middle, {0, 255, 0});  // tinted
    // Six units around x 3 reach from 0 to 6. The probe at 5.5 lies past the old right edge at 4,
    // so it is green only if the new size is used.
    sprite->size = glm::vec2(6, 2);
    frame = driver.Screenshot();
    ExpectColor(frame, centre + 3 * unit + unit * 5 / 2, middle, {0, 255, 0});  // stretched
    // Without the parent the kept local position puts it back at the origin, covering x -3 to 3;
    // the probe is at -2.5, beyond the blue sprite's edge at -1.
    sprite->transform()->SetParent(nullptr, false);
    frame = driver.Screenshot();
    ExpectColor(frame, centre - unit * 5 / 2, middle, {0, 255, 0});  // its parent left, its own place kept
    // Put on a layer the camera does not see, and back.
    sprite->gameObject()->SetLayer(5);
    // Every layer but 5, so the blue sprite on layer 0 stays visible and takes the sprite's place.
    camera->cullingMask = ~(1u << 5);
    frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {0, 0, 255});  // on a layer out of sight
    sprite->gameObject()->SetLayer(0);
    frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {0, 255, 0});
    // Orders swapped between frames of as many sprites, then a frame with nothing changed.
    sprite->sortingOrder = -2;
    frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {0, 0, 255});  // sorted under the other
    frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {0, 0, 255});
    sprite->sortingOrder = 0;
    frame = driver.Screenshot();
    ExpectColor(frame, centre, middle, {0, 255, 0});  // back on top
}

TEST_F(RenderTest, CamerasOverDifferentPlacesEachDrawWhatIsInTheirOwnSightAsItIsThatFrame) {
    // Two cameras side by side, each over a place of its own with a row of sprites (more than one
    // camera leaves out at a time) and a burst of particles.
    Camera* left = MakeOrthographicCamera();
    // Half the width is 160 pixels or 8.89 units, so each camera sees 4.44 units to either side of
    // its own place.
    left->rect = {0, 0, 0.5f, 1};
    left->transform()->SetLocalPosition({-100, 0, -10});
    Camera* right = MakeOrthographicCamera();
    right->rect = {0.5f, 0, 0.5f, 1};
    right->transform()->SetLocalPosition({100, 0, -10});
    auto red = Solid({255, 0, 0, 255});
    std::vector<SpriteRenderer*> sprites;
    for (const float place : {-100.0f, 100.0f}) {
        // 0.4 units wide, 0.45 apart; the first reaches in across the view's left edge (4.44 units out).
        for (int i = 0; i < 20; ++i) sprites.push_back(MakeSprite(red.get(), {place - 4.55f + 0.45f * float(i), 2, 0}, 2.5f));
    }
    for (const float place : {-100.0f, 100.0f}) MakeBurst({place, -2, 0});
    const int up = kHeight / 2 - 36, down = kHeight / 2 + 36;
    CapturedFrame frame = driver.Screenshot();
    // Two rows of 20 sprites and two bursts. The cameras stand 200 units apart, so nothing is
    // counted twice.
    EXPECT_EQ(Graphics::lastFrame().items, 42) << "each sprite and burst drawn by the one camera that sees it";
    for (const int x : {kWidth / 4, kWidth * 3 / 4}) {
        ExpectColor(frame, x, up, {255, 0, 0});
        ExpectColor(frame, x, down, {0, 255, 255});
    }
    // The left edge of each viewport. The first sprite of a row ends at 4.35 units out and the
    // view begins at 4.44, so it covers less than two pixels here, which a cull by its centre
    // would lose.
    ExpectColor(frame, 0, up, {255, 0, 0});
    ExpectColor(frame, kWidth / 2, up, {255, 0, 0});
    // Between frames the left row's first sprite moves into the right camera's sight, below its
    // burst, and the right row's first one loses its picture.
    sprites[0]->transform()->SetLocalPosition({100, -4, 0});
    sprites[20]->sprite.reset();
    frame = driver.Screenshot();
    // One fewer than before: the moved sprite is still drawn, now by the other camera, while the
    // one without a picture is not.
    EXPECT_EQ(Graphics::lastFrame().items, 41);
    ExpectColor(frame, kWidth * 3 / 4, kHeight / 2 + 72, {255, 0, 0});
    // With both first sprites gone the edges are empty, as the second sprite of a row starts only
    // 4.3 units out.
    ExpectColor(frame, 0, up, {0, 0, 0});
    ExpectColor(frame, kWidth / 2, up, {0, 0, 0});
}

TEST_F(RenderTest, GlobalHueTurnsEverySpriteAndABlendColourTintsOne) {
    MakeOrthographicCamera();
    auto red = Solid({255, 0, 0, 255});
    MakeSprite(red.get(), {-3, 0, 0});
    Shader::SetGlobalFloat("_OutputHue", 0.5f);
    CapturedFrame frame = driver.Screenshot();
    // The value is global and outlasts the frame, so it is put back before anything else is drawn;
    // the last probe of this test expects plain red again.
    Shader::SetGlobalFloat("_OutputHue", 0.0f);
    const Rgb turned = At(frame, kWidth / 2 - 54, kHeight / 2);
    EXPECT_LT(turned.r, 40) << "half way round from red is cyan";
    EXPECT_GT(turned.g, 60);
    EXPECT_GT(turned.b, 60);
    auto white = Solid({255, 255, 255, 255});
    SpriteRenderer* rail = MakeSprite(white.get(), {3, 0, 0});
    MaterialPropertyBlock block;
    block.SetColor("_BlendColor", {1.0f, 0.5f, 0.0f, 1.0f});
    rail->SetPropertyBlock(block);
    frame = driver.Screenshot();
    // White times the blend colour: 0.5 of 255 rounds to 128.
    ExpectColor(frame, kWidth / 2 + 54, kHeight / 2, {255, 128, 0}, 2);
    ExpectColor(frame, kWidth / 2 - 54, kHeight / 2, {255, 0, 0});  // the hue is back to none
}

TEST_F(RenderTest, EveryCameraOfAFrameDrawsItsSpritesAndParticlesWhereTheyAreThatFrame) {
    // Two cameras side by side over one view: each draws the sprite and the burst.
    Camera* left = MakeOrthographicCamera();
    // Both cameras stand in the same place, and each half shows the view 80 pixels to either side
    // of its own centre.
    left->rect = {0, 0, 0.5f, 1};
    Camera* right = MakeOrthographicCamera();
    right->rect = {0.5f, 0, 0.5f, 1};
    auto red = Solid({255, 0, 0, 255});
    SpriteRenderer* sprite = MakeSprite(red.get(), {0, 2, 0});
    MakeBurst({0, -2, 0});
    MakeBurst({500, 0, 0});  // out of both cameras' sight
    const int up = kHeight / 2 - 36, down = kHeight / 2 + 36;
    CapturedFrame frame = driver.Screenshot();
    EXPECT_EQ(Graphics::lastFrame().items, 4) << "the sprite and the near burst for each camera, the far burst for none";
    for (const int x : {kWidth / 4, kWidth * 3 / 4}) {
        ExpectColor(frame, x, up, {255, 0, 0});
        ExpectColor(frame, x, down, {0, 255, 255});
    }
    // Moved between frames, the sprite is drawn where it is now by both cameras.
    sprite->transform()->SetLocalPosition({2, 2, 0});
    frame = driver.Screenshot();
    for (const int x : {kWidth / 4, kWidth * 3 / 4}) {
        // The sprite is 18 pixels wide and has moved 36, so its old place is fully bare. Both
        // halves are checked, since data kept from the first frame could be stale for one camera
        // only.
        ExpectColor(frame, x, up, {0, 0, 0});
        ExpectColor(frame, x + 36, up, {255, 0, 0});
    }
}

namespace {
// A 16 x 8 texture, clear but for an opaque 3 x 2 patch whose bottom-left texel is (6, 3), with
// no mipmaps unless asked.
std::unique_ptr<Texture> PatchTexture(bool mipmaps = false) {
    // Only the patch is written; the other texels rely on a new texture being clear.
    auto texture = std::make_unique<Texture>(16, 8, TextureFormat::RGBA32, mipmaps);
    for (int y = 3; y < 5; ++y) {
        for (int x = 6; x < 9; ++x) texture->SetPixel(x, y, {255, 200, 40, 255});
    }
    return texture;
}
}  // namespace

TEST(SpriteVisiblePart, ASpriteIsCutToOneTexelAroundWhatIsNotClearWhereTheFilterCanReachNoFurther) {
    struct Case {
        const char* what;
        Rect rect;
        TextureWrapMode wrap;
        bool mipmaps;
        glm::vec4 part;
    };
    // Parts are left, bottom, right and top as fractions of the sprite's rect, not of the texture.
    // For the rect from x 7 to 16, the visible texels 7 to 9 are its first three of nine, so the
    // right edge is 3/9. Mipmaps and mirroring switch the cut off and give the whole rect.
    const Case cases[] = {
        // Texels 5 to 9 and rows 2 to 5 can show: 5/16 to 10/16 across, 2/8 to 6/8 up.
        {"the whole texture", {0, 0, 16, 8}, TextureWrapMode::Clamp, false, {5 / 16.0f, 2 / 8.0f, 10 / 16.0f, 6 / 8.0f}},
        {"a rect reaching into the patch from its right", {7, 0, 9, 8}, TextureWrapMode::Clamp, false, {0, 2 / 8.0f, 3 / 9.0f, 6 / 8.0f}},
        {"a rect two texels clear of it", {11, 0, 5, 8}, TextureWrapMode::Clamp, false, {0, 0, 0, 0}},
        {"a rect whose edge texel its filter reads the patch through", {9, 0, 7, 8}, TextureWrapMode::Clamp, false,
         {0, 2 / 8.0f, 1 / 7.0f, 6 / 8.0f}},
        {"mipmaps, which read further", {0, 0, 16, 8}, TextureWrapMode::Clamp, true, {0, 0, 1, 1}},
        {"a mirrored edge", {0, 0, 16, 8}, TextureWrapMode::Mirror, false, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        auto texture = PatchTexture(c.mipmaps);
        texture->wrapMode = c.wrap;
        const glm::vec4 part = Sprite::Create(texture.get(), c.rect).visiblePart();
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(part[i], c.part[i]) << c.what << ", coordinate " << i;
    }
    // Repeating, a rect's edge texel reads the texel on the far side of the texture.
    auto repeating = PatchTexture();
    repeating->wrapMode = TextureWrapMode::Repeat;
    repeating->SetPixel(0, 6, {255, 255, 255, 255});
    // The rect holds texels 13 to 15, all clear themselves. Texel 15 borders on texel 0 through
    // the wrap, and the opaque row 6 with its margin reaches row 7, which is the top edge.
    const glm::vec4 wrapped = Sprite::Create(repeating.get(), {13, 0, 3, 8}).visiblePart();
    EXPECT_FLOAT_EQ(wrapped.z, 1.0f) << "the rect's right edge reads texel 0 through the wrap";
    EXPECT_FLOAT_EQ(wrapped.w, 1.0f);

    // A change of pixels is seen at the next look.
    auto texture = PatchTexture();
    const Sprite sprite = Sprite::Create(texture.get(), {11, 0, 5, 8});
    EXPECT_EQ(sprite.visiblePart(), glm::vec4(0));
    // An alpha of 1 out of 255 already counts as not clear. The margin adds texel 14 and row 6, so
    // the part starts at 3 of 5 across and 6 of 8 up, and ends at the rect's corner.
    texture->SetPixel(15, 7, {0, 0, 0, 1});
    EXPECT_EQ(sprite.visiblePart(), glm::vec4(3 / 5.0f, 6 / 8.0f, 1, 1));
}

TEST_F(RenderTest, ASpriteDrawnCutIsDrawnWholeAsSoonAsItsMaterialOrPropertiesOrPixelsCanDrawPastTheCut) {
    // The 16 x 8 patch texture, 9 pixels a texel, centred: its opaque patch (texels 6 to 8) is all a
    // cut quad covers. Shifted by half its width, the repeating texture shows the patch at texels
    // 14 to 16 instead, which only a quad drawn whole reaches.
    MakeOrthographicCamera();
    auto texture = PatchTexture();
    texture->wrapMode = TextureWrapMode::Repeat;
    SpriteRenderer* sprite = MakeSprite(texture.get(), {0, 0, 0}, 2);
    Material material(Shader::Find("Sprites/Default"));
    sprite->sharedMaterial = &material;
    // 72 pixels is half of the sprite's 144, and 4 more lands on the middle pixel of a 9-pixel
    // texel, so filtering does not mix in the neighbouring columns.
    const auto column = [](int texel) { return kWidth / 2 - 72 + 9 * texel + 4; };
    const int patchRow = kHeight / 2;  // between its two rows
    const testsupport::Rgb orange{255, 200, 40};
    CapturedFrame frame = driver.Screenshot();
    ExpectColor(frame, column(7), patchRow, orange);
    ExpectColor(frame, column(15), patchRow, {0, 0, 0});

    // Half of 16 texels is 8, so the quad's column 15 now samples texel 23, which wraps to 7,
    // inside the patch. A quad still cut to columns 5 to 9 would leave that column black.
    material.SetMainTextureOffset({0.5f, 0});
    frame = driver.Screenshot();
    {
        SCOPED_TRACE("the material's own offset, set after a cut frame");
        ExpectColor(frame, column(15), patchRow, orange);
    }

    Material plain(Shader::Find("Sprites/Default"));
    sprite->sharedMaterial = &plain;
    frame = driver.Screenshot();
    {
        SCOPED_TRACE("cut again under a material without an offset");
        ExpectColor(frame, column(15), patchRow, {0, 0, 0});
    }
    MaterialPropertyBlock block;
    // Scale in the first two numbers, offset in the last two: the same shift by 8 texels, this
    // time from the renderer and not from the material.
    block.SetVector("_TextureScaleOffset", {1, 1, 0.5f, 0});
    sprite->SetPropertyBlock(block);
    frame = driver.Screenshot();
    {
        SCOPED_TRACE("the renderer's own offset");
        ExpectColor(frame, column(15), patchRow, orange);
    }

    // An empty block takes the override away, so the sprite may be cut again.
    sprite->SetPropertyBlock(MaterialPropertyBlock{});
    frame = driver.Screenshot();
    {
        SCOPED_TRACE("cut again once the renderer's offset is gone");
        ExpectColor(frame, column(15), patchRow, {0, 0, 0});
    }
    // Texel 12 is outside the old cut, which ended after texel 9. Both middle rows are set because
    // the probe sits where they meet and filtering may mix them.
    for (const int row : {3, 4}) texture->SetPixel(12, row, {255, 255, 255, 255});
    texture->Apply();
    frame = driver.Screenshot();
    SCOPED_TRACE("a texel made opaque after a cut frame");
    ExpectColor(frame, column(12), patchRow, {255, 255, 255});
}

TEST_F(RenderTest, ASpriteCutToItsVisiblePartDrawsThePictureItsWholeQuadDraws) {
    // Looking down at a flat chequered floor, with sprites of a soft patch off their centre lying on
    // it, flipped each way and stretched: once cut to their visible part, once drawn whole (a
    // material with a texture scale and offset of its own is never cut).
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetLocalPosition({0, 4, -6});
    eye->transform()->SetLocalEulerAngles({25, 0, 0});
    eye->AddComponent<Camera>()->fieldOfView = 60;
    Image chequer(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) chequer.Set(x, y, (x + y) % 2 ? Color32{40, 90, 160, 255} : Color32{200, 190, 170, 255});
    }
    Texture floorTexture(chequer);
    SpriteRenderer* floor = MakeSprite(&floorTexture, {0, 0, 4});
    floor->size = glm::vec2(12, 12);
    floor->transform()->SetLocalEulerAngles({90, 0, 0});
    // Keeps the floor under the sprites, which lie only 0.01 above it.
    floor->sortingOrder = -1;

    Texture patch(32, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Steps from texel (22, 5) counted along rows and columns, giving a diamond that fades
            // outwards: alpha 255 in the middle, 55 at d 5, with green rising from 0 to 200. Being
            // off the centre of the 32 x 16 texture, it lands elsewhere when flipped, so a cut
            // that ignored the flip would show.
            const int d = std::abs(x - 22) + std::abs(y - 5);
            if (d < 6) patch.SetPixel(x, y, {255, static_cast<std::uint8_t>(40 * d), 30, static_cast<std::uint8_t>(255 - 40 * d)});
        }
    }
    struct Placed {
        glm::vec3 position;
        bool flipX, flipY;
    };
    const Placed placed[] = {{{-2.6f, 0.01f, 1}, false, false}, {{2.6f, 0.01f, 1}, true, false},
                             {{-2.6f, 0.01f, 5}, false, true}, {{2.6f, 0.01f, 5}, true, true}};
    std::vector<SpriteRenderer*> sprites;
    for (const Placed& p : placed) {
        SpriteRenderer* sprite = MakeSprite(&patch, p.position, 8);
        sprite->transform()->SetLocalEulerAngles({90, 0, 0});
        sprite->flipX = p.flipX;
        sprite->flipY = p.flipY;
        sprite->size = glm::vec2(5.0f, 3.2f);
        sprites.push_back(sprite);
    }
    const CapturedFrame cut = driver.Screenshot();

    Material whole(Shader::Find("Sprites/Default"));
    // An offset of zero changes nothing in the picture, but the material now has an offset of its
    // own, which is enough to have the quads drawn whole.
    whole.SetMainTextureOffset({0, 0});
    for (SpriteRenderer* sprite : sprites) sprite->sharedMaterial = &whole;
    const CapturedFrame drawnWhole = driver.Screenshot();

    ASSERT_EQ(cut.rgba.size(), drawnWhole.rgba.size());
    int differing = 0, most = 0, patchPixels = 0;
    for (std::size_t i = 0; i < cut.rgba.size(); ++i) {
        const int step = std::abs(cut.rgba[i] - drawnWhole.rgba[i]);
        differing += step > 0 ? 1 : 0;
        most = std::max(most, step);
    }
    for (int y = 0; y < kHeight; ++y) {
        // Counts patch pixels only: neither floor colour has red more than 50 above green.
        for (int x = 0; x < kWidth; ++x) patchPixels += At(cut, x, y).r > At(cut, x, y).g + 50 ? 1 : 0;
    }
    // Two frames without any patch would agree as well, so the comparison means something only if
    // this holds.
    EXPECT_GT(patchPixels, 200) << "the patches are on screen";
    // Moved corners interpolate the texture coordinates with other roundings: a filtered texel may
    // come out a step or two apart, never more.
    EXPECT_LE(most, 2) << differing << " channel values differ";
}

TEST_F(RenderTest, AUniformARendererLeavesUnsetDrawsAsInAFreshProgramWhateverTheDrawBeforeSet) {
    // A tint that only one renderer's block sets: the other draws untinted, in the frame after the
    // tinted one was drawn as much as in the first. The tint at a location GL chose, and at one far
    // past the small numbers GL hands out.
    struct Case {
        const char* shaderName;
        const char* head;
        const char* declaration;
    };
    const Case cases[] = {
        {"Test/AddedTint", "", "uniform vec4 _uAddedTint;"},
        {"Test/AddedTintFar", "#extension GL_ARB_explicit_uniform_location : require\n",
         "layout(location = 300) uniform vec4 _uAddedTint;"},
    };
    MakeOrthographicCamera();
    auto red = Solid({255, 0, 0, 255});
    SpriteRenderer* tinted = MakeSprite(red.get(), {-3, 0, 0});
    SpriteRenderer* plain = MakeSprite(red.get(), {3, 0, 0});
    MaterialPropertyBlock block;
    block.SetVector("_uAddedTint", {0, 1, 0, 0});
    tinted->SetPropertyBlock(block);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shaderName);
        // The version line must come first in GLSL and an extension line before any declaration,
        // so the head goes between the version and the inputs.
        Shader* shader = Shader::Register(c.shaderName, Shader::DefaultVertexSource(), std::string("#version 330 core\n") + c.head + R"(
in vec2 uv;
in vec4 color;
uniform sampler2D _MainTex;
)" + c.declaration + R"(
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv) * color + vec4(_uAddedTint.rgb, 0.0); }
)");
        Material material(shader);
        // Both share the material and so the shader program, in which GL keeps a uniform's value
        // from one draw to the next. The plain sprite has no block, so nothing of its own replaces
        // a tint left there.
        tinted->sharedMaterial = plain->sharedMaterial = &material;
        // One frame may pass merely because the plain sprite is drawn first. From the second frame
        // on, the tinted draw of the frame before has certainly gone ahead of it.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            const CapturedFrame shot = driver.Screenshot();
            // Red plus the added green makes yellow; the plain sprite must stay red, as an unset
            // uniform in a fresh program is zero.
            ExpectColor(shot, kWidth / 2 - 54, kHeight / 2, {255, 255, 0});
            ExpectColor(shot, kWidth / 2 + 54, kHeight / 2, {255, 0, 0});
        }
    }
}
