#include "menus/settings/SongPathsMenu.h"

#include <algorithm>

#include "Song/SongPathsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/TextInput.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/TextBox.h"
#include "text/Utf8.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr int VisibleRows = 8;

bool EnterTyped(const std::u32string& typed) {
    return std::any_of(typed.begin(), typed.end(), [](char32_t c) { return c == engine::TextInput::Enter || c == 13; });
}

// Green or red held by a local seat.
bool AnySeatHolds(int action) {
    for (const auto& seat : MenuServices::Current().Seats()) {
        if (seat && seat->inputPlayer && !seat->IsRemote() && seat->inputPlayer->GetButton(action)) return true;
    }
    return false;
}

bool AnySeatPressed(int action) {
    for (const auto& seat : MenuServices::Current().Seats()) {
        if (seat && seat->inputPlayer && !seat->IsRemote() && seat->inputPlayer->GetButtonDown(action)) return true;
    }
    return false;
}

}  // namespace

void SongPathsMenu::Open(BaseMenu* from) {
    parentMenu = from;
    if (parentMenu) parentMenu->SetEnabled(false);
    SongPathsManager::OpenEditor();
    ShowRows();
    SetSelection(0, true);
    BlockInputUntilRelease();
}

bool SongPathsMenu::EntryOpen() const { return entryPanel && entryPanel->activeSelf(); }

bool SongPathsMenu::DialogShown() const { return confirmMenu && confirmMenu->gameObject()->activeSelf(); }

void SongPathsMenu::OnMenuEnabled() {
    BaseMenu::OnMenuEnabled();
    if (entryPanel) entryPanel->SetActive(false);
}

void SongPathsMenu::ShowRows() {
    if (!manager) return;
    MenuServices& services = MenuServices::Current();
    menuStrings.clear();
    for (const SongPathsManager::Row& row : manager->Rows) menuStrings.push_back(row.text);
    menuStrings.push_back(services.Translate("Add Folder"));
    menuStrings.push_back(services.Translate("Close"));
    const int selected = std::min(SelectedIndex(), static_cast<int>(menuStrings.size()) - 1);
    ComputeWindow();
    SetSelection(std::max(selected, 0), true);
}

void SongPathsMenu::Confirm() {
    if (!manager) return;
    const int index = SelectedIndex();
    const int folders = static_cast<int>(manager->Rows.size());
    if (index < folders) {
        // The default folder's row has nothing to press.
        const SongPathsManager::Row row = manager->Rows[static_cast<size_t>(index)];
        if (!row.removable) return;
        manager->DeleteFolder(row);
        ShowRows();
    } else if (index == folders) {
        OpenEntry({});
    } else {
        Close();
        return;
    }
    BaseMenu::Confirm();
}

void SongPathsMenu::Cancel() {
    Close();
    BaseMenu::Cancel();
}

void SongPathsMenu::Close() {
    CloseEntry();
    if (manager) manager->Close();
    if (parentMenu) {
        parentMenu->SetEnabled(true);
        parentMenu->BlockInputUntilRelease();
    }
}

void SongPathsMenu::OpenEntry(const std::string& typed) {
    if (!entryPanel || !entry) return;
    entryPanel->SetActive(true);
    entry->maxCharacterCount = MaxPathLength;
    entry->Begin(nullptr);
    entry->TypeAll(engine::DecodeUtf8(typed));
    // Letters typed into the path must not also move the menus.
    PlayerSlot::SetKeyboardEnabled(false, MenuServices::Current().Seats());
    entryOpenedFrame_ = engine::Time::frameCount();
    fretsReleased_ = false;
    commitNextFrame_ = false;
}

void SongPathsMenu::CloseEntry() {
    if (!EntryOpen()) return;
    entryPanel->SetActive(false);
    commitNextFrame_ = false;
    PlayerSlot::SetKeyboardEnabled(true, MenuServices::Current().Seats());
}

void SongPathsMenu::CommitEntry() {
    if (!manager || !entry) return;
    const std::string typed = entry->typed();
    const std::optional<std::string> refused = manager->AddFolder(typed);
    CloseEntry();
    if (!refused) {
        ShowRows();
        SetSelection(static_cast<int>(manager->Rows.size()) - 1, true);
        return;
    }
    // The notice names the path as typed; answering it brings the entry back with that text.
    if (confirmMenu) {
        const auto retry = [this, typed] { OpenEntry(typed); };
        confirmMenu->Show(*refused, "Okay", std::nullopt, retry, retry, typed);
    }
}

void SongPathsMenu::OnFrame() {
    if (DialogShown()) return;
    if (!EntryOpen()) {
        BaseMenu::OnFrame();
        return;
    }
    // The press or key that opened the entry (or answered the notice before it) does not act in it.
    if (engine::Time::frameCount() == entryOpenedFrame_) return;
    if (commitNextFrame_) {
        // The box takes this frame's typing before the path is read.
        CommitEntry();
        return;
    }
    // A path longer than the well shows its end, where the typing is.
    if (entry->label) {
        const bool tooWide = entry->label->preferredWidth() > entry->label->rectTransform()->rect().width;
        entry->label->alignment = tooWide ? engine::TextAlignment::Right : engine::TextAlignment::Left;
    }
    if (!fretsReleased_) fretsReleased_ = !AnySeatHolds(engine::InputAction::Green) && !AnySeatHolds(engine::InputAction::Red);
    const bool frets = fretsReleased_;
    // Keys act as they go down (enter as the character it types), so the key that answered a notice
    // does not act again when it is let go.
    if (engine::Input::GetKeyDown(engine::Key::Escape) || (frets && AnySeatPressed(engine::InputAction::Red))) {
        CloseEntry();
    } else if (EnterTyped(engine::Input::TypedCharacters()) || (frets && AnySeatPressed(engine::InputAction::Green))) {
        commitNextFrame_ = true;
    }
}

SongPathsMenu* BuildSongPathsPanel(engine::Transform* parent, ConfirmationMenu* confirmMenu) {
    // The folder list lives on an object that stays active with the settings screen, so the editor can
    // be opened; the drawn panel under it shows only while the editor is open.
    engine::GameObject* holder = engine::GameObject::Create("Song Folders", parent);
    AddRect(holder, {0, 0}, {1920, 1080});
    auto* manager = holder->AddComponent<SongPathsManager>();
    constexpr glm::vec2 Centre{330, 40};

    ListMenuView view = BuildListMenu(holder->transform(), "Song Folders Panel", "", VisibleRows,
                                      {.centre = Centre, .width = 1080, .shortenRows = true});
    view.HideTips();
    // The page under the panel is dimmed away, so only the folders read.
    AddDim(view.root->transform(), "Dim", {0.0f, 0.0f, 0.0f, 0.75f}, Centre)->transform()->SetAsFirstSibling();
    view.title->text = MenuServices::Current().Translate("Song Folders");
    view.root->SetActive(false);
    auto* menu = view.root->AddComponent<SongPathsMenu>();
    view.ConnectTo(*menu);
    menu->readsOverFolderEditor = true;
    menu->manager = manager;
    menu->confirmMenu = confirmMenu;
    manager->panel = view.root;

    // The entry stands over the lower rows of the list: the prompt, and the path being typed on a
    // dark well.
    const MenuSkin& skin = MenuSkin::Shared();
    engine::ui::Image* entryPanel = AddImage(view.root->transform(), "Folder Entry", skin.panel, {0, -150}, {1000, 200}, true);
    engine::ui::Text* prompt = AddLabel(entryPanel->transform(), "Prompt", {0, 45}, {920, 40}, 24, MenuSkin::Title);
    prompt->text = MenuServices::Current().Translate("songPathPrompt");
    prompt->alignment = engine::TextAlignment::Center;
    engine::ui::Image* well = AddImage(entryPanel->transform(), "Well", skin.rowBar, {0, -25}, {920, 64}, true);
    well->color = {0.02f, 0.025f, 0.04f, 1};
    well->gameObject()->AddComponent<engine::ui::Mask>();  // a long path is cut at the well's edge
    engine::ui::Text* typed = AddLabel(well->transform(), "Path", {0, 0}, {880, 56}, 28, MenuSkin::Text);
    typed->richText = false;
    menu->entry = typed->gameObject()->AddComponent<TextBox>();
    menu->entry->label = typed;
    menu->entryPanel = entryPanel->gameObject();
    menu->entryPanel->SetActive(false);
    return menu;
}

}  // namespace zanvel
