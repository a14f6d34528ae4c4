#pragma once
// One peer's song list as the server learns it, and the peer's results of the song-set
// comparison: per song 0 not decided yet, 1 shared by every peer, -1 not shared. The list comes
// from the peer in chunks, or whole from the hash cache when the peer announced a list the server
// has seen before.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Networking/Core/GlobalMessages.h"
#include "Networking/Server/HashDiskCache.h"
#include "StrikeCore/SongHash.h"

namespace ZVNet {

class PeerChecksum {
public:
    // A peer announces its count; the server holds at most this many hashes for it.
    static constexpr std::int32_t maxSongs = 250000;

    // Whether the server takes a list of that size at all.
    static bool AcceptsCount(std::int32_t songCount) { return songCount >= 0 && songCount <= maxSongs; }

    // `message.songCount` must be accepted by AcceptsCount. Tries the cache first.
    PeerChecksum(const ChecksumMessage& message, std::int32_t seat, IHashCache& cache);

    // Appends the next chunk; a chunk that would run past the announced count is dropped and
    // logged. The completed list is cached when it matches the announced checksum.
    void AddHashes(std::span<const StrikeCore::SongHash> chunk);
    bool IsComplete() const { return received_ == SongCount(); }
    // Results and positions back to the first song; the hashes stay.
    void Reset();

    // Every position from the next one up to the match position gets -1, the match position gets
    // `value`, and the next position follows it.
    void SetResult(std::int8_t value);
    // Everything from the next position to the end gets -1.
    void MarkRemaining();
    // Sends the decided results not sent yet, in list order, 6400 flags a message at most.
    void FillAvailability(AvailableSongsMessage& message, const std::function<void(const AvailableSongsMessage&)>& send);

    std::int32_t SongCount() const { return static_cast<std::int32_t>(hashes_.size()); }
    std::int32_t Received() const { return received_; }
    std::int32_t Seat() const { return seat_; }
    const std::vector<StrikeCore::SongHash>& Hashes() const { return hashes_; }
    const std::vector<std::int8_t>& Results() const { return results_; }
    const std::string& CacheKey() const { return cacheKey_; }

    std::int32_t matchPosition = 0;
    std::int32_t nextPosition = 0;
    std::int32_t sentPosition = 0;

private:
    // The list's checksum as a peer computes it: MD5 over its hashes in list order.
    bool MatchesChecksum() const;
    bool LoadFromCache();
    std::vector<std::uint8_t> CacheBytes() const;

    StrikeCore::SongHash checksum_;
    std::string cacheKey_;
    IHashCache& cache_;
    std::vector<StrikeCore::SongHash> hashes_;
    std::int32_t seat_;
    std::int32_t received_ = 0;
    std::vector<std::int8_t> results_;
};

}  // namespace ZVNet
