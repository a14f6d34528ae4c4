#pragma once
// What the chart code reads of the song chosen for play and of the song speed setting. The game state
// owns these values; it installs a provider at start-up, and every chart call that needs them takes
// them as a parameter whose default is Current(), so charts can also be read and judged on their own.
#include <cstdint>
#include <functional>
#include <string>

namespace zanvel {

struct ChartSongContext {
    float songSpeed = 1.0f;         // the song speed setting as a factor (150 % gives 1.5)
    bool isMIDIChart = false;       // the chosen song's chart file is MIDI
    int32_t hopoFrequency = 0;      // the chosen song's HOPO threshold in ticks, 0 for none
    bool eighthNoteHopo = false;    // the chosen song's eighth-note HOPO option
    int32_t* delay = nullptr;       // the chosen song's delay option in ms; null when no song is chosen
    std::string checksumString{};   // the chosen song's checksum text; seeds the shuffle modifier
    bool forceFiveLane = false;     // the chosen song plays its drums in the five-lane layout

    // The values of the game state, or the defaults above while no provider is installed.
    static ChartSongContext Current();
    // Installed once at start-up, before any chart is read; read from the scan and main threads.
    static void SetProvider(std::function<ChartSongContext()> provider);
};

}  // namespace zanvel
