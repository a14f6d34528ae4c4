#pragma once
// The set list of an online game as the server keeps it: who picked each position (the clients
// know the songs from the AddSongMessages), how many songs it holds and which one is playing.
#include <array>
#include <cstdint>

#include "Networking/Core/SceneMessages.h"

namespace ZVNet {

class NetPeer;
class ZVNetServer;

class ServerSongQueue {
public:
    static constexpr std::int32_t capacity = 100;

    explicit ServerSongQueue(ZVNetServer& server) : server_(server) {}

    // Whether the seat may add a song now.
    bool CanPick(std::int32_t seat) const;
    // Adds the requested song of the sender's list when the sender may pick and every peer has the
    // song; a refused request is ignored.
    void OnSongRequest(const NetPeer& peer, const SongRequestMessage& request);
    void Reset();
    // Moves to the next song; true when the set list is over (also for an empty one).
    bool Advance();
    // Drops the last song (nothing when empty), or all of them.
    void RemoveLast();
    void Clear() { count_ = 0; }

    std::int32_t Count() const { return count_; }
    std::int32_t Cursor() const { return cursor_; }
    std::int32_t PickerAt(std::int32_t position) const { return picks_[static_cast<std::size_t>(position)]; }

private:
    std::array<std::int32_t, capacity> picks_{};
    std::int32_t count_ = 0;
    std::int32_t cursor_ = 0;
    AddSongMessage addSongMessage_;
    ZVNetServer& server_;
};

}  // namespace ZVNet
