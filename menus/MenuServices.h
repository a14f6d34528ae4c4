#pragma once
// What the menus ask of the rest of the game: the seats, how many profiles are in use, the
// translations, the interface sounds, whether a scene change is under way and whether one of the
// editor panels that take the whole input is open. The game's own answers are the default; a test or
// a later screen installs its own.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "gameplay/SoundEffectId.h"
#include "menus/ServiceSlot.h"

namespace zanvel {

class PlayerSlot;
class ProfileStore;

class MenuServices : public ServiceSlot<MenuServices> {
public:
    virtual ~MenuServices() = default;

    // The four seats in seat order (none before the game state exists).
    virtual std::span<const std::shared_ptr<PlayerSlot>> Seats() const;
    // The one seat an online game or a spectator reads menus from; none otherwise.
    virtual PlayerSlot* OnlineLocalSlot() const;
    // The profile store's count of profiles in use.
    virtual int ProfilesInUse() const;
    virtual std::string Translate(std::string_view key) const;
    virtual void PlaySound(SoundEffectId id) const;
    // The scene fader is fading out or loading.
    virtual bool SceneChanging() const;
    virtual bool IsColorEditorOpen() const;
    virtual bool IsSongFolderEditorOpen() const;
};

}  // namespace zanvel
