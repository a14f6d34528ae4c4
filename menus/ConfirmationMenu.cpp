/*
 * Shows a question with one or two options and runs the callback of the chosen one. Show fills in
 * the texts, layout and callbacks before it activates the object, so the same dialog can be reused
 * for one question after another. Confirm and Cancel run a callback first and close the dialog
 * only if it did not throw.
 */
#include "menus/ConfirmationMenu.h"

#include <exception>

#include "StrikeCore/Log.h"
#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "ui/RectTransform.h"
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
    // A body belongs to its own question: one shown without a body shows none, never an earlier one's.
    if (messageBodyText) messageBodyText->text = body.value_or("");
    // An empty body counts as none, so the panel does not grow for it.
    LayOutBody(body && !body->empty());
    menuStrings = {services.Translate(firstOption)};
    if (secondOption) menuStrings.push_back(services.Translate(*secondOption));
    auto ownCancel = [this] { Cancel(); };
    // Must be read before onSecond is moved from. Without this flag Cancel would call a stored
    // callback that calls Cancel again, without end.
    secondIsOwnCancel_ = !onSecond;
    secondOptionCallback = onSecond ? std::move(onSecond) : ownCancel;
    firstOptionCallback = onFirst ? std::move(onFirst) : ownCancel;
    ComputeWindow();
    RefreshRows();
    gameObject()->SetActive(true);
}

void ConfirmationMenu::LayOutBody(bool shown) {
    if (messageBodyText) messageBodyText->SetEnabled(shown);
    if (!panelRect || !messageTitleText) return;
    engine::ui::RectTransform* title = messageTitleText->rectTransform();
    // The resting places are measured once; measuring again while a body is shown would add its
    // height a second time.
    if (!baseTaken_) {
        baseTaken_ = true;
        panelY_ = panelRect->anchoredPosition.y;
        panelHeight_ = panelRect->sizeDelta.y;
        titleY_ = title->anchoredPosition.y;
    }
    const float extra = shown ? bodyHeight : 0.0f;
    panelRect->sizeDelta.y = panelHeight_ + extra;
    // Raising the centre by half the growth keeps the lower edge in place: with 80 extra the panel
    // is 80 taller and its middle 40 higher.
    panelRect->anchoredPosition.y = panelY_ + extra / 2;
    title->anchoredPosition.y = titleY_ + extra;
}

void ConfirmationMenu::Confirm() {
    const std::string remembered = title_;
    // A copy, because the callback may call Show on this dialog and replace the stored one while
    // it runs.
    const ConfirmationCallback callback = SelectedIndex() == 1 ? secondOptionCallback : firstOptionCallback;
    if (callback && !RunCallback(callback)) return;
    // A changed title means the callback has put another question into this dialog, which must
    // stay open.
    if (title_ == remembered) SetMenuActive(true, false);
}

void ConfirmationMenu::Cancel() {
    if (!secondIsOwnCancel_ && secondOptionCallback && !RunCallback(secondOptionCallback)) return;
    SetMenuActive(true, false);
}

}  // namespace zanvel
