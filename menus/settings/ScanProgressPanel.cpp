/*
 * Mirrors the state of a song scan into a box of text lines. BuildScanProgressPanel creates the
 * objects and hands the scan to the component, whose Update then polls it, showing or hiding the
 * box and copying the texts.
 */
#include "menus/settings/ScanProgressPanel.h"

#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "menus/MenuSkin.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

void ScanProgressPanel::Update() {
    // Without a scan the box counts as hidden.
    const bool shown = songScan && songScan->containerShown;
    // Switches the box on a change of state alone; the holder carrying this component stays
    // active.
    if (box && box->activeSelf() != shown) box->SetActive(shown);
    if (!shown) return;
    if (mainText) mainText->text = songScan->mainText;
    if (folderText) folderText->text = songScan->folderText;
    if (countText) countText->text = songScan->countText;
    if (errorText) errorText->text = songScan->errorText;
}

ScanProgressPanel* BuildScanProgressPanel(engine::Transform* parent, SongScan* scan) {
    engine::GameObject* holder = engine::GameObject::Create("Scan Progress", parent);
    AddRect(holder, {0, 0}, {1920, 1080});
    auto* panel = holder->AddComponent<ScanProgressPanel>();
    // Kept as a plain pointer and read on each Update, so the scan must outlive the panel or be
    // cleared from it.
    panel->songScan = scan;
    engine::GameObject* box = engine::GameObject::Create("Box", holder->transform());
    AddRect(box, {0, 0}, {1920, 1080});
    // Added before the panel and the labels, so that it lies behind them.
    AddDim(box->transform(), "Dim", {0, 0, 0, 0.6f});
    AddImage(box->transform(), "Panel", MenuSkin::Shared().panel, {0, 0}, {980, 320}, true);
    auto line = [&](const char* name, float y, float size, const engine::Color& colour) {
        // The height follows the font size: the stage line at 40 gets 54.
        engine::ui::Text* text = AddLabel(box->transform(), name, {0, y}, {900, size + 14}, size, colour);
        text->alignment = engine::TextAlignment::Center;
        return text;
    };
    panel->mainText = line("Stage", 90, 40, MenuSkin::Title);
    panel->folderText = line("Folder", 25, 24, MenuSkin::Tip);
    panel->countText = line("Count", -35, 30, MenuSkin::Text);
    panel->errorText = line("Errors", -95, 24, MenuSkin::Tip);
    panel->box = box;
    box->SetActive(false);
    return panel;
}

}  // namespace zanvel
