#include "game/events/install_events.hpp"

#include "base/localisation.hpp"

#include "game/chat/chat_actions.hpp"
#include "game/chat/chat_send.hpp"
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_services.hpp"
#include "game/chat/chat_window.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/events/event_rows.hpp"
#include "game/events/spell_words.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_kind_table.hpp"

void linkChatForFeatures(KivaGame& game) {
    game.links.addChatLine = [](KivaGame& g, int tab, std::string_view text) {
        addChatMessage(g.chat, static_cast<KivaChatTab>(tab), text);
    };
    game.links.sayAreaChat = sayAdminAreaChat;
    game.links.setChatMacroText = setChatMacroText;
    game.links.saveChatMacros = [](KivaGame& g, const std::filesystem::path& root) {
        if (!root.empty() && !saveChatMacros(g, root))
            pushNotice(g, tr("game.chat.macro_save_failed", "Не удалось сохранить чат-макросы"));
    };
}

void installEvents(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    drawHooks.chatMacroText = [&game](int slot) { return chatMacroText(game, slot); };
    linkChatForFeatures(game);
    game.links.recentChatNames = [](const KivaGame& g) {
        std::vector<std::string> names;
        collectRecentChatNames(g.chat, names);
        return names;
    };
    registerPlayfieldAndChatEvents(game.registries.events);
    game.links.sayWordsInAreaChat = [](KivaGameSession* session, std::string_view words, std::int32_t targetId,
                                       const KivaMagicEyeContext* magicEye) {
        (void)sayInAreaChat(session, words, targetId, magicEye);
    };
    registerChatControlActions(game, runtime);
    fillChatZoneRow(game, runtime);
}

void fillChatZoneRow(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone,
                       const sf::FloatRect& rect, const KivaItemInstance*, const std::string& zoneKey) {
        if (sf::RenderTarget* target = drawContextTarget(ctx))
            drawChatWindow(game.chat, zone, rect, zoneKey, *target, ctx.fonts, ctx.drawText);
    };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::chat_all, "events", std::move(row));
}
