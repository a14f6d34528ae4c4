/*
 * Holds the last song's figures in static storage and works out stars, totals and winners from
 * them. CollectEndOfSongStats fills the seat entries, ApplyRemoteStats replaces a seat's entry
 * with what a remote player sent, and DecideWinner derives the stars, group totals and winner
 * flags. DecideWinner needs the base scores that collecting sets, and its results go stale when an
 * entry changes after it. The readers that take a session skip seats that are not joined, since
 * the storage has an entry for every seat.
 */
#include "gameplay/SongResults.h"

#include <cmath>

#include "StrikeCore/Log.h"
#include "StrikeCore/StringUtils.h"
#include "gameplay/GameplaySession.h"

namespace zanvel {

std::vector<std::string> SongResults::sectionNames;
int SongResults::groupScore = 0;
int SongResults::groupCombo = 0;
int SongResults::groupStars = 0;

namespace {
// Empty until EnsureStats fills it, and handed out by reference so that it can; the array is then
// never replaced, so references from playerStats stay valid.
std::unique_ptr<std::array<StrikeCore::PlayerStats, PlayerSlot::SeatCount>>& StatsStorage() {
    static std::unique_ptr<std::array<StrikeCore::PlayerStats, PlayerSlot::SeatCount>> stats;
    return stats;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}
}  // namespace

void SongResults::EnsureStats() {
    if (!StatsStorage()) StatsStorage() = std::make_unique<std::array<StrikeCore::PlayerStats, PlayerSlot::SeatCount>>();
}

std::array<StrikeCore::PlayerStats, PlayerSlot::SeatCount>& SongResults::playerStats() {
    EnsureStats();
    return *StatsStorage();
}

bool SongResults::Joined(const GameplaySession& session, size_t index) { return session.SeatPlays(index); }

void SongResults::CollectEndOfSongStats(const Chart& chart,
                                        const std::array<std::unique_ptr<BasePlayer>, PlayerSlot::SeatCount>& players) {
    EnsureStats();
    sectionNames.clear();
    for (const auto& section : chart.sections) sectionNames.push_back(section.title);
    // Only a marker in last place is dropped, and BuildStats still gets the chart's full section
    // list.
    if (!sectionNames.empty() && EqualsIgnoringCase(sectionNames.back(), "_endofsong")) sectionNames.pop_back();
    auto& stats = playerStats();
    for (size_t i = 0; i < players.size(); ++i) {
        BasePlayer* player = players[i].get();
        if (!player || !player->Slot() || !player->Slot()->IsJoined()) {
            // A seat without a player in this song keeps nothing of an older one.
            stats[i] = {};
            continue;
        }
        if (player->IsRemote()) {
            // The scores in the entry are left alone, so statistics that arrived before this call
            // survive it.
            stats[i].isRemotePlayer = true;
        } else {
            stats[i] = player->BuildStats(chart.sections);
        }
        stats[i].chartBaseScore = player->GetMaxBaseScore();
        const PlayerProfile& profile = player->Profile();
        // Star power for ProDrums is counted on the Drums track.
        const ChartInstrument instrument =
            profile.chartInstrument == ChartInstrument::ProDrums ? ChartInstrument::Drums : profile.chartInstrument;
        stats[i].totalStarPowers = static_cast<int>(chart.GetTrack(instrument, profile.chartDifficulty).starPower.size());
    }
}

void SongResults::ApplyRemoteStats(int playerIndex, const StrikeCore::PlayerStats& received) {
    auto& stats = playerStats();
    if (playerIndex < 0 || playerIndex >= PlayerSlot::SeatCount) return;
    auto& entry = stats[static_cast<size_t>(playerIndex)];
    // Kept aside because the next line overwrites the whole entry; the remote flag is set after
    // the copy for the same reason.
    const int baseScore = entry.chartBaseScore;
    entry = received;
    entry.chartBaseScore = baseScore;
    entry.isRemotePlayer = true;
}

// Returns the index of the first threshold the score misses, or 7 when it misses none. For a base
// of 1000 the limits are 100, 500, 1000, 2000, 2800, 3600 and 4400, so 1999 gives 3 stars and 2000
// gives 4.
int SongResults::StarsFor(int score, int baseScore) {
    for (size_t i = 0; i < StarThresholds.size(); ++i) {
        const float threshold = std::ceil(StarThresholds[i] * static_cast<float>(baseScore));
        if (static_cast<float>(score) < threshold) return static_cast<int>(i);
    }
    return static_cast<int>(StarThresholds.size());
}

void SongResults::DecideWinner(const GameplaySession& session, const std::string& songName) {
    auto& stats = playerStats();
    groupScore = 0;
    groupCombo = 0;
    int baseSum = 0;
    int soloSum = 0;
    for (size_t i = 0; i < stats.size(); ++i) {
        if (!Joined(session, i)) continue;
        groupScore += stats[i].score;
        groupCombo += stats[i].combo;
        stats[i].stars = StarsFor(stats[i].score, stats[i].chartBaseScore);
        baseSum += stats[i].chartBaseScore;
        soloSum += stats[i].soloScore;
    }
    groupStars = StarsFor(groupScore, baseSum);
    // Solo points come in only after the stars are set, so they raise the group score but not the
    // group stars. Scores 3000 and 2000 on bases of 1000 each give 5000 against 2000, which is 4
    // stars whatever the solos add.
    groupScore += soloSum;
    MarkVersusWinners(session);
    bool anyWinner = false;
    for (const auto& entry : stats) anyWinner = anyWinner || entry.versusWinner;
    if (anyWinner) return;
    StrikeCore::Log::LogInfo("No Winner for " + songName + "!");
    for (size_t i = 0; i < stats.size(); ++i) {
        if (!Joined(session, i)) continue;
        StrikeCore::Log::LogInfo("Player " + std::to_string(i + 1) + " Score: " + std::to_string(stats[i].TotalScore()) +
                                     " isWinner: " + (stats[i].versusWinner ? "True" : "False"));
    }
}

void SongResults::MarkVersusWinners(const GameplaySession& session) {
    auto& stats = playerStats();
    int best = 0;
    for (size_t i = 0; i < stats.size(); ++i) {
        if (Joined(session, i)) best = std::max(best, stats[i].TotalScore());
    }
    for (size_t i = 0; i < stats.size(); ++i) {
        // Ties share the win: totals 5000, 5000 and 4000 mark the first two seats.
        if (Joined(session, i)) stats[i].versusWinner = stats[i].TotalScore() == best;
    }
}

int SongResults::SumLocalPlayers(const GameplaySession& session, const PlayerStatSelector& selector) {
    int sum = 0;
    const auto& stats = playerStats();
    for (size_t i = 0; i < stats.size(); ++i) sum += Joined(session, i) && !stats[i].isRemotePlayer ? selector(stats[i]) : 0;
    return sum;
}

bool SongResults::AllPlayersFullCombo(const GameplaySession& session) {
    // Only joined seats count: an empty seat keeps the entry of an older song, whose full combo
    // would otherwise stand in for a player of this one.
    int fullCombos = 0;
    const auto& stats = playerStats();
    for (size_t i = 0; i < stats.size(); ++i) fullCombos += Joined(session, i) && stats[i].IsFC() ? 1 : 0;
    return fullCombos == session.PlayerCount();
}

uint8_t SongResults::AverageAccuracy(const GameplaySession& session) {
    int count = 0;
    int sum = 0;
    const auto& stats = playerStats();
    for (size_t i = 0; i < stats.size(); ++i) {
        if (!Joined(session, i)) continue;
        ++count;
        sum += stats[i].Accuracy();
    }
    if (count == 0) return 0;
    // The cast cuts the fraction off: 95 and 98 sum to 193, which gives 96.5 and returns 96.
    return static_cast<uint8_t>(static_cast<float>(sum) / (static_cast<float>(count) * 100.0f) * 100.0f);
}

// Takes no session, so it does not ask whether the seat is joined.
bool SongResults::FullComboOf(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= PlayerSlot::SeatCount) return false;
    return playerStats()[static_cast<size_t>(slotIndex)].IsFC();
}

StrikeCore::PlayerStats SongResults::FirstJoinedStats(const GameplaySession& session) {
    const auto& stats = playerStats();
    for (size_t i = 0; i < stats.size(); ++i) {
        if (Joined(session, i)) return stats[i];
    }
    return {};
}

}  // namespace zanvel
