#pragma once
// The showcase requests (AS, RT, VS, BT), one showcase slot as the client
// holds it, and the readers of the VS and AS replies.

#include "net/wire_reply.hpp"
#include "world/item_instance.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class KivaGameSession;

struct KivaTradeSlot {
    bool present = false;
    std::int32_t bagSlot = -1;  // the owner's bag slot of an own listing; the server never sends it
    std::int32_t price = 0;
    std::string note;
    KivaItemInstance item;
    std::string itemText;  // as received
};

inline constexpr int kTradeShowcaseSlots = 7;
using KivaTradeShowcase = std::array<KivaTradeSlot, kTradeShowcaseSlots>;

// Fills one slot from a reply record; a record without an item, or with a
// negative price, leaves the slot empty.
void fillTradeSlot(KivaTradeSlot& slot, std::string_view itemText, std::int32_t price, std::string_view note);
// Reads a VS reply into the seven slots. Own listings keep the bag slot they
// were listed from: by slot index, else by equal price and item text.
void parseShowcaseReply(KivaTradeShowcase& slots, std::string_view reply);
// The showcase slot an AS reply names ("Ok", ":" or a blank, 0..6).
std::optional<int> parseAddToShowcaseReply(std::string_view reply);

KivaWireReply sendAddToShowcase(KivaGameSession& session, std::int32_t bagSlot, std::int32_t price);
KivaWireReply sendBuyFromShowcase(KivaGameSession& session, std::int32_t playerNumber, std::int32_t slot);
KivaWireReply sendRemoveFromShowcase(KivaGameSession& session, std::int32_t slot);
// Takes everything off the own showcase; callers ignore the reply.
KivaWireReply sendRemoveAllFromShowcase(KivaGameSession& session);
// An accepted reply is read into `slots`; any other leaves them as they were.
KivaWireReply requestShowcase(KivaGameSession& session, std::int32_t playerNumber, KivaTradeShowcase& slots);
