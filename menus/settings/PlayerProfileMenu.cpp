#include "menus/settings/PlayerProfileMenu.h"

#include "engine/GameObject.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileStore.h"
#include "input/Input.h"
#include "input/Key.h"
#include "menus/MenuServices.h"
#include "shell/Localizer.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr const char* GuestOption = "Guest";
constexpr const char* CreateOption = "Create Profile";

}  // namespace

void PlayerProfileMenu::RefreshProfile(bool clear) {
    if (clear) {
        shownText_.clear();
    } else if (slot && slot->profile) {
        const auto& profile = *slot->profile;
        shownText_ = PlayerSlotChecks::IsBot(*slot) ? "<color=cyan>" + profile.playerName.CurrentValue() + "</color>"
                                                    : profile.playerName.CurrentValue();
    } else {
        shownText_ = Localizer::Instance().Translate("PRESS START");
    }
    if (titleText) titleText->text = shownText_;
}

void PlayerProfileMenu::SetTitle(const std::string& text) {
    shownText_ = text;
    if (titleText) titleText->text = text;
}

void PlayerProfileMenu::OnFirstFrame() {
    isProfileMenu = true;
    enableSelectionWithoutProfiles = true;
    clearUnusedRows = true;
    const auto seats = MenuServices::Current().Seats();
    if (!slot && slotIndex >= 0 && slotIndex < static_cast<int>(seats.size())) slot = seats[static_cast<size_t>(slotIndex)];
    if (slot) ownerSlot = slot.get();
    if (slot && slot->inputPlayer) slot->profileMenu = this;
    RefreshProfile(false);
    BaseMenu::OnFirstFrame();
    Redraw();
}

void PlayerProfileMenu::ListenForJoin() {
    const MenuServices& services = MenuServices::Current();
    if (services.IsColorEditorOpen() || services.IsSongFolderEditorOpen()) return;
    if (JoinSeatIndex(services.Seats()) != slotIndex) return;
    for (int index = 0; index < engine::Input::PlayerCount; ++index) {
        engine::InputPlayer& input = engine::Input::GetPlayer(index);
        if (!input.isPlaying && input.GetButtonDown(StartAction)) {
            Join(input);
            return;
        }
    }
}

void PlayerProfileMenu::Join(engine::InputPlayer& input) {
    if (!slot) return;
    slot->inputPlayer = &input;
    slot->profileMenu = this;
    slot->usingProfilePanel = true;
    // The Start press that joined must not also press the first row.
    slot->waitForRelease = true;
    input.isPlaying = true;
    ownerSlot = slot.get();
    ShowProfileList();
}

void PlayerProfileMenu::ShowProfileList() {
    SetTitle(Localizer::Instance().Translate("Choose a Profile"));
    std::vector<std::string> options;
    if (profileStore) {
        for (const auto& profile : profileStore->GetSortedProfiles()) {
            options.push_back(profile->isBot.GetBoolValue() ? "<color=#00FFFF>" + profile->playerName.CurrentValue() + "</color>"
                                                            : profile->playerName.CurrentValue());
        }
    }
    options.emplace_back(GuestOption);
    options.emplace_back(CreateOption);
    menuStrings = std::move(options);
    allowMultiLanguage = false;
    windowTop = cursorRow = 0;
    ComputeWindow();
    Redraw();
}

void PlayerProfileMenu::ChooseProfile(const std::shared_ptr<PlayerProfile>& profile) {
    if (!profile || !slot) return;
    if (profileStore) profileStore->ClaimProfile(*profile);
    slot->profile = profile;
    profile->ApplyControllerDefaults(*slot);
    menuStrings.clear();
    allowMultiLanguage = true;
    leaveProfileMenuNextFrame_ = true;
    RefreshProfile(false);
    Redraw();
    // Other panels still choosing drop the profile just taken from their lists.
    for (const auto& other : MenuServices::Current().Seats()) {
        if (other && other.get() != slot.get() && !other->profile && other->profileMenu && !other->profileMenu->typingName() &&
            other->inputPlayer) {
            other->profileMenu->ShowProfileList();
        }
    }
}

void PlayerProfileMenu::Confirm() {
    if (!slot || !slot->usingProfilePanel || slot->profile || nameEntry_) return;
    const std::string choice = SelectedOption().value_or("");
    BaseMenu::Confirm();
    if (SelectedIndex() == static_cast<int>(menuStrings.size()) - 1 && choice == CreateOption) {
        nameEntry_.emplace();
        SetTitle("");
        menuStrings = {Localizer::Instance().Translate("Type the profile name"),
                       Localizer::Instance().Translate("Press Enter to confirm"),
                       Localizer::Instance().Translate("Press Escape to cancel")};
        windowTop = cursorRow = 0;
        ComputeWindow();
        Redraw();
        return;
    }
    if (SelectedIndex() == static_cast<int>(menuStrings.size()) - 2 && choice == GuestOption) {
        ChooseProfile(profileStore ? profileStore->GetOrCreateProfile(true, false) : nullptr);
        return;
    }
    if (profileStore) ChooseProfile(profileStore->GetProfileAt(SelectedIndex()));
}

void PlayerProfileMenu::Cancel() {
    if (!slot || !slot->usingProfilePanel || slot->profile) return;
    BaseMenu::Cancel();
    // Backing out of the profile list gives the seat back.
    slot->ReleaseInputPlayer();
    slot->usingProfilePanel = false;
    slot->profileMenu = nullptr;
    menuStrings.clear();
    RefreshProfile(false);
    Redraw();
}

void PlayerProfileMenu::Redraw() {
    BaseMenu::Redraw();
    if (selectionTransform) selectionTransform->gameObject()->SetActive(!menuStrings.empty());
}

void PlayerProfileMenu::TypeName() {
    ProfileNameEntry::Outcome outcome = nameEntry_->Type(engine::Input::TypedCharacters());
    if (outcome == ProfileNameEntry::Outcome::Typing && engine::Input::GetKeyDown(engine::Key::Escape)) {
        outcome = ProfileNameEntry::Outcome::Cancelled;
    }
    if (outcome == ProfileNameEntry::Outcome::Typing && engine::Input::GetKeyDown(engine::Key::KeypadEnter) &&
        nameEntry_->ConfirmedName()) {
        outcome = ProfileNameEntry::Outcome::Confirmed;
    }
    SetTitle(nameEntry_->text());
    if (outcome == ProfileNameEntry::Outcome::Typing) return;
    const std::optional<std::string> name = nameEntry_->ConfirmedName();
    nameEntry_.reset();
    if (outcome == ProfileNameEntry::Outcome::Cancelled || !profileStore || !name) {
        ShowProfileList();
        SelectOptionByText(CreateOption);
        return;
    }
    const std::shared_ptr<PlayerProfile> created = profileStore->GetOrCreateProfile(false, false);
    profileStore->RenameProfile(*created, *name);
    ChooseProfile(created);
}

void PlayerProfileMenu::OnFrame() {
    if (leaveProfileMenuNextFrame_) {
        leaveProfileMenuNextFrame_ = false;
        if (slot) slot->usingProfilePanel = false;
    }
    if (!slot) return;
    if (!slot->inputPlayer && !slot->IsRemotePlayer()) {
        if (shownText_ != Localizer::Instance().Translate("PRESS START")) RefreshProfile(false);
        ListenForJoin();
        return;
    }
    if (nameEntry_) {
        TypeName();
        return;
    }
    BaseMenu::OnFrame();
}

}  // namespace zanvel
