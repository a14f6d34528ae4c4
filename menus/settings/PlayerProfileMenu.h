#pragma once
// The profile panel of one seat. While nobody sits there it says "PRESS START" and, when its seat is
// the lowest free one, listens for Start on every input player not yet playing; the player who presses
// it joins the seat and picks a stored profile, "Guest" or "Create Profile" (typing a new name). The
// title then shows the seat's profile: the player's name (a bot's in cyan, a guest's in its own colour).
// Start pressed again opens the profile's options: the controller, note speed, highway length, highway
// and colour profile as value lists, the on/off switches with a check mark, renaming and deleting the
// profile, and dropping out of the seat. The panel grows upwards while it offers a list and shrinks to
// its title when it is done.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menus/BaseMenu.h"
#include "menus/settings/ProfileNameEntry.h"
#include "menus/settings/ProfileOptions.h"
#include "render/Sprite.h"

namespace engine {
class InputPlayer;
class Texture;
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class RawImage;
}

namespace zanvel {

class PlayerProfile;
class PlayerSlot;
class ProfileStore;

class MIDISetupMenu;

class PlayerProfileMenu : public BaseMenu {
public:
    static constexpr int StartAction = 16;
    // Seconds the panel takes to grow or shrink.
    static constexpr float SlideSeconds = 1.0f;

    // What the panel shows.
    enum class Page { Join, ProfileList, NameEntry, Closed, Options, ProfileOptions, ConfirmDelete, ValueList };

    // Scene values.
    int slotIndex = 0;
    ProfileStore* profileStore = nullptr;
    engine::ui::Text* titleText = nullptr;
    // One check mark per row, shown on the rows of switches that are on.
    std::vector<engine::ui::Text*> optionChecks;
    // Built on first use, beside the panel.
    MIDISetupMenu* midiSetupMenu = nullptr;
    // The panel's background and the clip of its rows grow from `collapsedHeight` (the title alone) to
    // `expandedHeight` upwards from the bottom edge; the rows hang from the top and fade in with it.
    engine::ui::RectTransform* panelRect = nullptr;
    engine::ui::RectTransform* rowsRect = nullptr;
    engine::ui::CanvasGroup* rowsGroup = nullptr;
    float collapsedHeight = 0;
    float expandedHeight = 0;
    engine::Color guestColor{0.55f, 0.85f, 1.0f, 1.0f};
    engine::Color nameColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color idleColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Behind the title: fades over a second to `activeTitleColor` while the seat chooses or has a
    // profile, to `idleTitleColor` while it waits for a player.
    engine::ui::Image* titleBackground = nullptr;
    engine::Color activeTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color idleTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Beside the title of a seat with a profile: its controller type's icon (one per type, by the
    // type's value), the mark of the online host's seat and, online, a remote seat's latency.
    engine::ui::Image* instrumentImage = nullptr;
    std::vector<engine::Sprite> instrumentIcons;
    engine::ui::Image* hostImage = nullptr;
    engine::GameObject* latencyPanel = nullptr;
    engine::ui::Text* latencyValue = nullptr;
    // The controller types' icons beside their rows while the controller is chosen.
    engine::GameObject* instIcons = nullptr;
    // While the highway is chosen: the picture of the highway under the cursor, the previous one's
    // and the next one's; "Random" shows `randomHighwayPreview` instead.
    std::array<engine::ui::RawImage*, 3> highwayPreviews{};
    std::array<engine::GameObject*, 3> randomHighwayPreviews{};
    // The picture of a highway by its index in the game's list; none when it has none.
    std::function<std::shared_ptr<engine::Texture>(int)> highwayTexture;
    // The highways and colour profiles the value lists offer.
    std::function<ProfileOptions::Choices()> choices;
    // Grown, the panel is drawn just under `openUnder` (the dialog), over every screen; shrunk to its
    // title it goes back just under `closedUnder` (the first whole screen, which has its own tips along
    // the bottom edge). Left empty, the panel keeps its place.
    engine::Transform* openUnder = nullptr;
    engine::Transform* closedUnder = nullptr;

    std::shared_ptr<PlayerSlot> slot;

    void RefreshProfile(bool clear);
    // Takes its seat's slot again and shows who sits there: the online game moves the local player
    // between seats and seats remote players in the others.
    void FollowSeat();
    // What the panel's title shows after the last refresh.
    const std::string& shownText() const { return shownText_; }
    Page page() const { return page_; }
    // How far the panel has grown: 0 the title alone, 1 the whole list.
    float raised() const { return raised_; }

    // The input player sits down here and is offered the profiles.
    void Join(engine::InputPlayer& input);
    void ShowProfileList();
    // The seated player's options (Start pressed while the panel is closed).
    void OpenOptions();
    void CloseOptions();
    // The seat is given up; `removed`: its profile was just deleted, so it is neither saved nor released.
    void DropOut(bool removed);
    bool typingName() const { return nameEntry_.has_value(); }
    const ProfileNameEntry* nameEntry() const { return nameEntry_ ? &*nameEntry_ : nullptr; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void Confirm() override;
    void Cancel() override;
    void RefreshRows() override;
    void OnMenuDisabled() override;
    // The selection accent is shown only while there are options to choose from.
    void Redraw() override;

private:
    void OpenMidiSetup();
    void ListenForJoin();
    void TypeName();
    void StartNameEntry(bool renaming);
    void EndNameEntry(const std::optional<std::string>& name);
    void ChooseProfile(const std::shared_ptr<PlayerProfile>& profile);
    void ConfirmProfileList();
    void ConfirmOption(const std::string& option);
    void ConfirmValue();
    void ShowList(Page page, std::vector<std::string> options, bool translated, const std::string& select);
    void ShowOptions(const std::string& select);
    // Rebuilds the lists of the other panels still choosing, so that no two seats hold one profile.
    void RefreshOtherProfileLists();
    void SetTitle(const std::string& text);
    void Slide(bool up);
    void StepSlide();
    void ApplyRaise();
    bool InProfileMenu() const;
    void FadeTitleTo(const engine::Color& colour);
    void StepTitleFade();
    // The icons, host mark and latency beside the title, for who sits here now.
    void ShowSeatMarks();
    void ShowHighwayPreviews();
    void HideValueListPictures();

    Page page_ = Page::Join;
    std::string shownText_;
    std::optional<ProfileNameEntry> nameEntry_;
    bool renaming_ = false;
    std::optional<ProfileOptions::ValueList> valueList_;
    ProfileOptions::Choices shownChoices_;
    bool profileChanged_ = false;
    // A profile just created: the first value applied closes the options, which cannot be left before.
    bool newProfileSetUp_ = false;
    // The seat leaves its profile menu one frame after choosing, so the confirming press is not seen
    // by the menu behind.
    bool leaveProfileMenuNextFrame_ = false;
    float raised_ = 0, slideFrom_ = 0, slideTo_ = 0, slideTime_ = SlideSeconds;
    engine::Color titleFrom_{}, titleTo_{};
    float titleFadeTime_ = SlideSeconds;
    // The highway row whose pictures are shown; none yet.
    int previewedHighway_ = -10000;
    std::array<std::shared_ptr<engine::Texture>, 3> previewTextures_;
};

}  // namespace zanvel
