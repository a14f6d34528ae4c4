#pragma once
// The analytics consent question: the privacy policy, agreeing and saying no, as three rows under
// the question and its explanation. The privacy row opens the services' privacy address (only an
// https address, through the system's opener) and leaves the question open; the other two answer it.
// Once the player has opted out, agreeing and saying no are greyed and do nothing.
#include <functional>
#include <string>
#include <vector>

#include "menus/BaseMenu.h"

namespace engine {
class Transform;
}

namespace zanvel {

class AnalyticsConsentDialog final : public BaseMenu {
public:
    static constexpr int PrivacyRow = 0, AcceptRow = 1, DenyRow = 2;
    static inline const std::vector<std::string> optionKeys{"analyticsPrivacy", "analyticsAccept", "analyticsDeny"};

    static AnalyticsConsentDialog* Build(engine::Transform* canvas);

    engine::ui::Text* titleText = nullptr;
    engine::ui::Text* bodyText = nullptr;

    // Asks the question over whatever screen is up.
    void Show();
    void Confirm() override;
    void Cancel() override;
    void RefreshRows() override;

    // Opens an address the privacy row accepted (the system's opener outside tests).
    static bool OpenPrivacyAddress(const std::string& address);

protected:
    void OnMenuEnabled() override;

private:
    // The player opted out earlier: only the privacy row does anything.
    bool answered_ = false;
};

}  // namespace zanvel
