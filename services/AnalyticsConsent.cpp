/*
 * Works out whether analytics needs the player's consent, passes the answer to the game services
 * and forwards events to them. InitializeAsync has to complete first, because the other consent
 * methods depend on the identifier and flag it stores. A refusal is also kept in PlayerPrefs, so
 * it outlasts the session.
 */
#include "services/AnalyticsConsent.h"

#include <exception>

#include "StrikeCore/StringGameSetting.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "shell/WebPageSettings.h"

namespace zanvel {

engine::Routine AnalyticsConsent::InitializeAsync() {
    co_await engine::GameServices::CheckForRequiredConsentsAsync();
    requiredConsents = engine::GameServices::CheckForRequiredConsents();
    if (!requiredConsents.empty()) {
        // Only the first listed consent is considered, and it calls for a question only when it
        // equals ConsentNeedingDialog.
        consentIdentifier = requiredConsents.front();
        consentRequired = consentIdentifier == ConsentNeedingDialog;
    }
}

bool AnalyticsConsent::MustAsk() {
    return consentRequired && engine::PlayerPrefs::GetInt(OptOutKey, 0) != 1 &&
           !engine::GameServices::HasConsent(consentIdentifier);
}

void AnalyticsConsent::GrantConsent() {
    if (consentRequired) engine::GameServices::ProvideOptInConsent(consentIdentifier, true);
}

void AnalyticsConsent::OptOut() {
    const int previous = engine::PlayerPrefs::GetInt(OptOutKey, 0);
    optedOut = previous == 1;
    // An opt-out already stored is not saved or sent again.
    if (previous == 1) return;
    engine::PlayerPrefs::SetInt(OptOutKey, 1);
    engine::PlayerPrefs::Save();
    if (consentRequired) engine::GameServices::ProvideOptInConsent(consentIdentifier, false);
    else engine::GameServices::OptOut();
}

std::string AnalyticsConsent::GetPrivacyUrl() {
    // A run's own address stands over the stored one.
    std::string address = engine::GameServices::PrivacyUrl();
    if (address.empty() && PrivacyUrlSetting()) address = PrivacyUrlSetting()->CurrentValue();
    return address;
}

void AnalyticsConsent::SendEvent(const std::string& eventName, const EventData& data) {
    // The observer gets the event before the try block, so it sees events whose sending then
    // fails; such a failure is logged and does not reach the caller.
    if (observer) observer(eventName, data);
    try {
        engine::GameServices::SendEvent(eventName, data);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// Clears the state in memory only; the stored opt-out remains and still keeps MustAsk false.
void AnalyticsConsent::Reset() {
    consentRequired = false;
    optedOut = false;
    consentIdentifier.clear();
    requiredConsents.clear();
}

}  // namespace zanvel
