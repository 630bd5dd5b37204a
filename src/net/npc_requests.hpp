#pragma once
// Requests of the dialogue with a non-player character, its shop, the stat
// points and the friends list, with the readers of the replies that carry
// data. Every reader is pure and never throws: a number that does not read
// (or leaves 32 bits) makes the reply unparsed.

#include "net/wire_reply.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KivaGameSession;

struct KivaDialogueAnswerReply {
    std::string text;
    std::int32_t action = 0;
};

// A dialogue page: "name#line|line#answer:action#answer:action...".
struct KivaDialoguePageReply {
    std::string npcName;
    std::vector<std::string> textLines;
    std::vector<KivaDialogueAnswerReply> answers;
};

inline constexpr int kShopListGoods = 30;

// A shop list: "index:price:index:price..." for up to 30 goods.
struct KivaShopListReply {
    std::array<std::int32_t, kShopListGoods> items{};
    std::array<std::int32_t, kShopListGoods> prices{};
};

// A sell offer: "price:credits" (credits 1 in credits, else in gold).
struct KivaSellPriceReply {
    std::int32_t price = 0;
    bool inCredits = false;
};

bool parseDialoguePageReply(std::string_view text, KivaDialoguePageReply& out);
bool parseShopListReply(std::string_view text, KivaShopListReply& out);
bool parseSellPriceReply(std::string_view text, KivaSellPriceReply& out);

// GT: five numbers each followed by ":". `parsed` tells whether an accepted
// reply read as a page.
KivaWireReply requestDialoguePage(KivaGameSession& session, int cellX, int cellY, int action, int page, int answer,
                                  KivaDialoguePageReply& page_, bool& parsed);
KivaWireReply requestShopList(KivaGameSession& session, int cellX, int cellY, KivaShopListReply& list, bool& parsed);
KivaWireReply requestSellPrice(KivaGameSession& session, int cellX, int cellY, int bagSlot, KivaSellPriceReply& offer,
                               bool& parsed);
KivaWireReply requestBuyItem(KivaGameSession& session, int cellX, int cellY, int itemIndex);
KivaWireReply requestSellItem(KivaGameSession& session, int cellX, int cellY, int bagSlot);
// FP with the text of the spent points, as the allocation built it.
KivaWireReply requestStatPoints(KivaGameSession& session, std::string_view payload);
// FL: the reply text is the list as the server keeps it.
KivaWireReply sendFriendsListRequest(KivaGameSession& session);
KivaWireReply sendAddFriend(KivaGameSession& session, std::string_view name);
KivaWireReply sendDeleteFriend(KivaGameSession& session, std::string_view name);
