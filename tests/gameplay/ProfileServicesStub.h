#pragma once
// Services for profile tests: translations marked so that a test sees which key was looked up, a
// few named colour profiles, a drum-pad scrolling switch and a record of MIDI bindings.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/ProfileServices.h"

class ProfileServicesStub : public zanvel::ProfileServices {
public:
    std::string Translate(const std::string& key) const override { return "T(" + key + ")"; }
    std::int32_t HighwayCount() const override { return highwayCount; }
    std::vector<std::string> ColorProfileNames() const override {
        std::vector<std::string> names;
        for (const auto& [name, colors] : colorProfiles) names.push_back(name);
        return names;
    }
    std::shared_ptr<StrikeCore::ColorSettings> GetColorProfile(const std::string& name) const override {
        if (name == "Random") return nullptr;
        auto found = colorProfiles.find(name);
        return found == colorProfiles.end() ? colorProfiles.at("DefaultColors") : found->second;
    }
    bool DrumPadScrolling() const override { return drumPadScrolling; }
    void BindMidiPlayer(zanvel::PlayerSlot& slot, std::int32_t deviceId) override {
        midiBindings.emplace_back(&slot, deviceId);
    }

    std::int32_t highwayCount = 3;
    std::map<std::string, std::shared_ptr<StrikeCore::ColorSettings>> colorProfiles{
        {"DefaultColors", std::make_shared<StrikeCore::ColorSettings>()},
        {"Neon", std::make_shared<StrikeCore::ColorSettings>()},
        {"Pastel", std::make_shared<StrikeCore::ColorSettings>()},
    };
    bool drumPadScrolling = true;
    std::vector<std::pair<zanvel::PlayerSlot*, std::int32_t>> midiBindings;
};

// Installs a fresh stub for the life of the object.
class ScopedProfileServices {
public:
    ScopedProfileServices() : stub(std::make_shared<ProfileServicesStub>()) { zanvel::ProfileServices::Install(stub); }
    ~ScopedProfileServices() { zanvel::ProfileServices::Install(nullptr); }
    ScopedProfileServices(const ScopedProfileServices&) = delete;
    ScopedProfileServices& operator=(const ScopedProfileServices&) = delete;
    ProfileServicesStub* operator->() const { return stub.get(); }

    std::shared_ptr<ProfileServicesStub> stub;
};
