#pragma once
// The migration notice: a dialog whose first option opens a web page with the instructions and which
// can only be left through one of its options.
#include <string>

#include "menus/ConfirmationMenu.h"

namespace zanvel {

class v1Popup : public ConfirmationMenu {
public:
    std::string postURL = "https://zanvel.example/migration";

    void Confirm() override;
    void Cancel() override {}
};

}  // namespace zanvel
