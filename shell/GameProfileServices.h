#pragma once
// What player profiles get from the game state once it exists: translations through the localiser, the
// highway list's length, the colour profiles of the colour manager and the drum-pad scrolling option.
#include "gameplay/ProfileServices.h"

namespace zanvel {

class GlobalVariables;

class GameProfileServices : public ProfileServices {
public:
    explicit GameProfileServices(GlobalVariables& state) : state_(state) {}

    std::string Translate(const std::string& key) const override;
    std::int32_t HighwayCount() const override;
    std::vector<std::string> ColorProfileNames() const override;
    std::shared_ptr<StrikeCore::ColorSettings> GetColorProfile(const std::string& name) const override;
    bool DrumPadScrolling() const override;
    void BindMidiPlayer(PlayerSlot& slot, std::int32_t deviceId) override;

private:
    GlobalVariables& state_;
};

}  // namespace zanvel
