#pragma once
// The picture behind the highways during a song. With "Use Song Backgrounds" on, a song folder's
// picture whose file name holds "background" (one of them at random), or a package's background
// image; else, or when the song has none, the "Background Image" setting's pick from the custom
// background list (-2 none, -1 random, an index past the list random too). Every failure is logged
// and leaves no picture.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace zanvel {

struct SongBackground {
    struct Request {
        std::filesystem::path songPath;  // the song folder or package; empty without a song
        bool isPackage = false;
        bool songBackgrounds = false;
        int backgroundImage = -2;
        std::vector<std::string> customImages;
        std::function<int(int count)> randomIndex;  // in [0, count)
    };

    // The request of the chosen song, the settings and the custom content of the game state.
    static Request RequestFromGame();
    // LoadBackgroundSprite: the picture the request asks for; null for none.
    static std::shared_ptr<engine::Texture> Load(const Request& request);
};

}  // namespace zanvel
