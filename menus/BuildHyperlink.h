#pragma once
// The notice of a newer build on the main menu: it names the new version, and F12 offers to open the
// download page in the browser. The page opens only after the player agrees in the dialog, and only
// when it is the project's own https address.
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class BuildCheck;
class ConfirmationMenu;

class BuildHyperlink : public engine::Component {
public:
    BuildCheck* buildCheck = nullptr;
    engine::ui::Text* label = nullptr;
    // Asks the player whether to open the link and calls `open` on yes; without it nothing opens.
    std::function<void(const std::string& link, std::function<void()> open)> confirm;
    bool textSet = false;

    // Asks to open the download link (what F12 does while the notice shows).
    void OfferDownload();

protected:
    void Update() override;
};

// The notice beside the build version in the corner of the main menu, checking the web service at
// `serviceAddress` (none: no check) and asking through the scene's dialog.
BuildHyperlink* AddUpdateNotice(engine::Transform* canvas, ConfirmationMenu* dialog, const std::string& serviceAddress);

}  // namespace zanvel
