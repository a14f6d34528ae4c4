#pragma once
// Song select as the game shows it: the list of rows on the left under the header that counts the
// songs and names the filters, the details panel with the album art on the right, the button tips
// along the bottom, and the panels that open over them: set list, section browser, search, song
// options, drum options and scores. The screen is built hidden; the main menu opens it by
// activating the returned screen's object.
namespace engine {
class Transform;
}

namespace zanvel {

class ConfirmationMenu;
class SongSelect;

// The scene's dialog asks song select's questions; without one the screen builds its own.
SongSelect* BuildSongSelect(engine::Transform* canvas, ConfirmationMenu* dialog = nullptr);

}  // namespace zanvel
