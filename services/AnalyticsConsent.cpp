#include "services/AnalyticsConsent.h"

namespace zanvel {

void AnalyticsConsent::SendEvent(const std::string& eventName, const EventData& data) {
    if (observer) observer(eventName, data);
    engine::GameServices::SendEvent(eventName, data);
}

}  // namespace zanvel
