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
    // A question is answered over every panel, the song folder editor's too.
    ConfirmationMenu() { readsOverFolderEditor = true; }

    ConfirmationCallback firstOptionCallback;
    ConfirmationCallback secondOptionCallback;
    engine::ui::Text* messageTitleText = nullptr;
    engine::ui::Text* messageBodyText = nullptr;
    // While a body is shown the panel grows upwards by `bodyHeight`, the title with it.
    engine::ui::RectTransform* panelRect = nullptr;
    float bodyHeight = 0;

    // No second option (none) makes a one-option dialog; a missing callback closes the dialog. The
    // title and options are translated, the body is shown as given (none shows no body).
    virtual void Show(const std::string& title, const std::string& firstOption,
                      const std::optional<std::string>& secondOption, ConfirmationCallback onFirst = {},
                      ConfirmationCallback onSecond = {}, const std::optional<std::string>& body = std::nullopt);

    void Confirm() override;
    void Cancel() override;

    // The title shown now (the translated text).
    const std::string& shownTitle() const { return title_; }

private:
    void LayOutBody(bool shown);

    // The second callback is the dialog's own cancel, i.e. none was given.
    bool secondIsOwnCancel_ = true;
    std::string title_;
    // The panel's and the title's places without a body, taken when the dialog is first shown.
    bool baseTaken_ = false;
    float panelY_ = 0, panelHeight_ = 0, titleY_ = 0;
};

}  // namespace zanvel
