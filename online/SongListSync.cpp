/*
 * Carries the client's side of matching song libraries with the server. The checksum goes out
 * first; when the server asks for the list, the upload walks the library from song 0 in chunks,
 * and the server's flags are applied in library order. Upload and flags each keep their own
 * position, which fits only while the library's order and size stay the same.
 */
#include "online/SongListSync.h"

#include <algorithm>

#include "Networking/Core/ZVNetNode.h"
#include "StrikeCore/Digest.h"
#include "online/ChatLog.h"
#include "online/OnlineGameBridge.h"

namespace zanvel {

SongListSync::SongListSync(ZVNet::ZVNetNode& node, OnlineGameBridge& game) : node_(node), game_(game) {}

StrikeCore::SongHash SongListSync::ListChecksum(const OnlineGameBridge& game) {
    auto digest = StrikeCore::Digest::Md5();
    for (const StrikeCore::SongHash& hash : game.GetSongHashes(0, game.SongCount())) digest.Update(hash.checksum);
    StrikeCore::SongHash checksum;
    checksum.SetData(digest.Final());
    return checksum;
}

void SongListSync::SendBeginSync() {
    checksumMessage_.checksum = ListChecksum(game_);
    checksumMessage_.songCount = game_.SongCount();
    node_.SendToServer(checksumMessage_, ZVNet::DeliveryMethod::ReliableOrdered, 0);
}

void SongListSync::OnChecksum() {
    // The server asks for the list: it starts from the first song whatever was sent before.
    nextSendIndex_ = 0;
    sending = true;
    game_.Chat().AddSystemMessage("beginsongsync", ChatLog::infoColour, true);
}

// 120 songs go out as 50, 50 and 20, and the call that sends the last chunk also clears sending.
// An empty library sends no hashes and just clears it.
void SongListSync::SendNextChunk() {
    const int songCount = game_.SongCount();
    if (nextSendIndex_ < songCount) {
        const int count = std::min(chunkSize, songCount - nextSendIndex_);
        hashesMessage_.hashes = game_.GetSongHashes(nextSendIndex_, count);
        nextSendIndex_ += count;
        node_.SendToServer(hashesMessage_, ZVNet::DeliveryMethod::ReliableOrdered, 1);
    }
    if (nextSendIndex_ >= songCount) sending = false;
}

void SongListSync::OnAvailableSongs() {
    node_.ReceivedMessage().Read(availableSongsMessage_);
    // The message object is reused, so its reading position goes back to the first flag.
    availableSongsMessage_.Rewind();
    const int songCount = game_.SongCount();
    const int flagCount = availableSongsMessage_.ReadCount();
    int i = 0;
    // Flags beyond the last song are dropped: with 120 songs and 100 already marked, a message of
    // 24 flags uses 20.
    while (nextFlagIndex_ + i < songCount && i < flagCount) {
        game_.SetAvailableOnline(nextFlagIndex_ + i, availableSongsMessage_.ReadNextFlag());
        ++i;
    }
    nextFlagIndex_ += i;
    receivedCount = nextFlagIndex_;
    availableCount = game_.AvailableOnlineCount();
}

// The upload's position is left alone; OnChecksum restarts that.
void SongListSync::Reset() {
    nextFlagIndex_ = 0;
    receivedCount = 0;
    game_.SetAvailableOnline(false);
    availableCount = 0;
}

}  // namespace zanvel
