/*
 * Builds the HUD widgets of the occupied seats from a routine, because the players may not exist
 * yet when the component starts. The routine waits for the manager's players, counts them, and
 * then gives each one's widgets the left and right edges of that player's column. built() turns
 * true after the last widget is made, so it tells other code when the whole set is there.
 */
#include "highway/PlayerHudWidgets.h"

#include "engine/GameObject.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayLayout.h"
#include "gameplay/GameplaySession.h"
#include "highway/Countdown.h"
#include "highway/HighwayTuning.h"
#include "highway/PlayerReadouts.h"
#include "highway/SongProgress.h"

namespace zanvel {

void PlayerHudWidgets::Start() { StartRoutine(BuildRoutine()); }

engine::Routine PlayerHudWidgets::BuildRoutine() {
    GameManager* manager = GameManager::Find();
    co_await engine::WaitUntil{[manager] { return manager && manager->playersCreated; }};
    const GameplaySession* session = GameplaySession::Current();
    const bool versus = session && session->gameMode == StrikeCore::GameMode::Versus && !session->isPractice;
    int visible = 0;
    // The count needs a pass of its own: the first player's column and countdown scale already
    // depend on the total. With seats 0 and 2 taken it is 2.
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) visible += manager->Player(seat) != nullptr;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        BasePlayer* player = manager->Player(seat);
        if (!player) continue;
        const ScreenColumn column = GameplayLayout::PlayerColumn(visible, player->viewport);
        Countdown::Build(transform(), player, column.left, column.right, HighwayTuning::SplitViewScale(visible));
        PlayerReadouts::Build(transform(), player, column.left, column.right);
        // The versus overlays carry their own progress bars.
        if (!versus) SongProgress::Build(transform(), column.left, column.right);
    }
    built_ = true;
}

}  // namespace zanvel
