#pragma once
// One of the four seats of the game: the profile seated there, the input player reading that
// person's controller, the profile panel they joined through and the seat's index into the
// per-song results. The game state keeps the four seats for the whole run; menus, players, MIDI
// drum input and online play ask them who sits where, who is remote and who is a bot.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/PlayerStats.h"
#include "gameplay/PlayerProfile.h"
#include "input/Controller.h"
#include "input/InputPlayer.h"

namespace zanvel {

// The profile panel of the settings menus through which a person joins a seat.
class PlayerProfileMenu;

class PlayerSlot {
public:
    static constexpr int SeatCount = 4;
    // Pad, cymbal and the yellow and blue cymbal flags: kits that report cymbals through flags.
    static constexpr std::array<int, 4> CymbalFlagActions{40, 41, 42, 43};

    // An empty seat: no profile, input player or panel, both flags clear.
    explicit PlayerSlot(int seatIndex = 0) : index(seatIndex) {}
    // The four empty seats, numbered 0 to 3.
    static std::vector<std::shared_ptr<PlayerSlot>> CreateSeats();

    bool IsRemotePlayer() const { return profile && profile->isRemotePlayer; }
    bool IsRemote() const { return IsRemotePlayer(); }
    bool CheckRemote() const { return IsRemotePlayer(); }
    // A local person (an input player) or a remote player sits here.
    bool IsJoined() const { return inputPlayer != nullptr || IsRemotePlayer(); }
    // Nobody local: no input player, and no profile or a remote one.
    bool IsVacantOrRemote() const { return inputPlayer == nullptr && (!profile || profile->isRemotePlayer); }
    bool LacksLocalInput() const { return IsVacantOrRemote(); }

    // The seated profile's controller type; a five-fret guitar for an empty seat.
    StrikeCore::ControllerType GetControllerType() const;
    // The kind of controller the input player used last; the keyboard for a seat without one.
    engine::ControllerKind GetLastActiveControllerType() const;
    // This seat's entry of the per-song results. Throws std::out_of_range past their end.
    StrikeCore::PlayerStats& GetStats(std::span<StrikeCore::PlayerStats> results) const;
    // A local seat whose joysticks bind a button to every cymbal flag action and whose profile uses
    // no MIDI kit.
    bool HasCymbalBindings() const;
    // The input player stops playing and leaves the seat.
    void ReleaseInputPlayer();

    // Once the input layer is ready: switches the keyboard; on switching it on, the joined seat of
    // input player 0 ignores menu input until the key that did it is released.
    static void SetKeyboardEnabled(bool enabled, std::span<const std::shared_ptr<PlayerSlot>> slots);

    std::shared_ptr<PlayerProfile> profile;
    engine::InputPlayer* inputPlayer = nullptr;
    PlayerProfileMenu* profileMenu = nullptr;
    int index = 0;
    bool usingProfilePanel = false;
    bool waitForRelease = false;
};

class PlayerSlotChecks {
public:
    // The seated profile's bot option is on.
    static bool IsBot(const PlayerSlot& slot);
};

}  // namespace zanvel
