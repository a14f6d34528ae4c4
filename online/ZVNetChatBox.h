#pragma once
// The chat panel of the online screens: it shows the run's one chat log (so every scene's panel
// shows the same lines) scrolled to its newest line, and sends what the player types. A spectator
// reads the chat but cannot write in it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine::ui {
class InputField;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace zanvel {

class ChatLog;

class ZVNetChatBox : public engine::Component {
public:
    engine::ui::Text* text = nullptr;
    engine::ui::InputField* chatInput = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;

    static ChatLog& Log();
    // What a submitted line sends: nothing when offline or empty, else the line without markup.
    // True when it sent.
    static bool SubmitLine(std::string_view line, bool connected, const std::function<void(std::string_view)>& send);

    void SubmitChat(const std::string& line);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowInput(bool shown);
    std::uint64_t drawnVersion_ = ~std::uint64_t{0};
    engine::Event<const std::string&>::Token submitToken_ = 0;
};

}  // namespace zanvel
