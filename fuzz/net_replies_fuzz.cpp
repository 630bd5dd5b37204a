// Reply texts as the server could send them, through every parser of them.
#include "platform/code_pages.hpp"
#include "net/login.hpp"
#include "net/reply_parsers.hpp"
#include "net/trade_requests.hpp"
#include "net/view_replies.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Each parser gets the same bytes, whatever reply they were meant as, so most calls see text of
// the wrong kind. Results without a check below are dropped: those calls only have to return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* p = text.data();

    KivaVrReply vr;
    parseVrReply(p, size, vr);
    // Head and tail together may hold no more bytes than came in, so neither repeats part of the
    // other.
    if (vr.head.size() + vr.tail.size() > size) __builtin_trap();
    parseServerEvents(vr.head.data(), vr.head.size());
    KivaWireReply wire;
    wire.reply = text;
    classifyRejectReply(wire);
    parseOkListReply(p, size);
    parseUseItemReply(p, size);
    int a = 0, b = 0, c = 0;
    bool has = false;
    parseColonInts(p, size, a, b, c, has);
    parseIntPairOptThird(p, size, a, b, c);
    parseIntTriple(p, size, a, b, c);

    KivaViewedPlayerReply player;
    parseViewedPlayerReply(p, size, player);
    KivaBagReply bag;
    parseBagReply(p, size, bag);
    // A bag is all or nothing: no slots, or the full 30.
    if (!bag.slots.empty() && bag.slots.size() != 30) __builtin_trap();
    KivaContainerReply container;
    parseContainerReply(p, size, container);
    if (!container.slots.empty() && container.slots.size() != 30 && container.slots.size() != 90) __builtin_trap();
    KivaEquipmentReply equipment;
    parseEquipmentReply(p, size, equipment);
    std::vector<std::string> fields;
    splitItemFields(p, size, 30, fields);
    splitSlotFields(p, size, 90, fields);

    KivaTradeShowcase showcase;
    parseShowcaseReply(showcase, text);
    // A slot marked present must hold an item that counts as occupied.
    for (const KivaTradeSlot& slot : showcase)
        if (slot.present && !itemSlotOccupied(slot.item)) __builtin_trap();
    if (const auto slot = parseAddToShowcaseReply(text); slot && (*slot < 0 || *slot >= kTradeShowcaseSlots))
        __builtin_trap();

    // Ends only if every call shortens the cursor, even where no number can be read.
    std::string_view cursor(text);
    while (!cursor.empty()) takeColonInt(cursor);
    const std::string utf8 = cp1251ToUtf8(p, size);
    utf8ToCp1251(utf8.data(), utf8.size());
    // Here the raw input stands in for UTF-8, so broken sequences reach the converter too.
    utf8ToCp1251(p, size);
    return 0;
}
