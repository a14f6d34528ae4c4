/*
 * Turns the result of a build check into a label on the main menu and lets F12 ask about the
 * download page. AddUpdateNotice puts the check and the notice on the label's own object and wires
 * them to the dialog. Update then polls the check, writes the text once and shows or hides the
 * label.
 */
#include "menus/BuildHyperlink.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "input/Input.h"
#include "menus/BuildCheck.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuSkin.h"
#include "shell/Localizer.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
}

}  // namespace

void BuildHyperlink::OfferDownload() {
    if (!buildCheck || !confirm) return;
    const std::string link = buildCheck->downloadLink;
    if (!BuildCheck::IsProjectLink(link)) return;
    // The lambda outlives this call in the dialog, so it holds its own copy of the link that was
    // checked.
    confirm(link, [link] { engine::Application::OpenURL(link); });
}

void BuildHyperlink::Update() {
    if (!buildCheck) buildCheck = gameObject()->GetComponent<BuildCheck>();
    if (!label) label = gameObject()->GetComponent<engine::ui::Text>();
    if (!buildCheck || !label) return;
    if (buildCheck->latest && !textSet) {
        if (const auto numbers = buildCheck->latest->Numbers()) {
            std::string text = Localizer::Instance().Translate("buildUpdateText");
            // The version goes in first: in "%version%new" the closing % and the n would otherwise
            // be taken for a line break.
            ReplaceAll(text, "%version%", BuildVersion::DisplayText(*numbers));
            ReplaceAll(text, "%n", "\n");
            label->text = text;
        }
        // Set even when the version gives no numbers, so an unreadable one is not parsed again
        // every frame.
        textSet = true;
    }
    label->SetEnabled(buildCheck->newerAvailable);
    if (label->enabled() && engine::Input::GetKeyDown(engine::Key::F12)) OfferDownload();
}

BuildHyperlink* AddUpdateNotice(engine::Transform* canvas, ConfirmationMenu* dialog, const std::string& serviceAddress) {
    engine::ui::Text* label = AddLabel(canvas, "Update Notice", {700, 470}, {500, 60}, 20, MenuSkin::Title);
    label->alignment = engine::TextAlignment::Right;
    label->SetEnabled(false);
    engine::GameObject* object = label->gameObject();
    auto* check = object->AddComponent<BuildCheck>();
    check->UseService(serviceAddress);
    if (const auto numbers = BuildVersion::Parse(engine::Application::version())) {
        check->currentMajor = numbers->major;
        check->currentMinor = numbers->minor;
        check->currentPatch = numbers->patch;
    }
    auto* notice = object->AddComponent<BuildHyperlink>();
    notice->buildCheck = check;
    notice->label = label;
    notice->confirm = [dialog](const std::string& link, std::function<void()> open) {
        if (dialog) dialog->Show("buildOpenLink", "Yes", "No", std::move(open), {}, link);
    };
    return notice;
}

}  // namespace zanvel
