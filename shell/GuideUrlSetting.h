#pragma once
// The web page the main menu's first-run popup opens from its first option: the string setting
// game/guide_url, registered with the other game settings (only an http or https address opens).
namespace StrikeCore {
class StringGameSetting;
}

namespace zanvel {

// None until the game settings are registered.
StrikeCore::StringGameSetting* GuideUrlSetting();

}  // namespace zanvel
