#pragma once
// The public online servers that the server browser asks directly, besides its LAN broadcast: the list
// the remote-content pass downloaded this run ("host:port" entries, already checked), empty until then.
#include <string>
#include <vector>

#include "menus/ServiceSlot.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

class OnlineServerList : public ServiceSlot<OnlineServerList> {
public:
    virtual ~OnlineServerList() = default;
    virtual std::vector<std::string> Servers() const {
        return GlobalVariables::instance ? GlobalVariables::instance->onlineServerList : std::vector<std::string>{};
    }
};

}  // namespace zanvel
