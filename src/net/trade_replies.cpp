/*
 * Turns the text of showcase replies into slots and slot numbers. parseShowcaseReply cuts the text
 * into records, hands each one to fillTradeSlot, then restores the bag slots of own listings from
 * what the showcase held before the call. A caller therefore has to pass the same showcase again
 * on a refresh, or the bag slots are lost. parseAddToShowcaseReply works apart from this and
 * yields just an index.
 */
#include "net/trade_requests.hpp"

#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "platform/code_pages.hpp"
#include "platform/text_trim.hpp"

#include <cstdint>
#include <limits>

namespace {

// Leading blanks, a sign, then digits, anything after them ignored; no
// digits or a value outside 32 bits gives none.
std::optional<std::int32_t> leadingInt(std::string_view text) {
    // Read wide first: 3000000000 fails the range check below instead of changing its value in the
    // cast.
    long long value = 0;
    if (!readLeadingInteger(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool startsWithOk(std::string_view text) { return startsWithIgnoringAsciiCase(text, "ok"); }

// Drops "OK" and one ":" or blank after it.
std::string_view afterOk(std::string_view text) {
    // Call only after startsWithOk: cutting two characters off a shorter view is undefined. "Ok:3"
    // and "Ok 3" both leave "3".
    text.remove_prefix(2);
    if (!text.empty() && (text.front() == ':' || text.front() == ' ')) text.remove_prefix(1);
    return text;
}

void emptySlot(KivaTradeSlot& slot) { slot = KivaTradeSlot{}; }

}  // namespace

// The slot is cleared first, so `itemText` and `note` must not point into its own strings. An
// absent item keeps a price of 0 or more, while a negative price is stored as -1.
void fillTradeSlot(KivaTradeSlot& slot, std::string_view itemText, std::int32_t price, std::string_view note) {
    emptySlot(slot);
    const std::string_view trimmed = trimmedView(itemText, kBlanksLineEnd);
    if (trimmed.empty() || trimmed == "-1" || trimmed == "-1:" || price < 0) {
        slot.price = price < 0 ? -1 : price;
        return;
    }
    slot.present = true;
    slot.price = price;
    slot.note = std::string(note);
    slot.itemText = std::string(itemText);
    // A text that does not parse to an occupied item gets a second chance as a bare index: "42"
    // becomes item 42 with a count of 1. If that is no item either, the slot ends up empty with
    // price -1.
    if (parseItemInstance(itemText, slot.item) && itemSlotOccupied(slot.item)) return;
    slot.item = KivaItemInstance{};
    const std::int32_t index = leadingInt(trimmed).value_or(0);
    if (index > 0) {
        slot.item.StdIdx = index;
        slot.item.Count = 1;
    }
    if (itemSlotOccupied(slot.item)) return;
    emptySlot(slot);
    slot.price = -1;
}

void parseShowcaseReply(KivaTradeShowcase& slots, std::string_view reply) {
    // The copy has to come before the clearing, as it is the one source left for bag slots and own
    // notes.
    const KivaTradeShowcase previous = slots;
    for (KivaTradeSlot& slot : slots) emptySlot(slot);

    std::string_view rest = trimmedView(reply, kBlanksLineEnd);
    if (startsWithOk(rest)) {
        rest = afterOk(rest);
        // "Ok" alone, or with just a number as in "Ok:3", lists no items, so the showcase stays
        // empty.
        if (rest.empty() || allAsciiDigits(rest)) return;
    }
    rest = trimmedView(rest, kBlanksLineEnd);
    if (rest.empty()) return;

    for (int i = 0; i < kTradeShowcaseSlots && !rest.empty(); ++i) {
        std::string_view itemText, priceText, note;
        // A "#" anywhere in the remaining text selects the form item#price#note: where the note
        // may be missing. "5:1#100#hi:" gives item text "5:1", price 100 and note "hi", so the
        // item text may hold ":". Without "#" the form is item:price: instead. Reading stops at a
        // record with no closing ":", and the slots from there on stay empty.
        if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
            itemText = rest.substr(0, hash);
            const std::string_view after = rest.substr(hash + 1);
            const std::size_t colon = after.find(':');
            if (after.empty() || colon == std::string_view::npos) break;
            const std::string_view field = after.substr(0, colon);
            rest = after.substr(colon + 1);
            if (const std::size_t second = field.find('#'); second != std::string_view::npos) {
                priceText = trimmedView(field.substr(0, second), kBlanksLineEnd);
                note = field.substr(second + 1);
            } else {
                priceText = trimmedView(field, kBlanksLineEnd);
            }
        } else {
            const std::size_t first = rest.find(':');
            if (first == std::string_view::npos) break;
            itemText = rest.substr(0, first);
            const std::string_view after = rest.substr(first + 1);
            const std::size_t second = after.find(':');
            if (after.empty() || second == std::string_view::npos) break;
            priceText = trimmedView(after.substr(0, second), kBlanksLineEnd);
            rest = after.substr(second + 1);
        }
        // An unreadable price turns into -1, which makes fillTradeSlot leave the slot empty.
        const std::int32_t price = leadingInt(priceText).value_or(-1);
        KivaTradeSlot& slot = slots[static_cast<std::size_t>(i)];
        // The seller's note comes in Windows-1251; own notes kept below are typed here.
        fillTradeSlot(slot, itemText, price, cp1251ToUtf8(note.data(), note.size()));
        const KivaTradeSlot& before = previous[static_cast<std::size_t>(i)];
        if (slot.present && before.present) {
            slot.bagSlot = before.bagSlot;
            if (slot.note.empty()) slot.note = before.note;
        }
    }

    // Own listings the server moved to another slot keep their bag slot.
    std::array<bool, kTradeShowcaseSlots> used{};
    // Former listings whose bag slot was already carried over by index are marked, so the search
    // below cannot hand the same bag slot out twice.
    for (std::size_t j = 0; j < previous.size(); ++j)
        for (const KivaTradeSlot& slot : slots)
            if (slot.present && slot.bagSlot >= 0 && slot.bagSlot == previous[j].bagSlot) used[j] = true;
    for (KivaTradeSlot& slot : slots) {
        if (!slot.present || slot.bagSlot >= 0) continue;
        // Each former listing is used once. If two equal ones with bag slots 4 and 9 moved from
        // slots 2 and 3 to 5 and 6, slot 5 gets 4 and slot 6 gets 9.
        for (std::size_t j = 0; j < previous.size(); ++j) {
            const KivaTradeSlot& before = previous[j];
            if (!before.present || used[j] || before.bagSlot < 0 || before.price != slot.price ||
                before.itemText != slot.itemText)
                continue;
            slot.bagSlot = before.bagSlot;
            used[j] = true;
            break;
        }
    }
}

std::optional<int> parseAddToShowcaseReply(std::string_view reply) {
    const std::string_view text = trimmedView(reply, kBlanksLineEnd);
    // "Ok:3" yields 3; a bare "Ok" and "Ok:7" yield none, the latter because the index must fit
    // the showcase array.
    if (text.size() < 3 || !startsWithOk(text)) return std::nullopt;
    const std::string_view rest = afterOk(text);
    if (rest.empty()) return std::nullopt;
    const std::optional<std::int32_t> slot = leadingInt(rest);
    if (!slot || *slot < 0 || *slot >= kTradeShowcaseSlots) return std::nullopt;
    return *slot;
}
