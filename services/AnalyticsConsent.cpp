#include "services/AnalyticsConsent.h"

#include <exception>

#include "engine/Debug.h"

namespace zanvel {

void AnalyticsConsent::SendEvent(const std::string& eventName, const EventData& data) {
    if (observer) observer(eventName, data);
    try {
        engine::GameServices::SendEvent(eventName, data);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

}  // namespace zanvel
