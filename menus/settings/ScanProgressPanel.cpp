#include "menus/settings/ScanProgressPanel.h"

#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "ui/Text.h"

namespace zanvel {

void ScanProgressPanel::Update() {
    const bool shown = songScan && songScan->containerShown;
    if (box && box->activeSelf() != shown) box->SetActive(shown);
    if (!shown) return;
    if (mainText) mainText->text = songScan->mainText;
    if (folderText) folderText->text = songScan->folderText;
    if (countText) countText->text = songScan->countText;
    if (errorText) errorText->text = songScan->errorText;
}

}  // namespace zanvel
