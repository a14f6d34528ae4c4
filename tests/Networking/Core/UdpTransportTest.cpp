// The transport on loopback: handshake, disconnect reasons, delivery through a lossy relay, and
// unconnected datagrams to a loopback broadcast address.
#include <gtest/gtest.h>

#include <string>

#include "Networking/Core/Crc32c.h"
#include "Networking/Core/UdpTransport.h"
#include "tests/Networking/Core/LoopbackHarness.h"

namespace {

using namespace ZVNet;
using namespace std::chrono_literals;
using zvnettest::LossyRelay;
using zvnettest::PumpUntil;
using zvnettest::RecordingListener;

// The characters alone, without a terminating zero, so sizes match the text.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A payload whose every byte follows from its index, so a damaged or misplaced one shows.
std::vector<std::uint8_t> Pattern(int index, std::size_t size) {
    // The size must be at least 1, because the first byte is written below without a check.
    std::vector<std::uint8_t> bytes(size);
    // Unsigned arithmetic wraps, which is well defined. The added 1 gives index 0 a state other
    // than zero.
    std::uint32_t state = static_cast<std::uint32_t>(index) * 2654435761u + 1;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // cycles.
        b = static_cast<std::uint8_t>(state >> 24);
    }
    // The first two bytes carry the index, low byte first: 300 is 0x012C and gives 2C 01. The
    // sequenced test reads it back from there to learn which message arrived.
    bytes[0] = static_cast<std::uint8_t>(index);
    if (size > 1) bytes[1] = static_cast<std::uint8_t>(index >> 8);
    return bytes;
}

class UdpTransportTest : public ::testing::Test {
protected:
    // Channel counts are set before starting. Failures are reported with EXPECT because the ASSERT
    // macros cannot be used in a constructor.
    UdpTransportTest() : server(serverEvents, zvnettest::QuickOptions()), client(clientEvents, zvnettest::QuickOptions()) {
        server.SetChannelsCount(2);
        client.SetChannelsCount(2);
        EXPECT_TRUE(server.Start("127.0.0.1", 0));
        EXPECT_TRUE(client.Start("127.0.0.1", 0));
    }

    // One round in the direction of travel: what the client sends can pass the relay and reach the
    // server within the same step, while the server's replies wait for the next one.
    void Step() {
        client.PollEvents();
        if (relay) relay->Pump();
        server.PollEvents();
    }
    bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
        return PumpUntil(done, [this] { Step(); }, limit);
    }
    // Connects the client (through the relay when there is one) and waits for both sides.
    void ConnectBoth(std::string_view request = "request") {
        // A test that wants the relay must create it before connecting; without one the client
        // talks to the server directly.
        const std::uint16_t port = relay ? relay->Port() : server.LocalPort();
        ASSERT_NE(client.Connect(zvnettest::Loopback(port), Bytes(request)), nullptr);
        ASSERT_TRUE(Until([&] { return !clientEvents.connected.empty() && !serverEvents.connected.empty(); }));
    }

    // The listeners are declared before the transports that refer to them, so they are destroyed
    // after them.
    RecordingListener serverEvents;
    RecordingListener clientEvents;
    UdpTransport server;
    UdpTransport client;
    // Empty unless a test sets it. It stays under the test's control during the connection, so
    // faults and forwarding can be changed midway.
    std::unique_ptr<LossyRelay> relay;
};

TEST(Crc32cTest, MatchesTheCastagnoliCheckValue) {
    const std::string text = "123456789";
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(Crc32c(bytes), 0xE3069283u);
    // Checked on its own, since Crc32c() may take a faster path that never touches the portable
    // code.
    EXPECT_EQ(Crc32cPortable(bytes), 0xE3069283u);
    // Continued over two parts, the same as over the whole.
    EXPECT_EQ(Crc32c(bytes.subspan(4), Crc32c(bytes.first(4))), 0xE3069283u);
}

TEST(Crc32cTest, FastAndPortableFormsAgreeOnEveryLengthAndAlignment) {
    const auto bytes = Pattern(1, 300);
    // Eight starting offsets cover every position within an 8-byte word. Lengths go up in steps of
    // 7, which shares no factor with 8, so they leave every remainder too: 0, 7, 14 and 21 leave
    // 0, 7, 6 and 5.
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t length = 0; start + length <= bytes.size(); length += 7) {
            const auto part = std::span<const std::uint8_t>(bytes).subspan(start, length);
            // A start value other than zero also checks that both forms continue an earlier
            // checksum alike.
            ASSERT_EQ(Crc32c(part, 0x1234), Crc32cPortable(part, 0x1234)) << start << " " << length;
        }
}

TEST(UdpTransportOptionsTest, ChannelCountOutsideOneTo64IsRefused) {
    RecordingListener events;
    UdpTransport transport(events);
    // 0 and 65 lie just outside the range; -1 shows that a negative count is not taken for a huge
    // one.
    for (int count : {0, 65, -1}) {
        try {
            transport.SetChannelsCount(count);
            // Reached only if the call did not throw; the number tells which count slipped
            // through.
            ADD_FAILURE() << count;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Channels count must be between 1 and 64");
        }
    }
    // The upper bound itself is allowed, and the refused calls before it left the transport
    // usable.
    transport.SetChannelsCount(64);
    EXPECT_EQ(transport.ChannelsCount(), 64);
}

TEST_F(UdpTransportTest, AcceptedRequestConnectsBothSidesAndCarriesData) {
    ConnectBoth("version and profile");
    ASSERT_EQ(serverEvents.requests.size(), 1u);
    EXPECT_EQ(serverEvents.requests[0], Bytes("version and profile"));
    EXPECT_EQ(client.FirstPeer(), clientEvents.connected[0]);

    // Channel 1 is the higher of the two the fixture sets up, while the answer goes out on channel
    // 0, so both carry data.
    ASSERT_TRUE(client.Send(*client.FirstPeer(), Bytes("up"), 1, DeliveryMethod::ReliableOrdered));
    server.SendToAll(Bytes("down"), 0, DeliveryMethod::ReliableOrdered);
    ASSERT_TRUE(Until([&] { return !serverEvents.received.empty() && !clientEvents.received.empty(); }));
    EXPECT_EQ(serverEvents.received[0].bytes, Bytes("up"));
    EXPECT_EQ(clientEvents.received[0].bytes, Bytes("down"));
    EXPECT_EQ(clientEvents.received[0].deliveryMethod, DeliveryMethod::ReliableOrdered);
}

TEST_F(UdpTransportTest, RejectionReachesTheClientWithItsData) {
    serverEvents.onRequest = [](ConnectionRequest& request) {
        // The bytes given to Reject() must come out unchanged in the client's disconnect data.
        const std::uint8_t reason[] = {6, 42};
        request.Reject(reason);
    };
    ASSERT_NE(client.Connect(zvnettest::Loopback(server.LocalPort()), Bytes("wrong password")), nullptr);
    ASSERT_TRUE(Until([&] { return !clientEvents.disconnects.empty(); }));
    EXPECT_EQ(clientEvents.disconnects[0].reason, DisconnectReason::ConnectionRejected);
    EXPECT_EQ(clientEvents.disconnects[0].data, (std::vector<std::uint8_t>{6, 42}));
    EXPECT_TRUE(serverEvents.connected.empty());
    EXPECT_TRUE(clientEvents.connected.empty());
    EXPECT_TRUE(serverEvents.disconnects.empty());  // a refused peer was never connected
}

TEST_F(UdpTransportTest, UnansweredRequestIsRejectedWithoutData) {
    // Returns without accepting or rejecting. The transport must then reject by itself, or the
    // client would be left waiting for an answer.
    serverEvents.onRequest = [](ConnectionRequest&) {};
    ASSERT_NE(client.Connect(zvnettest::Loopback(server.LocalPort()), Bytes("r")), nullptr);
    ASSERT_TRUE(Until([&] { return !clientEvents.disconnects.empty(); }));
    EXPECT_EQ(clientEvents.disconnects[0].reason, DisconnectReason::ConnectionRejected);
    EXPECT_TRUE(clientEvents.disconnects[0].data.empty());
}

TEST_F(UdpTransportTest, DisconnectingAPeerTellsBothSides) {
    ConnectBoth();
    server.DisconnectPeer(*serverEvents.connected[0]);
    ASSERT_TRUE(Until([&] { return !clientEvents.disconnects.empty() && !serverEvents.disconnects.empty(); }));
    // Each side gets its own reason: the one that made the call sees DisconnectPeerCalled, the
    // other a close from the remote end.
    EXPECT_EQ(serverEvents.disconnects[0].reason, DisconnectReason::DisconnectPeerCalled);
    EXPECT_EQ(clientEvents.disconnects[0].reason, DisconnectReason::RemoteConnectionClose);
    EXPECT_TRUE(server.ConnectedPeers().empty());
}

TEST_F(UdpTransportTest, APeerThatDisconnectsAndStopsAtOnceStillTellsTheOtherSide) {
    ConnectBoth();
    // As a client leaving a game does: it disconnects, and stops before the transport is serviced.
    client.DisconnectPeer(*clientEvents.connected[0]);
    client.Stop();
    // The stopped client is still polled in every step, which has to be harmless. What the server
    // learns must already have been sent by the time Stop() returned.
    ASSERT_TRUE(Until([&] { return !serverEvents.disconnects.empty(); }));
    EXPECT_EQ(serverEvents.disconnects[0].reason, DisconnectReason::RemoteConnectionClose) << "told, not timed out";
}

TEST_F(UdpTransportTest, StoppedRemoteEndIsAClosedConnection) {
    ConnectBoth();
    // No DisconnectPeer() this time: stopping alone has to tell the connected peer.
    client.Stop();
    ASSERT_TRUE(Until([&] { return !serverEvents.disconnects.empty(); }));
    EXPECT_EQ(serverEvents.disconnects[0].reason, DisconnectReason::RemoteConnectionClose);
    EXPECT_TRUE(clientEvents.disconnects.empty());  // a stopped transport reports nothing more
}

TEST_F(UdpTransportTest, SilentRemoteEndTimesOut) {
    // No faults are set, so this relay just passes datagrams on until the test cuts the line.
    relay = std::make_unique<LossyRelay>(server.LocalPort(), LossyRelay::Faults{}, 1);
    ConnectBoth();
    // Cut only after both sides are connected. Neither end can announce anything now, so each has
    // to notice the silence by itself.
    relay->forwarding = false;
    ASSERT_TRUE(Until([&] { return !clientEvents.disconnects.empty() && !serverEvents.disconnects.empty(); }));
    EXPECT_EQ(clientEvents.disconnects[0].reason, DisconnectReason::Timeout);
    EXPECT_EQ(serverEvents.disconnects[0].reason, DisconnectReason::Timeout);
}

TEST_F(UdpTransportTest, ConnectionNobodyAnswersFails) {
    relay = std::make_unique<LossyRelay>(server.LocalPort(), LossyRelay::Faults{}, 1);
    // Cut before the first datagram, so the request never reaches the server.
    relay->forwarding = false;
    // Connect() still returns a peer, as it cannot know yet that nobody answers; the failure comes
    // later as an event.
    ASSERT_NE(client.Connect(zvnettest::Loopback(relay->Port()), Bytes("r")), nullptr);
    ASSERT_TRUE(Until([&] { return !clientEvents.disconnects.empty(); }));
    // ConnectionFailed rather than Timeout, because this connection was never made.
    EXPECT_EQ(clientEvents.disconnects[0].reason, DisconnectReason::ConnectionFailed);
    EXPECT_TRUE(serverEvents.requests.empty());
}

TEST_F(UdpTransportTest, HostNamesGoThroughTheInjectedResolver) {
    // Names under .invalid never resolve by standard. With no address to send to, the call returns
    // null at once instead of reporting a failure later.
    EXPECT_EQ(client.Connect("server.invalid", server.LocalPort(), Bytes("r")), nullptr);
    ASSERT_NE(client.Connect("127.0.0.1", server.LocalPort(), Bytes("r")), nullptr);
    ASSERT_TRUE(Until([&] { return !clientEvents.connected.empty(); }));
}

TEST_F(UdpTransportTest, ReliableOrderedArrivesOnceAndInOrderThroughALossyRelay) {
    // The relay drops 10 % of datagrams, doubles 5 %, delays 10 % out of order and damages 1 %;
    // the last number seeds its random choices.
    relay = std::make_unique<LossyRelay>(
        server.LocalPort(), LossyRelay::Faults{.drop = 0.1, .duplicate = 0.05, .reorder = 0.1, .corruption = 0.01},
        46);
    ConnectBoth();
    constexpr int count = 300;
    std::vector<std::vector<std::uint8_t>> sent;
    // Of the 300 messages, six get 3000 bytes (indexes 7, 57, 107, 157, 207 and 257). The others
    // have between 8 and 47.
    for (int i = 0; i < count; ++i) {
        // Mostly small messages, now and then one larger than a datagram, which travels in fragments.
        sent.push_back(Pattern(i, i % 50 == 7 ? 3000 : 8 + i % 40));
        ASSERT_TRUE(client.Send(*client.FirstPeer(), sent.back(), 0, DeliveryMethod::ReliableOrdered));
        // Stepping after each send spreads the messages over many datagrams, so the relay has
        // enough of them to apply its faults to.
        Step();
    }
    // Longer than the usual limit, because each lost datagram has to be noticed and sent again.
    ASSERT_TRUE(Until([&] { return serverEvents.received.size() >= count; }, 20000ms))
        << serverEvents.received.size() << " of " << count;
    // Quiet time for late duplicates to show, were any delivered.
    PumpUntil([] { return false; }, [this] { Step(); }, 200ms);
    // Exactly as many as were sent, after the quiet time: a duplicate let through would make it
    // more.
    ASSERT_EQ(serverEvents.received.size(), sent.size());
    for (int i = 0; i < count; ++i) ASSERT_EQ(serverEvents.received[i].bytes, sent[i]) << "message " << i;
    // These four make sure each fault really happened; a relay that passed everything on would
    // make the test pass for nothing.
    EXPECT_GT(relay->dropped, 0);
    EXPECT_GT(relay->duplicated, 0);
    EXPECT_GT(relay->reordered, 0);
    EXPECT_GT(relay->corrupted, 0);
    EXPECT_TRUE(clientEvents.disconnects.empty());
}

TEST_F(UdpTransportTest, NoDamagedDatagramIsDelivered) {
    relay = std::make_unique<LossyRelay>(server.LocalPort(), LossyRelay::Faults{}, 3);
    ConnectBoth();
    // Switched on only now, because the handshake could not get through such a relay.
    relay->faults.corruption = 1.0;  // every datagram from here on has a changed byte
    for (int i = 0; i < 50; ++i) {
        // Both kinds are sent because they fail differently: an unreliable message is lost at
        // once, a reliable one is sent again and damaged again.
        client.Send(*client.FirstPeer(), Pattern(i, 16), 0, DeliveryMethod::Unreliable);
        client.Send(*client.FirstPeer(), Pattern(i, 16), 0, DeliveryMethod::ReliableOrdered);
        Step();
    }
    // The condition is never true, so this pumps for the full 300 ms and gives repeats their
    // chance to arrive.
    PumpUntil([] { return false; }, [this] { Step(); }, 300ms);
    // Without this count, an empty receive list might only mean that nothing was sent.
    EXPECT_GE(relay->corrupted, 50);
    EXPECT_TRUE(serverEvents.received.empty());
}

TEST_F(UdpTransportTest, SequencedDeliveryDropsStalePackets) {
    // Reordering is the only fault, so a message that is missing at the end was discarded for
    // coming too late, not lost by the relay.
    relay = std::make_unique<LossyRelay>(server.LocalPort(), LossyRelay::Faults{.reorder = 0.4}, 7);
    ConnectBoth();
    constexpr int count = 200;
    for (int i = 0; i < count; ++i) {
        client.Send(*client.FirstPeer(), Pattern(i, 12), 0, DeliveryMethod::Sequenced);
        Step();
    }
    PumpUntil([] { return false; }, [this] { Step(); }, 300ms);
    ASSERT_FALSE(serverEvents.received.empty());
    // Starts below the first index, so message 0 passes the comparison.
    int last = -1;
    for (const auto& payload : serverEvents.received) {
        // Puts the index together again from the two bytes Pattern() wrote: C7 00 is 199.
        const int index = payload.bytes[0] | payload.bytes[1] << 8;
        // Strictly greater, so gaps are fine, but a repeated or older message fails.
        EXPECT_GT(index, last);
        EXPECT_EQ(payload.bytes, Pattern(index, 12));
        EXPECT_EQ(payload.deliveryMethod, DeliveryMethod::Sequenced);
        last = index;
    }
    EXPECT_LT(serverEvents.received.size(), static_cast<std::size_t>(count));  // the stale ones were dropped
    EXPECT_GT(relay->reordered, 0);
}

TEST_F(UdpTransportTest, LatencyIsReportedForConnectedPeers) {
    // Set before connecting, so that several reports fit into the two seconds allowed below.
    server.Options().latencyInterval = 50ms;
    ConnectBoth();
    EXPECT_TRUE(Until([&] { return serverEvents.latencyReports >= 2; }, 2000ms));
}

TEST_F(UdpTransportTest, StopInsideAListenerCallStopsOnceTheCallReturns) {
    // Runs inside server.PollEvents(). The server must call itself stopped at once, but can only
    // take its connections down after this call has returned to it.
    serverEvents.onConnected = [&](NetPeer&) {
        server.Stop();
        EXPECT_FALSE(server.IsRunning());
    };
    ASSERT_NE(client.Connect(zvnettest::Loopback(server.LocalPort()), Bytes("r")), nullptr);
    ASSERT_TRUE(Until([&] { return !serverEvents.connected.empty(); }));
    EXPECT_FALSE(server.IsRunning());
    // The port goes back to 0 once the socket is gone, which shows that the postponed stop was
    // carried out.
    EXPECT_EQ(server.LocalPort(), 0);
    server.PollEvents();  // nothing left to report
    // Its own stop is not reported to the server as a lost peer.
    EXPECT_TRUE(serverEvents.disconnects.empty());
}

// Links that a sender asks for and never confirms (each of these transports sends its connect once
// and never reads again, as a forged sender would) must not keep a real player out.
TEST(UdpTransportAbuseTest, ABurstOfUnconfirmedLinksLeavesARealPeerRoomToConnectWithinASecond) {
    RecordingListener serverEvents, clientEvents, silentEvents;
    UdpTransportOptions options = zvnettest::QuickOptions();
    options.maxConnections = 4;
    options.maxPendingRequests = 4;  // eight ENet slots in all
    UdpTransport server(serverEvents, options);
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    std::vector<std::unique_ptr<UdpTransport>> silent;
    // 24 links against 8 slots, three times what the server can hold.
    for (int i = 0; i < 24; ++i) {
        silent.push_back(std::make_unique<UdpTransport>(silentEvents, zvnettest::QuickOptions()));
        ASSERT_TRUE(silent.back()->Start("127.0.0.1", 0));
        ASSERT_NE(silent.back()->Connect(zvnettest::Loopback(server.LocalPort()), Bytes("never")), nullptr);
        // A single poll sends the connect request. The transport is never polled again, so the
        // server's reply stays unanswered and the link unconfirmed.
        silent.back()->PollEvents();
    }
    // Lets the server take in the burst first, so that the real client meets a full house.
    for (int i = 0; i < 5; ++i) server.PollEvents();

    UdpTransport client(clientEvents, zvnettest::QuickOptions());
    ASSERT_TRUE(client.Start("127.0.0.1", 0));
    ASSERT_NE(client.Connect(zvnettest::Loopback(server.LocalPort()), Bytes("real")), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !clientEvents.connected.empty(); },
                          [&] {
                              client.PollEvents();
                              server.PollEvents();
                          },
                          1000ms))
        << "the real peer waited behind the unconfirmed links";
    // The unconfirmed links never got as far as a connection request, so the listener was asked
    // about the real client alone.
    EXPECT_EQ(serverEvents.requests, (std::vector<std::vector<std::uint8_t>>{Bytes("real")}));
}

// A peer that reads nothing while the host keeps sending is dropped before its backlog grows past
// the limit; the peer that reads gets everything.
TEST(UdpTransportAbuseTest, APeerThatTakesNothingIsDroppedOnceItsBacklogPassesTheLimitAndAReaderGetsEverything) {
    RecordingListener serverEvents, readerEvents, stalledEvents;
    UdpTransportOptions options = zvnettest::QuickOptions();
    options.peerTimeoutMinimumMs = 60000;  // only the backlog may drop the stalled peer
    options.peerTimeoutMaximumMs = 60000;
    // 64 KB against the 1 MB sent below, so the stalled peer must pass the limit long before the
    // end.
    options.maxBackloggedBytes = 64 * 1024;
    UdpTransport server(serverEvents, options), reader(readerEvents, zvnettest::QuickOptions()),
        stalled(stalledEvents, zvnettest::QuickOptions());
    for (UdpTransport* transport : {&server, &reader, &stalled}) ASSERT_TRUE(transport->Start("127.0.0.1", 0));
    for (UdpTransport* client : {&reader, &stalled})
        ASSERT_NE(client->Connect(zvnettest::Loopback(server.LocalPort()), Bytes("hello")), nullptr);
    // The stalled peer is polled here too, since it has to complete its handshake before it can
    // fall silent.
    ASSERT_TRUE(PumpUntil([&] { return serverEvents.connected.size() == 2 && !stalledEvents.connected.empty() &&
                                       !readerEvents.connected.empty(); },
                          [&] {
                              reader.PollEvents();
                              stalled.PollEvents();
                              server.PollEvents();
                          }));
    // From here on the stalled peer never reads: 1 MB goes out in messages of 1 KB.
    constexpr int messageCount = 1024;
    // 1024 messages of 1024 bytes make 1,048,576 bytes, 16 times the backlog limit.
    const std::vector<std::uint8_t> message(1024, 0x5A);
    int sent = 0;
    ASSERT_TRUE(PumpUntil([&] { return sent == messageCount && readerEvents.received.size() == messageCount; },
                          [&] {
                              // At most 16 messages, or 16 KB, go out per round, and the reader is
                              // polled in the same round. Sent all at once, the megabyte could
                              // push the reader's own backlog past the limit as well.
                              for (int i = 0; i < 16 && sent < messageCount; ++i, ++sent)
                                  server.SendToAll(message, 0, DeliveryMethod::ReliableOrdered);
                              server.PollEvents();
                              reader.PollEvents();
                          },
                          20000ms))
        << readerEvents.received.size() << " of " << messageCount << " reached the reader";
    ASSERT_EQ(serverEvents.disconnects.size(), 1u) << "the stalled peer is dropped";
    // The server ended this connection itself, so the reason is that of a local call and not a
    // timeout.
    EXPECT_EQ(serverEvents.disconnects[0].reason, DisconnectReason::DisconnectPeerCalled);
    EXPECT_EQ(serverEvents.connected.size(), 1u) << "the reader stays";
}

TEST(UnconnectedDatagramTest, BroadcastToALoopbackBroadcastAddressAndAnAnswerBack) {
    RecordingListener serverEvents, askerEvents;
    UdpTransportOptions serverOptions = zvnettest::QuickOptions();
    // Only the server needs to receive broadcasts; the asker gets its answer as a plain datagram.
    serverOptions.broadcastReceiveEnabled = true;
    serverOptions.unconnectedMessagesEnabled = true;
    UdpTransportOptions askerOptions = zvnettest::QuickOptions();
    askerOptions.unconnectedMessagesEnabled = true;
    // Addresses are in network byte order, so the mask is converted as well: 0x7F000001 with the
    // low 24 bits set becomes 0x7FFFFFFF.
    askerOptions.broadcastAddress = zvnettest::Loopback(0).address | htonl(0x00FFFFFF);  // 127.255.255.255
    UdpTransport server(serverEvents, serverOptions), asker(askerEvents, askerOptions);
    // A loopback broadcast reaches a socket bound to every address, not one bound to 127.0.0.1.
    ASSERT_TRUE(server.Start("0.0.0.0", 0));
    ASSERT_TRUE(asker.Start("127.0.0.1", 0));

    ASSERT_TRUE(asker.SendBroadcast(Bytes("who is there"), server.LocalPort()));
    ASSERT_TRUE(PumpUntil([&] { return !serverEvents.datagrams.empty(); }, [&] { server.PollEvents(); }));
    EXPECT_EQ(serverEvents.datagrams[0].bytes, Bytes("who is there"));
    EXPECT_EQ(serverEvents.datagrams[0].type, UnconnectedMessageType::Broadcast);
    // The sender's port must be the real one, because the answer below is sent to exactly this
    // address.
    EXPECT_EQ(serverEvents.datagrams[0].from.port, asker.LocalPort());

    ASSERT_TRUE(server.SendUnconnected(Bytes("here"), serverEvents.datagrams[0].from));
    ASSERT_TRUE(PumpUntil([&] { return !askerEvents.datagrams.empty(); }, [&] { asker.PollEvents(); }));
    EXPECT_EQ(askerEvents.datagrams[0].bytes, Bytes("here"));
    // The answer went to one address, so it arrives as Basic, unlike the broadcast above.
    EXPECT_EQ(askerEvents.datagrams[0].type, UnconnectedMessageType::Basic);
}

TEST(UnconnectedDatagramTest, DamagedOrUnwantedDatagramsAreNotDelivered) {
    RecordingListener closedEvents, openEvents;
    UdpTransportOptions open = zvnettest::QuickOptions();
    open.unconnectedMessagesEnabled = true;
    // One transport keeps unconnected messages off and the other turns them on; each sends to the
    // other.
    UdpTransport closed(closedEvents, zvnettest::QuickOptions()), receiver(openEvents, open);
    ASSERT_TRUE(closed.Start("127.0.0.1", 0));
    ASSERT_TRUE(receiver.Start("127.0.0.1", 0));

    // Without unconnected messages switched on, nothing is delivered.
    ASSERT_TRUE(receiver.SendUnconnected(Bytes("hello"), zvnettest::Loopback(closed.LocalPort())));
    // Raw datagrams in our framing with a wrong trailer, and ones too short to hold one.
    const int raw = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(receiver.LocalPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The first is complete in form, with four zero bytes where the checksum belongs. The second
    // has three bytes after its five-byte header, too few for that trailer, and the third ends
    // inside the header.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {'Z', 'V', 'N', 'U', 0, 'h', 'i', 0, 0, 0, 0}, {'Z', 'V', 'N', 'U', 0, 1, 2, 3}, {'Z', 'V'}};
    for (const auto& datagram : damaged)
        sendto(raw, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(raw);
    // Sent last, so that its arrival shows the receiver is working and has had the damaged ones to
    // deal with first. The closed transport may still send, though it accepts none itself.
    ASSERT_TRUE(closed.SendUnconnected(Bytes("intact"), zvnettest::Loopback(receiver.LocalPort())));

    ASSERT_TRUE(PumpUntil([&] { return !openEvents.datagrams.empty(); }, [&] {
        closed.PollEvents();
        receiver.PollEvents();
    }));
    // Another 100 ms for a wrongly accepted datagram to show in either listener.
    PumpUntil([] { return false; }, [&] { closed.PollEvents(); receiver.PollEvents(); }, 100ms);
    ASSERT_EQ(openEvents.datagrams.size(), 1u);
    EXPECT_EQ(openEvents.datagrams[0].bytes, Bytes("intact"));
    EXPECT_TRUE(closedEvents.datagrams.empty());
}

}  // namespace
