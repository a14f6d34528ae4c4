#pragma once
// The controls window the main menu opens with Space: the game's actions in a list; the player who
// confirms one presses the key or button it should have, which the input layer binds on that player's
// controller and saves to the controller's map file in the data folder. Red leaves.
#include <functional>
#include <string>
#include <vector>

#include "menus/BaseMenu.h"

namespace engine {
class InputPlayer;
}

namespace zanvel {

class ControlMappingMenu : public BaseMenu {
public:
    struct Entry {
        const char* name;
        int action;
    };
    // The actions a player can bind here, in the order shown.
    static const std::vector<Entry> Actions;

    // Scene values.
    engine::ui::Text* titleText = nullptr;
    // Called once the window has closed itself.
    std::function<void()> onClose;

    // While open the other menus and the profile panels leave the input to it.
    static bool IsOpen();
    bool waitingForInput() const { return waiting_; }
    const std::string& status() const { return status_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void Confirm() override;
    void Cancel() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetStatus(std::string text);
    void Close();

    bool waiting_ = false;
    // The action chosen; its capture starts once the confirming button is let go.
    int pendingAction_ = -1;
    engine::InputPlayer* pendingPlayer_ = nullptr;
    std::string status_;
};

}  // namespace zanvel
