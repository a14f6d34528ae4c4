#pragma once
// Asks the local router to forward a port to this machine, so peers outside the local network can
// reach a server. The asking is slow (discovery waits for answers), so mappers work on a thread of
// their own and report a mapping that was made through a callback called from that thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace ZVNet {

enum class PortProtocol : std::uint8_t { Udp, Tcp };

struct PortMapping {
    PortProtocol protocol = PortProtocol::Udp;
    std::uint16_t privatePort = 0;
    std::uint16_t publicPort = 0;
    std::int32_t lifetimeSeconds = 0;
    std::string description;
};

class IPortMapper {
public:
    using MappingCreated = std::function<void(const PortMapping& created)>;
    virtual ~IPortMapper() = default;
    // Starts asking; `created` may be called from the mapper's thread, once per router that agreed.
    virtual void Map(const PortMapping& mapping, MappingCreated created) = 0;
    // Stops asking, takes back the mappings it made and waits for the mapper's thread; no callback
    // follows. A forwarded port stays open only while the server that asked for it runs.
    virtual void Stop() = 0;
};

// Maps nothing: for tests and for a server that must stay on the local network.
class NullPortMapper final : public IPortMapper {
public:
    void Map(const PortMapping&, MappingCreated) override {}
    void Stop() override {}
};

// Asks every mapper it holds.
class PortMapperGroup final : public IPortMapper {
public:
    explicit PortMapperGroup(std::vector<std::unique_ptr<IPortMapper>> mappers) : mappers_(std::move(mappers)) {}
    ~PortMapperGroup() override { Stop(); }
    void Map(const PortMapping& mapping, MappingCreated created) override {
        for (auto& mapper : mappers_) mapper->Map(mapping, created);
    }
    void Stop() override {
        for (auto& mapper : mappers_) mapper->Stop();
    }

private:
    std::vector<std::unique_ptr<IPortMapper>> mappers_;
};

// Blocks a mapper's thread until it is asked to stop.
void WaitForStop(std::stop_token stop);

// UPnP and NAT-PMP, each with its standard discovery on the local network.
std::unique_ptr<IPortMapper> MakeRouterPortMapper();

}  // namespace ZVNet
