#pragma once
// What song select asks of the rest of the game: the preview audio, the settings it reads, the
// focus of the window, the players' common instrument and the hand-over of the chosen song. The
// game's answers are the default; tests install their own clock-driven stand-in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StrikeCore/Instrument.h"
#include "StrikeCore/GameSetting.h"
#include "menus/ServiceSlot.h"

namespace zanvel {

class SongEntry;

class SongSelectHost : public ServiceSlot<SongSelectHost> {
public:
    virtual ~SongSelectHost() = default;

    // Preview audio through the audio manager.
    virtual void PreviewFadeOut();
    virtual void PreviewFadeOutAndStop();
    virtual void LoadPreview(const std::shared_ptr<SongEntry>& song);
    // Playback position and loaded length, in seconds.
    virtual double PreviewPosition() const;
    virtual double PreviewLength() const;

    virtual int PreviewVolume() const;
    virtual bool PauseOnFocusLost() const;
    virtual bool HasFocus() const;
    // The `song_speed` setting in percent.
    virtual int SongSpeed() const;
    virtual StrikeCore::Instrument CommonInstrument() const;
    // The `song_speed` setting itself, for editing in place; null before the settings exist.
    virtual StrikeCore::GameSetting* SongSpeedSetting() const;
    // The song folders the scan searches.
    virtual std::vector<std::string> SongFolders() const;
    // Lets go of any song audio, so that its files can be deleted.
    virtual void UnloadAudio();
    // The game is in practice mode.
    virtual bool IsPractice() const;

    // The players have chosen: the song (the first of the set list when one runs) goes to the next
    // screen, `nextScreen` when one is set (player selection), else gameplay with the seated players'
    // current choices.
    virtual void PlayChosen(const std::shared_ptr<SongEntry>& song, bool setlist);

    std::function<void(const std::shared_ptr<SongEntry>&)> nextScreen;
};

}  // namespace zanvel
