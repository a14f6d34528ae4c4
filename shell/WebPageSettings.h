#pragma once
// The web pages the game opens, as string settings registered with the other game settings:
// game/guide_url, which the main menu's first-run popup opens from its first option (only an http or
// https address opens), and game/privacy_url, the privacy policy that the analytics consent question
// opens (only an https address opens; a run's ZANVEL_PRIVACY_URL stands over it).
namespace StrikeCore {
class StringGameSetting;
}

namespace zanvel {

// None until the game settings are registered.
StrikeCore::StringGameSetting* GuideUrlSetting();
StrikeCore::StringGameSetting* PrivacyUrlSetting();

}  // namespace zanvel
