#pragma once
// The profile panel of one seat. While nobody sits there it says "PRESS START" and, when its seat is
// the lowest free one, listens for Start on every input player not yet playing; the player who presses
// it joins the seat and picks a stored profile, "Guest" or "Create Profile" (typing a new name). The
// title then shows the seat's profile: the player's name (a bot's in cyan).
#include <memory>
#include <optional>
#include <string>

#include "menus/BaseMenu.h"
#include "menus/settings/ProfileNameEntry.h"

namespace engine {
class InputPlayer;
}

namespace zanvel {

class PlayerProfile;
class PlayerSlot;
class ProfileStore;

class PlayerProfileMenu : public BaseMenu {
public:
    static constexpr int StartAction = 16;

    // Scene values.
    int slotIndex = 0;
    ProfileStore* profileStore = nullptr;
    engine::ui::Text* titleText = nullptr;

    std::shared_ptr<PlayerSlot> slot;

    void RefreshProfile(bool clear);
    // What the panel's title shows after the last refresh.
    const std::string& shownText() const { return shownText_; }

    // The input player sits down here and is offered the profiles.
    void Join(engine::InputPlayer& input);
    void ShowProfileList();
    bool typingName() const { return nameEntry_.has_value(); }
    const ProfileNameEntry* nameEntry() const { return nameEntry_ ? &*nameEntry_ : nullptr; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void Confirm() override;
    void Cancel() override;
    // The selection accent is shown only while there are options to choose from.
    void Redraw() override;

private:
    void ListenForJoin();
    void TypeName();
    void ChooseProfile(const std::shared_ptr<PlayerProfile>& profile);
    void SetTitle(const std::string& text);

    std::string shownText_;
    std::optional<ProfileNameEntry> nameEntry_;
    // The seat leaves its profile menu one frame after choosing, so the confirming press is not seen
    // by the menu behind.
    bool leaveProfileMenuNextFrame_ = false;
};

}  // namespace zanvel
