/*
 * Decides who may add a song, announces each accepted one to the peers and steps through the list;
 * entries of picks_ count only below count_.
 */
#include "Networking/Server/ServerSongQueue.h"

#include <algorithm>

#include "Networking/Server/ZVNetServer.h"

namespace ZVNet {

bool ServerSongQueue::CanPick(std::int32_t seat) const {
    if (count_ >= capacity) return false;
    // Host-only mode skips the per-client limit, so the host may fill the list up to capacity.
    if (server_.Settings().onlyHostChoosesSongs) return seat == server_.HostSlot();
    if (seat < 0 || server_.IsSlotSpectator(seat)) return false;
    const auto picked = std::count(picks_.begin(), picks_.begin() + count_, seat);
    return picked < server_.Settings().songsPerClient;
}

void ServerSongQueue::OnSongRequest(const NetPeer& peer, const SongRequestMessage& request) {
    const std::int32_t seat = server_.GetPeerSlot(peer);
    if (seat < 0 || !CanPick(seat) || !server_.Validator().IsSongShared(seat, request.songIndex)) return;
    picks_[static_cast<std::size_t>(count_)] = seat;
    // Only the announced seat is held to 4: a spectator host in seat 6 goes out as 4, while picks_
    // keeps 6.
    addSongMessage_.pickerSeat = static_cast<std::uint8_t>(std::clamp(seat, 0, 4));
    addSongMessage_.hash = server_.Validator().GetSongHash(seat, request.songIndex);
    const ServerSettings& settings = server_.Settings();
    addSongMessage_.speed = std::clamp(request.speed, settings.lowSongSpeed, settings.maxSongSpeed);
    server_.SendToAll(addSongMessage_, DeliveryMethod::ReliableOrdered, 0);
    ++count_;
}

void ServerSongQueue::Reset() {
    picks_.fill(0);
    count_ = 0;
    cursor_ = 0;
}

bool ServerSongQueue::Advance() {
    ++cursor_;
    // With two songs and the cursor at 0, the first call returns false and the second true.
    return cursor_ >= count_;
}

void ServerSongQueue::RemoveLast() {
    if (count_ > 0) --count_;
}

}  // namespace ZVNet
