/*
 * Assembles the whole calibration screen in code: a highway with its strike line, a panel for the
 * spread of the hits, and a large text. Build creates each parent before its children, then hands
 * the finished strike line, text, spread display and renderer to the components that drive them as
 * plain pointers. Positions are canvas units measured from the parent's centre. Register has to
 * run before Open, because Open loads the scene by the name that Register ties to Build.
 */
#include "gameplay/CalibrationScene.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/CalVideoRenderer.h"
#include "gameplay/Calibrator.h"
#include "gameplay/LatencySpreadDisplay.h"
#include "gameplay/MenuMusic.h"
#include "highway/HighwaySprites.h"
#include "menus/MenuBackground.h"
#include "menus/MenuSkin.h"
#include "shell/Localizer.h"
#include "shell/SpriteAtlas.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr float HighwayWidth = 380;
constexpr float HighwayHeight = 900;
constexpr float StrikeLineY = -330;
// The highway stands left of centre; the texts and the spread of the hits take the right.
constexpr float HighwayX = -330;
// Centred here and 760 wide, the text spans x 40 to 800, clear of the highway, which ends at -330
// + 190 = -140.
constexpr float ColumnX = 420;
constexpr float ColumnWidth = 760;
const engine::Color NoteColour{1.0f, 0.62f, 0.16f, 1};
const engine::Color MarkerColour{1.0f, 0.70f, 0.28f, 0.9f};

engine::ui::Image* AddSolid(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                            const engine::Color& colour) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    AddRect(object, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// The key is translated once, at build time, and the label then holds the finished string.
engine::ui::Text* AddCentredLabel(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                  float fontSize, const engine::Color& colour, const std::string& key) {
    engine::ui::Text* label = AddLabel(parent, name, position, size, fontSize, colour);
    label->alignment = engine::TextAlignment::Center;
    label->text = Localizer::Instance().Translate(key);
    return label;
}

void BuildHighway(engine::GameObject* board) {
    const MenuSkin& skin = MenuSkin::Shared();
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    AddImage(board->transform(), "Surface", skin.panel, {0, 0}, {HighwayWidth, HighwayHeight}, true);
    for (const float side : {-1.0f, 1.0f}) {
        // The rails sit at x = -182 and +182 (190 - 8). Being 18 wide, they overlap the surface's
        // edge by one unit and leave no gap there.
        AddImage(board->transform(), "Rail", atlas.Get("sideRail"), {side * (HighwayWidth / 2 - 8), 0}, {18, HighwayHeight - 24}, false);
    }
    AddSolid(board->transform(), "Centre Lane", {0, 0}, {4, HighwayHeight - 40}, {1, 1, 1, 0.05f});
}

}  // namespace

// Builds the scene from nothing on each load. The audio manager is created only when none exists
// yet, so coming back to the scene does not add a second one.
void CalibrationScene::Build() {
    // The clicks need the output device, which the audio manager opens.
    if (!BassAudioManager::Instance()) engine::GameObject::Create("Audio Manager")->AddComponent<BassAudioManager>();
    BuildMenuBackground();
    engine::ui::Canvas* canvas = CreateMenuCanvas("Calibration Canvas");
    engine::Transform* root = canvas->transform();

    engine::ui::Text* title = AddLabel(root, "Title", {-740, 470}, {400, 70}, 52, MenuSkin::Title);
    title->text = Localizer::Instance().Translate("CALIBRATION");
    AddCentredLabel(root, "Hint", {0, -505}, {1600, 44}, 26, MenuSkin::Tip, "calhint");

    // The highway with its strike line; the calibrator and its renderer live on it.
    engine::GameObject* board = engine::GameObject::Create("Calibration Highway", root);
    AddRect(board, {HighwayX, 0}, {HighwayWidth, HighwayHeight});
    BuildHighway(board);
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    engine::ui::Image* strikeLine = AddImage(board->transform(), "Strike Line", atlas.Get("strikeLine"), {0, StrikeLineY},
                                             {HighwayWidth + 20, 30}, false);

    auto* renderer = board->AddComponent<CalVideoRenderer>();
    renderer->strikelineRenderer = strikeLine;
    // Has to be the same point as the strike line image above. Otherwise notes would cross the
    // drawn line earlier or later than their time, and the player's measured offset would shift
    // with it.
    renderer->strikePosition = {0, StrikeLineY};
    renderer->canvasPerUnit = 10;
    // Distance from the strike line down to the board's lower edge, negative because it lies
    // behind the line: -(450 - 330) / 10 = -12 highway units. Both ends divide by canvasPerUnit,
    // so that has to be set first.
    renderer->boardNearPos = -(HighwayHeight / 2 + StrikeLineY) / renderer->canvasPerUnit;
    // From the strike line up to 40 canvas units short of the upper edge: (450 + 330 - 40) / 10 =
    // 74 highway units. At the renderer's speed of 42 units per second a note covers that in about
    // 1.76 s, less than the 2 s before the first note is due.
    renderer->boardFarPos = (HighwayHeight / 2 - StrikeLineY - 40) / renderer->canvasPerUnit;
    // The head is a child of the body, so moving or hiding the returned object takes both along.
    // The returned object carries the body's Image, which is the one the renderer tints.
    renderer->noteModel = [](engine::Transform* parent) {
        const SpriteAtlas& gems = SpriteAtlas::Shared(HighwaySprites::Atlas);
        engine::ui::Image* body = AddImage(parent, "Note", gems.Get("body"), {0, 0}, {170, 128}, false);
        body->color = NoteColour;
        AddImage(body->transform(), "Head", gems.Get("strumHead"), {0, 0}, {170, 128}, false);
        return body->gameObject();
    };

    // The spread of the hits beside the highway: early to the left of the centre line, late to the right.
    engine::GameObject* spreadPanel = engine::GameObject::Create("Spread", root);
    AddRect(spreadPanel, {ColumnX, -250}, {560, 230});
    AddImage(spreadPanel->transform(), "Panel", MenuSkin::Shared().panel, {0, 0}, {560, 230}, true);
    AddCentredLabel(spreadPanel->transform(), "Caption", {0, 78}, {500, 40}, 28, MenuSkin::Text, "Hit Spread");
    AddSolid(spreadPanel->transform(), "Track", {0, -20}, {480, 4}, {1, 1, 1, 0.25f});
    AddSolid(spreadPanel->transform(), "Centre", {0, -20}, {4, 90}, {1, 1, 1, 0.8f});
    AddCentredLabel(spreadPanel->transform(), "Early", {-180, -85}, {140, 30}, 22, MenuSkin::Tip, "Early");
    AddCentredLabel(spreadPanel->transform(), "Late", {180, -85}, {140, 30}, 22, MenuSkin::Tip, "Late");
    engine::GameObject* markers = engine::GameObject::Create("Markers", spreadPanel->transform());
    AddRect(markers, {0, -20}, {480, 80});
    engine::ui::Image* marker = AddSolid(markers->transform(), "Marker Template", {0, 0}, {6, 64}, MarkerColour);
    // The template is only a pattern for the spread display; inactive, it does not show as a hit
    // at offset zero.
    marker->gameObject()->SetActive(false);
    auto* spread = markers->AddComponent<LatencySpreadDisplay>();
    spread->markerTemplate = marker->gameObject();
    // A quarter of a second early or late reaches the track's ends.
    spread->scale = 240 / 0.25f;

    // Starts with the intro; the calibrator later reuses this one label for the count-in and the
    // results.
    engine::ui::Text* startText = AddCentredLabel(root, "Start Text", {ColumnX, 170}, {ColumnWidth, 420}, 40, MenuSkin::Text, "calintro");
    startText->verticalAlignment = engine::VerticalAlignment::Middle;
    startText->wrap = true;

    // Comes last because it needs the text, the spread display and the renderer made above. It can
    // look up a missing renderer on its own object, but has no such fallback for the other two.
    auto* calibrator = board->AddComponent<Calibrator>();
    calibrator->startText = startText;
    calibrator->latencyGraph = spread;
    calibrator->videoRenderer = renderer;
}

void CalibrationScene::Register() { engine::SceneManager::RegisterScene(Calibrator::SceneName, &Build); }

// Music is optional here: without a MenuMusic instance the scene is loaded all the same.
void CalibrationScene::Open() {
    engine::Debug::Log("Starting calibration");
    if (MenuMusic* music = MenuMusic::Instance()) music->Stop(true);
    engine::SceneManager::LoadScene(Calibrator::SceneName);
}

}  // namespace zanvel
