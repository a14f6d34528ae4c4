#pragma once
// The one question dialog of a scene: a title, an optional body and one or two options shown as a
// small list menu. Callers show it with their texts and one callback per option; the dialog is not
// modal by itself, so a caller whose menu must wait disables it and enables it again from a callback.
#include <functional>
#include <optional>
#include <string>

#include "menus/BaseMenu.h"

namespace zanvel {

using ConfirmationCallback = std::function<void()>;

class ConfirmationMenu : public BaseMenu {
public:
    ConfirmationCallback firstOptionCallback;
    ConfirmationCallback secondOptionCallback;
    engine::ui::Text* messageTitleText = nullptr;
    engine::ui::Text* messageBodyText = nullptr;
    // What shows the body; shown by a Show that gives a body, hidden by one that gives none.
    engine::GameObject* messageBody = nullptr;

    // No second option (none) makes a one-option dialog; a missing callback closes the dialog. The
    // title and options are translated, the body is shown as given (none keeps the previous body).
    virtual void Show(const std::string& title, const std::string& firstOption,
                      const std::optional<std::string>& secondOption, ConfirmationCallback onFirst = {},
                      ConfirmationCallback onSecond = {}, const std::optional<std::string>& body = std::nullopt);

    void Confirm() override;
    void Cancel() override;

    // The title shown now (the translated text).
    const std::string& shownTitle() const { return title_; }

private:
    // The second callback is the dialog's own cancel, i.e. none was given.
    bool secondIsOwnCancel_ = true;
    std::string title_;
};

}  // namespace zanvel
