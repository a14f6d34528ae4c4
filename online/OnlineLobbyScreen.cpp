/*
 * Builds the online lobby's widgets in code and wires them to the components that run them.
 * BuildOnlineLobby creates the menu first, links it to the online client, adds the chat box as a
 * child of the lobby, and then builds the server details dialog and the server browser as separate
 * windows on the canvas. The order matters: both windows keep a pointer to the menu, and the
 * browser also keeps one to the dialog. The lobby and both windows start inactive, and positions
 * are offsets from the centre of the parent.
 */
#include "online/OnlineLobbyScreen.h"

#include <memory>
#include <string>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/MenuMusic.h"
#include "menus/Marquees.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "online/ChatLog.h"
#include "online/OnlineLobbyClient.h"
#include "online/OnlineMenu.h"
#include "online/ServerDetails.h"
#include "online/ServerListMenu.h"
#include "online/ZVNetChatBox.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr glm::vec2 LobbyCentre{-480, 120};
constexpr glm::vec2 ChatCentre{470, 120};
constexpr engine::Color Warning{1.0f, 0.42f, 0.38f, 1.0f};
constexpr engine::Color Dim{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Color Backing{0.075f, 0.085f, 0.11f, 1.0f};

std::string Translate(const char* key) { return MenuServices::Current().Translate(key); }

engine::ui::Image* AddPanel(engine::Transform* parent, const char* name, glm::vec2 centre, glm::vec2 size) {
    return AddImage(parent, name, MenuSkin::Shared().panel, centre, size, true);
}

// A window over the lobby: the screen behind it dimmed, and its panel on an opaque backing (inside
// the rounded corners) so that the lobby's rows do not show through.
void AddModalPanel(engine::Transform* parent, glm::vec2 centre, glm::vec2 size) {
    // Reuses the panel image helper and then drops its sprite, which leaves a plain rectangle in
    // the given colour.
    auto plain = [parent](const char* name, glm::vec2 position, glm::vec2 extent, const engine::Color& colour) {
        engine::ui::Image* image = AddImage(parent, name, MenuSkin::Shared().panel, position, extent, false);
        image->sprite.reset();  // a flat rectangle
        image->color = colour;
    };
    // A window's root may sit off the canvas centre (the browser's is at {0, 30}, the dialog's at
    // {0, 0}), so its offset is passed along with the dim. The root therefore needs its
    // RectTransform before this is called, which is why the callers run AddRect first.
    AddDim(parent, "Dim", Dim, parent->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition);
    // The backing is 24 smaller than the panel in both directions, 12 on each side: a 1000 by 660
    // panel gets a 976 by 636 backing.
    plain("Backing", centre, size - glm::vec2(24), Backing);
    AddPanel(parent, "Panel", centre, size);
}

engine::ui::Text* AddTitle(engine::Transform* parent, const char* key, glm::vec2 position, float width) {
    engine::ui::Text* title = AddLabel(parent, "Title", position, {width, 56}, 40, MenuSkin::Title);
    title->text = Translate(key);
    return title;
}

// The well is both the visible box and the click target, and the InputField sits on the same
// object. The text is 32 narrower than the well, so a field 500 wide has 468 for its text, 16
// clear at either end.
engine::ui::InputField* AddField(engine::Transform* row, const char* name, glm::vec2 position, float width) {
    engine::ui::Image* well = AddImage(row, name, MenuSkin::Shared().field, position, {width, 56}, true);
    well->raycastTarget = true;
    auto* field = well->gameObject()->AddComponent<engine::ui::InputField>();
    field->textComponent = AddLabel(well->transform(), "Text", {0, 0}, {width - 32, 48}, 28, MenuSkin::Text);
    return field;
}

// The chat box beside the lobby: the run's chat log in a clipped view that keeps its newest lines at
// the bottom, and the field a player types a line into (a click or Tab focuses it, Enter sends).
void BuildChat(engine::Transform* lobby, OnlineMenu& menu) {
    // Placed from the lobby's centre, so it comes and goes with the lobby.
    const glm::vec2 at = ChatCentre - LobbyCentre;
    // The offset works out to {950, 0}, as the two centres share a height. Moving LobbyCentre
    // alone leaves the chat where it is on the canvas, because the offset changes by the opposite
    // amount.
    engine::Transform* panel = AddPanel(lobby, "Chat", at, {760, 620})->transform();
    AddTitle(panel, "Chat", {0, 256}, 700)->alignment = engine::TextAlignment::Left;
    menu.latencyText = AddLabel(panel, "Players", {0, 206}, {700, 34}, 24, MenuSkin::Tip);
    engine::GameObject* view = engine::GameObject::Create("Lines View", panel);
    AddRect(view, {0, -10}, {700, 360});
    // The mask clips the lines to the view's 700 by 360 area without drawing a graphic of its own.
    view->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    auto* box = panel->gameObject()->AddComponent<ZVNetChatBox>();
    box->text = AddLabel(view->transform(), "Lines", {0, 0}, {700, 360}, 24, MenuSkin::Text);
    box->text->wrap = true;
    box->text->verticalAlignment = engine::VerticalAlignment::Bottom;
    box->chatInput = AddField(panel, "Chat Input", {0, -240}, 700);
    // Has the same 668 width that AddField gives the typed text in a field 700 wide, so the hint
    // and the text start at the same place. Change both together.
    engine::ui::Text* hint = AddLabel(box->chatInput->transform(), "Placeholder", {0, 0}, {668, 48}, 24, MenuSkin::Tip);
    hint->text = Translate("chatplaceholder");
    box->chatInput->placeholder = hint;
    // Takes its limit from the chat log's own constant, so the field and the log cannot drift
    // apart.
    box->chatInput->characterLimit = static_cast<int>(ChatLog::maxTextCodePoints);
    // The menu and the chat box share this one field; neither gets a copy.
    menu.chatInput = box->chatInput;
}

engine::ui::Toggle* AddToggle(engine::Transform* row, glm::vec2 position) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::ui::Image* box = AddImage(row, "Show", skin.field, position, {44, 44}, true);
    box->raycastTarget = true;
    auto* toggle = box->gameObject()->AddComponent<engine::ui::Toggle>();
    // The toggle's graphic is the check mark alone, so the box around it stays visible in either
    // state.
    engine::ui::Image* check = AddImage(box->transform(), "Check", skin.markCheck, {0, 0}, {36, 36}, false);
    check->color = MenuSkin::Title;
    toggle->graphic = check;
    AddLabel(row, "Show Label", position + glm::vec2{80, 0}, {100, 40}, 22, MenuSkin::Tip)->text = Translate("Show");
    return toggle;
}

// Hands back the object rather than its text, so a caller can show or hide the warning as a whole.
// The wording is translated once, here.
engine::GameObject* AddWarning(engine::Transform* row, const char* key, glm::vec2 position) {
    engine::ui::Text* warning = AddLabel(row, "Warning", position, {480, 26}, 20, Warning);
    warning->text = Translate(key);
    return warning->gameObject();
}

// The key serves twice: as the object's name and as the translation key of the label. The label is
// not the click target; the bar behind it is.
engine::ui::Button* AddButton(engine::Transform* parent, const char* key, glm::vec2 position) {
    engine::ui::Image* bar = AddImage(parent, key, MenuSkin::Shared().rowBar, position, {240, 58}, true);
    bar->raycastTarget = true;
    auto* button = bar->gameObject()->AddComponent<engine::ui::Button>();
    engine::ui::Text* label = AddLabel(bar->transform(), "Label", {0, 0}, {220, 50}, 28, MenuSkin::Text);
    label->alignment = engine::TextAlignment::Center;
    label->text = Translate(key);
    return button;
}

ServerDetails* BuildServerDetails(engine::Transform* canvas, OnlineMenu* menu) {
    engine::GameObject* root = engine::GameObject::Create("Server Details", canvas);
    AddRect(root, {0, 0}, {1920, 1080});
    // Switched off before the component and its parts are added, so that start-up waits until the
    // dialog is first opened, when the fields assigned below are all in place.
    root->SetActive(false);
    engine::Transform* t = root->transform();
    AddModalPanel(t, {0, 10}, {1000, 660});

    // Rows stack from the top; each is a label, its field, a toggle for the secret ones and a warning.
    auto addRow = [t](const char* name, const char* label) {
        engine::GameObject* row = engine::GameObject::Create(name, t);
        // Rows are created on top of one another at the centre; their final heights come from
        // rowTop and rowPitch.
        AddRect(row, {0, 0}, {940, 92});
        AddLabel(row->transform(), "Label", {-330, 8}, {240, 40}, 26, MenuSkin::Tip)->text = Translate(label);
        return row;
    };
    // Its parts are bound when the dialog first opens.
    auto* details = root->AddComponent<ServerDetails>();
    details->onlineMenu = menu;
    details->titleText = AddTitle(t, "", {0, 280}, 920);
    details->titleText->alignment = engine::TextAlignment::Left;
    // With four rows in use, a top of 180 and a pitch of 100 give heights of 180, 80, -20 and
    // -120. A row is 92 tall, so 8 stays free between neighbours, and the last one ends at -166,
    // above the buttons at -250.
    details->rowTop = 180;
    details->rowPitch = 100;

    details->nameRow = addRow("Name", "Server Name");
    details->servername = AddField(details->nameRow->transform(), "Field", {60, 8}, 500);
    details->nameWarning = AddWarning(details->nameRow->transform(), "servernamewarning", {60, -36});

    details->addressRow = addRow("Address", "Address");
    details->serveraddress = AddField(details->addressRow->transform(), "Field", {60, 8}, 500);
    details->addressToggle = AddToggle(details->addressRow->transform(), {350, 8});
    details->addressWarning = AddWarning(details->addressRow->transform(), "serveraddresswarning", {60, -36});

    details->portRow = addRow("Port", "Port");
    // Narrower than the other fields but flush with them on the left: -70 - 120 and 60 - 250 both
    // give -190.
    details->serverport = AddField(details->portRow->transform(), "Field", {-70, 8}, 240);
    details->portWarning = AddWarning(details->portRow->transform(), "serverportwarning", {60, -36});

    details->passwordRow = addRow("Password", "Password");
    details->serverpassword = AddField(details->passwordRow->transform(), "Field", {60, 8}, 500);
    details->passwordToggle = AddToggle(details->passwordRow->transform(), {350, 8});

    details->confirmButton = AddButton(t, "OK", {-140, -250});
    details->cancelButton = AddButton(t, "Cancel", {140, -250});
    details->focusMarker = AddImage(t, "Focus", MenuSkin::Shared().rowAccent, {0, 0}, {24, 60}, false)->rectTransform();
    engine::ui::Text* hint = AddLabel(t, "Hint", {0, -370}, {1200, 36}, 24, MenuSkin::Tip);
    hint->alignment = engine::TextAlignment::Center;
    hint->text = Translate("serverdetailstips");
    return details;
}

ServerListMenu* BuildServerBrowser(engine::Transform* canvas, OnlineMenu* lobby, ServerDetails* details) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Server Browser", canvas);
    AddRect(root, {0, 30}, {1500, 800});
    root->SetActive(false);
    engine::Transform* t = root->transform();
    AddModalPanel(t, {0, 0}, {1500, 800});
    AddTitle(t, "Servers", {0, 344}, 1420)->alignment = engine::TextAlignment::Left;
    auto* browser = root->AddComponent<ServerListMenu>();
    browser->onlineMenu = lobby;
    browser->serverDetails = details;

    // Columns: name, joinable, password, players, spectators, mode.
    constexpr float columns[] = {-390, 130, 240, 370, 505, 640};
    constexpr float nameWidth = 600;
    const char* headers[] = {"Server Name", "Open", "Password", "Players", "Spectators", "Game Mode"};
    constexpr float headerY = 286;
    for (int c = 0; c < 6; ++c) {
        // The name column is 600 wide around -390, so it runs from -690 to -90; the other headers
        // are 130 wide and centred on their column.
        engine::ui::Text* header = AddLabel(t, headers[c], {columns[c], headerY}, {c == 0 ? nameWidth : 130.0f, 36}, 20, MenuSkin::Tip);
        header->alignment = c == 0 ? engine::TextAlignment::Left : engine::TextAlignment::Center;
        header->text = Translate(headers[c]);
        // Name arrow: -390 - 300 + 150 = -540, just after the left-aligned heading. The other
        // arrows sit 58 right of the column's centre, so the second is at 188.
        const float arrowX = c == 0 ? columns[0] - nameWidth / 2 + 150 : columns[c] + 58;
        engine::ui::Image* arrow = AddImage(t, "Sort Arrow", skin.sortArrow, {arrowX, headerY}, {22, 22}, false);
        arrow->color = MenuSkin::Title;
        arrow->gameObject()->SetActive(false);
        // Slot c belongs to column c, so the order of the columns and headers above also fixes the
        // order of the icons.
        browser->sortOrderIcons[static_cast<size_t>(c)] = arrow;
    }

    // Rows 50 apart, the first 250 above the list's centre.
    engine::GameObject* list = engine::GameObject::Create("List", t);
    AddRect(list, {0, -10}, {1420, 560});
    engine::Transform* l = list->transform();
    // Created before the rows so that it lies behind their text, and placed at 250, the height of
    // the first row.
    engine::ui::Image* marker = AddImage(l, "Selection", skin.rowBar, {0, 250}, {1440, 46}, true);
    marker->color = MenuSkin::SelectedBar;
    browser->thisSelection = marker->rectTransform();
    constexpr int rowCount = 10;
    for (int i = 0; i < rowCount; ++i) {
        engine::GameObject* row = engine::GameObject::Create("Server" + std::to_string(i), l);
        // Row 0 is at 250 and row 9 at 250 - 450 = -200, which keeps all ten inside the list's 560
        // height.
        AddRect(row, {0, 250.0f - 50.0f * static_cast<float>(i)}, {1420, 46});
        engine::Transform* r = row->transform();
        ServerListMenu::ItemRow item{.object = row};
        // A long name scrolls inside its column on the selected row and is cut at the column's end.
        engine::ui::Text* name = nullptr;
        // The helper returns two values: the label goes to textObjects below, and the other is
        // kept in the row's item.
        std::tie(name, item.name) = AddMarqueeLabel(r, "Name", {columns[0], 0}, {nameWidth, 44}, 26, MenuSkin::Text);
        item.joinableMark = AddImage(r, "Open", skin.markCheck, {columns[1], 0}, {32, 32}, false);
        item.passwordMark = AddImage(r, "Password", skin.markLock, {columns[2], 0}, {32, 32}, false);
        // Loops over the addresses of the three text members, so that the address itself picks the
        // column: players 3, spectators 4, mode 5. The new label is written back through the
        // pointer.
        for (engine::ui::Text** text : {&item.players, &item.spectators, &item.gameMode}) {
            const int c = text == &item.players ? 3 : text == &item.spectators ? 4 : 5;
            *text = AddLabel(r, headers[c], {columns[c], 0}, {130, 40}, 24, MenuSkin::Text);
            (*text)->alignment = engine::TextAlignment::Center;
        }
        // Added once the row's parts are filled in. Both lists grow by one per pass, so an index
        // means the same row in each.
        browser->itemObjects.push_back(item);
        browser->textObjects.push_back(name);  // the rows the selection moves over
    }
    // Must equal the 50 between rows used above, or the selection bar drifts away from the rows as
    // it moves.
    browser->textPositionDifference = {0, 50, 0};
    browser->statusText = AddLabel(l, "Status", {0, 60}, {1200, 50}, 30, MenuSkin::Tip);
    browser->statusText->alignment = engine::TextAlignment::Center;
    engine::ui::Image* ring = AddImage(t, "Loading", skin.loadRing, {680, 344}, {48, 48}, false);
    browser->loadIcon = ring->gameObject();

    // Lies outside the window: the panel ends at -400, and the strip, 56 tall around -430, begins
    // at -402.
    engine::ui::Image* strip = AddImage(t, "TipsStrip", skin.tipsStrip, {0, -430}, {1680, 56}, false);
    engine::ui::Text* tips = AddLabel(strip->transform(), "Tip", {0, 0}, {1600, 56}, 24, MenuSkin::Tip);
    tips->alignment = engine::TextAlignment::Center;
    tips->text = Translate("serverbrowsertips");
    return browser;
}

}  // namespace

OnlineMenu* BuildOnlineLobby(engine::Transform* canvas, const OnlineLobbyScreenLinks& links) {
    ListMenuView view = BuildListMenu(canvas, "Online", "Online", 3, {.centre = LobbyCentre, .width = 620, .withScrollbar = false});
    view.root->SetActive(false);
    auto* menu = view.root->AddComponent<OnlineMenu>();
    // Comes before tipText is cleared; in the other order, binding the view could set the tip line
    // again.
    view.ConnectTo(*menu);
    // The lobby's tips line shows one fixed hint rather than a tip per option.
    menu->tipText = nullptr;
    view.tip->text = Translate("onlinelobbytips");
    menu->allowMultiLanguage = true;
    menu->mainMenu = links.mainMenu;
    menu->songSelect = links.songSelect;
    menu->confirmMenu = links.confirmMenu;
    menu->stopMenuMusic = [] {
        if (MenuMusic* music = MenuMusic::Instance()) music->Stop(false);
    };
    // The canvas's object is passed because view.root has just been switched off, and the hooks'
    // holder needs an active object to be told when the scene goes. The canvas itself must
    // therefore be active.
    OnlineLobbyClient::Link(*menu, *canvas->gameObject());
    BuildChat(view.root->transform(), *menu);
    engine::ui::Text* spectating = AddLabel(view.root->transform(), "Spectator Hosting", {0, -300}, {620, 36}, 24, MenuSkin::Title);
    spectating->alignment = engine::TextAlignment::Center;
    spectating->text = Translate("spectatorhosting");
    // Hidden from the start; the menu receives the object and decides when the notice shows.
    spectating->gameObject()->SetActive(false);
    menu->spectatorHosting = spectating->gameObject();

    // Both windows are children of the canvas, not of the lobby, so they are centred on the screen
    // and do not vanish when the lobby's root is switched off. The dialog is built first because
    // the browser takes its pointer.
    menu->serverDetails = BuildServerDetails(canvas, menu);
    menu->serverBrowser = BuildServerBrowser(canvas, menu, menu->serverDetails);
    return menu;
}

}  // namespace zanvel
