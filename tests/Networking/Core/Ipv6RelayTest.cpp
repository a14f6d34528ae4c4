// The IPv6 relay in front of the IPv4 transport: datagrams both ways, the real address of every
// relayed sender, idle expiry, the bounds a flood of source addresses meets, and the transport
// serving and joining over ::1. Without ::1 on the machine the tests skip and say so.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include "Networking/Core/Ipv6Relay.h"
#include "Networking/Core/UdpTransport.h"
#include "tests/Networking/Core/LoopbackHarness.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace ZVNet;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using zvnettest::PumpUntil;
using zvnettest::RecordingListener;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A non-blocking UDP socket on ::1 or 127.0.0.1 with a free port.
class Socket {
public:
    // The port stays 0, so the kernel picks a free one, which EndPoint reads back. Non-blocking
    // mode is what lets Receive poll against a deadline and Silent return when nothing has
    // arrived.
    explicit Socket(bool ipv6) : ipv6_(ipv6), fd_(::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
        if (ipv6) {
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_addr = in6addr_loopback;
            bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        } else {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        }
    }
    ~Socket() { ::close(fd_); }
    bool Bound() const { return fd_ >= 0 && bound_; }
    NetEndPoint EndPoint() const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        return From(address);
    }
    // The destination must be of the socket's own family. The result of the send is ignored, so a
    // failed send shows up later as a missing datagram.
    void SendTo(const NetEndPoint& to, std::string_view text) const {
        if (to.IsIpv6()) {
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_port = htons(to.port);
            std::memcpy(&address.sin6_addr, to.ipv6->bytes.data(), 16);
            ::sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
        } else {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(to.port);
            // The IPv4 address is held in network byte order and copied as it is, while the port
            // is held in host order and needs htons.
            address.sin_addr.s_addr = to.address;
            ::sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    // The next datagram and its sender, waiting up to a second for it.
    std::optional<std::pair<std::string, NetEndPoint>> Receive() const {
        const auto until = Clock::now() + 1s;
        char buffer[2048];
        do {
            sockaddr_storage from{};
            socklen_t length = sizeof from;
            const ssize_t size = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // Zero counts as success because a UDP datagram may be empty; a negative result,
            // normally "nothing there yet", leads to another try after 1 ms.
            if (size >= 0) return std::pair{std::string(buffer, static_cast<std::size_t>(size)), From(from)};
            std::this_thread::sleep_for(1ms);
        } while (Clock::now() < until);
        return std::nullopt;
    }
    // Shows only that nothing arrived within about 20 ms, and consumes a datagram if there is one.
    // The short buffer is enough, since a longer datagram is cut off and still returns a size.
    bool Silent() const {
        char buffer[16];
        std::this_thread::sleep_for(20ms);
        return ::recv(fd_, buffer, sizeof buffer, 0) < 0;
    }

private:
    // An IPv6 end point carries 0 as its IPv4 address and an IPv4 one carries no IPv6 bytes. The
    // tests compare end points for equality, so both forms must be filled in the same way each
    // time. Scope and flow information are dropped.
    static NetEndPoint From(const sockaddr_storage& address) {
        if (address.ss_family == AF_INET6) {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
            Ipv6Address bytes;
            std::memcpy(bytes.bytes.data(), &v6.sin6_addr, 16);
            return NetEndPoint{0, ntohs(v6.sin6_port), bytes};
        }
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        return NetEndPoint{v4.sin_addr.s_addr, ntohs(v4.sin_port), std::nullopt};
    }

    bool ipv6_;
    int fd_;
    bool bound_ = false;
};

NetEndPoint Ipv6LoopbackAt(std::uint16_t port) { return *NetEndPoint::Parse("::1", port); }

// A documentation address (2001:db8::/32): `net` picks the /64, `host` the address within it.
NetEndPoint Remote(int net, int host) {
    // The decimal digits are pasted in as hexadecimal groups, so Remote(2, 50) is 2001:db8:0:2::50
    // at port 4000. Different numbers still give different addresses, as long as they have at most
    // four digits.
    return *NetEndPoint::Parse("2001:db8:0:" + std::to_string(net) + "::" + std::to_string(host), 4000);
}

// A relay in front of a plain IPv4 socket that stands for the ENet host.
struct RelayBench {
    // Port 0 lets the system choose the front port, which Front asks the relay for afterwards.
    explicit RelayBench(bool acceptNewSenders, Ipv6RelayOptions options = {}) {
        std::string failure;
        relay = Ipv6Relay::Open(0, enet.EndPoint(), acceptNewSenders, options, failure);
        // EXPECT is used because the ASSERT macros return from the enclosing function and cannot
        // be used in a constructor.
        EXPECT_NE(relay, nullptr) << failure;
    }
    NetEndPoint Front() const { return Ipv6LoopbackAt(relay->FrontPort()); }

    // Declared before the relay, so this socket is bound when the relay is opened towards its end
    // point, and is closed only after the relay is gone.
    Socket enet{false};
    std::unique_ptr<Ipv6Relay> relay;
};

TEST(Ipv6RelayTest, DatagramsGoBothWaysAndEachSenderReachesTheHostAsAnAddressOfItsOwnThatMapsBackToIt) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    RelayBench bench(true);
    Socket first(true), second(true);
    first.SendTo(bench.Front(), "from the first");
    second.SendTo(bench.Front(), "from the second");
    // One pump has to carry both waiting datagrams, not just the first.
    bench.relay->Pump(Clock::now());

    std::optional<NetEndPoint> loopbackOf[2];
    // The order of arrival is not assumed: the text tells which socket sent the datagram, and
    // RemoteOf must name that same socket.
    for (int i = 0; i < 2; ++i) {
        const auto got = bench.enet.Receive();
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->second.IsIpv6());
        const auto remote = bench.relay->RemoteOf(got->second);
        ASSERT_TRUE(remote) << got->second.ToString();
        const Socket& sender = got->first == "from the first" ? first : second;
        EXPECT_EQ(*remote, sender.EndPoint()) << "the real address of " << got->first;
        loopbackOf[&sender == &first ? 0 : 1] = got->second;
    }
    ASSERT_TRUE(loopbackOf[0] && loopbackOf[1]);
    EXPECT_NE(*loopbackOf[0], *loopbackOf[1]);
    EXPECT_EQ(bench.relay->MappingCount(), 2u);

    // The replies go out in the opposite order to the greetings, so a relay that matched them by
    // order instead of by loopback address would deliver them to the wrong sockets.
    bench.enet.SendTo(*loopbackOf[1], "to the second");
    bench.enet.SendTo(*loopbackOf[0], "to the first");
    bench.relay->Pump(Clock::now());
    for (const auto& [socket, text] : {std::pair{&first, "to the first"}, std::pair{&second, "to the second"}}) {
        const auto got = socket->Receive();
        ASSERT_TRUE(got) << text;
        EXPECT_EQ(got->first, text);
        EXPECT_EQ(got->second, bench.Front()) << "the reply leaves through the front port";
    }
}

TEST(Ipv6RelayTest, AClientsRelayCarriesOnlyTheEndPointsItWasAskedFor) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    // With false, the relay accepts no unknown senders, so mappings come only from LoopbackFor.
    RelayBench bench(false);
    Socket server(true), stranger(true);
    const auto loopback = bench.relay->LoopbackFor(server.EndPoint(), Clock::now());
    ASSERT_TRUE(loopback);
    EXPECT_EQ(bench.relay->LoopbackFor(server.EndPoint(), Clock::now()), loopback) << "one mapping per end point";

    // A datagram sent to the loopback address leaves the relay towards the server. The source the
    // server sees is then the address that both the server and the stranger write to.
    bench.enet.SendTo(*loopback, "request");
    bench.relay->Pump(Clock::now());
    const auto asked = server.Receive();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->first, "request");
    server.SendTo(asked->second, "answer");
    // Sent before the same pump as the answer, so the relay has both in hand and must tell them
    // apart by sender.
    stranger.SendTo(asked->second, "unasked");
    bench.relay->Pump(Clock::now());
    const auto answered = bench.enet.Receive();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->first, "answer");
    EXPECT_EQ(answered->second, *loopback);
    // The answer has been taken off the socket by now, so anything still arriving would be the
    // stranger's text. The mapping count below shows that the stranger did not get a mapping
    // either.
    EXPECT_TRUE(bench.enet.Silent()) << "a sender nobody asked for is not relayed";
    EXPECT_EQ(bench.relay->MappingCount(), 1u);
}

TEST(Ipv6RelayTest, MappingsCloseOnceIdleUnconfirmedOnesSooner) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    Ipv6RelayOptions options;
    options.unconfirmedIdle = 3s;
    options.idle = 60s;
    struct Case {
        bool confirmed;
        std::chrono::seconds idleFor;
        bool kept;
    };
    // A mapping is kept while its idle time is below the limit and closed on reaching it:
    // unconfirmed, 2 s stays and 3 s goes; confirmed, 59 s stays and 60 s goes. The confirmed case
    // at 3 s shows that confirming moves a mapping to the longer limit.
    const Case cases[] = {
        {false, 2s, true}, {false, 3s, false}, {true, 3s, true}, {true, 59s, true}, {true, 60s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.confirmed ? "confirmed, " : "unconfirmed, ") + std::to_string(c.idleFor.count()) + " s");
        // Each case gets a relay of its own, so no mapping or clock value carries over.
        RelayBench bench(true, options);
        const auto start = Clock::now();
        const auto loopback = bench.relay->LoopbackFor(Remote(1, 1), start);
        ASSERT_TRUE(loopback);
        if (c.confirmed) bench.relay->Confirm(*loopback);
        // The relay takes the time as an argument, so a minute of idleness is tested without
        // waiting for it.
        bench.relay->Pump(start + c.idleFor);
        EXPECT_EQ(bench.relay->RemoteOf(*loopback).has_value(), c.kept);
    }
}

TEST(Ipv6RelayTest, AFloodOfNewSourceAddressesStaysWithinItsBoundsAndNeverPushesOutAConnection) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    Ipv6RelayOptions options;
    options.maxMappings = 6;
    options.maxUnconfirmed = 4;
    options.maxUnconfirmedPerPrefix = 2;
    RelayBench bench(true, options);
    // Advanced by hand, 1 ms per new sender, so that each mapping has a different age and "newest"
    // has one clear answer.
    auto now = Clock::now();
    const auto player = bench.relay->LoopbackFor(Remote(1, 1), now);
    ASSERT_TRUE(player);
    bench.relay->Confirm(*player);

    // One /64 holds two unconfirmed mappings at most, the newest.
    for (int host = 1; host <= 50; ++host) bench.relay->LoopbackFor(Remote(2, host), now += 1ms);
    // The confirmed player plus two of the fifty hosts; the player sits in another /64 and is
    // confirmed, so the bound per prefix does not touch it.
    EXPECT_EQ(bench.relay->MappingCount(), 1u + 2u);

    // Sources from every prefix: four unconfirmed at most, the confirmed one stays.
    for (int net = 3; net < 500; ++net) bench.relay->LoopbackFor(Remote(net, 1), now += 1ms);
    // Here 497 prefixes send once each, so the bound per prefix is not reached and the total of
    // four unconfirmed applies. The sum of 5 is still under maxMappings, which shows that it is
    // the unconfirmed bound that holds.
    EXPECT_EQ(bench.relay->MappingCount(), 1u + 4u);
    EXPECT_EQ(bench.relay->RemoteOf(*player), Remote(1, 1));
    const auto newest = bench.relay->LoopbackFor(Remote(499, 1), now);
    ASSERT_TRUE(newest);
    EXPECT_EQ(bench.relay->RemoteOf(*newest), Remote(499, 1)) << "the newest sender is the one kept";

    // With every mapping carrying a connection, a new sender is turned away.
    for (int net = 600; net < 620; ++net) {
        // The player already has one of the six places, so at most five of these twenty can be
        // confirmed. The others get no mapping, hence the test before Confirm.
        if (const auto more = bench.relay->LoopbackFor(Remote(net, 1), now += 1ms)) bench.relay->Confirm(*more);
    }
    EXPECT_EQ(bench.relay->MappingCount(), options.maxMappings);
    EXPECT_FALSE(bench.relay->LoopbackFor(Remote(700, 1), now));
    // The player was the oldest mapping throughout, so it would have been the first to go if age
    // alone decided.
    EXPECT_EQ(bench.relay->RemoteOf(*player), Remote(1, 1));
}

TEST(Ipv6RelayTest, APortTakenOnIpv6IsAClearFailure) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    // Must stay alive until Open has been tried, because its destructor gives the port back.
    Socket taken(true);
    Socket enet(false);
    std::string failure;
    EXPECT_EQ(Ipv6Relay::Open(taken.EndPoint().port, enet.EndPoint(), true, {}, failure), nullptr);
    EXPECT_NE(failure.find("IPv6 port not bound"), std::string::npos) << failure;
}

// ---- the transport over ::1 ----

UdpTransportOptions ServingOptions() {
    // Starts from the harness's options and adds IPv6 serving and unconnected messages, which the
    // datagram exchange needs.
    auto options = zvnettest::QuickOptions();
    options.serveIpv6 = true;
    options.unconnectedMessagesEnabled = true;
    return options;
}

TEST(Ipv6TransportTest, AClientJoinsOverIpv6AndTheServerSeesItsRealAddressInTheRequestThePeerAndItsDatagrams) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    RecordingListener serverEvents, clientEvents;
    UdpTransport server(serverEvents, ServingOptions());
    auto clientOptions = zvnettest::QuickOptions();
    // The client needs this as well, since the server's answer to the discovery request reaches it
    // as an unconnected datagram.
    clientOptions.unconnectedMessagesEnabled = true;
    UdpTransport client(clientEvents, clientOptions);
    ASSERT_TRUE(server.Start("0.0.0.0", 0));
    // Start can succeed with IPv4 alone, so the IPv6 side is checked separately and its failure
    // text printed.
    ASSERT_TRUE(server.ServesIpv6()) << server.Ipv6Failure();
    ASSERT_TRUE(client.Start());
    // Both transports run on this one thread, so each wait has to poll the two in turn for the
    // exchange to move on.
    const auto step = [&] {
        client.PollEvents();
        server.PollEvents();
    };

    std::optional<NetEndPoint> requestFrom;
    serverEvents.onRequest = [&](ConnectionRequest& request) {
        requestFrom = request.RemoteEndPoint();
        request.Accept();
    };
    NetPeer* toServer = client.Connect("[::1]", server.LocalPort(), Bytes("hello"));
    ASSERT_NE(toServer, nullptr);
    // The peer must report the IPv6 address that was dialled, not the IPv4 loopback address the
    // relay stands in with.
    EXPECT_EQ(toServer->EndPoint(), Ipv6LoopbackAt(server.LocalPort()));
    // The two sides report the connection in separate polls, so the wait covers both before either
    // list is read.
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.connected.empty() && !serverEvents.connected.empty(); }, step));
    ASSERT_TRUE(requestFrom);
    EXPECT_TRUE(requestFrom->IsIpv6());
    EXPECT_EQ(requestFrom->AddressText(), "::1");
    // The port is compared too, so the request and the peer must name the same client socket, not
    // merely the same host.
    EXPECT_EQ(serverEvents.connected[0]->EndPoint(), *requestFrom);

    ASSERT_TRUE(client.Send(*toServer, Bytes("up"), 0, DeliveryMethod::ReliableOrdered));
    server.SendToAll(Bytes("down"), 0, DeliveryMethod::ReliableOrdered);
    ASSERT_TRUE(PumpUntil([&] { return !serverEvents.received.empty() && !clientEvents.received.empty(); }, step));
    EXPECT_EQ(serverEvents.received[0].bytes, Bytes("up"));
    EXPECT_EQ(clientEvents.received[0].bytes, Bytes("down"));

    // An unconnected datagram (a discovery request) and its answer, each seen from its real sender.
    ASSERT_TRUE(client.SendUnconnected(Bytes("who is there"), Ipv6LoopbackAt(server.LocalPort())));
    ASSERT_TRUE(PumpUntil([&] { return !serverEvents.datagrams.empty(); }, step));
    EXPECT_EQ(serverEvents.datagrams[0].from.AddressText(), "::1");
    // Answers to the recorded sender address, which proves that it can be used as a destination
    // and not only displayed.
    ASSERT_TRUE(server.SendUnconnected(Bytes("here"), serverEvents.datagrams[0].from));
    ASSERT_TRUE(PumpUntil([&] { return !clientEvents.datagrams.empty(); }, step));
    EXPECT_EQ(clientEvents.datagrams[0].bytes, Bytes("here"));
    EXPECT_EQ(clientEvents.datagrams[0].from, Ipv6LoopbackAt(server.LocalPort()));

    client.DisconnectPeer(*toServer);
    ASSERT_TRUE(PumpUntil([&] { return !serverEvents.disconnects.empty(); }, step));
    // The client closed the connection, so the server must see a close from the remote side rather
    // than a time-out.
    EXPECT_EQ(serverEvents.disconnects[0].reason, DisconnectReason::RemoteConnectionClose);
}

TEST(Ipv6TransportTest, WithTheIpv6PortTakenAServerServesIpv4AloneAndSaysWhy) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    // A port free on IPv4 whose IPv6 twin is taken.
    Socket taken(true);
    RecordingListener serverEvents, clientEvents;
    UdpTransport server(serverEvents, ServingOptions());
    // The system chose this port for IPv6 only, so another program may hold the same number on
    // IPv4. That says nothing about the transport, so the test is skipped instead of failed.
    if (!server.Start("0.0.0.0", taken.EndPoint().port)) GTEST_SKIP() << "the IPv4 twin of the taken port is in use too";
    EXPECT_FALSE(server.ServesIpv6());
    EXPECT_FALSE(server.Ipv6Failure().empty());
    UdpTransport client(clientEvents, zvnettest::QuickOptions());
    ASSERT_TRUE(client.Start());
    // Connects over IPv4 to show that the lost IPv6 side leaves the rest of the server working.
    ASSERT_NE(client.Connect(zvnettest::Loopback(server.LocalPort()), Bytes("v4")), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return !serverEvents.connected.empty(); },
                          [&] {
                              client.PollEvents();
                              server.PollEvents();
                          }));
}

// Needs no ::1 on the machine, because each address is to be turned down before a peer exists.
TEST(Ipv6TransportTest, ABadAddressLiteralConnectsNowhere) {
    RecordingListener events;
    UdpTransport client(events, zvnettest::QuickOptions());
    ASSERT_TRUE(client.Start());
    // In order: a missing closing bracket, a letter that is not a hexadecimal digit, an IPv4
    // address with three parts, empty brackets, a zone naming an absent interface, and an IPv4
    // address in the brackets meant for IPv6.
    for (const char* bad : {"[::1", "::g", "1.2.3", "[]", "fe80::1%nosuchinterface", "[1.2.3.4]"})
        EXPECT_EQ(client.Connect(bad, 14242, Bytes("r")), nullptr) << bad;
}

}  // namespace
