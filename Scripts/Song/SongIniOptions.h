#pragma once
// The gameplay options of the current song that come from its song.ini.
#include <cstdint>

#include "Song/INISyncMessage.h"

namespace zanvel {

class SongEntry;

class SongIniOptions {
public:
    static constexpr std::int32_t MaxHopoFrequency = 65535;

    bool eighthNoteHopo = false;
    std::int32_t multiplierNote = 0;
    std::int32_t hopoFrequency = 0;   // ticks, 0..65535
    std::int32_t delay = 0;           // ms
    std::int32_t videoStartTime = 0;  // ms
    double songLength = 0.0;          // seconds; set from the loaded audio or by the online host
    bool endEvents = true;
    bool fromHost = false;            // copied from the host's message; cleared by whoever uses it

    // A folder song's options from its song.ini (absent keys take their defaults); a package has none.
    void ReadFromIni(const SongEntry& entry);
    void CopyFrom(const INISyncMessage& message);
    // What a song without song.ini starts with before its chart header is read.
    void ResetForChartHeader();

private:
    // The song.ini options back to what a song without them plays with.
    void ClearSongOptions();
};

}  // namespace zanvel
