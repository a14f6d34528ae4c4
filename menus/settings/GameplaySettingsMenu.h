#pragma once
// The Gameplay page of the settings screen: the offsets, the gameplay and practice options, the
// custom backgrounds with thumbnails of the neighbouring choices, the controller poll rate, and three
// actions: the calibration tool, reading the audio output's latency and scanning the custom images
// again. A background setting steps through -2 (none), -1 (random) and the list's entries; with no
// entries it stays at none.
#include <functional>
#include <string>
#include <vector>

#include "menus/settings/BaseSettingMenu.h"
#include "menus/settings/SettingsAudio.h"

namespace zanvel {

class TexturePreview;

// What the page calls of the rest of the game; the scene fills these in, tests their own.
struct GameplaySettingsLinks {
    std::function<void(const std::string& scene)> loadScene;
    // Reads the custom backgrounds, highways and colours again (and makes missing thumbnails).
    std::function<void()> reloadCustomContent;
    // The custom background images and videos; none when the custom folder could not be read.
    std::function<std::vector<std::string>()> backgroundImages;
    std::function<std::vector<std::string>()> backgroundVideos;
    std::function<void(int hz)> setPollRate;
};

class GameplaySettingsMenu : public BaseSettingMenu {
public:
    static const std::vector<SettingRow>& Rows();

    GameplaySettingsLinks links;
    SettingsAudio audio = SettingsAudio::FromAudioManager();
    TexturePreview* preview = nullptr;
    bool customImagesExist = false;
    bool customVideosExist = false;

    // The text of a background row for a value: a file name, "Random", "None", or that no files exist.
    std::string BackgroundLabel(int value, bool videos) const;

    void Confirm() override;
    void Cancel() override;
    void ComputeWindow() override;
    void OnPageEnabled() override;
    void SetUpPage() override {}
    void EndValueEdit() override;
    void OnValueChanged() override;
    StrikeCore::GameSetting* SettingForOption(const std::string& option) override;
    void ShowValues(const std::string& option) override;

private:
    void ShowPreviews();
    void HidePreviews();
    std::vector<std::string> Images() const { return links.backgroundImages ? links.backgroundImages() : std::vector<std::string>{}; }
    std::vector<std::string> Videos() const { return links.backgroundVideos ? links.backgroundVideos() : std::vector<std::string>{}; }
};

}  // namespace zanvel
