#include "Networking/Core/NatPmpPortMapper.h"

#include <natpmp.h>
#include <sys/select.h>

#include <algorithm>

namespace ZVNet {

void NatPmpPortMapper::Map(const PortMapping& mapping, MappingCreated created) {
    Stop();
    worker_ = std::jthread([this, mapping, created = std::move(created)](std::stop_token stop) {
        Run(stop, mapping, created);
    });
}

void NatPmpPortMapper::Stop() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

void NatPmpPortMapper::Run(std::stop_token stop, PortMapping mapping, MappingCreated created) const {
    natpmp_t natpmp{};
    if (initnatpmp(&natpmp, options_.gateway ? 1 : 0, options_.gateway.value_or(0)) < 0) return;
    const int protocol = mapping.protocol == PortProtocol::Udp ? NATPMP_PROTOCOL_UDP : NATPMP_PROTOCOL_TCP;
    const int expectedType =
        mapping.protocol == PortProtocol::Udp ? NATPMP_RESPTYPE_UDPPORTMAPPING : NATPMP_RESPTYPE_TCPPORTMAPPING;
    natpmpresp_t response{};
    bool answered = false;
    if (sendnewportmappingrequest(&natpmp, protocol, mapping.privatePort, mapping.publicPort,
                                  static_cast<std::uint32_t>(std::max(mapping.lifetimeSeconds, 0))) >= 0) {
        const auto giveUp = std::chrono::steady_clock::now() + options_.giveUpAfter;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp) {
            // Short waits, so a stop is seen soon.
            timeval wait{0, 100000};
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(natpmp.s, &readable);
            select(natpmp.s + 1, &readable, nullptr, nullptr, &wait);
            const int result = readnatpmpresponseorretry(&natpmp, &response);
            if (result == NATPMP_TRYAGAIN) continue;
            answered = result >= 0 && response.type == expectedType;
            break;
        }
    }
    closenatpmp(&natpmp);
    if (!answered || stop.stop_requested()) return;
    mapping.publicPort = response.pnu.newportmapping.mappedpublicport;
    created(mapping);
}

}  // namespace ZVNet
