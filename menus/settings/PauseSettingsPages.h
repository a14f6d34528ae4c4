#pragma once
// The pause menu's settings pages as one self-contained set: the options list with its Volume and
// Calibration pages, and the Song Settings page. The pause menu builds them once under its canvas and
// opens them with OpenPauseOptions and OpenSongSettings; each page gives the pause menu its input
// back when left.
#include "menus/settings/PauseMenuLink.h"

namespace engine {
class Transform;
}

namespace zanvel {

class CalibrationMenu;
class ConfirmationMenu;
class InGameSettingsMenu;
class SongSettingsMenu;
class VolumeMenu;

struct PauseSettingsPages {
    InGameSettingsMenu* options = nullptr;
    VolumeMenu* volume = nullptr;
    CalibrationMenu* calibration = nullptr;
    SongSettingsMenu* songSettings = nullptr;
};

// Built hidden under `canvas`; `link.pauseMenu` is hidden by the Open functions and shown again when
// a page is left.
PauseSettingsPages BuildPauseSettingsPages(engine::Transform* canvas, const PauseMenuLink& link, ConfirmationMenu* dialog);
void OpenPauseOptions(const PauseSettingsPages& pages);
void OpenSongSettings(const PauseSettingsPages& pages);

}  // namespace zanvel
