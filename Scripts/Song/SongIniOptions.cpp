/*
 * Fills the current song's options from its song.ini, a host's message or plain defaults. Each way
 * overwrites the gameplay values the previous song left, but only CopyFrom and ResetForChartHeader
 * touch songLength and fromHost.
 */
#include "Song/SongIniOptions.h"

#include <algorithm>

#include "Song/SongEntry.h"
#include "Song/SongIniText.h"

namespace zanvel {

void SongIniOptions::ReadFromIni(const SongEntry& entry) {
    if (entry.isEnc) {
        // Whatever the previous song left in endEvents must not switch end events off for a package.
        ClearSongOptions();
        return;
    }
    StrikeCore::INIParser ini;
    SongIniText::OpenIfExists(ini, entry.iniPath());
    // Values outside the range are pulled to the nearest limit: -5 becomes 0 and 70000 becomes
    // 65535.
    hopoFrequency = std::clamp(ini.ReadValue("song", "hopo_frequency", 0), 0, MaxHopoFrequency);
    eighthNoteHopo = ini.ReadValue("song", "eighthnote_hopo", false);
    multiplierNote = ini.ReadValue("song", "multiplier_note", 0);
    delay = ini.ReadValue("song", "delay", 0);
    videoStartTime = ini.ReadValue("song", "video_start_time", 0);
    endEvents = ini.ReadValue("song", "end_events", true);
}

void SongIniOptions::CopyFrom(const INISyncMessage& message) {
    eighthNoteHopo = message.eighthNoteHopo;
    multiplierNote = message.multiplierNote;
    hopoFrequency = message.hopoFrequency;
    songLength = message.songLength;
    delay = message.delay;
    videoStartTime = message.videoStartTime;
    endEvents = message.endEvents;
    // ReadFromIni leaves this mark standing; here only ResetForChartHeader takes it back.
    fromHost = true;
}

void SongIniOptions::ClearSongOptions() {
    eighthNoteHopo = false;
    multiplierNote = 0;
    hopoFrequency = 0;
    delay = 0;
    videoStartTime = 0;
    // True matches the default ReadFromIni uses for an absent key.
    endEvents = true;
}

void SongIniOptions::ResetForChartHeader() {
    ClearSongOptions();
    songLength = 0.0;
    fromHost = false;
}

}  // namespace zanvel
