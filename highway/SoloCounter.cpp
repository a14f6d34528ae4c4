/*
 * Counts the notes of a solo, shows the percentage, and ends with a rating and a points line. A
 * local player goes through BeginSolo, AddSoloNoteHit per note and EndSolo, and the progress is
 * sent to the channel if there is one; a remote player's counter is driven by ApplyRemoteSolo
 * through the same methods. Tick runs the display separately, from counting to rating to points to
 * idle, using the result that EndSolo left behind. LoadSolos comes first, since BeginSolo takes
 * the note count and end time from the list by soloIndex.
 */
#include "highway/SoloCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/ProfileServices.h"

namespace zanvel {
namespace {

std::string WithPoints(std::string text, int points) {
    static constexpr std::string_view marker = "%points%";
    const std::string value = std::to_string(points);
    // The search goes on behind the inserted number, so each marker is replaced once and the new
    // text is not scanned again.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

}  // namespace

// The texts are translated on the first call and kept from then on. Their order is fixed: EndSolo
// stores 0 to 6 as an index into this array.
const std::array<std::string, 9>& SoloCounter::ResultTexts() {
    static const std::array<std::string, 9> texts = [] {
        static constexpr std::array<const char*, 9> keys{"Perfect Solo!", "Awesome Solo!", "Great Solo!",
                                                         "Good Solo!",    "Solid Solo!",   "Okay Solo...",
                                                         "Messy Solo...", "Awesome Choke!", "soloPointsText"};
        std::array<std::string, 9> translated;
        for (size_t i = 0; i < keys.size(); ++i) translated[i] = ProfileServices::Current().Translate(keys[i]);
        return translated;
    }();
    return texts;
}

SoloCounter::SoloCounter() = default;

void SoloCounter::LoadSolos(std::vector<SoloSection> playerSolos) {
    solos = std::move(playerSolos);
    soloIndex = 0;
}

void SoloCounter::BeginSolo() {
    hudShown = true;
    soloEnded = false;
    percent = 0;
    // Starting at -1 lets the AddSoloNoteHit call below bring the count to 0, and the impossible
    // shownPercent makes that call display and send 0%.
    notesHit = -1;
    shownPercent = -1;
    const bool known = soloIndex < static_cast<int>(solos.size());
    totalNotes = known ? solos[static_cast<size_t>(soloIndex)].noteCount : 0;
    endTime = known ? solos[static_cast<size_t>(soloIndex)].GetEndTime() : 0.0f;
    AddSoloNoteHit();
    StartResult();
}

void SoloCounter::AddSoloNoteHit() {
    if (soloEnded) return;
    if (!remote) {
        // The clamp keeps extra hits from going past the total. The percentage is cut, not
        // rounded: 2 of 3 notes give 66, so 100 needs every note.
        notesHit = std::clamp(notesHit + 1, 0, std::max(totalNotes, 0));
        // A solo the list does not know has no notes to share out: it stays at 0 %.
        percent = totalNotes > 0 ? static_cast<int>(static_cast<float>(notesHit) / static_cast<float>(totalNotes) * 100.0f) : 0;
    }
    // In a long solo many hits leave the whole percentage unchanged; those cause no new text,
    // pulse or message.
    if (percent == shownPercent) return;
    text = std::to_string(percent) + "%";
    pulsing = true;
    shownPercent = percent;
    textScale = {PulseScale, PulseScale};
    Send({percent, false, 0, 0, 0.0f});
}

int SoloCounter::EndSolo() {
    soloEnded = true;
    ++soloIndex;
    const int h = notesHit;
    const int t = totalNotes;
    bonus = 0;
    // The bonus grows from 60% on: 75 of 100 notes give (0.75 - 0.5) * 2 * 75 * 10 = 375, times 10
    // is 3750 points, and all 100 give 10000. Cutting to an int before the last factor keeps the
    // bonus a multiple of ten.
    if (percent >= 60 && t > 0) {
        const float x = ((static_cast<float>(h) / static_cast<float>(t) - 0.5f) * 2.0f) * static_cast<float>(h) * 10.0f;
        // Totals from a peer can be anything: the points stay inside what an int holds.
        constexpr float most = static_cast<float>(std::numeric_limits<int>::max() / 10 - 127);
        if (std::isfinite(x)) bonus = static_cast<int>(std::clamp(x, 0.0f, most)) * 10;
    }
    if (percent == 100) {
        resultIndex = 0;
    } else if (percent >= 95) {
        resultIndex = 1;
    } else if (percent >= 90) {
        resultIndex = 2;
    } else if (percent >= 80) {
        resultIndex = 3;
    } else if (percent >= 70) {
        resultIndex = 4;
    } else if (percent >= 60) {
        resultIndex = 5;
    } else {
        resultIndex = 6;
    }
    // Missing exactly one note replaces the rating but not the bonus: 49 of 50 is 98%, which had
    // chosen index 1.
    if (t == h + 1) resultIndex = AwesomeChoke;
    Send({percent, true, h, t, endTime});
    textScale = restScale;
    return bonus;
}

void SoloCounter::ApplyRemoteSolo(SoloProgress progress) {
    // The first message after an ended solo opens a new one. notesHit starts at 0 here, not -1,
    // because the remote path does not count notes.
    if (soloEnded) {
        hudShown = true;
        soloEnded = false;
        percent = 0;
        notesHit = 0;
        shownPercent = -1;
        endTime = 0.0f;
        if (remoteHighwayShown) StartResult();
    }
    percent = std::clamp(progress.percent, 0, 100);
    // This must run before EndSolo, which sets soloEnded and would make the call return without
    // showing the last percentage.
    AddSoloNoteHit();
    if (!progress.ended) return;
    // The total is set first because it is the upper limit for the hits on the next line.
    totalNotes = std::max(progress.totalNotes, 0);
    notesHit = std::clamp(progress.notesHit, 0, totalNotes);
    endTime = std::isfinite(progress.endTime) ? progress.endTime : 0.0f;
    EndSolo();
}

void SoloCounter::Reset() {
    stage_ = Stage::Idle;
    hudShown = false;
    text.clear();
    soloIndex = 0;
    // Marking the solo as ended makes stray note hits do nothing until the next BeginSolo. The
    // loaded list is kept and starts again from its first entry.
    soloEnded = true;
}

void SoloCounter::StartResult() {
    stage_ = Stage::Counting;
    stepTimer_ = 0.0f;
    endReached_ = false;
}

void SoloCounter::Send(const SoloProgress& progress) const {
    // A remote counter does not send, so progress that came from a peer is not echoed back.
    if (progressChannel && !remote) progressChannel->SendSolo(progress);
}

void SoloCounter::Tick(double songTime, float deltaTime) {
    switch (stage_) {
        case Stage::Idle:
            return;
        case Stage::Counting:
            if (endReached_) {
                text = ResultTexts()[static_cast<size_t>(resultIndex)];
                stage_ = Stage::Rating;
                stageTimer_ = ResultSeconds;
                return;
            }
            stepTimer_ += deltaTime;
            // Fixed steps make the pulse shrink at the same speed at any frame rate: a long frame
            // runs several, and the remainder waits in stepTimer_.
            while (stepTimer_ >= StepSeconds && !endReached_) {
                stepTimer_ -= StepSeconds;
                // The rating needs both the end of the solo and its end time in the song, so an
                // early EndSolo does not cut the count short.
                if (soloEnded && songTime >= endTime) {
                    endReached_ = true;
                } else if (pulsing) {
                    // Each step takes 0.04 off the scale until it would fall below the rest size,
                    // where it is set to that size and the pulse stops.
                    const float scale = textScale.x - 0.04f;
                    textScale = scale < restScale.x ? restScale : glm::vec2(scale);
                    pulsing = scale >= restScale.x;
                }
            }
            return;
        case Stage::Rating:
            stageTimer_ -= deltaTime;
            if (stageTimer_ > 0.0f) return;
            text = WithPoints(ResultTexts()[PointsText], bonus);
            stage_ = Stage::Points;
            stageTimer_ = ResultSeconds;
            return;
        case Stage::Points:
            stageTimer_ -= deltaTime;
            if (stageTimer_ > 0.0f) return;
            hudShown = false;
            text.clear();
            stage_ = Stage::Idle;
            return;
    }
}

}  // namespace zanvel
