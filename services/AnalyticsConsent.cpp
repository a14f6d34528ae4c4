#include "services/AnalyticsConsent.h"

#include <exception>

#include "engine/Debug.h"

namespace zanvel {

void AnalyticsConsent::SendEvent(const std::string& eventName, const engine::EventParameters& parameters) {
    try {
        engine::GameServices::SendEvent(eventName, parameters);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

}  // namespace zanvel
