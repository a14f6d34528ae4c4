#include "menus/ConfirmationMenu.h"

#include <exception>

#include "StrikeCore/Log.h"
#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// A callback that fails leaves the dialog open: the failure is logged and reported to the caller.
bool RunCallback(const ConfirmationCallback& callback) {
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        StrikeCore::Log::LogError(std::string("Dialog option failed: ") + e.what());
        return false;
    }
}

}  // namespace

void ConfirmationMenu::Show(const std::string& title, const std::string& firstOption,
                            const std::optional<std::string>& secondOption, ConfirmationCallback onFirst,
                            ConfirmationCallback onSecond, const std::optional<std::string>& body) {
    BlockInputUntilRelease();
    MenuServices& services = MenuServices::Current();
    title_ = services.Translate(title);
    if (messageTitleText) messageTitleText->text = title_;
    if (body && messageBodyText) messageBodyText->text = *body;
    if (messageBody) messageBody->SetActive(body && !body->empty());
    menuStrings = {services.Translate(firstOption)};
    if (secondOption) menuStrings.push_back(services.Translate(*secondOption));
    auto ownCancel = [this] { Cancel(); };
    secondIsOwnCancel_ = !onSecond;
    secondOptionCallback = onSecond ? std::move(onSecond) : ownCancel;
    firstOptionCallback = onFirst ? std::move(onFirst) : ownCancel;
    ComputeWindow();
    RefreshRows();
    gameObject()->SetActive(true);
}

void ConfirmationMenu::Confirm() {
    const std::string remembered = title_;
    const ConfirmationCallback callback = SelectedIndex() == 1 ? secondOptionCallback : firstOptionCallback;
    if (callback && !RunCallback(callback)) return;
    if (title_ == remembered) SetMenuActive(true, false);
}

void ConfirmationMenu::Cancel() {
    if (!secondIsOwnCancel_ && secondOptionCallback && !RunCallback(secondOptionCallback)) return;
    SetMenuActive(true, false);
}

}  // namespace zanvel
