#include "game/chat/install_chat.hpp"

#include "game/chat/chat_actions.hpp"
#include "game/chat/chat_macro_zone.hpp"
#include "game/chat/chat_services.hpp"
#include "game/chat/chat_window.hpp"
#include "game/controls/control_settings.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include <utility>

namespace {

void fillChatZoneRow(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                       const std::string& zoneKey) {
        sf::RenderTarget* target = drawContextTarget(ctx);
        if (!target) return;
        // The editors' preview is no player's: it shows the chat window with
        // no one's lines, and the chat stays with the player who read it.
        if (ctx.previewMode) {
            KivaChatState noLines;
            drawChatWindow(noLines, zone, rect, zoneKey, *target, ctx.fonts, ctx.drawText);
            return;
        }
        drawChatWindow(game.chat, zone, rect, zoneKey, *target, ctx.fonts, ctx.drawText);
    };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::chat_all, "chat", std::move(row));
}

}  // namespace

void installChat(KivaGame& game, KivaUiRuntime& runtime) {
    // In combat mode typed letters are commands: they tint the tabs and never
    // focus a chat. The chat's drawing and input see only the chat's record.
    game.chat.combatMode = [&game] { return isCombatMode(game.controls); };
    fillChatMacroZoneRow(game, runtime);
    registerChatControlActions(game, runtime);
    fillChatZoneRow(game, runtime);
}
