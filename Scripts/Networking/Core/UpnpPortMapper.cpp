#include "Networking/Core/UpnpPortMapper.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

#include "Networking/Core/NatPmpPortMapper.h"

namespace ZVNet {

void UpnpPortMapper::Map(const PortMapping& mapping, MappingCreated created) {
    Stop();
    worker_ = std::jthread([this, mapping, created = std::move(created)](std::stop_token stop) {
        Run(stop, mapping, created);
    });
}

void UpnpPortMapper::Stop() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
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
    const int result = stop.stop_requested()
                           ? -1
                           : UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, externalPort.c_str(),
                                                 internalPort.c_str(), lanAddress, mapping.description.c_str(),
                                                 mapping.protocol == PortProtocol::Udp ? "UDP" : "TCP", nullptr,
                                                 lifetime.c_str());
    FreeUPNPUrls(&urls);
    if (result == UPNPCOMMAND_SUCCESS && !stop.stop_requested()) created(mapping);
}

std::unique_ptr<IPortMapper> MakeRouterPortMapper() {
    std::vector<std::unique_ptr<IPortMapper>> mappers;
    mappers.push_back(std::make_unique<UpnpPortMapper>());
    mappers.push_back(std::make_unique<NatPmpPortMapper>());
    return std::make_unique<PortMapperGroup>(std::move(mappers));
}

}  // namespace ZVNet
