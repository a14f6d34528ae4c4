#pragma once
// The analytics records of a played song: finished and quit songs, and quit and reset practice.
#include <string>

#include "services/AnalyticsConsent.h"

namespace zanvel {

class GameManager;

class GameplayAnalytics {
public:
    // "SongFinished" or "SongQuit" (restart tells a quit for a restart).
    static void SendSongRecord(const GameManager& manager, const std::string& eventName, bool restart);
    // "PracticeQuit" or "PracticeReset".
    static void SendPracticeRecord(const GameManager& manager, const std::string& eventName, bool restart);
    static AnalyticsConsent::EventData SongRecord(const GameManager& manager, const std::string& eventName, bool restart);
    static AnalyticsConsent::EventData PracticeRecord(const GameManager& manager, const std::string& eventName, bool restart);

private:
    static void AddCommon(const GameManager& manager, AnalyticsConsent::EventData& data);
};

}  // namespace zanvel
