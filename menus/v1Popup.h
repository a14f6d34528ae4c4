#pragma once
// The first-run popup: a dialog whose first option opens a web page with the instructions (the
// game/guide_url setting; only an http or https address opens) and which can only be left through
// one of its options.
#include <string>

#include "menus/ConfirmationMenu.h"

namespace zanvel {

class v1Popup : public ConfirmationMenu {
public:
    std::string postURL;

    void Confirm() override;
    void Cancel() override {}
};

}  // namespace zanvel
