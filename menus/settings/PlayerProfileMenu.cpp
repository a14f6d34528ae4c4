#include "menus/settings/PlayerProfileMenu.h"

#include "gameplay/PlayerSlot.h"
#include "shell/Localizer.h"

namespace zanvel {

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
}

}  // namespace zanvel
