/*
 * Fills the callback slots of game.links so that the chat's speaker menu can open the admin
 * windows and read admin settings, and adds the chat's macro key row. The callbacks capture
 * nothing and get the game as an argument, so they hold no reference that could outlive it.
 */
#include "game/admin/install_chat_links.hpp"

#include "game/admin/admin_commands.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_state.hpp"
#include "game/game.hpp"

#include <string>

void linkAdminToChat(KivaGame& game) {
    // Silence and ban open their window on the speaker with the lines around
    // the chosen one as evidence.
    game.links.speakerAdminAction = [](KivaGame& g, KivaSpeakerAdminAction action, std::string_view name,
                                       std::string_view excerpt, std::string_view line) {
        switch (action) {
            case KivaSpeakerAdminAction::silence:
                return openAdminSilenceFromChat(g, name, excerpt, line);
            case KivaSpeakerAdminAction::ban:
                return openAdminBanFromChat(g, name, excerpt, line);
            case KivaSpeakerAdminAction::clone:
                return cloneFromChat(g, name);
            case KivaSpeakerAdminAction::tekra:
                return tekraFromChat(g, name);
        }
    };
    game.links.adminAccessLevel = [](KivaGame& g) { return g.admin.values.accessLevel; };
    // Read from the form values at the moment of the call, so a changed radius counts from the
    // next call on.
    game.links.adminExcerptRadius = [](KivaGame& g) { return g.admin.values.chatHistoryRadius; };
    game.links.keepAdminExcerpt = [](KivaGame& g, const std::string& excerpt) { g.admin.chatHistoryPreview = excerpt; };
}

void installChatLinks(KivaGame& game, const std::filesystem::path& dataRoot) {
    linkAdminToChat(game);
    addChatMacroKeyRow(game, dataRoot);
}
