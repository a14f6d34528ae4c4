/*
 * Keeps one record of sorted song hashes per seat and works out which songs all peers share.
 * OnChecksum creates a seat's record, from the cache or by asking the peer, and OnClientHashes
 * fills it; both can mark a comparison as due through pending_, which CompareWithHost carries out
 * and clears. When a list is announced or a peer leaves, results and sharedCount_ start again from
 * zero, because one list more or fewer can change the answer for any song.
 */
#include "Networking/Server/SongSetValidator.h"

#include <algorithm>

#include "Networking/Server/ZVNetServer.h"
#include "StrikeCore/Log.h"

namespace ZVNet {

SongSetValidator::SongSetValidator(ZVNetServer& server)
    : records_(static_cast<std::size_t>(server.SeatCount())), server_(server) {}

PeerChecksum* SongSetValidator::RecordAt(std::int32_t seat) const {
    return seat >= 0 && seat < static_cast<std::int32_t>(records_.size()) ? records_[static_cast<std::size_t>(seat)].get()
                                                                            : nullptr;
}

const PeerChecksum* SongSetValidator::Record(std::int32_t seat) const { return RecordAt(seat); }

void SongSetValidator::ResetAll() {
    for (auto& record : records_)
        if (record) record->Reset();
}

void SongSetValidator::OnChecksum() {
    NetPeer& sender = *server_.ReceivedMessage().peer;
    server_.ReceivedMessage().Read(checksumMessage_);
    const std::int32_t seat = server_.GetPeerSlot(sender);
    if (seat < 0 || seat >= static_cast<std::int32_t>(records_.size())) return;
    // Checked before anything changes, so a refused announcement leaves the seat's earlier record
    // and the results as they were.
    if (!PeerChecksum::AcceptsCount(checksumMessage_.songCount)) {
        StrikeCore::Log::LogFormatWarning("Ignored a song list of {0} songs from seat {1}", checksumMessage_.songCount,
                                          seat);
        return;
    }
    sharedCount_ = 0;
    records_[static_cast<std::size_t>(seat)] =
        std::make_unique<PeerChecksum>(checksumMessage_, seat, server_.HashCache());
    // The new list can lack songs counted as shared so far, so every record is compared afresh. A
    // lone peer needs no reset, as its record is new.
    if (server_.TotalCount() > 1) ResetAll();
    if (records_[static_cast<std::size_t>(seat)]->IsComplete())
        pending_ = true;
    else
        server_.SendTo(checksumMessage_, sender, DeliveryMethod::ReliableOrdered, 0);  // asks for the list
    server_.ShowChatNotice("servercomparingsongs");
}

void SongSetValidator::OnClientHashes() {
    NetPeer& sender = *server_.ReceivedMessage().peer;
    server_.ReceivedMessage().Read(clientHashesMessage_);
    // Hashes before an announcement have no list to go into.
    PeerChecksum* record = RecordAt(server_.GetPeerSlot(sender));
    if (record == nullptr) return;
    record->AddHashes(clientHashesMessage_.hashes);
    pending_ = true;
}

void SongSetValidator::RemoveClient(std::int32_t seat) {
    if (seat < 0 || seat >= static_cast<std::int32_t>(records_.size())) return;
    records_[static_cast<std::size_t>(seat)].reset();
    pending_ = true;
    server_.ShowChatNotice("servercomparingsongs");
    // Songs that the leaver alone lacked may now be shared, so earlier results no longer hold.
    sharedCount_ = 0;
    ResetAll();
}

void SongSetValidator::Clear() {
    for (auto& record : records_) record.reset();
    pending_ = false;
    sharedCount_ = 0;
}

std::int32_t SongSetValidator::Find(const PeerChecksum& record, const StrikeCore::SongHash& hash) {
    const auto& hashes = record.Hashes();
    // Looking for hash 5 in 2, 4, 7 ends at 7 with -1 instead of reading the rest.
    for (std::int32_t j = std::max(record.nextPosition, 0); j < record.Received(); ++j) {
        const auto order = hashes[static_cast<std::size_t>(j)] <=> hash;
        if (order == 0) return j;
        if (order > 0) return -1;
    }
    return -1;
}

void SongSetValidator::CompareWithHost() {
    if (!pending_) return;
    PeerChecksum* host = RecordAt(server_.HostSlot());
    // Without the host's list there is nothing to walk; its arrival sets pending_ again.
    if (host == nullptr) {
        pending_ = false;
        return;
    }
    const std::int32_t peers = server_.TotalCount();
    // Only songs received so far take part: a hash not yet received matches nothing.
    for (std::int32_t i = std::max(host->nextPosition, 0); i < host->Received(); ++i) {
        if (host->Results()[static_cast<std::size_t>(i)] != 0) continue;
        // A position is only a candidate until every list has matched; a song missing from one
        // list leaves all results untouched.
        host->matchPosition = i;
        // Counts the host itself. With 3 peers, one of them without a record yet, found reaches 2
        // at most and nothing is shared.
        std::int32_t found = 1;
        const StrikeCore::SongHash& hash = host->Hashes()[static_cast<std::size_t>(i)];
        for (auto& record : records_) {
            if (!record || record.get() == host) continue;
            const std::int32_t at = Find(*record, hash);
            if (at < 0) break;
            record->matchPosition = at;
            ++found;
        }
        if (found != peers) continue;
        for (auto& record : records_)
            if (record) record->SetResult(1);
        ++sharedCount_;
    }
    // Undecided songs are settled only once every list is whole, since a hash still to come could
    // make them shared.
    if (AllComplete()) {
        for (auto& record : records_)
            if (record) record->MarkRemaining();
        server_.ShowChatNotice("servervalidationcomplete");
        server_.ShowChatNotice("%" + std::to_string(sharedCount_) + "%");
    }
    pending_ = false;
    // Done after every step, whole lists or not; each record's messages go to its own seat alone.
    for (auto& record : records_) {
        if (!record) continue;
        const std::int32_t seat = record->Seat();
        record->FillAvailability(availableSongsMessage_,
                                 [&](const AvailableSongsMessage& message) { server_.SendToSlot(message, seat); });
    }
}

bool SongSetValidator::IsSongShared(std::int32_t seat, std::int32_t index) const {
    const PeerChecksum* record = RecordAt(seat);
    return record != nullptr && index >= 0 && index < record->SongCount() &&
           record->Results()[static_cast<std::size_t>(index)] == 1;
}

const StrikeCore::SongHash& SongSetValidator::GetSongHash(std::int32_t seat, std::int32_t index) const {
    return RecordAt(seat)->Hashes().at(static_cast<std::size_t>(index));
}

bool SongSetValidator::AllComplete() const {
    // A seated peer that has not announced its list yet is not complete: deciding without it would
    // send flags that its announcement soon overturns.
    for (std::int32_t seat = 0; seat < static_cast<std::int32_t>(records_.size()); ++seat) {
        const PeerChecksum* record = RecordAt(seat);
        // An empty seat without a record does not hold up the result.
        if (record != nullptr ? !record->IsComplete() : server_.PeerAt(seat) != nullptr) return false;
    }
    return true;
}

}  // namespace ZVNet
