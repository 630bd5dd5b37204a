/*
 * Fetches dialogue pages into the talk state and clears or joins what they left there; the shop
 * selection is reset separately from the dialogue.
 */
#include "game/features/npc_talk_state.hpp"

#include "net/npc_requests.hpp"

bool fetchDialoguePage(KivaNpcTalkState& talk, KivaGameSession& session, int cellX, int cellY, int action, int page,
                       int answer) {
    KivaDialoguePageReply reply;
    bool parsed = false;
    (void)requestDialoguePage(session, cellX, cellY, action, page, answer, reply, parsed);
    // Nothing in the state is touched before this check, so a failed read leaves the current page
    // usable.
    if (!parsed) return false;
    talk.npcCellX = cellX;
    talk.npcCellY = cellY;
    talk.dialoguePage = action;
    talk.npcName = std::move(reply.npcName);
    talk.textLines = std::move(reply.textLines);
    talk.answers.clear();
    for (KivaDialogueAnswerReply& a : reply.answers) talk.answers.push_back({std::move(a.text), a.action});
    talk.dialogueOpen = true;
    return true;
}

void resetDialogue(KivaNpcTalkState& talk) {
    talk.npcName.clear();
    talk.textLines.clear();
    talk.answers.clear();
    talk.dialogueOpen = false;
}

std::string joinDialogueLines(const KivaNpcTalkState& talk) {
    std::string text;
    for (const std::string& line : talk.textLines) {
        // Skipped lines add no line feed either: "Hi", "" and "Bye" give two lines.
        if (line.empty()) continue;
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

void resetShopSelection(KivaNpcTalkState& talk) {
    talk.buyItem = 0;
    talk.buyPrice = 0;
    talk.buyCreditsPrice = 0;
    talk.sellPrice = 0;
    talk.sellItem = 0;
    talk.sellInCredits = false;
    // Minus one, since 0 is a valid bag slot.
    talk.sellSlot = -1;
}
