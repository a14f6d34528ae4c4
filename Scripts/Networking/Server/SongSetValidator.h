#pragma once
// Finds the songs every peer of a server has. Each peer announces the size and checksum of its
// sorted song list; the server takes the list from its disk cache or asks the peer for it, then
// walks the host's list once, finding each song in every other list from where the last match
// left off. Each peer learns, song by song in its own list order, whether the song is shared.
#include <cstdint>
#include <memory>
#include <vector>

#include "Networking/Core/GlobalMessages.h"
#include "Networking/Server/PeerChecksum.h"

namespace ZVNet {

class ZVNetServer;

class SongSetValidator {
public:
    explicit SongSetValidator(ZVNetServer& server);

    // The server's handlers of ChecksumMessage and ClientHashesMessage.
    void OnChecksum();
    void OnClientHashes();
    // The peer of that seat left: the comparison starts again without it.
    void RemoveClient(std::int32_t seat);
    void Clear();
    // One comparison step, when one is due.
    void CompareWithHost();

    // False for a seat without a list or an index outside it.
    bool IsSongShared(std::int32_t seat, std::int32_t index) const;
    // Call only where IsSongShared holds.
    const StrikeCore::SongHash& GetSongHash(std::int32_t seat, std::int32_t index) const;
    // Every seated peer has announced its list, and every list is whole.
    bool AllComplete() const;

    bool Pending() const { return pending_; }
    std::int32_t SharedCount() const { return sharedCount_; }
    const PeerChecksum* Record(std::int32_t seat) const;

private:
    PeerChecksum* RecordAt(std::int32_t seat) const;
    void ResetAll();
    // The first position from `record.nextPosition` below what it has received whose hash equals
    // `hash`, or -1. Lists are sorted, so the search stops at the first larger hash.
    static std::int32_t Find(const PeerChecksum& record, const StrikeCore::SongHash& hash);

    bool pending_ = false;
    AvailableSongsMessage availableSongsMessage_;
    ChecksumMessage checksumMessage_;
    ClientHashesMessage clientHashesMessage_;
    std::vector<std::unique_ptr<PeerChecksum>> records_;
    ZVNetServer& server_;
    std::int32_t sharedCount_ = 0;
};

}  // namespace ZVNet
