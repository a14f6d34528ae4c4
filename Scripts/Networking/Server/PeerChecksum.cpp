/*
 * Fills one peer's hash list, then records the comparison results for it and sends them out. The
 * list and its results are sized once from the announced count, and received_ reaching that count
 * marks the list complete, whether it came from the cache or in chunks. Results are decided from
 * the front through matchPosition and nextPosition, while sentPosition follows behind and marks
 * what has already gone out.
 */
#include "Networking/Server/PeerChecksum.h"

#include <algorithm>
#include <cstring>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Digest.h"
#include "StrikeCore/Log.h"

namespace ZVNet {

// The results take their size from hashes_, which works because hashes_ is declared earlier in the
// class and members are initialised in that order. The clamp keeps a negative count from turning
// into a huge size.
PeerChecksum::PeerChecksum(const ChecksumMessage& message, std::int32_t seat, IHashCache& cache)
    : checksum_(message.checksum),
      cacheKey_(message.checksum.ToString()),
      cache_(cache),
      hashes_(static_cast<std::size_t>(std::clamp(message.songCount, 0, maxSongs))),
      seat_(seat),
      results_(hashes_.size(), 0) {
    if (cache_.Enabled()) LoadFromCache();
}

bool PeerChecksum::LoadFromCache() {
    const auto bytes = cache_.TryGetKey(cacheKey_);
    if (!bytes) return false;
    // A count of 4 bytes plus 16 for each hash: three songs make 52 bytes, and any other length is
    // a miss.
    const std::size_t expected = 4 + 16 * hashes_.size();
    if (bytes->size() != expected) return false;
    StrikeCore::BinaryReader reader(*bytes);
    if (reader.ReadInt32() != SongCount()) return false;
    std::vector<StrikeCore::SongHash> read(hashes_.size());
    for (auto& hash : read) hash.SetData(reader.ReadBytes(StrikeCore::SongHash::length));
    // MatchesChecksum reads hashes_, so the candidate list is swapped in for the check and swapped
    // out again when it fails.
    std::swap(hashes_, read);
    // A file that does not hold the list its name promises is not used.
    if (!MatchesChecksum()) {
        std::swap(hashes_, read);
        return false;
    }
    received_ = SongCount();
    return true;
}

bool PeerChecksum::MatchesChecksum() const {
    StrikeCore::Digest md5 = StrikeCore::Digest::Md5();
    for (const auto& hash : hashes_) md5.Update(hash.checksum);
    const std::vector<std::uint8_t> digest = md5.Final();
    return std::equal(digest.begin(), digest.end(), checksum_.checksum.begin(), checksum_.checksum.end());
}

std::vector<std::uint8_t> PeerChecksum::CacheBytes() const {
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(SongCount());
    for (const auto& hash : hashes_) writer.WriteBytes(hash.checksum);
    return writer.Take();
}

void PeerChecksum::AddHashes(std::span<const StrikeCore::SongHash> chunk) {
    // A chunk is taken whole or not at all: with 10 announced and 8 received, a chunk of 3 is
    // dropped, not cut to 2.
    if (chunk.size() > static_cast<std::size_t>(SongCount() - received_)) {
        StrikeCore::Log::LogError("Peer sent too many hashes!");
        return;
    }
    std::copy(chunk.begin(), chunk.end(), hashes_.begin() + received_);
    received_ += static_cast<std::int32_t>(chunk.size());
    // Only a list that matches its checksum is kept: a peer cannot plant a wrong list under the
    // checksum of another library.
    if (IsComplete() && cache_.Enabled() && MatchesChecksum()) cache_.SetValue(cacheKey_, CacheBytes());
}

void PeerChecksum::Reset() {
    std::fill(results_.begin(), results_.end(), 0);
    matchPosition = nextPosition = sentPosition = 0;
}

void PeerChecksum::SetResult(std::int8_t value) {
    if (matchPosition < 0 || matchPosition >= SongCount()) return;
    // With nextPosition 2 and matchPosition 5, songs 2 to 4 get -1, song 5 gets the value and
    // nextPosition becomes 6.
    for (std::int32_t i = std::max(nextPosition, 0); i < matchPosition; ++i) results_[static_cast<std::size_t>(i)] = -1;
    results_[static_cast<std::size_t>(matchPosition)] = value;
    nextPosition = matchPosition + 1;
}

void PeerChecksum::MarkRemaining() {
    // Past the last song, so a SetResult from this position returns at its range check.
    matchPosition = SongCount();
    for (std::int32_t i = std::max(nextPosition, 0); i < SongCount(); ++i) results_[static_cast<std::size_t>(i)] = -1;
    nextPosition = SongCount() + 1;
}

void PeerChecksum::FillAvailability(AvailableSongsMessage& message,
                                    const std::function<void(const AvailableSongsMessage&)>& send) {
    message.Rewind();
    // Stops at the first undecided song, even when later ones are decided: results 1, -1, 0, 1
    // send two flags and leave sentPosition at 2 for the next call.
    while (sentPosition < SongCount() && results_[static_cast<std::size_t>(sentPosition)] != 0) {
        message.AppendFlag(results_[static_cast<std::size_t>(sentPosition)]);
        ++sentPosition;
        if (message.AppendedCount() == static_cast<std::int32_t>(AvailableSongsMessage::maxFlags)) {
            send(message);
            message.Rewind();
        }
    }
    // When the last flag filled a message, the loop has sent it already and no empty one follows.
    if (message.AppendedCount() > 0) send(message);
}

}  // namespace ZVNet
