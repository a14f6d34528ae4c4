#pragma once
// The player selection screen: four seat panels, and the start of gameplay once every shown panel is
// ready (online the server starts it instead). A panel is shown for each seat with a profile; one
// that appears later must get ready too, and a player who joins a seat while the others are ready
// holds the start until he has chosen a profile and got ready himself.
#include <array>
#include <functional>
#include <memory>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class PlayerSelectionMenu;
class SongEntry;

class PlayerSelectionCanvas : public engine::Component {
public:
    std::array<PlayerSelectionMenu*, 4> players{};
    // The song's name and its loading phrase over the panels.
    engine::ui::Text* headerText = nullptr;
    engine::ui::Text* loadingPhraseText = nullptr;
    // Loads the gameplay scene; the game's own unless replaced.
    std::function<void()> startGameplay;

    // Starts gameplay (once: the canvas disables itself) when at least one panel is shown, all shown
    // panels are ready and no joined seat is still choosing its profile; activates the panel of a seat that got a profile since.
    void CheckReady();
    // Shows the screen for that song: every seat with a profile gets its panel.
    void Show(const std::shared_ptr<SongEntry>& song);
    void StartGameplay();
    // The player backed out: the library is sorted again (the players' choices may change its order)
    // and song select comes back.
    void BackToSongSelect();

protected:
    void Update() override;
};

}  // namespace zanvel
