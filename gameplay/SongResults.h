#pragma once
// The results of the last song: one entry per seat, the chart's section names, and the group
// totals and stars. Filled by the gameplay driver when a song ends or is quit; read by the results
// screen, presence, analytics and online play. Entries outlive scenes; readers check the seat.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StrikeCore/PlayerStats.h"
#include "charts/Chart.h"
#include "gameplay/BasePlayer.h"

namespace zanvel {

struct GameplaySession;

class SongResults {
public:
    using PlayerStatSelector = std::function<int(const StrikeCore::PlayerStats&)>;
    static constexpr std::array<float, 7> StarThresholds{0.1f, 0.5f, 1.0f, 2.0f, 2.8f, 3.6f, 4.4f};

    static void EnsureStats();
    static void CollectEndOfSongStats(const Chart& chart,
                                      const std::array<std::unique_ptr<BasePlayer>, PlayerSlot::SeatCount>& players);
    // A remote player's statistics from the network; the base score computed here is kept.
    static void ApplyRemoteStats(int playerIndex, const StrikeCore::PlayerStats& stats);
    static void DecideWinner(const GameplaySession& session, const std::string& songName);
    static int StarsFor(int score, int baseScore);
    static void MarkVersusWinners(const GameplaySession& session);
    // Sums over the joined seats that are not remote players: an empty seat keeps the entry of an
    // older song.
    static int SumLocalPlayers(const GameplaySession& session, const PlayerStatSelector& selector);
    // Every joined seat made a full combo.
    static bool AllPlayersFullCombo(const GameplaySession& session);
    static uint8_t AverageAccuracy(const GameplaySession& session);
    static bool FullComboOf(int slotIndex);
    static StrikeCore::PlayerStats FirstJoinedStats(const GameplaySession& session);

    static std::array<StrikeCore::PlayerStats, PlayerSlot::SeatCount>& playerStats();
    static std::vector<std::string> sectionNames;
    static int groupScore;
    static int groupCombo;
    static int groupStars;

private:
    // The seat is joined and played the song (a seat left without a player did not).
    static bool Joined(const GameplaySession& session, size_t index);
};

}  // namespace zanvel
