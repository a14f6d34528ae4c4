/*
 * Builds the whole scene in code: camera and court first, then the game object, the paddles and
 * the score board. Box gives an object a place, a tag and a collider, and AddSprite gives it a
 * picture, so hit size and drawn size are set apart. BuildBoard hands the texts and panels to the
 * game, which fills and shows them during play. MakeBall is not run here but given to the game,
 * which calls it for each ball it spawns.
 */
#include "services/PongersScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "menus/MenuSkin.h"
#include "menus/ResizeEE.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "services/Ball.h"
#include "services/Paddle.h"
#include "services/PongCollider.h"
#include "services/PongersGame.h"
#include "shell/Localizer.h"
#include "shell/SpriteAtlas.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// The court in world units: 19.2 x 10.8 fills a 16:9 screen, 100 pixels a unit at 1080 lines.
constexpr float HalfWidth = 9.6f;
// The inner face of the walls: their boxes are centred 0.12 further out and reach 0.12 each way.
constexpr float WallY = 4.75f;
constexpr float PaddleX = 8.7f;
const engine::Color Backdrop{0.03f, 0.035f, 0.06f, 1};
const engine::Color CourtLines{0.55f, 0.6f, 0.75f, 0.35f};
const engine::Color LeftColour{1.0f, 0.62f, 0.2f, 1};
const engine::Color RightColour{0.3f, 0.8f, 1.0f, 1};

engine::Color WithAlpha(engine::Color colour, float alpha) {
    colour.a = alpha;
    return colour;
}

const SpriteAtlas& Art() { return SpriteAtlas::Shared("Pong"); }

// Returns the renderer so that a caller can set a size; the centre dashes keep the default one.
engine::SpriteRenderer* AddSprite(engine::GameObject* object, const char* sprite, engine::Color colour) {
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = Art().Get(sprite);
    renderer->color = colour;
    return renderer;
}

// The collider is centred on the object, so moving the object, as a paddle does, moves its hit box
// too.
engine::GameObject* Box(const char* name, const char* tag, glm::vec2 centre, glm::vec2 halfSize) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetTag(tag);
    object->transform()->SetLocalPosition({centre.x, centre.y, 0});
    object->AddComponent<PongCollider>()->halfSize = halfSize;
    return object;
}

void BuildCourt() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the visible height: 5.4 units up and down give the 10.8 of the court layout.
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = Backdrop;
    // The court is laid out for 16:9; another window shape gets black bars beside or above it.
    eye->AddComponent<ResizeEE>();

    for (const float y : {WallY + 0.12f, -WallY - 0.12f}) {
        // The hit box is 10.6 each way, longer than the 9.6 drawn, and so reaches the outer edge
        // of the goals.
        engine::GameObject* wall = Box("Wall", "Untagged", {0, y}, {HalfWidth + 1, 0.12f});
        AddSprite(wall, "wall", {0.75f, 0.8f, 0.95f, 1})->size = glm::vec2(2 * HalfWidth, 0.24f);
    }
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* dash = engine::GameObject::Create("Centre Line");
        // Twelve dashes run from y 4.35 down to -4.45. The small positive z puts them farther from
        // the camera than the paddles.
        dash->transform()->SetLocalPosition({0, WallY - 0.4f - static_cast<float>(i) * 0.8f, 0.02f});
        AddSprite(dash, "centre_dash", CourtLines);
    }
    // The goals stand just outside the screen, as tall as the court.
    Box("Left Goal", "Respawn", {-HalfWidth - 0.6f, 0}, {0.4f, WallY + 1});
    // The inner edge is at 10.2 - 0.4 = 9.8, so 0.2 units beyond the screen edge at 9.6.
    Box("Right Goal", "Respawn", {HalfWidth + 0.6f, 0}, {0.4f, WallY + 1});
}

void BuildPaddle(PongersGame* game, bool left) {
    engine::GameObject* object = Box(left ? "Left Paddle" : "Right Paddle", "Player", {left ? -PaddleX : PaddleX, 0}, {0.15f, 0.95f});
    AddSprite(object, "paddle", left ? LeftColour : RightColour)->size = glm::vec2(0.36f, 2.0f);
    auto* paddle = object->AddComponent<Paddle>();
    // Paddle's Start chooses the player by this flag, so it has to be set before Start runs.
    paddle->isLeft = left;
    paddle->game = game;
}

Ball* MakeBall() {
    // The computer's paddle looks balls up by this name.
    engine::GameObject* object = engine::GameObject::Create(Ball::CloneName);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    auto* ball = object->AddComponent<Ball>();
    ball->spriteRenderer = renderer;
    for (const char* look : {"ball_0", "ball_1", "ball_2", "ball_3", "ball_4", "ball_5"}) ball->sprites.push_back(Art().Get(look));
    engine::GameObject* face = engine::GameObject::Create("Face", object->transform());
    ball->faceObject = face;
    ball->faceFill = AddSprite(face, "face_fill", {1, 1, 1, 1});
    engine::GameObject* features = engine::GameObject::Create("Features", face->transform());
    // Nearer the camera than the fill, and given a sorting order of 1 below, so the features show
    // on top.
    features->transform()->SetLocalPosition({0, 0, -0.01f});
    ball->faceFeatures = AddSprite(features, "face_features", {1, 1, 1, 1});
    ball->faceFeatures->sortingOrder = 1;
    // Features is a child of Face, so this hides both.
    face->SetActive(false);
    return ball;
}

engine::ui::Text* Label(engine::Transform* parent, const char* name, glm::vec2 at, glm::vec2 size, float fontSize,
                        engine::Color colour, const std::string& text = "") {
    engine::ui::Text* label = AddLabel(parent, name, at, size, fontSize, colour);
    label->alignment = engine::TextAlignment::Center;
    label->richText = false;
    label->text = text;
    return label;
}

void BuildBoard(PongersGame* game) {
    engine::ui::Canvas* canvas = CreateMenuCanvas("Pongers Canvas");
    engine::Transform* root = canvas->transform();
    const MenuSkin& skin = MenuSkin::Shared();
    Localizer& text = Localizer::Instance();

    // The scores stand inside the court under the top wall, either side of the centre line.
    game->leftScoreText = Label(root, "Left Score", {-220, 400}, {300, 120}, 110, WithAlpha(LeftColour, 0.85f), "0");
    game->rightScoreText = Label(root, "Right Score", {220, 400}, {300, 120}, 110, WithAlpha(RightColour, 0.85f), "0");
    // The number is read once here; a later change of pointsToWin would not reach this label.
    Label(root, "Goal", {0, -514}, {600, 36}, 24, MenuSkin::Tip, text.Translate("pongFirstTo") + " " + std::to_string(game->pointsToWin));

    engine::ui::Image* intro = AddImage(root, "Intro", skin.panel, {0, 0}, {1240, 360}, true);
    Label(intro->transform(), "Title", {0, 70}, {1160, 140}, 120, MenuSkin::Title, "PONGERS");
    Label(intro->transform(), "Controls", {0, -60}, {1160, 80}, 28, MenuSkin::Text, text.Translate("pongControls"));
    game->introObject = intro->gameObject();

    engine::ui::Image* over = AddImage(root, "Game Over", skin.panel, {0, 0}, {800, 400}, true);
    // Starts empty; AddPoint writes the result before the panel is shown.
    game->resultText = Label(over->transform(), "Result", {0, 50}, {760, 240}, 84, MenuSkin::Title);
    Label(over->transform(), "Again", {0, -140}, {760, 50}, 26, MenuSkin::Tip, text.Translate("pongPlayAgain"));
    game->gameOverObject = over->gameObject();
    game->gameOverObject->SetActive(false);
}

}  // namespace

void PongersScene::Build() {
    BuildCourt();
    engine::GameObject* object = engine::GameObject::Create("Pongers");
    auto* game = object->AddComponent<PongersGame>();
    // Without a ballPrefab SpawnBall returns at once and no ball appears.
    game->ballPrefab = MakeBall;
    BuildPaddle(game, true);
    BuildPaddle(game, false);
    BuildBoard(game);
}

// Names the scene and leaves Build to run when the scene is loaded.
void PongersScene::Register() { engine::SceneManager::RegisterScene(PongersGame::SceneName, &Build); }

}  // namespace zanvel
