/*
 * Carries datagrams between one IPv6 front socket and an IPv4 ENet host. Pump first drops idle
 * mappings, then moves datagrams from the front into per-peer loopback sockets, then moves ENet's
 * answers back out. Admit makes a mapping, for an unknown sender or through LoopbackFor, once
 * MakeRoomFor has enforced the limits; Confirm then shields it from being pushed out. Both
 * directions share mappings_ and buffer_ without a lock, so calls must not overlap. Mapping
 * pointers last only until the next Admit or Close, as the vector may move its elements.
 */
#include "Networking/Core/Ipv6Relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ZVNet {

namespace {

// The largest UDP payload: a datagram is relayed whole or not at all.
constexpr std::size_t maxDatagram = 65535;

// endPoint.ipv6 must be set, as it is dereferenced unchecked; mapping remotes meet this because
// LoopbackFor refuses IPv4 and EndPointOf fills it. The address bytes are already in network
// order, so only the port is swapped.
sockaddr_in6 Ipv6SocketAddress(const NetEndPoint& endPoint) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(endPoint.port);
    std::memcpy(&address.sin6_addr, endPoint.ipv6->bytes.data(), endPoint.ipv6->bytes.size());
    address.sin6_scope_id = endPoint.ipv6->scope;
    return address;
}

// Scope takes part in end point equality. Clearing it for an address that is not link-local lets
// Find match a received sender with an end point parsed without a zone.
NetEndPoint EndPointOf(const sockaddr_in6& address) {
    Ipv6Address ipv6;
    std::memcpy(ipv6.bytes.data(), &address.sin6_addr, ipv6.bytes.size());
    // The zone matters only where the address does not name one host alone.
    ipv6.scope = IN6_IS_ADDR_LINKLOCAL(&address.sin6_addr) ? address.sin6_scope_id : 0;
    return NetEndPoint{0, ntohs(address.sin6_port), ipv6};
}

// Takes the address in network byte order, as NetEndPoint holds it, but the port in host order.
sockaddr_in Ipv4SocketAddress(std::uint32_t address, std::uint16_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = address;
    socketAddress.sin_port = htons(port);
    return socketAddress;
}

// Compares the first 8 bytes, the /64: 2001:db8:0:1::5 and 2001:db8:0:1::9 match, 2001:db8:0:2::5
// does not. Scope is ignored, and both end points must be IPv6.
bool SamePrefix(const NetEndPoint& a, const NetEndPoint& b) {
    return std::equal(a.ipv6->bytes.begin(), a.ipv6->bytes.begin() + 8, b.ipv6->bytes.begin());
}

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

std::unique_ptr<Ipv6Relay> Ipv6Relay::Open(std::uint16_t frontPort, const NetEndPoint& target, bool acceptNewSenders,
                                           Ipv6RelayOptions options, std::string& failure) {
    const int front = ::socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (front < 0) {
        failure = SystemError("no IPv6 socket");
        return nullptr;
    }
    // IPv4 stays ENet's own socket's: this one takes IPv6 alone, on the same port number.
    const int on = 1;
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    any.sin6_addr = in6addr_any;
    any.sin6_port = htons(frontPort);
    socklen_t length = sizeof any;
    // IPV6_V6ONLY has to be set before bind, or the socket could claim the IPv4 side of the port
    // too and collide with ENet's. getsockname then overwrites `any` with the bound address, which
    // gives the real port when frontPort is 0.
    if (::setsockopt(front, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0 ||
        ::bind(front, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::getsockname(front, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
        // The error text is built before close, which may change errno.
        failure = SystemError("IPv6 port not bound");
        ::close(front);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here the relay owns
    // the front socket and its destructor closes it.
    return std::unique_ptr<Ipv6Relay>(new Ipv6Relay(front, ntohs(any.sin6_port), target, acceptNewSenders, options));
}

Ipv6Relay::Ipv6Relay(int front, std::uint16_t frontPort, const NetEndPoint& target, bool acceptNewSenders,
                     Ipv6RelayOptions options)
    : front_(front),
      frontPort_(frontPort),
      target_(target),
      acceptNewSenders_(acceptNewSenders),
      options_(options),
      buffer_(maxDatagram) {}

Ipv6Relay::~Ipv6Relay() {
    for (const Mapping& mapping : mappings_) ::close(mapping.socket);
    ::close(front_);
}

Ipv6Relay::Mapping* Ipv6Relay::Find(const NetEndPoint& remote) {
    const auto found = std::ranges::find(mappings_, remote, &Mapping::remote);
    return found == mappings_.end() ? nullptr : &*found;
}

// The port alone picks the mapping, because each loopback socket is bound to target_.address and
// differs only by port.
std::optional<NetEndPoint> Ipv6Relay::RemoteOf(const NetEndPoint& enetSide) const {
    if (enetSide.IsIpv6() || enetSide.address != target_.address) return std::nullopt;
    const auto found = std::ranges::find(mappings_, enetSide.port, &Mapping::loopbackPort);
    if (found == mappings_.end()) return std::nullopt;
    return found->remote;
}

// Nothing clears the flag again, and MakeRoomFor passes over confirmed mappings, so such a mapping
// leaves only through Expire or the destructor. An address that is not the relay's is ignored.
void Ipv6Relay::Confirm(const NetEndPoint& enetSide) {
    if (enetSide.IsIpv6() || enetSide.address != target_.address) return;
    const auto found = std::ranges::find(mappings_, enetSide.port, &Mapping::loopbackPort);
    if (found != mappings_.end()) found->confirmed = true;
}

// Admits the end point whatever acceptNewSenders_ says; this is how a client opens the way to its
// server. Asking again returns the same port but does not renew lastActive, which only datagrams
// do.
std::optional<NetEndPoint> Ipv6Relay::LoopbackFor(const NetEndPoint& remote, Clock::time_point now) {
    if (!remote.IsIpv6()) return std::nullopt;
    Mapping* mapping = Find(remote);
    if (mapping == nullptr) mapping = Admit(remote, now);
    if (mapping == nullptr) return std::nullopt;
    return NetEndPoint{target_.address, mapping->loopbackPort, std::nullopt};
}

// Applies the prefix limit, then the limit on all unconfirmed mappings, then the total. With the
// default of 4 per prefix, a fifth unconfirmed end point from one /64 closes the least recently
// active of those four, which also lowers the count the next check sees.
bool Ipv6Relay::MakeRoomFor(const NetEndPoint& remote) {
    const auto oldestUnconfirmed = [&](auto&& among) {
        std::optional<std::size_t> oldest;
        for (std::size_t i = 0; i < mappings_.size(); ++i) {
            if (mappings_[i].confirmed || !among(mappings_[i])) continue;
            if (!oldest || mappings_[i].lastActive < mappings_[*oldest].lastActive) oldest = i;
        }
        return oldest;
    };
    const auto samePrefix = [&](const Mapping& mapping) { return SamePrefix(mapping.remote, remote); };
    const auto count = [&](auto&& among) {
        return static_cast<std::size_t>(std::ranges::count_if(mappings_, [&](const Mapping& m) { return !m.confirmed && among(m); }));
    };
    const auto anyMapping = [](const Mapping&) { return true; };
    // The dereference relies on the limit being at least 1: a count that reaches it proves that a
    // match exists. Admit turns away zero limits before calling here.
    if (count(samePrefix) >= options_.maxUnconfirmedPerPrefix) Close(*oldestUnconfirmed(samePrefix));
    if (count(anyMapping) >= options_.maxUnconfirmed) Close(*oldestUnconfirmed(anyMapping));
    if (mappings_.size() < options_.maxMappings) return true;
    // Only confirmed mappings may be left, so this result can be empty and is tested before use.
    const auto oldest = oldestUnconfirmed(anyMapping);
    if (!oldest) return false;  // every mapping carries a connection: the new end point waits
    Close(*oldest);
    return true;
}

Ipv6Relay::Mapping* Ipv6Relay::Admit(const NetEndPoint& remote, Clock::time_point now) {
    // A zero limit admits nobody. It must be tested before MakeRoomFor, which would otherwise
    // dereference an empty optional.
    if (options_.maxMappings == 0 || options_.maxUnconfirmed == 0 || options_.maxUnconfirmedPerPrefix == 0 ||
        !MakeRoomFor(remote))
        return nullptr;
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return nullptr;
    // Bound beside the ENet host and connected to it: it hears ENet alone, and ENet sees it as one
    // address of its own.
    sockaddr_in local = Ipv4SocketAddress(target_.address, 0);
    const sockaddr_in enet = Ipv4SocketAddress(target_.address, target_.port);
    socklen_t length = sizeof local;
    // Binding to port 0 lets the system choose a free port, and getsockname reads it back as the
    // loopbackPort by which ENet's side is recognised. After connect, send and recv need no
    // address.
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket, reinterpret_cast<const sockaddr*>(&enet), sizeof enet) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(socket);
        return nullptr;
    }
    // Starting lastActive at `now` gives the new mapping a full unconfirmedIdle. The returned
    // pointer dies with the next change to mappings_.
    return &mappings_.emplace_back(Mapping{remote, socket, ntohs(local.sin_port), false, now});
}

void Ipv6Relay::Close(std::size_t index) {
    ::close(mappings_[index].socket);
    mappings_.erase(mappings_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Ipv6Relay::Expire(Clock::time_point now) {
    // Runs from the back because Close shifts later elements down, and those have been visited
    // already. With three mappings the indexes are 2, 1, 0; the test comes before the decrement
    // takes effect, so the unsigned index is never used after wrapping.
    for (std::size_t i = mappings_.size(); i-- > 0;) {
        const auto limit = mappings_[i].confirmed ? options_.idle : options_.unconfirmedIdle;
        if (now - mappings_[i].lastActive >= limit) Close(i);
    }
}

void Ipv6Relay::RelayFromFront(Clock::time_point now) {
    // Each receive attempt counts, including interrupted ones and datagrams that are dropped, so a
    // flood of refused senders uses up the limit too.
    for (std::size_t moved = 0; moved < options_.maxDatagramsPerPump; ++moved) {
        sockaddr_in6 from{};
        socklen_t length = sizeof from;
        const ssize_t size =
            ::recvfrom(front_, buffer_.data(), buffer_.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (size < 0) {
            if (errno == EINTR) continue;
            return;  // nothing more waits (or an error a later datagram may not have)
        }
        if (length < sizeof from || from.sin6_family != AF_INET6) continue;
        const NetEndPoint remote = EndPointOf(from);
        Mapping* mapping = Find(remote);
        // Without acceptNewSenders_ a datagram from an unknown sender is read and dropped, which
        // keeps it from blocking those queued behind it.
        if (mapping == nullptr && acceptNewSenders_) mapping = Admit(remote, now);
        if (mapping == nullptr) continue;
        mapping->lastActive = now;
        ::send(mapping->socket, buffer_.data(), static_cast<std::size_t>(size), 0);
    }
}

void Ipv6Relay::RelayToFront(Clock::time_point now) {
    // The limit is shared by all mappings, served in vector order. Once it is spent, remaining
    // datagrams wait in their sockets for a later Pump.
    std::size_t moved = 0;
    for (Mapping& mapping : mappings_) {
        const sockaddr_in6 to = Ipv6SocketAddress(mapping.remote);
        while (moved < options_.maxDatagramsPerPump) {
            const ssize_t size = ::recv(mapping.socket, buffer_.data(), buffer_.size(), 0);
            if (size < 0 && errno == EINTR) continue;
            // An empty socket ends only this mapping's turn; the next one is still served.
            if (size < 0) break;
            ++moved;
            mapping.lastActive = now;
            ::sendto(front_, buffer_.data(), static_cast<std::size_t>(size), 0, reinterpret_cast<const sockaddr*>(&to),
                     sizeof to);
        }
    }
}

void Ipv6Relay::Pump(Clock::time_point now) {
    // Expiring first frees room before RelayFromFront may need to admit new senders.
    Expire(now);
    RelayFromFront(now);
    RelayToFront(now);
}

}  // namespace ZVNet
