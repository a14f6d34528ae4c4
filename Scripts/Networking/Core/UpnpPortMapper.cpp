/*
 * Keeps a port mapping on a UPnP gateway while a worker thread lives. Map starts the worker, which
 * finds the gateway, adds the mapping, reports it and then sleeps; Stop wakes it, and it deletes
 * the mapping before it ends. The callback therefore runs on the worker, not on the thread that
 * called Map.
 */
#include "Networking/Core/UpnpPortMapper.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include <condition_variable>
#include <mutex>

#include "Networking/Core/NatPmpPortMapper.h"

namespace ZVNet {

void UpnpPortMapper::Map(const PortMapping& mapping, MappingCreated created) {
    Stop();
    worker_ = std::jthread([this, mapping, created = std::move(created)](std::stop_token stop) {
        Run(stop, mapping, created);
    });
}

void UpnpPortMapper::Stop() {
    // Covers a Stop before the first Map and a repeated Stop, where there is no thread to join.
    if (!worker_.joinable()) return;
    worker_.request_stop();
    // Joining makes Stop wait for the deletion, and for a discovery already under way, which the
    // stop request does not interrupt.
    worker_.join();
}

void UpnpPortMapper::Run(std::stop_token stop, PortMapping mapping, MappingCreated created) const {
    UPNPUrls urls{};
    IGDdatas data{};
    char lanAddress[64] = {};
    int found = 0;
    if (options_.rootDescriptionUrl.empty()) {
        int error = 0;
        UPNPDev* devices =
            upnpDiscover(static_cast<int>(options_.discoveryDelay.count()), nullptr, nullptr, 0, 0, 2, &error);
        if (devices == nullptr) return;
        found = UPNP_GetValidIGD(devices, &urls, &data, lanAddress, sizeof lanAddress);
        freeUPNPDevlist(devices);
    } else {
        found = UPNP_GetIGDFromUrl(options_.rootDescriptionUrl.c_str(), &urls, &data, lanAddress, sizeof lanAddress);
    }
    if (found <= 0) return;
    const std::string externalPort = std::to_string(mapping.publicPort);
    const std::string internalPort = std::to_string(mapping.privatePort);
    const std::string lifetime = std::to_string(mapping.lifetimeSeconds);
    const char* protocol = mapping.protocol == PortProtocol::Udp ? "UDP" : "TCP";
    // A stop during discovery skips the request; -1 is not the success code, so only the URLs are
    // freed.
    const int result = stop.stop_requested()
                           ? -1
                           : UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, externalPort.c_str(),
                                                 internalPort.c_str(), lanAddress, mapping.description.c_str(),
                                                 protocol, nullptr, lifetime.c_str());
    if (result == UPNPCOMMAND_SUCCESS) {
        if (!stop.stop_requested()) created(mapping);
        WaitForStop(stop);
        UPNP_DeletePortMapping(urls.controlURL, data.first.servicetype, externalPort.c_str(), protocol, nullptr);
    }
    FreeUPNPUrls(&urls);
}

void WaitForStop(std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    // The predicate is never true, so the wait ends only on a stop request, at once if it was made
    // earlier; a spurious wake-up goes back to sleep.
    stopped.wait(lock, stop, [] { return false; });
}

std::unique_ptr<IPortMapper> MakeRouterPortMapper() {
    std::vector<std::unique_ptr<IPortMapper>> mappers;
    mappers.push_back(std::make_unique<UpnpPortMapper>());
    mappers.push_back(std::make_unique<NatPmpPortMapper>());
    return std::make_unique<PortMapperGroup>(std::move(mappers));
}

}  // namespace ZVNet
