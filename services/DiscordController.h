#pragma once
// The chat app's rich presence: what the player is doing (the main menu, choosing a song, the online
// lobby, a finished song's result, the song being played) as two short lines and two images. Each
// screen calls its Show operation; the texts are kept even while no app listens and are pushed as soon
// as one is ready. The game state adds the component to itself and publishes it as `instance`.
//
// The app is looked for at start and again every few seconds while it is not there; having none is
// not an error (one log line says so). All presence texts are English on purpose.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class PresenceClient;
}

namespace zanvel {

class PlayerSlot;
class SongEntry;

class DiscordController : public engine::Component {
public:
    static constexpr std::size_t MaxTextLength = 64;  // in code points
    static constexpr double ReconnectSeconds = 5.0;

    const std::string applicationId = "119283746501928374";
    static inline DiscordController* instance = nullptr;
    std::unique_ptr<engine::PresenceClient> client;
    std::string details;
    std::string state;
    const std::string largeImageKey = "zv";
    const std::string largeImageText = "Zanvel";
    std::string smallImageKey;
    std::string smallImageText;
    bool online = false;

    DiscordController();
    ~DiscordController() override;

    void ShowMainMenu();
    void ShowChoosingSong(const SongEntry* song);
    // Connected: waiting for the host to start; otherwise looking for a game to join.
    void ShowOnlineLobby(bool connected);
    // The results of the current song of the game state.
    void ShowResults();
    void ShowPlaying(bool practice, bool band, const SongEntry& song, const PlayerSlot* slot);

    // The text itself when shorter than 64 code points, else its first 61 and "...".
    static std::string ShortenText(std::string_view text);
    void ApplyPresence();
    bool IsOnline() const { return client != nullptr && online; }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TryConnect();
    void OnReady();
    double nextAttempt_ = 0;
    bool absenceLogged_ = false;
};

}  // namespace zanvel
