#pragma once
// Port mapping through a NAT-PMP gateway (libnatpmp).
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "Networking/Core/IPortMapper.h"

namespace ZVNet {

struct NatPmpPortMapperOptions {
    // The gateway to ask (IPv4, network byte order); the default route's gateway when unset.
    std::optional<std::uint32_t> gateway;
    // The library retries with growing waits for about a minute; this ends the asking sooner.
    std::chrono::milliseconds giveUpAfter{4000};
    // How long the request that takes a mapping back waits for its answer when the server stops.
    std::chrono::milliseconds takeBackWait{500};
};

class NatPmpPortMapper final : public IPortMapper {
public:
    explicit NatPmpPortMapper(NatPmpPortMapperOptions options = {}) : options_(options) {}
    ~NatPmpPortMapper() override { Stop(); }
    void Map(const PortMapping& mapping, MappingCreated created) override;
    void Stop() override;

private:
    void Run(std::stop_token stop, PortMapping mapping, MappingCreated created) const;

    NatPmpPortMapperOptions options_;
    std::jthread worker_;
};

}  // namespace ZVNet
