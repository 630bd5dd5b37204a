// What a press on a map cell may start: reading the sign there or talking
// to the non-player character there.
#include "game/commands/playfield_actions.hpp"

#include "base/localisation.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "world/map_file.hpp"

bool openSignWindow(KivaGame& game, int cellX, int cellY) {
    const KivaMap* map = game.world ? game.world->map.get() : nullptr;
    const KivaMapSign* sign = map ? findMapSignAt(*map, cellX, cellY) : nullptr;
    if (!sign) return false;
    game.npcTalk.signText = pickLanguageText(sign->textRu, sign->textEn);
    if (game.npcTalk.signText.empty()) game.npcTalk.signText = sign->textRu;
    if (isGameWindowOpen(game, KivaUiWindowType::sign)) closeFirstGameWindow(game, KivaUiWindowType::sign);
    if (openGameWindow(game, KivaUiWindowType::sign)) return true;
    // A profile without a sign window would leave the press unanswered.
    game.npcTalk.signText.clear();
    pushNotice(game, tr("game.msg.sign_window_missing", "Окно таблички не найдено в интерфейсе"));
    return false;
}

bool openNpcDialogue(KivaGame& game, KivaGameSession* session, int cellX, int cellY) {
    if (!session || !isSessionConnected(game)) return false;
    if (!fetchDialoguePage(game.npcTalk, *session, cellX, cellY, 1, 1, 0)) {
        showCannotDoAction(game);
        return false;
    }
    (void)openGameWindow(game, KivaUiWindowType::npc_talk);
    return true;
}
