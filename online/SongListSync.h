#pragma once
// The client's half of the song agreement of an online game: it announces the library by one
// checksum and its size, uploads the song hashes when the server asks for them (50 a node update,
// on channel 1 so the game's own channel never waits behind them), and marks each library song
// available or not from the server's bits, which continue message after message from where the
// last one stopped.
#include "Networking/Core/GlobalMessages.h"
#include "StrikeCore/SongHash.h"

namespace ZVNet {
class ZVNetNode;
}

namespace zanvel {

class OnlineGameBridge;

class SongListSync {
public:
    static constexpr int chunkSize = 50;

    // Shared with song select, which shows the available count over the library size.
    static inline int availableCount = 0;
    static inline int receivedCount = 0;

    SongListSync(ZVNet::ZVNetNode& node, OnlineGameBridge& game);

    // MD5 over the 16-byte hashes of the library in the order they are uploaded, so the server can
    // check an uploaded list against the checksum before it keeps it.
    static StrikeCore::SongHash ListChecksum(const OnlineGameBridge& game);

    void SendBeginSync();
    void OnChecksum();
    void SendNextChunk();
    void OnAvailableSongs();
    // The next bits start again at the first song, and every song is unavailable until they come.
    void Reset();

    bool sending = false;
    int NextSendIndex() const { return nextSendIndex_; }
    int NextFlagIndex() const { return nextFlagIndex_; }

private:
    ZVNet::ZVNetNode& node_;
    OnlineGameBridge& game_;
    int nextSendIndex_ = 0;
    int nextFlagIndex_ = 0;
    ZVNet::ChecksumMessage checksumMessage_;
    ZVNet::AvailableSongsMessage availableSongsMessage_;
    ZVNet::ClientHashesMessage hashesMessage_;
};

}  // namespace zanvel
