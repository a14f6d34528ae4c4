#pragma once
// The score panel of a song (blue held in song select): the best score on the chosen instrument
// with its accuracy, modifiers, instrument and difficulty, how often the song was played and for
// how long in all. A back press closes it.
#include <cstdint>
#include <string>

#include "StrikeCore/Instrument.h"
#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class SongEntry;
struct ScoreRecord;

class ScoringPanel : public engine::Component {
public:
    engine::ui::Text *highScoreTitle = nullptr, *songTitle = nullptr, *currentScore = nullptr,
                     *currentInstrument = nullptr, *currentModifiers = nullptr, *playCount = nullptr,
                     *timeplayed = nullptr;
    bool shown = false;
    // The score in large digits; the message that there is none in running text.
    float scoreFontSize = 52, messageFontSize = 30;

    void Show(const SongEntry& song, const ScoreRecord& score, StrikeCore::Instrument instrument);

    // "h:mm:ss", with "d:" before it from one day on.
    static std::string TimeSpanText(std::int64_t seconds);

protected:
    void OnEnable() override { shown = true; }
    void OnDisable() override { shown = false; }
    void Update() override;
};

}  // namespace zanvel
