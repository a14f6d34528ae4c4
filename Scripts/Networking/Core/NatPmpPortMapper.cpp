/*
 * Keeps one NAT-PMP port mapping alive on a worker thread. Map starts Run, which asks the gateway,
 * reports the result through `created`, waits for the stop and then asks for the mapping to be
 * removed. Stop joins the worker, so it blocks until that removal has been answered or has timed
 * out.
 */
#include "Networking/Core/NatPmpPortMapper.h"

#include <natpmp.h>
#include <sys/select.h>

#include <algorithm>
#include <functional>

namespace ZVNet {

void NatPmpPortMapper::Map(const PortMapping& mapping, MappingCreated created) {
    // One mapping is held at a time: an earlier worker is ended first. `created` runs on the
    // worker, so it must not call Map or Stop on this object, or the thread would join itself.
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

namespace {

// Sends one mapping request and waits for its answer until `giveUp` or a stop; true when the gateway
// answered it.
bool Ask(natpmp_t& natpmp, int protocol, const PortMapping& mapping, std::int32_t lifetimeSeconds,
         std::chrono::steady_clock::time_point giveUp, const std::function<bool()>& stopped, natpmpresp_t& response) {
    const int expectedType =
        mapping.protocol == PortProtocol::Udp ? NATPMP_RESPTYPE_UDPPORTMAPPING : NATPMP_RESPTYPE_TCPPORTMAPPING;
    if (sendnewportmappingrequest(&natpmp, protocol, mapping.privatePort, mapping.publicPort,
                                  static_cast<std::uint32_t>(std::max(lifetimeSeconds, 0))) < 0)
        return false;
    while (!stopped() && std::chrono::steady_clock::now() < giveUp) {
        // Short waits, so a stop is seen soon.
        timeval wait{0, 100000};
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(natpmp.s, &readable);
        // The result of select is not needed: the library call below reads a waiting answer, or
        // resends the request when its retry time has come, and otherwise says to try again.
        select(natpmp.s + 1, &readable, nullptr, nullptr, &wait);
        const int result = readnatpmpresponseorretry(&natpmp, &response);
        if (result == NATPMP_TRYAGAIN) continue;
        // An error, or an answer of another type than the protocol asked for, ends the attempt as
        // a failure.
        return result >= 0 && response.type == expectedType;
    }
    return false;
}

}  // namespace

void NatPmpPortMapper::Run(std::stop_token stop, PortMapping mapping, MappingCreated created) const {
    natpmp_t natpmp{};
    if (initnatpmp(&natpmp, options_.gateway ? 1 : 0, options_.gateway.value_or(0)) < 0) return;
    const int protocol = mapping.protocol == PortProtocol::Udp ? NATPMP_PROTOCOL_UDP : NATPMP_PROTOCOL_TCP;
    natpmpresp_t response{};
    const bool answered = Ask(natpmp, protocol, mapping, mapping.lifetimeSeconds,
                              std::chrono::steady_clock::now() + options_.giveUpAfter,
                              [&stop] { return stop.stop_requested(); }, response);
    if (answered) {
        PortMapping made = mapping;
        // The gateway may grant another public port than the one asked for, so the caller is told
        // the granted one.
        made.publicPort = response.pnu.newportmapping.mappedpublicport;
        // A stop that arrives just after the answer suppresses the report, but the mapping is
        // still taken back below.
        if (!stop.stop_requested()) created(made);
        WaitForStop(stop);
        // A lifetime of 0 takes the mapping back; the answer is waited for only briefly.
        mapping.publicPort = 0;
        // The stop has already been requested here, so passing the usual check would end the wait
        // before any answer is read. Only takeBackWait limits it.
        Ask(natpmp, protocol, mapping, 0, std::chrono::steady_clock::now() + options_.takeBackWait,
            [] { return false; }, response);
    }
    closenatpmp(&natpmp);
}

}  // namespace ZVNet
