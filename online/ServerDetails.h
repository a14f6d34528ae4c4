#pragma once
// The dialog of the online lobby for a server's name, address, port and password: it creates a
// server, joins a typed-in address, or asks the password of a server picked in the browser. The
// keyboard types into the focused field (it stops acting as a game controller meanwhile); up, down
// and tab move the focus, return confirms, escape closes; controllers move with up and down, confirm
// with green and close with red.
#include <functional>
#include <optional>
#include <vector>

#include "Networking/Server/ServerDiscovery.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class RectTransform;
class Selectable;
class Text;
class Toggle;
}  // namespace engine::ui

namespace zanvel {

class OnlineMenu;

class ServerDetails : public engine::Component {
public:
    enum class State { JoinNewServer = 0, JoinFromBrowser = 1, CreatingServer = 2, EditingServer = 3 };

    static constexpr const char* AddressPlaceholder = "It's all ogre now...";
    static constexpr const char* DefaultPort = "14242";
    // Long enough for any name a player types, short enough for every discovery answer.
    static constexpr int MaxServerNameLength = 40;

    engine::ui::InputField* servername = nullptr;
    engine::ui::InputField* serveraddress = nullptr;
    engine::ui::InputField* serverpassword = nullptr;
    engine::ui::InputField* serverport = nullptr;
    engine::ui::Toggle* addressToggle = nullptr;   // on: the address in clear
    engine::ui::Toggle* passwordToggle = nullptr;  // on: the password in clear
    engine::GameObject* addressWarning = nullptr;
    engine::GameObject* portWarning = nullptr;
    engine::GameObject* nameWarning = nullptr;
    OnlineMenu* onlineMenu = nullptr;
    std::optional<ZVNet::DiscoveredServer> serverToJoin;
    State state = State::JoinNewServer;
    bool isActive = false;

    // The layout's own parts: the title, the row of each field (hidden when it has nothing to show),
    // the buttons and the marker beside the focused control.
    engine::ui::Text* titleText = nullptr;
    engine::GameObject* nameRow = nullptr;
    engine::GameObject* addressRow = nullptr;
    engine::GameObject* portRow = nullptr;
    engine::GameObject* passwordRow = nullptr;
    engine::ui::Button* confirmButton = nullptr;
    engine::ui::Button* cancelButton = nullptr;
    engine::ui::RectTransform* focusMarker = nullptr;
    float rowTop = 0;
    float rowPitch = 0;
    // Writes the changed settings (the saved server list); the settings registry's commit when none.
    std::function<void()> commitSettings;

    void StartCreateServer();
    void StartJoin();
    void StartJoin(const ZVNet::DiscoveredServer& server);
    void SetUpInputFields();
    // Shows the warning of every interactive field whose text is not usable; true when none shows.
    bool ValidateInputFields();
    void ToggleAddress(bool value);
    void TogglePassword(bool value);
    void OnConfirm();
    void Close();

    // The controls that take the focus now, in order.
    std::vector<engine::ui::Selectable*> FocusOrder() const;
    engine::ui::Selectable* Focused() const;
    void MoveFocus(int step);
    // A field confirms the dialog, a toggle flips, a button is pressed.
    void ActivateFocused();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Open(State newState);
    void FocusOn(engine::ui::Selectable* control);
    void LayOutRows();
    void ReadControllers();

    int focusIndex_ = 0;
    // Input of the frame that opened the dialog belongs to the screen that opened it.
    int openedFrame_ = -1;
};

}  // namespace zanvel
