/*
 * Builds the consent question out of the shared list-menu parts and turns the confirmed row into a
 * call on AnalyticsConsent. Build lays the panel out once and leaves it hidden; Show fills in the
 * translated texts and switches it on. OnMenuEnabled copies the opt-out flag into answered_, and
 * both the greying of the rows and Confirm go by that copy.
 */
#include "services/AnalyticsConsentDialog.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "services/AnalyticsConsent.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr float bodyHeight = 150;
const engine::Color inactiveText{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

AnalyticsConsentDialog* AnalyticsConsentDialog::Build(engine::Transform* canvas) {
    // The panel grows downwards by the third row, so the question stands where the shared dialog's does.
    const ListMenuStyle style{.centre = {0, 60 - 29}, .width = 820, .withScrollbar = false};
    ListMenuView view = BuildListMenu(canvas, "Analytics Consent", "", static_cast<int>(optionKeys.size()), style);
    view.root->SetActive(false);
    view.HideTips();
    engine::ui::Image* dim = AddDim(view.root->transform(), "Dim", {0.0f, 0.0f, 0.0f, 0.6f}, style.centre);
    // Added after the panel, the dim would be drawn over it; as first sibling it lies behind.
    dim->transform()->SetAsFirstSibling();
    auto* dialog = view.root->AddComponent<AnalyticsConsentDialog>();
    view.ConnectTo(*dialog);
    dialog->titleText = view.title;
    // The explanation stands between the question and the rows; the panel grows upwards for it.
    engine::ui::RectTransform* panel = view.panel->rectTransform();
    panel->sizeDelta.y += bodyHeight;
    // The panel becomes 150 taller and moves up by 75, half of that, so its lower edge and the
    // rows keep their place.
    panel->anchoredPosition.y += bodyHeight / 2;
    engine::ui::RectTransform* title = view.title->rectTransform();
    // Read before the title moves up, because the body text is placed from the old position: its
    // middle is at titleY + 33, so it spans titleY - 42 to titleY + 108, and the title then stands
    // at titleY + 150.
    const float titleY = title->anchoredPosition.y;
    title->anchoredPosition.y += bodyHeight;
    dialog->bodyText = AddLabel(view.root->transform(), "Body", {0, titleY - 42 + bodyHeight / 2},
                                {title->sizeDelta.x, bodyHeight}, 24, MenuSkin::Text);
    dialog->bodyText->wrap = true;
    dialog->bodyText->alignment = engine::TextAlignment::Center;
    return dialog;
}

bool AnalyticsConsentDialog::OpenPrivacyAddress(const std::string& address) {
    // Only a secure web address leaves the game; anything else (none set, another scheme) is refused.
    if (address.rfind("https://", 0) != 0) {
        engine::Debug::LogWarning("No https privacy address to open: \"" + address + "\"");
        return false;
    }
    return engine::Application::OpenURL(address);
}

void AnalyticsConsentDialog::Show() {
    MenuServices& services = MenuServices::Current();
    if (titleText) titleText->text = services.Translate("analyticsConsentTitle");
    if (bodyText) bodyText->text = services.Translate("analyticsConsentBody");
    // Without the clear, a second Show would append three more rows. The order of optionKeys must
    // match PrivacyRow, AcceptRow and DenyRow.
    menuStrings.clear();
    for (const std::string& key : optionKeys) menuStrings.push_back(services.Translate(key));
    BlockInputUntilRelease();
    gameObject()->SetActive(true);
    ComputeWindow();
    // Starts on the privacy row, so a hasty confirm neither agrees nor refuses.
    SetSelection(0, true);
}

void AnalyticsConsentDialog::OnMenuEnabled() {
    // Set before the base call, so that rows refreshed from there would already see it. Only
    // opting out counts: a player who agreed can still come back and say no.
    answered_ = AnalyticsConsent::optedOut;
    BaseMenu::OnMenuEnabled();
}

void AnalyticsConsentDialog::RefreshRows() {
    // The base goes first, so that the grey is laid over whatever colours it gives the rows.
    BaseMenu::RefreshRows();
    if (!answered_) return;
    for (int row : {AcceptRow, DenyRow})
        if (row < static_cast<int>(textObjects.size()) && textObjects[static_cast<std::size_t>(row)])
            textObjects[static_cast<std::size_t>(row)]->color = inactiveText;
}

// The privacy row, and a greyed row, return early and leave the dialog open; an accepted answer
// falls through to the closing call.
void AnalyticsConsentDialog::Confirm() {
    switch (SelectedIndex()) {
        case PrivacyRow:
            OpenPrivacyAddress(AnalyticsConsent::GetPrivacyUrl());
            return;
        case AcceptRow:
            if (answered_) return;
            AnalyticsConsent::GrantConsent();
            break;
        case DenyRow:
            if (answered_) return;
            AnalyticsConsent::OptOut();
            break;
        default: return;
    }
    SetMenuActive(true, false);
}

// Closes without calling GrantConsent or OptOut, so the question stays unanswered.
void AnalyticsConsentDialog::Cancel() { SetMenuActive(true, false); }

}  // namespace zanvel
