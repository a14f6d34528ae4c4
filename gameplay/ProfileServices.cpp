/*
 * Holds one shared services object for the whole process, which answers with fixed defaults until
 * Install replaces it.
 */
#include "gameplay/ProfileServices.h"

namespace zanvel {

namespace {

// Created on the first call, so it does not depend on the order in which static objects are
// initialised.
std::shared_ptr<ProfileServices>& Installed() {
    static std::shared_ptr<ProfileServices> services = std::make_shared<ProfileServices>();
    return services;
}

}  // namespace

std::string ProfileServices::Translate(const std::string& key) const { return key; }
std::int32_t ProfileServices::HighwayCount() const { return 0; }
std::vector<std::string> ProfileServices::ColorProfileNames() const { return {"DefaultColors"}; }

std::shared_ptr<StrikeCore::ColorSettings> ProfileServices::GetColorProfile(const std::string& name) const {
    if (name == "Random") return nullptr;
    // Callers share this one object, so a change made through one pointer shows up for the others.
    static const auto defaultColors = std::make_shared<StrikeCore::ColorSettings>();
    return defaultColors;
}

bool ProfileServices::DrumPadScrolling() const { return true; }
void ProfileServices::BindMidiPlayer(PlayerSlot&, std::int32_t) {}

ProfileServices& ProfileServices::Current() { return *Installed(); }

void ProfileServices::Install(std::shared_ptr<ProfileServices> services) {
    // The previous object may be destroyed here, so a reference from Current must not be kept
    // across an Install.
    Installed() = services ? std::move(services) : std::make_shared<ProfileServices>();
}

}  // namespace zanvel
