#pragma once
// The dialogue with a non-player character and its shop.

#include "ui/runtime/npc_talk_layout.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kNpcShopGoods = 30;

struct KivaNpcTalkState {
    bool dialogueOpen = false;
    bool shopOpen = false;
    std::int32_t npcCellX = 0;
    std::int32_t npcCellY = 0;
    std::int32_t dialoguePage = 1;
    std::string npcName;  // NpcTalk.Name; shown only when not empty
    std::vector<std::string> textLines;
    std::vector<KivaNpcDialogueAnswer> answers;
    std::array<std::int32_t, kNpcShopGoods> shopItems{};  // catalog index, 0 empty
    std::array<std::int32_t, kNpcShopGoods> shopPrices{};
    std::int32_t buyItem = 0;
    std::int32_t buyPrice = 0;         // Shop.BuyPriceGp, shown from 1 with "gp"
    std::int32_t buyCreditsPrice = 0;  // Shop.BuyPriceCr, shown from 1 with "cr"
    std::int32_t sellSlot = -1;        // bag slot chosen to sell; none when negative
    std::int32_t sellPrice = 0;        // Shop.SellPrice
    bool sellInCredits = false;        // the sell price is in "cr", else in "gp"
    std::int32_t sellItem = 0;
    std::string signText;  // the sign being read (Map.SignText)
};

class KivaGameSession;

// GT for the page; a page that read replaces the dialogue (open, at that
// page, at the cell). False when nothing arrived or it did not read.
bool fetchDialoguePage(KivaNpcTalkState& talk, KivaGameSession& session, int cellX, int cellY, int action, int page,
                       int answer);
// Name, text and answers emptied; the dialogue closed. The cell and the
// page stay.
void resetDialogue(KivaNpcTalkState& talk);
// The page's non-empty lines joined with line feeds (NpcTalk.Text).
std::string joinDialogueLines(const KivaNpcTalkState& talk);
// Nothing chosen to buy or sell.
void resetShopSelection(KivaNpcTalkState& talk);
