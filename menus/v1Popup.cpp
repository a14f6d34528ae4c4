/*
 * Opens postURL when the first option is confirmed, then runs the normal confirm.
 */
#include "menus/v1Popup.h"

#include "engine/Application.h"

namespace zanvel {

void v1Popup::Confirm() {
    if (SelectedIndex() == 0) engine::Application::OpenURL(postURL);
    ConfirmationMenu::Confirm();
}

}  // namespace zanvel
