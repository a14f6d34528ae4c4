/*
 * Runs connections and stand-alone datagrams over a single ENet host, whose events PollEvents
 * turns into listener calls. A connecting side sends a hello frame once ENet's link stands, and
 * the host's listener answers it with an accept or a reject frame; data frames count only after
 * that. peers_ owns the NetPeer objects, connected_ points at the accepted ones, and each NetPeer
 * and its ENet peer point at each other until the link is given up. Local disconnects are queued
 * and Stop is put off during a poll, so a listener may call either from inside its callbacks.
 */
#include "Networking/Core/UdpTransport.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netdb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <stdexcept>

#include "Networking/Core/Crc32c.h"
#include "StrikeCore/Log.h"

namespace ZVNet {

namespace {

// Sent with ENet's connect, so a host ignores anything that does not speak this layer.
constexpr enet_uint32 handshakeMagic = 0x5A564E01u;
// Disconnect data: a close by the other side, or a rejection with its first byte in the low bits.
constexpr enet_uint32 closeTag = 0x5A560000u;
// A rejection whose first byte is 7 closes with 0x5A560107.
constexpr enet_uint32 rejectTag = 0x5A560100u;
// Cuts off the low byte, so that a close value can be compared with a tag whatever byte it
// carries.
constexpr enet_uint32 tagMask = 0xFFFFFF00u;

// The first byte of every ENet packet of this layer.
constexpr std::uint8_t helloFrame = 0x01;
constexpr std::uint8_t acceptFrame = 0x02;
constexpr std::uint8_t rejectFrame = 0x03;
// Data headers start well above the handshake's, so method value 2 travels as 0x12 and cannot be
// mistaken for a handshake frame.
constexpr std::uint8_t dataFrame = 0x10;  // + the delivery method

// Unconnected datagrams: magic, type byte, payload, CRC-32C of everything before it (LSB first).
constexpr std::array<std::uint8_t, 4> unconnectedMagic = {'Z', 'V', 'N', 'U'};
// 4 bytes of magic, 1 of type and 4 of checksum make 9, the length of a datagram with an empty
// payload.
constexpr std::size_t unconnectedOverhead = unconnectedMagic.size() + 1 + 4;

// Events handled in one poll at most, so a flood cannot keep the caller's frame forever.
constexpr int maxEventsPerPoll = 4096;

// The transport whose poll is running on this thread. ENet's intercept callback receives only the
// host, so this is how it finds its transport.
thread_local UdpTransport* servicing = nullptr;

// The static runs enet_initialize once for the process and keeps the outcome, so after a failure
// every later call throws too.
void EnsureEnetInitialized() {
    static const bool initialized = enet_initialize() == 0;
    if (!initialized) throw std::runtime_error("ENet could not be initialised");
}

// ENet may pass one datagram in several buffers, so the sum of each goes on from the one before.
// Both sides need this same function, or ENet discards what arrives.
enet_uint32 ChecksumOfBuffers(const ENetBuffer* buffers, size_t bufferCount) {
    std::uint32_t crc = 0;
    for (size_t i = 0; i < bufferCount; ++i)
        crc = Crc32c({static_cast<const std::uint8_t*>(buffers[i].data), buffers[i].dataLength}, crc);
    return crc;
}

// Needs 4 readable bytes: 44 33 22 11 in hex gives 0x11223344. Each byte is widened to unsigned
// first, because shifting a promoted int by 24 could reach its sign bit.
std::uint32_t ReadLittleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The ENet channel and packet flags of a logical channel and delivery method.
std::pair<int, enet_uint32> EnetRoute(int channel, DeliveryMethod deliveryMethod) {
    // Each logical channel takes two ENet channels, the even one for reliable traffic and the odd
    // one for the rest: channel 3 uses 6 and 7. Both reliable methods share one route, so
    // unordered messages arrive in order as well.
    switch (deliveryMethod) {
        case DeliveryMethod::ReliableOrdered:
        case DeliveryMethod::ReliableUnordered:
            return {channel * 2, ENET_PACKET_FLAG_RELIABLE};
        case DeliveryMethod::Sequenced:
            // Without flags ENet sends unreliably but in sequence, and drops a packet that arrives
            // after a newer one.
            return {channel * 2 + 1, 0};
        case DeliveryMethod::Unreliable:
            break;
    }
    return {channel * 2 + 1, ENET_PACKET_FLAG_UNSEQUENCED};
}

// Returns a packet with no references yet: the caller must hand it to ENet or destroy it. The body
// is copied, so the caller's buffer is free again on return.
ENetPacket* MakeFramePacket(std::uint8_t header, std::span<const std::uint8_t> body, enet_uint32 flags) {
    ENetPacket* packet = enet_packet_create(nullptr, body.size() + 1, flags);
    if (packet == nullptr) return nullptr;
    packet->data[0] = header;
    // An empty span may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (!body.empty()) std::memcpy(packet->data + 1, body.data(), body.size());
    return packet;
}

// Bytes of a command list's packets (each fragment counts its own part).
std::size_t QueuedBytes(ENetList& commands) {
    std::size_t bytes = 0;
    for (ENetListIterator at = enet_list_begin(&commands); at != enet_list_end(&commands); at = enet_list_next(at)) {
        // The list node is the first member of ENetOutgoingCommand, which makes this cast valid.
        const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(at);
        // All fragments of a packet point at the same whole packet, so counting dataLength for
        // each would multiply it: 3000 bytes sent in 3 fragments would count as 9000.
        if (command->packet != nullptr) bytes += command->fragmentLength != 0 ? command->fragmentLength : command->packet->dataLength;
    }
    return bytes;
}

}  // namespace

// A literal address is returned without a lookup. The port of the result is 0 in every case and is
// for the caller to fill in.
std::optional<NetEndPoint> ResolveWithSystem(const std::string& host) {
    if (auto literal = NetEndPoint::Parse(host, 0)) return literal;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
    // IPv4 goes to ENet directly; IPv6 only where the name has no IPv4 address.
    std::optional<NetEndPoint> address;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET) {
            // s_addr is already in network byte order, the form ENet keeps its host addresses in.
            address = NetEndPoint{reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr, 0, std::nullopt};
            break;
        }
        // Keeps the first IPv6 address but searches on, since an IPv4 entry may still follow and
        // replaces it.
        if (entry->ai_family == AF_INET6 && !address) {
            const auto* ipv6 = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
            Ipv6Address bytes;
            std::memcpy(bytes.bytes.data(), &ipv6->sin6_addr, bytes.bytes.size());
            bytes.scope = ipv6->sin6_scope_id;
            address = NetEndPoint{0, 0, bytes};
        }
    }
    freeaddrinfo(found);
    return address;
}

// Maps errno values to fixed names; a value that is not listed gives "SocketError".
const char* SocketErrorName(int socketError) {
    switch (socketError) {
        case ECONNREFUSED: return "ConnectionRefused";
        case ECONNRESET: return "ConnectionReset";
        case EHOSTUNREACH: return "HostUnreachable";
        case ENETUNREACH: return "NetworkUnreachable";
        case EADDRINUSE: return "AddressAlreadyInUse";
        case EADDRNOTAVAIL: return "AddressNotAvailable";
        case EACCES: return "AccessDenied";
        case EMSGSIZE: return "MessageSize";
        case ENOBUFS: return "NoBufferSpaceAvailable";
        case EWOULDBLOCK: return "WouldBlock";
        case EINTR: return "Interrupted";
        default: return "SocketError";
    }
}

// ENet's running estimate in milliseconds, or 0 once the link has been given up.
std::int32_t NetPeer::RoundTripTime() const {
    return enetPeer_ != nullptr ? static_cast<std::int32_t>(enetPeer_->roundTripTime) : 0;
}

UdpTransport::UdpTransport(INetEventListener& listener, UdpTransportOptions options)
    : listener_(listener), options_(std::move(options)) {}

// Closes the host at once even if a poll was marked as running, where Stop would only leave a
// request.
UdpTransport::~UdpTransport() {
    polling_ = false;
    DestroyHost();
}

// Start and Connect give ENet twice this count, so the upper bound of 64 makes 128 channels,
// within ENet's own maximum of 255.
void UdpTransport::SetChannelsCount(int count) {
    if (count < 1 || count > 64) throw std::invalid_argument("Channels count must be between 1 and 64");
    channelsCount_ = count;
}

// Returns false when already running, when the address is no IPv4 literal, or when ENet cannot
// open its socket. It throws only if ENet itself fails to initialise.
bool UdpTransport::Start(const std::string& address, std::uint16_t port) {
    if (host_ != nullptr) return false;
    EnsureEnetInitialized();
    const auto bind = NetEndPoint::Parse(address, port);
    if (!bind || bind->IsIpv6()) return false;  // ENet's own socket is IPv4; serveIpv6 adds the rest
    ENetAddress enetAddress{bind->address, bind->port};
    // Waiting requests occupy ENet slots just as connections do, so both limits are added, up to
    // the highest peer id ENet's protocol allows.
    const std::size_t slots =
        std::min<std::size_t>(options_.maxConnections + options_.maxPendingRequests, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    // The two zeros leave the bandwidth in both directions unlimited.
    host_ = enet_host_create(&enetAddress, slots, static_cast<size_t>(channelsCount_) * 2, 0, 0);
    if (host_ == nullptr) return false;
    host_->checksum = ChecksumOfBuffers;
    host_->intercept = Intercept;
    host_->maximumPacketSize = options_.maxPacketSize + 1;  // the frame byte
    host_->maximumWaitingData = options_.maxWaitingData;
    stopRequested_ = false;
    servingIpv6_ = false;
    ipv6Failure_.clear();
    if (options_.serveIpv6) {
        // Runs after the host exists because it needs the port really bound, which may differ from
        // a requested port of 0. A relay that cannot open does not fail Start: IPv4 is served, and
        // ipv6Failure_ is handed over for the reason.
        relay_ = Ipv6Relay::Open(LocalPort(), RelayTarget(), true, options_.ipv6Relay, ipv6Failure_);
        servingIpv6_ = relay_ != nullptr;
    }
    nextLatencyReport_ = std::chrono::steady_clock::now() + options_.latencyInterval;
    return true;
}

// During a poll ENet and the loops of PollEvents still use the host, so only the request is noted
// here and PollEvents destroys the host as its last step.
void UdpTransport::Stop() {
    if (host_ == nullptr) return;
    if (polling_) {
        stopRequested_ = true;
        return;
    }
    DestroyHost();
}

// Tells the other sides but not the listener: no OnPeerDisconnected is called for the peers
// dropped here, and queued local disconnects are discarded.
void UdpTransport::DestroyHost() {
    if (host_ == nullptr) return;
    for (auto& peer : peers_) {
        if (peer->enetPeer_ == nullptr) continue;
        peer->enetPeer_->data = nullptr;
        // A pending request was never accepted, so it gets no close notice. This call sends its
        // notice at once and frees the slot without waiting for an answer.
        if (peer->state_ != PeerState::Pending) enet_peer_disconnect_now(peer->enetPeer_, closeTag);
        peer->enetPeer_ = nullptr;
    }
    // Disconnects asked for just before (a player leaving) are still queued: they go out now, so
    // the other side learns of the departure at once rather than when its time-out runs out.
    enet_host_flush(host_);
    // Invalidates every ENetPeer, which is why the loop above cleared the pointers first.
    enet_host_destroy(host_);
    host_ = nullptr;
    relay_.reset();
    servingIpv6_ = false;
    peers_.clear();
    connected_.clear();
    localDisconnects_.clear();
    unconnected_.clear();
    halfOpen_.clear();
    stopRequested_ = false;
}

// Asks the socket, so a port the system chose is reported as well; 0 means not running or not
// known.
std::uint16_t UdpTransport::LocalPort() const {
    if (host_ == nullptr) return 0;
    ENetAddress address{};
    if (enet_socket_get_address(host_->socket, &address) != 0) return 0;
    return address.port;
}

// The object lives on the heap behind its unique_ptr, so the returned reference stays valid while
// peers_ grows, until Forget.
NetPeer& UdpTransport::Adopt(std::unique_ptr<NetPeer> peer) {
    peers_.push_back(std::move(peer));
    return *peers_.back();
}

// Destroys the NetPeer, so the reference is dead afterwards. ENet's pointer to it is cleared
// first: events that still come for that link then find no peer and are ignored. A peer still in
// localDisconnects_ must not be passed here, as its entry would dangle.
void UdpTransport::Forget(NetPeer& peer) {
    if (peer.enetPeer_ != nullptr) peer.enetPeer_->data = nullptr;
    std::erase(connected_, &peer);
    std::erase_if(peers_, [&](const auto& owned) { return owned.get() == &peer; });
}

NetEndPoint UdpTransport::RelayTarget() const {
    // ENet hears the relay on its own address, or on loopback when it listens on every address.
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    return NetEndPoint{bound.host == ENET_HOST_ANY ? htonl(INADDR_LOOPBACK) : bound.host, bound.port, std::nullopt};
}

// ENet sees a relayed sender under a loopback address. The relay translates it back; an address it
// does not know is returned as it is.
NetEndPoint UdpTransport::RealEndPoint(std::uint32_t address, std::uint16_t port) const {
    const NetEndPoint enetSide{address, port, std::nullopt};
    if (relay_)
        if (auto remote = relay_->RemoteOf(enetSide)) return *remote;
    return enetSide;
}

// The reverse of RealEndPoint: IPv4 passes through, while IPv6 becomes the loopback address that
// ENet can send to. The first IPv6 destination opens a relay if there is none, and later ones
// share it.
std::optional<NetEndPoint> UdpTransport::EnetEndPoint(const NetEndPoint& endPoint) {
    if (!endPoint.IsIpv6()) return endPoint;
    if (!relay_) {
        // A client's relay, on a free IPv6 port.
        std::string failure;
        relay_ = Ipv6Relay::Open(0, RelayTarget(), false, options_.ipv6Relay, failure);
        if (!relay_) {
            StrikeCore::Log::LogFormatWarning("Cannot reach {0}: {1}", endPoint.ToString(), failure);
            return std::nullopt;
        }
    }
    return relay_->LoopbackFor(endPoint, std::chrono::steady_clock::now());
}

void UdpTransport::PumpRelay() {
    if (relay_) relay_->Pump(std::chrono::steady_clock::now());
}

// Null means the attempt could not start. Otherwise the peer is returned still Connecting, and the
// outcome comes through the listener in later polls. The transport owns it, and the pointer is
// good until OnPeerDisconnected has returned.
NetPeer* UdpTransport::Connect(const NetEndPoint& endPoint, std::span<const std::uint8_t> requestData) {
    if (!IsRunning()) return nullptr;
    const auto enetSide = EnetEndPoint(endPoint);
    if (!enetSide) return nullptr;
    ENetAddress address{enetSide->address, enetSide->port};
    ENetPeer* enetPeer = enet_host_connect(host_, &address, static_cast<size_t>(channelsCount_) * 2, handshakeMagic);
    if (enetPeer == nullptr) return nullptr;
    // The 0 leaves ENet's own limit on retries in place, and only the shortest and longest
    // time-out are set.
    enet_peer_timeout(enetPeer, 0, options_.peerTimeoutMinimumMs, options_.peerTimeoutMaximumMs);
    NetPeer& peer = Adopt(std::make_unique<NetPeer>(nextPeerId_++, endPoint, PeerState::Connecting));
    // Kept until ENet reports the link, when HandleConnect sends it. The same field later holds
    // the bytes of a rejection.
    peer.handshakeData_.assign(requestData.begin(), requestData.end());
    peer.enetPeer_ = enetPeer;
    enetPeer->data = &peer;
    return &peer;
}

// The resolver's port is replaced by the one given. With no resolver set, no host can be reached
// by name.
NetPeer* UdpTransport::Connect(const std::string& host, std::uint16_t port, std::span<const std::uint8_t> requestData) {
    auto address = options_.resolveHost ? options_.resolveHost(host) : std::nullopt;
    if (!address) return nullptr;
    address->port = port;
    return Connect(*address, requestData);
}

// One round: receive and hand out events, then expire, drop and report, then send. A nested call
// from a listener returns at once. Any listener call may request a stop, so stopRequested_ is
// checked again before each later step.
void UdpTransport::PollEvents() {
    if (host_ == nullptr || polling_) return;
    polling_ = true;
    // The earlier value is put back at the end, so a listener of one transport may poll another on
    // the same thread.
    UdpTransport* outer = std::exchange(servicing, this);
    PumpRelay();
    DeliverLocalDisconnects();
    ENetEvent event{};
    for (int i = 0; i < maxEventsPerPoll && !stopRequested_; ++i) {
        const int result = enet_host_service(host_, &event, 0);
        if (result < 0) {
            // Read before the next call, which could overwrite errno.
            const int error = errno;
            ENetAddress local{};
            enet_socket_get_address(host_->socket, &local);
            listener_.OnNetworkError(NetEndPoint{local.host, local.port, std::nullopt}, error);
            break;
        }
        // Servicing may have queued datagrams whether or not it returned an event, so they are
        // delivered before the result is looked at.
        DeliverUnconnected();
        if (result == 0 || stopRequested_) {
            // The event will not be handled any more, and a received packet belongs to us, so it
            // has to be freed here.
            if (result > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            break;
        }
        HandleEvent(event);
        DeliverLocalDisconnects();
    }
    if (!stopRequested_) ExpireRequests();
    if (!stopRequested_) ExpireHalfOpenLinks();
    if (!stopRequested_) DropBackloggedPeers();
    if (!stopRequested_) ReportLatencies();
    if (!stopRequested_) DeliverLocalDisconnects();
    // Sends what the listeners have just written, instead of holding it until the next poll.
    if (!stopRequested_) enet_host_flush(host_);
    if (!stopRequested_) PumpRelay();
    servicing = outer;
    polling_ = false;
    if (stopRequested_) DestroyHost();
}

void UdpTransport::HandleEvent(ENetEvent& event) {
    switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            HandleConnect(event);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            HandleDisconnect(event);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            // The peer is null for a link that was already given up here. The handler sees the
            // packet's own memory, which is freed right after, so a listener must copy what it
            // wants to keep.
            if (auto* peer = static_cast<NetPeer*>(event.peer->data))
                HandleReceive(*peer, {event.packet->data, event.packet->dataLength});
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

// Connect sets the ENet peer's data and an incoming link has none, which tells our own attempts
// from those of others.
void UdpTransport::HandleConnect(ENetEvent& event) {
    if (auto* peer = static_cast<NetPeer*>(event.peer->data)) {
        // Our own attempt: the link stands, so the request goes out.
        if (relay_) relay_->Confirm(NetEndPoint{event.peer->address.host, event.peer->address.port, std::nullopt});
        SendFrame(*peer, helloFrame, peer->handshakeData_, 0, ENET_PACKET_FLAG_RELIABLE);
        peer->handshakeData_.clear();
        return;
    }
    // The other side did not open with the expected value, so it is dropped before a NetPeer is
    // made for it.
    if (event.data != handshakeMagic) {
        enet_peer_disconnect_now(event.peer, 0);
        return;
    }
    // Full: the request that has waited longest gives way, so stalled ones cannot keep new ones out.
    std::vector<NetPeer*> pending;
    for (const auto& p : peers_)
        if (p->state_ == PeerState::Pending && p->enetPeer_ != nullptr) pending.push_back(p.get());
    // The new request is not in the list yet, so making room at the limit keeps the count from
    // passing it. Every deadline is its arrival plus the same time-out, so the earliest belongs to
    // the oldest request.
    if (!pending.empty() && pending.size() >= options_.maxPendingRequests) {
        NetPeer* oldest = *std::ranges::min_element(pending, {}, [](const NetPeer* p) { return p->deadline_; });
        enet_peer_disconnect_now(oldest->enetPeer_, 0);
        Forget(*oldest);
    }
    enet_peer_timeout(event.peer, 0, options_.peerTimeoutMinimumMs, options_.peerTimeoutMaximumMs);
    if (relay_) relay_->Confirm(NetEndPoint{event.peer->address.host, event.peer->address.port, std::nullopt});
    NetPeer& peer = Adopt(std::make_unique<NetPeer>(
        nextPeerId_++, RealEndPoint(event.peer->address.host, event.peer->address.port), PeerState::Pending));
    // From here the hello must arrive and be answered, or ExpireRequests drops the link.
    peer.deadline_ = std::chrono::steady_clock::now() + options_.requestTimeout;
    peer.enetPeer_ = event.peer;
    event.peer->data = &peer;
}

void UdpTransport::HandleDisconnect(ENetEvent& event) {
    auto* peer = static_cast<NetPeer*>(event.peer->data);
    // The link was given up on this side and is reported through localDisconnects_ where that is
    // due, so ENet's later event must not report it again.
    if (peer == nullptr) return;
    event.peer->data = nullptr;
    peer->enetPeer_ = nullptr;
    switch (peer->state_) {
        case PeerState::Pending:
            // The listener has not been told of this peer, so it goes without a report.
            Forget(*peer);
            return;
        case PeerState::Connecting:
            // A reject frame arrived before the close, so its full data is used.
            if (peer->rejected_) {
                ReportDisconnect(*peer, DisconnectReason::ConnectionRejected, peer->handshakeData_);
            } else if ((event.data & tagMask) == rejectTag) {
                // The rejection's data was lost with its frame; its first byte came with the close.
                const std::array<std::uint8_t, 1> firstByte = {static_cast<std::uint8_t>(event.data & 0xFF)};
                ReportDisconnect(*peer, DisconnectReason::ConnectionRejected, firstByte);
            } else {
                ReportDisconnect(*peer, DisconnectReason::ConnectionFailed, {});
            }
            return;
        case PeerState::Connected:
            // ENet gives 0 for a link that timed out, whereas a close by the other side carries
            // closeTag.
            ReportDisconnect(*peer, event.data == 0 ? DisconnectReason::Timeout : DisconnectReason::RemoteConnectionClose,
                             {});
            return;
    }
}

void UdpTransport::HandleReceive(NetPeer& peer, std::span<const std::uint8_t> packet) {
    if (packet.empty()) return;
    const std::uint8_t header = packet[0];
    const auto body = packet.subspan(1);
    // Header 0x12 passes as data, and taking off dataFrame gives method value 2 back; a value past
    // the last method falls through and is ignored.
    if (header >= dataFrame && header < dataFrame + deliveryMethodCount) {
        // Data counts only on an accepted connection; what comes sooner is dropped.
        if (peer.state_ != PeerState::Connected) return;
        PacketReader reader(body);
        listener_.OnNetworkReceive(peer, reader, static_cast<DeliveryMethod>(header - dataFrame));
        return;
    }
    switch (header) {
        case helloFrame:
            // Only a request still waiting may say hello, so a repeated hello cannot put an
            // accepted peer before the listener again.
            if (peer.state_ != PeerState::Pending) return;
            if (body.size() > options_.maxRequestData) {
                enet_peer_disconnect_now(peer.enetPeer_, 0);
                Forget(peer);
                return;
            }
            HandleRequest(peer, body);
            return;
        case acceptFrame:
            if (peer.state_ != PeerState::Connecting || peer.rejected_) return;
            peer.state_ = PeerState::Connected;
            // Added before the listener is told, so that SendToAll called from OnPeerConnected
            // already reaches this peer.
            connected_.push_back(&peer);
            listener_.OnPeerConnected(peer);
            return;
        case rejectFrame:
            if (peer.state_ != PeerState::Connecting) return;
            // Only noted here: the host closes the link next, and HandleDisconnect then makes the
            // one report. The data is cut to maxRequestData bytes.
            peer.rejected_ = true;
            peer.handshakeData_.assign(body.begin(), body.begin() + std::min(body.size(), options_.maxRequestData));
            return;
        default:
            return;
    }
}

// The listener decides during the call; a request it has not accepted by the time it returns is
// rejected.
void UdpTransport::HandleRequest(NetPeer& peer, std::span<const std::uint8_t> data) {
    ConnectionRequest request(peer, data);
    listener_.OnConnectionRequest(request);
    if (stopRequested_ || peer.enetPeer_ == nullptr) return;  // stopped, or dropped by the listener
    if (request.Accepted()) {
        peer.state_ = PeerState::Connected;
        connected_.push_back(&peer);
        // Queued on ENet channel 0 before the listener can send, so reliable messages on logical
        // channel 0 reach the other side after it.
        SendFrame(peer, acceptFrame, {}, 0, ENET_PACKET_FLAG_RELIABLE);
        listener_.OnPeerConnected(peer);
        return;
    }
    const auto& reject = request.RejectData();
    SendFrame(peer, rejectFrame, reject, 0, ENET_PACKET_FLAG_RELIABLE);
    // Closes only after the queued reject frame has gone out. The first byte travels in the close
    // value too, in case that frame is lost.
    enet_peer_disconnect_later(peer.enetPeer_, rejectTag | (reject.empty() ? 0u : reject[0]));
    // The NetPeer goes now while ENet finishes the close by itself; its later event finds no peer.
    Forget(peer);
}

// True means queued, not delivered. False means that the link is gone, memory ran out or ENet
// refused the packet.
bool UdpTransport::SendFrame(NetPeer& peer, std::uint8_t header, std::span<const std::uint8_t> body, int enetChannel,
                             std::uint32_t flags) {
    if (peer.enetPeer_ == nullptr) return false;
    ENetPacket* packet = MakeFramePacket(header, body, flags);
    if (packet == nullptr) return false;
    if (enet_peer_send(peer.enetPeer_, static_cast<enet_uint8>(enetChannel), packet) < 0) {
        // ENet takes the packet over only when the send succeeds, so after a failure it is still
        // ours to free.
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

bool UdpTransport::Send(NetPeer& peer, std::span<const std::uint8_t> bytes, int channel,
                        DeliveryMethod deliveryMethod) {
    // A channel at or above the count would map to ENet channels the host was not created with.
    if (!IsRunning() || peer.state_ != PeerState::Connected || channel < 0 || channel >= channelsCount_) return false;
    const auto [enetChannel, flags] = EnetRoute(channel, deliveryMethod);
    return SendFrame(peer, dataFrame + static_cast<std::uint8_t>(deliveryMethod), bytes, enetChannel, flags);
}

void UdpTransport::SendToAll(std::span<const std::uint8_t> bytes, int channel, DeliveryMethod deliveryMethod) {
    if (!IsRunning() || connected_.empty() || channel < 0 || channel >= channelsCount_) return;
    const auto [enetChannel, flags] = EnetRoute(channel, deliveryMethod);
    // One packet serves all peers: ENet counts a reference for each queue that holds it and frees
    // it when the last lets go.
    ENetPacket* packet = MakeFramePacket(dataFrame + static_cast<std::uint8_t>(deliveryMethod), bytes, flags);
    if (packet == nullptr) return;
    for (NetPeer* peer : connected_)
        if (peer->enetPeer_ != nullptr) enet_peer_send(peer->enetPeer_, static_cast<enet_uint8>(enetChannel), packet);
    // No peer took the packet, so ENet will never free it.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

// The listener hears of it later, from DeliverLocalDisconnects, so the caller's reference stays
// valid for now. Clearing enetPeer_ makes further sends fail and a second call do nothing, so a
// peer is queued only once.
void UdpTransport::DisconnectPeer(NetPeer& peer) {
    if (peer.enetPeer_ == nullptr) return;
    peer.enetPeer_->data = nullptr;
    enet_peer_disconnect(peer.enetPeer_, closeTag);
    peer.enetPeer_ = nullptr;
    localDisconnects_.push_back(&peer);
}

void UdpTransport::DeliverLocalDisconnects() {
    while (!localDisconnects_.empty() && !stopRequested_) {
        NetPeer* peer = localDisconnects_.front();
        // Taken off before the listener is called, because the listener may disconnect more peers
        // and so change the list.
        localDisconnects_.erase(localDisconnects_.begin());
        if (peer->state_ == PeerState::Pending)
            Forget(*peer);
        else
            ReportDisconnect(*peer, DisconnectReason::DisconnectPeerCalled, {});
    }
}

void UdpTransport::ReportDisconnect(NetPeer& peer, DisconnectReason reason, std::span<const std::uint8_t> data) {
    // Taken out first, so a message to all sent from inside the callback skips this peer. The peer
    // and the data, which may lie in its handshakeData_, last until Forget.
    std::erase(connected_, &peer);
    listener_.OnPeerDisconnected(peer, DisconnectInfo{reason, data});
    Forget(peer);
}

void UdpTransport::ExpireRequests() {
    const auto now = std::chrono::steady_clock::now();
    // Collected first, since Forget erases from peers_ and would break a loop over it. Peers
    // without a link are left out because they still wait in localDisconnects_.
    std::vector<NetPeer*> expired;
    for (auto& peer : peers_)
        if (peer->state_ == PeerState::Pending && peer->enetPeer_ != nullptr && now >= peer->deadline_)
            expired.push_back(peer.get());
    for (NetPeer* peer : expired) {
        enet_peer_disconnect_now(peer->enetPeer_, 0);
        Forget(*peer);
    }
}

// Limits links whose sender has asked to connect but not yet confirmed ENet's answer. ENet reports
// no event for them, so its peer table is searched directly, and each link's age counts from the
// poll that first saw it.
void UdpTransport::ExpireHalfOpenLinks() {
    const auto now = std::chrono::steady_clock::now();
    const auto stillHalfOpen = [](const HalfOpenLink& link) {
        // ENet reuses its peer slots, so the connect id is compared as well: the same slot with
        // another id is a new link with its own age.
        return link.enetPeer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && link.enetPeer->connectID == link.connectId;
    };
    std::erase_if(halfOpen_, [&](const HalfOpenLink& link) { return !stillHalfOpen(link); });
    for (size_t i = 0; i < host_->peerCount; ++i) {
        ENetPeer* candidate = &host_->peers[i];
        if (candidate->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) continue;
        const bool known = std::ranges::any_of(halfOpen_, [&](const HalfOpenLink& link) {
            return link.enetPeer == candidate && link.connectId == candidate->connectID;
        });
        // New links go to the end, which keeps halfOpen_ ordered from oldest to newest as the
        // backward walk below needs.
        if (!known) halfOpen_.push_back({candidate, candidate->connectID, now});
    }
    // Newest first, so that the newest of an address are the ones kept.
    // Counted by the real address, so a relayed IPv6 sender is one address and not loopback's.
    std::vector<std::pair<NetEndPoint, std::size_t>> perAddress;
    std::vector<HalfOpenLink> kept;
    for (auto link = halfOpen_.rbegin(); link != halfOpen_.rend(); ++link) {
        NetEndPoint address = RealEndPoint(link->enetPeer->address.host, link->enetPeer->address.port);
        // Leaves the port out, so one address using many ports is counted as one.
        address.port = 0;
        auto counted = std::ranges::find(perAddress, address, &std::pair<NetEndPoint, std::size_t>::first);
        if (counted == perAddress.end()) counted = perAddress.emplace(perAddress.end(), address, 0);
        // With a limit of 3 and five fresh links from one address, the newest three stay and the
        // two oldest are reset. A link that has timed out is not counted, as the second test is
        // then skipped.
        if (now - link->since >= options_.halfOpenTimeout || ++counted->second > options_.maxHalfOpenPerAddress) {
            // Frees the slot at once and sends nothing to the other side.
            enet_peer_reset(link->enetPeer);
            continue;
        }
        // Put in front because the walk runs backwards, which restores the order from oldest to
        // newest.
        kept.insert(kept.begin(), *link);
    }
    halfOpen_ = std::move(kept);
}

void UdpTransport::DropBackloggedPeers() {
    const std::vector<NetPeer*> peers = connected_;
    for (NetPeer* peer : peers) {
        ENetPeer* link = peer->enetPeer_;
        if (link == nullptr) continue;
        // Counts what waits to be sent together with reliable data sent but not yet acknowledged,
        // so a peer that has stopped answering shows up here.
        const std::size_t backlog = QueuedBytes(link->outgoingCommands) + QueuedBytes(link->sentReliableCommands);
        if (backlog <= options_.maxBackloggedBytes) continue;
        // A polite disconnect would queue behind the backlog: this one goes at once.
        link->data = nullptr;
        enet_peer_disconnect_now(link, closeTag);
        peer->enetPeer_ = nullptr;
        // ENet raises no event for a close made this way, so the report is queued here, and
        // PollEvents delivers it later in the same round.
        localDisconnects_.push_back(peer);
    }
}

void UdpTransport::ReportLatencies() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextLatencyReport_) return;
    // Counted from now and not from the missed time, so a long pause between polls is followed by
    // one report and not a burst.
    nextLatencyReport_ = now + options_.latencyInterval;
    const std::vector<NetPeer*> peers = connected_;  // a listener may disconnect peers meanwhile
    for (NetPeer* peer : peers) {
        // The copied pointers stay valid in this loop, because disconnecting only queues a peer
        // and a nested poll does nothing.
        if (stopRequested_) return;
        if (peer->enetPeer_ != nullptr) listener_.OnNetworkLatencyUpdate(*peer, peer->RoundTripTime());
    }
}

// ENet calls this for each datagram before reading it: 0 passes it on to ENet, and 1 means it has
// been dealt with. Datagrams are queued and not delivered here, since ENet is still in the middle
// of its service call.
int UdpTransport::Intercept(ENetHost* host, ENetEvent*) {
    UdpTransport* self = servicing;
    if (self == nullptr || self->host_ != host) return 0;
    const std::span<const std::uint8_t> datagram(host->receivedData, host->receivedDataLength);
    if (datagram.size() < unconnectedOverhead ||
        !std::equal(unconnectedMagic.begin(), unconnectedMagic.end(), datagram.begin()))
        return 0;
    // Ours from here on: whatever is wrong with it, ENet never sees it.
    const auto checked = datagram.first(datagram.size() - 4);
    // The sum covers magic, type and payload: of a 12-byte datagram the first 8 are checked, and
    // the payload is the last 3 of those.
    if (Crc32c(checked) != ReadLittleEndian32(datagram.data() + checked.size())) return 1;
    const std::uint8_t type = datagram[unconnectedMagic.size()];
    const bool wanted = type == static_cast<std::uint8_t>(UnconnectedMessageType::Basic)
                            ? self->options_.unconnectedMessagesEnabled
                            : type == static_cast<std::uint8_t>(UnconnectedMessageType::Broadcast) &&
                                  self->options_.broadcastReceiveEnabled;
    // When the queue is full the new datagram is dropped and the waiting ones are kept.
    if (!wanted || self->unconnected_.size() >= self->options_.maxQueuedUnconnected) return 1;
    const auto payload = checked.subspan(unconnectedMagic.size() + 1);
    // The payload is copied because ENet reuses its receive buffer for the next datagram.
    self->unconnected_.push_back({self->RealEndPoint(host->receivedAddress.host, host->receivedAddress.port),
                                  static_cast<UnconnectedMessageType>(type),
                                  std::vector<std::uint8_t>(payload.begin(), payload.end())});
    return 1;
}

void UdpTransport::DeliverUnconnected() {
    if (unconnected_.empty()) return;
    std::vector<QueuedDatagram> batch;
    // Takes the whole queue at once, leaving the member empty. A stop during delivery drops the
    // rest of the batch.
    batch.swap(unconnected_);
    for (const auto& datagram : batch) {
        if (stopRequested_) return;
        PacketReader reader(datagram.payload);
        listener_.OnNetworkReceiveUnconnected(datagram.from, reader, datagram.type);
    }
}

// Sends from ENet's own socket, so the receiver sees the port that connections use too. True means
// that the system took the whole datagram, not that it arrived.
bool UdpTransport::SendRaw(std::span<const std::uint8_t> bytes, const NetEndPoint& endPoint,
                           UnconnectedMessageType type) {
    if (!IsRunning()) return false;
    std::vector<std::uint8_t> datagram;
    datagram.reserve(bytes.size() + unconnectedOverhead);
    datagram.insert(datagram.end(), unconnectedMagic.begin(), unconnectedMagic.end());
    datagram.push_back(static_cast<std::uint8_t>(type));
    datagram.insert(datagram.end(), bytes.begin(), bytes.end());
    const std::uint32_t crc = Crc32c(datagram);
    // Lowest byte first, the order ReadLittleEndian32 expects: 0x11223344 is sent as 44 33 22 11.
    for (int shift = 0; shift < 32; shift += 8) datagram.push_back(static_cast<std::uint8_t>(crc >> shift));
    const auto enetSide = EnetEndPoint(endPoint);
    if (!enetSide) return false;
    ENetAddress address{enetSide->address, enetSide->port};
    ENetBuffer buffer{};
    buffer.data = datagram.data();
    buffer.dataLength = datagram.size();
    return enet_socket_send(host_->socket, &address, &buffer, 1) == static_cast<int>(datagram.size());
}

bool UdpTransport::SendUnconnected(std::span<const std::uint8_t> bytes, const NetEndPoint& endPoint) {
    return SendRaw(bytes, endPoint, UnconnectedMessageType::Basic);
}

// The broadcast address is an IPv4 one from the options, so the relay plays no part. ENet has
// already allowed broadcasts on the socket when it created the host.
bool UdpTransport::SendBroadcast(std::span<const std::uint8_t> bytes, std::uint16_t port) {
    return SendRaw(bytes, NetEndPoint{options_.broadcastAddress, port, std::nullopt}, UnconnectedMessageType::Broadcast);
}

}  // namespace ZVNet
