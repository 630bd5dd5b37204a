#include "game/spells/spell_catalog.hpp"
#include "net/client_command.hpp"
#include "net/game_session.hpp"
#include "net/wire_reply.hpp"

bool requestKnownSpells(KivaGameSession& session, KivaKnownSpellList& list) {
    list.spells.clear();
    list.loaded = false;
    if (!session.isOpen()) return false;
    KivaWireReply reply;
    sendSessionCommand(session, reply, KivaClientCommand::KS, "", 0);
    if (!reply.ok || reply.rejected) return false;
    return parseKnownSpells(reply.reply, list);
}
