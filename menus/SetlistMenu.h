#pragma once
// The set list beside the song list while songs are added to it: place numbers, each song's name
// with its speed and note, the set list's name and its total length. The songs, speeds and notes
// live in the song library's running set list.
#include <memory>
#include <string>
#include <vector>

#include "menus/BaseMenu.h"
#include "menus/SetlistTipSwitcher.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class CanvasFader;
class SongEntry;

class SetlistMenu : public BaseMenu {
public:
    static constexpr float ReshowDelay = 2.0f;

    std::vector<engine::ui::Text*> placeTexts;
    engine::ui::Text* lengthText = nullptr;
    engine::ui::Text* titleText = nullptr;
    std::vector<engine::GameObject*> listObjects;
    SetlistTipSwitcher tipSwitcher;
    CanvasFader* fader = nullptr;
    double totalSeconds = 0;
    float showTimer = 0;
    bool showPending = true;
    bool keepHidden = false;

    void ShowPanel();
    void AddSong(std::shared_ptr<SongEntry> song, int speedPercent, std::string note);
    // Removes the last song; an empty set list is cleared (hidden offline, kept online).
    void RemoveLast();
    void Clear(bool hide);
    void HidePanel(bool keepHiddenAfter);
    void Open();
    void RefreshTitle();
    void Refresh();
    bool IsShownOrNotEmpty() const;
    // Shown: active and not faded out (or fading out).
    bool IsPanelVisible() const;

    // The set list's length in seconds at each song's speed; a speed of 0 or less counts as 100 %.
    static double TotalSeconds();
    // "Name (150%) - note": the speed unless it is 100, the note unless it is empty.
    static std::string RowText(const SongEntry& song, int speedPercent, const std::string& note);
    // "hh:mm:ss" of whole seconds.
    static std::string FormatLength(double seconds);

    void ComputeWindow() override;
    void RefreshRows() override;
    // The panel reads no input of its own: song select drives it.
    void OnFrame() override {}
    // A panel hidden by a move in the song list comes back once the list has rested; song select
    // calls this every frame, also while the panel is hidden.
    void TickReshow(float deltaTime);

private:
    void UpdateLength() { totalSeconds = TotalSeconds(); }
};

}  // namespace zanvel
