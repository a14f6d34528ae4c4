#pragma once
// One installable instance of a service interface: the default-constructed one (the offline or
// game-state answers) until a test or a later service installs its own.
#include <memory>

namespace zanvel {

template <class Service>
class ServiceSlot {
public:
    static Service& Current() { return *Installed(); }
    // Null restores the default.
    static void Install(std::shared_ptr<Service> service) {
        Installed() = service ? std::move(service) : std::make_shared<Service>();
    }

private:
    static std::shared_ptr<Service>& Installed() {
        static std::shared_ptr<Service> service = std::make_shared<Service>();
        return service;
    }
};

}  // namespace zanvel
