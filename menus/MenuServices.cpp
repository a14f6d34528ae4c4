/*
 * Answers the menus' questions from the running game: each call looks up the shared object afresh,
 * stores nothing, and gives an empty answer where the session or global state is missing.
 */
#include "menus/MenuServices.h"

#include "Song/SongPathsManager.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/ProfileStore.h"
#include "gameplay/SoundEffectBank.h"
#include "menus/FadeBehaviour.h"
#include "menus/settings/ColorProfileEditor.h"
#include "shell/GlobalVariables.h"
#include "shell/Localizer.h"

namespace zanvel {

std::span<const std::shared_ptr<PlayerSlot>> MenuServices::Seats() const {
    GameplaySession* session = GameplaySession::Current();
    if (!session) return {};
    // The span copies no slots, so it is usable only as long as the session's own storage.
    return session->playerSlots;
}

PlayerSlot* MenuServices::OnlineLocalSlot() const {
    GameplaySession* session = GameplaySession::Current();
    return session ? session->menuOwningSlot : nullptr;
}

int MenuServices::ProfilesInUse() const {
    GlobalVariables* state = GlobalVariables::instance;
    // Zero also stands for a missing state or an unset store, so callers cannot tell those from no
    // claimed profiles.
    return state && state->profileStore ? state->profileStore->claimedCount() : 0;
}

std::string MenuServices::Translate(std::string_view key) const { return Localizer::Instance().Translate(key); }
void MenuServices::PlaySound(SoundEffectId id) const { SoundEffectBank::Play(id); }
bool MenuServices::SceneChanging() const { return FadeBehaviour::Busy(); }
// Neither editor panel exists yet; while none is built, none is open.
bool MenuServices::IsColorEditorOpen() const { return ColorProfileEditor::IsEditorOpen(); }
bool MenuServices::IsSongFolderEditorOpen() const { return SongPathsManager::IsEditorOpen(); }

}  // namespace zanvel
