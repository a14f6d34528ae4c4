#pragma once
// Song select as the game shows it: the list of 15 rows on the left, the details panel with the
// album art on the right, the set-list panel and the section browser over them. The screen is built
// hidden; the main menu opens it by activating the returned screen's object.
namespace engine {
class Transform;
}

namespace zanvel {

class SongSelect;

SongSelect* BuildSongSelect(engine::Transform* canvas);

}  // namespace zanvel
