#pragma once
// The bookkeeping and read-out of a player's solos: during a solo the share of its notes hit as a
// percentage that pulses when it changes; when the solo ends, its rating and then the bonus it adds
// to the player's solo bonus. The player tells it where solos begin and end and which notes are
// hit; its highway ticks it once a frame and draws what it shows.
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "charts/SoloSection.h"
#include "highway/SoloProgress.h"

namespace zanvel {

class SoloCounter {
public:
    // Ratings in order: "Perfect Solo!", "Awesome Solo!", "Great Solo!", "Good Solo!", "Solid Solo!",
    // "Okay Solo...", "Messy Solo...", "Awesome Choke!" (one note missed); then the points text.
    static constexpr int AwesomeChoke = 7;
    static constexpr int PointsText = 8;
    static constexpr float StepSeconds = 0.032f;
    static constexpr float ResultSeconds = 1.5f;
    static constexpr float PulseScale = 0.85f;
    static constexpr glm::vec2 restScale{0.7f, 0.7f};

    // The nine texts, translated the first time they are asked for and shared by every counter.
    static const std::array<std::string, 9>& ResultTexts();

    SoloCounter();

    // The solos of the player's note list, in order; a remote player counts none.
    void LoadSolos(std::vector<SoloSection> playerSolos);
    void BeginSolo();
    void AddSoloNoteHit();
    // Ends the running solo; gives the bonus, which the player adds to its solo bonus.
    int EndSolo();
    // A remote player's progress as online play received it.
    void ApplyRemoteSolo(SoloProgress progress);
    void Reset();
    // One frame of the read-out: the pulse, then, once the solo has ended and the song reaches its
    // end, the rating and the points, each for 1.5 s, then the read-out hides.
    void Tick(double songTime, float deltaTime);

    // Set for a local player in online play; the counter then sends its progress through it.
    ISoloProgressChannel* progressChannel = nullptr;
    bool remote = false;
    // Whether the remote player's highway is shown at all (online play may hide remote highways).
    bool remoteHighwayShown = true;

    std::vector<SoloSection> solos;
    int soloIndex = 0;
    int percent = 0;
    int shownPercent = -1;
    int totalNotes = 0;
    int notesHit = 0;
    float endTime = 0.0f;
    bool soloEnded = true;
    bool pulsing = false;
    glm::vec2 textScale = restScale;
    int resultIndex = 0;  // rating of the last ended solo
    int bonus = 0;        // of the last ended solo

    // What the read-out shows.
    bool hudShown = false;
    std::string text;

private:
    enum class Stage { Idle, Counting, Rating, Points };
    void StartResult();
    void Send(const SoloProgress& progress) const;

    Stage stage_ = Stage::Idle;
    float stepTimer_ = 0.0f;
    float stageTimer_ = 0.0f;
    bool endReached_ = false;  // the song reached the end; the rating shows on the next frame
};

}  // namespace zanvel
