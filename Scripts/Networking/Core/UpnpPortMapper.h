#pragma once
// Port mapping through a UPnP internet gateway device (miniupnpc).
#include <chrono>
#include <string>
#include <thread>

#include "Networking/Core/IPortMapper.h"

namespace ZVNet {

struct UpnpPortMapperOptions {
    // How long discovery waits for devices to answer.
    std::chrono::milliseconds discoveryDelay{2000};
    // When set, this device description is used and no discovery is sent (a test gateway on
    // loopback, or a gateway the user named).
    std::string rootDescriptionUrl;
};

class UpnpPortMapper final : public IPortMapper {
public:
    explicit UpnpPortMapper(UpnpPortMapperOptions options = {}) : options_(std::move(options)) {}
    ~UpnpPortMapper() override { Stop(); }
    void Map(const PortMapping& mapping, MappingCreated created) override;
    void Stop() override;

private:
    void Run(std::stop_token stop, PortMapping mapping, MappingCreated created) const;

    UpnpPortMapperOptions options_;
    std::jthread worker_;
};

}  // namespace ZVNet
