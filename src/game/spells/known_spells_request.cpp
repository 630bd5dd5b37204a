/*
 * Requests the known spells over an open session and parses the reply. The old list is emptied and
 * marked not loaded first, so a refused reply leaves no stale spells.
 */
#include "game/spells/spell_catalog.hpp"
#include "net/client_command.hpp"
#include "net/game_session.hpp"
#include "net/wire_reply.hpp"

bool requestKnownSpells(KivaGameSession& session, KivaKnownSpellList& list) {
    KivaWireReply reply;
    if (session.isOpen()) sendSessionCommand(session, reply, KivaClientCommand::KS, "", 0);
    return takeKnownSpellsReply(reply, list);
}

bool takeKnownSpellsReply(const KivaWireReply& reply, KivaKnownSpellList& list) {
    list.spells.clear();
    list.loaded = false;
    if (!reply.ok || reply.rejected) return false;
    return parseKnownSpells(reply.reply, list);
}
