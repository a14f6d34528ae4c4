/*
 * Runs a real server and its scripted peers side by side, with traffic handled as the fixture
 * pumps: each round updates the server and then polls every peer. Peers frame a message as one
 * kind byte plus its body and keep what arrives as raw payloads, which the query methods decode
 * again on each call. A peer has to be joined before it sends, since sends without a connection
 * are dropped. Clearing the record also removes the message that told the peer its seat, so
 * anything needing the seat must run before that.
 */
#pragma once
// A scripted raw-peer harness over the transport: a server on loopback, and raw peers that connect
// with a chosen request, send messages or raw bytes, and record everything they receive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Networking/Core/ConnectionRequestData.h"
#include "Networking/Core/GlobalMessages.h"
#include "Networking/Core/SceneMessages.h"
#include "Networking/Server/HashDiskCache.h"
#include "Networking/Server/ZVNetServer.h"
#include "StrikeCore/Digest.h"
#include "tests/Networking/Core/LoopbackHarness.h"
#include "tests/support/TestEnvironment.h"

namespace servertest {

using namespace ZVNet;
using StrikeCore::SongHash;

// Used by the server's settings and by default in both kinds of request, so that peers match the
// server unless a test asks for another version.
inline constexpr const char* Version = "test-1";

// A profile block: valid play choices (no modifier, guitar, expert), then filler.
inline std::vector<std::uint8_t> ProfileBlock(std::uint8_t filler = 0x5A) {
    std::vector<std::uint8_t> block(40, filler);
    // The first six bytes are fixed whatever the filler: ProfileBlock(0x11) gives 0, 0, 0, 0, 0, 3
    // and then 34 bytes of 0x11.
    block[0] = block[1] = block[2] = block[3] = 0;
    block[4] = 0;  // guitar
    block[5] = 3;  // expert
    return block;
}

inline ConnectionRequestData PlayerRequest(std::string password = "", std::string version = Version) {
    ConnectionRequestData data;
    data.version = std::move(version);
    data.password = std::move(password);
    data.profile = ProfileBlock();
    return data;
}

inline ConnectionRequestData SpectatorRequest(std::string name, std::string password = "") {
    ConnectionRequestData data;
    data.version = Version;
    data.password = std::move(password);
    data.joinAsSpectator = true;
    data.playerName = std::move(name);
    return data;
}

// Builds the layout that All and Kinds take apart again, so a change to the leading byte has to be
// made in all three.
inline std::vector<std::uint8_t> Frame(const INetMessage& message) {
    PacketWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(message.MessageType()));
    message.Serialize(writer);
    // Copied out because the writer and its buffer end with this function.
    return {writer.Bytes().begin(), writer.Bytes().end()};
}

// One peer speaking the wire protocol directly.
class RawPeer {
public:
    RawPeer() : transport_(listener, zvnettest::QuickOptions()) {
        // Channel 0 is the default for sending; ShareSongs puts the song lists on channel 1.
        transport_.SetChannelsCount(2);
        EXPECT_TRUE(transport_.Start("127.0.0.1", 0));
    }

    void Connect(std::uint16_t port, const ConnectionRequestData& data) { Connect(zvnettest::Loopback(port), data); }
    void Connect(const NetEndPoint& server, const ConnectionRequestData& data) {
        PacketWriter writer;
        data.Write(writer);
        // The pointer is set at once, but the peer counts as connected only after polling has
        // recorded the connection.
        server_ = transport_.Connect(server, {writer.Bytes().begin(), writer.Bytes().end()});
    }
    // Takes the request as plain bytes, so a test can send one that ConnectionRequestData would
    // not write.
    void ConnectBytes(std::uint16_t port, const std::vector<std::uint8_t>& request) {
        server_ = transport_.Connect(zvnettest::Loopback(port), request);
    }

    void Send(const INetMessage& message, DeliveryMethod method = DeliveryMethod::ReliableOrdered, int channel = 0) {
        SendBytes(Frame(message), method, channel);
    }
    void SendBytes(const std::vector<std::uint8_t>& bytes, DeliveryMethod method = DeliveryMethod::ReliableOrdered,
                   int channel = 0) {
        // Checking the connection first also keeps the null pointer of a peer that never connected
        // from being followed. The message is dropped without a failure, so a test that sends too
        // early sees only a missing result.
        if (Connected()) transport_.Send(*server_, bytes, channel, method);
    }
    void Chat(const std::string& text) {
        ChatMessage chat;
        chat.text = text;
        Send(chat);
    }

    void Poll() { transport_.PollEvents(); }
    void Disconnect() {
        if (Connected()) transport_.DisconnectPeer(*server_);
    }
    bool Connected() const { return !listener.connected.empty(); }
    // True after any recorded disconnect, so it covers a kick from a running session as well as a
    // refused request.
    bool Refused() const { return !listener.disconnects.empty(); }
    ConnectRejectReason RejectReason() const {
        return listener.disconnects.empty() ? ConnectRejectReason::None
                                            : ReadRejectReason(listener.disconnects.back().data);
    }

    // Every message received of the kind, decoded, in arrival order.
    template <class Message>
    std::vector<Message> All() const {
        std::vector<Message> found;
        // The kind is read from a default-built message, so every type used here must be
        // constructible without arguments.
        const auto kind = static_cast<std::uint8_t>(Message().MessageType());
        for (const auto& payload : listener.received) {
            if (payload.bytes.empty() || payload.bytes[0] != kind) continue;
            PacketReader reader(payload.bytes);
            // Steps over the kind byte, leaving the reader at the body that Deserialize expects.
            reader.ReadByte();
            found.emplace_back().Deserialize(reader);
        }
        return found;
    }
    template <class Message>
    std::size_t Count() const {
        return All<Message>().size();
    }
    // The kinds received, in order.
    std::vector<MessageKind> Kinds() const {
        std::vector<MessageKind> kinds;
        for (const auto& payload : listener.received)
            if (!payload.bytes.empty()) kinds.push_back(static_cast<MessageKind>(payload.bytes[0]));
        return kinds;
    }
    // The texts of the server's notices (slot 255).
    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        for (const auto& chat : All<ChatMessage>())
            if (chat.slot == ChatMessage::serverSlot) texts.push_back(chat.text);
        return texts;
    }
    // Gives -1 before the server has answered, and again after Forget.
    std::int32_t Seat() const {
        const auto connects = All<ConnectMessage>();
        return connects.empty() ? -1 : connects.back().yourSlot;
    }
    // Connection and disconnect events stay, so Connected and Refused keep their answers.
    void Forget() { listener.received.clear(); }

    // Must stay above the transport, which is built with a reference to it and is destroyed first.
    zvnettest::RecordingListener listener;

private:
    UdpTransport transport_;
    NetPeer* server_ = nullptr;
};

inline ServerSettings TestSettings() {
    ServerSettings settings;
    settings.serverName = "ci";
    settings.version = Version;
    return settings;
}

inline UdpTransportOptions ServerTestOptions() {
    auto options = zvnettest::QuickOptions();
    // Latency reports only where a test makes them.
    options.latencyInterval = std::chrono::hours(1);
    return options;
}

// A server on loopback and its raw peers, pumped together.
class ServerFixture {
public:
    explicit ServerFixture(ServerSettings settings = TestSettings(), std::string bindAddress = "127.0.0.1")
        : dir_("server"), cache_(dir_ / "hashcache"),
          server(std::move(settings), HostStartInfo{bindAddress, "ci", 0, false, "", std::nullopt}, cache_, nullptr,
                 ServerTestOptions()) {
        // Only EXPECT works in a constructor, since gtest's ASSERT returns from the function. A
        // failed start is reported and the test carries on.
        EXPECT_TRUE(server.Start());
    }

    // Each peer lives in its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    RawPeer& NewPeer() { return *peers_.emplace_back(std::make_unique<RawPeer>()); }

    // Connects and waits for the answer: the ConnectMessage or the rejection.
    RawPeer& Join(const ConnectionRequestData& data) {
        RawPeer& peer = NewPeer();
        peer.Connect(server.Port(), data);
        // A refusal ends the wait too, so the returned peer may not be seated. Waiting here also
        // makes seats follow the order of the calls.
        EXPECT_TRUE(PumpUntil([&] { return peer.Count<ConnectMessage>() > 0 || peer.Refused(); }));
        return peer;
    }
    RawPeer& JoinPlayer() { return Join(PlayerRequest()); }
    RawPeer& JoinSpectator(const std::string& name = "watcher") { return Join(SpectatorRequest(name)); }

    void PumpOnce() {
        server.Update();
        for (auto& peer : peers_) peer->Poll();
    }
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        return zvnettest::PumpUntil(done, [this] { PumpOnce(); }, limit);
    }
    // Pumps a while so that whatever was sent has arrived (for checks that nothing came).
    void Settle(int rounds = 60) {
        // 60 rounds with a pause of 500 microseconds take at least 30 ms.
        for (int i = 0; i < rounds; ++i) {
            PumpOnce();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    // Announces the peer's sorted list, sends it when asked, and waits until the server has it.
    void ShareSongs(RawPeer& peer, std::vector<SongHash> hashes) {
        ChecksumMessage checksum = Announcement(hashes);
        // Counted before sending, so that an echo from an earlier announcement is not taken for
        // the answer to this one.
        const std::size_t echoes = peer.Count<ChecksumMessage>();
        peer.Send(checksum);
        const std::int32_t seat = peer.Seat();
        // Two answers end the wait: a complete record means the server already has the list, and
        // an echoed checksum asks for it. A failed ASSERT leaves only this method, not the calling
        // test.
        ASSERT_TRUE(PumpUntil([&] {
            const auto* record = server.Validator().Record(seat);
            return (record != nullptr && record->IsComplete()) || peer.Count<ChecksumMessage>() > echoes;
        }));
        const auto* record = server.Validator().Record(seat);
        if (record == nullptr || !record->IsComplete()) {
            for (std::size_t start = 0; start < hashes.size(); start += ClientHashesMessage::capacity) {
                ClientHashesMessage chunk;
                // Cuts the last chunk to what is left: a list of twice the capacity plus one goes
                // out as two full messages and one with a single hash.
                const std::size_t end = std::min(hashes.size(), start + ClientHashesMessage::capacity);
                chunk.hashes.assign(hashes.begin() + static_cast<std::ptrdiff_t>(start),
                                    hashes.begin() + static_cast<std::ptrdiff_t>(end));
                peer.Send(chunk, DeliveryMethod::ReliableOrdered, 1);
            }
            ASSERT_TRUE(PumpUntil([&] { return server.Validator().Record(seat)->IsComplete(); }));
        }
    }

    static ChecksumMessage Announcement(const std::vector<SongHash>& hashes) {
        StrikeCore::Digest md5 = StrikeCore::Digest::Md5();
        // The digest runs over the hashes in list order, so the same songs in another order give
        // another checksum.
        for (const auto& hash : hashes) md5.Update(hash.checksum);
        ChecksumMessage message;
        message.songCount = static_cast<std::int32_t>(hashes.size());
        message.checksum.SetData(md5.Final());
        return message;
    }

    // The flags a peer has received so far, in its list order.
    static std::vector<bool> Flags(const RawPeer& peer) {
        std::vector<bool> flags;
        // Taken by value because reading flags advances a position inside the message. Flags from
        // several messages join into one list.
        for (auto message : peer.All<AvailableSongsMessage>())
            for (std::int32_t i = 0; i < message.ReadCount(); ++i) flags.push_back(message.ReadNextFlag());
        return flags;
    }

    const std::filesystem::path& Dir() const { return dir_.path(); }

private:
    // The members depend on their order: the cache is built on this directory and the server on
    // the cache, and destruction runs the other way, peers first. Regrouping them by access would
    // break that.
    testsupport::TempDir dir_;
    HashDiskCache cache_;

public:
    ZVNetServer server;

private:
    std::vector<std::unique_ptr<RawPeer>> peers_;
};

// Song hashes in ascending order, one per letter: 'A' -> 41 00 .. 00.
inline SongHash Song(char name) {
    SongHash hash;
    hash.checksum[0] = static_cast<std::uint8_t>(name);
    return hash;
}
// Keeps the letters in the order given, so the caller must pass them ascending to get a sorted
// list.
inline std::vector<SongHash> Songs(std::string_view names) {
    std::vector<SongHash> hashes;
    for (char name : names) hashes.push_back(Song(name));
    return hashes;
}
inline std::vector<SongHash> NumberedSongs(int count) {
    std::vector<SongHash> hashes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The number is stored high byte first, so counting up also sorts upwards byte by byte:
        // 300 becomes 00 01 2C.
        hashes[static_cast<std::size_t>(i)].checksum[0] = static_cast<std::uint8_t>(i >> 16);
        hashes[static_cast<std::size_t>(i)].checksum[1] = static_cast<std::uint8_t>(i >> 8);
        hashes[static_cast<std::size_t>(i)].checksum[2] = static_cast<std::uint8_t>(i);
        // Keeps song 0 from being an all-zero hash.
        hashes[static_cast<std::size_t>(i)].checksum[15] = 1;
    }
    return hashes;
}

}  // namespace servertest
