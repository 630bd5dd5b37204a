// The showcase replies as the server could send them, and the four showcase
// requests against a loopback peer.
#include "net/game_session.hpp"
#include "net/trade_requests.hpp"
#include "support/wire_peer.hpp"
#include "wire_fixture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using tavri::test::PeerReply;

// What one slot should hold after a reply: item 0 means empty.
struct Expected {
    // Declaring the constructor below removes the implicit default one, and the empty braces in
    // the tables need it.
    Expected() = default;
    Expected(int item, int price, std::string note = {}) : item(item), price(price), note(std::move(note)) {}
    int item = 0;
    int price = 0;
    std::string note;
};

struct ShowcaseCase {
    const char* name;
    std::string reply;
    std::vector<Expected> slots;  // the first slots; the rest must be empty
};

// Walks all slots, not just the listed ones, so a leftover beyond the end of the list is caught.
// An entry without a note requires an empty note. A failed ASSERT leaves only this function; the
// calling test goes on.
void expectSlots(const KivaTradeShowcase& slots, const std::vector<Expected>& expected, const char* name) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const KivaTradeSlot& slot = slots[i];
        const Expected want = i < expected.size() ? expected[i] : Expected{};
        if (want.item == 0) {
            EXPECT_FALSE(slot.present) << name << " slot " << i;
            EXPECT_EQ(slot.bagSlot, -1) << name << " slot " << i;
            continue;
        }
        ASSERT_TRUE(slot.present) << name << " slot " << i;
        EXPECT_EQ(slot.item.StdIdx, want.item) << name << " slot " << i;
        EXPECT_EQ(slot.price, want.price) << name << " slot " << i;
        EXPECT_EQ(slot.note, want.note) << name << " slot " << i;
    }
}

TEST(ShowcaseReply, RecordsFillTheSlotsInOrderAndBadOnesStayEmpty) {
    // A record is either item:price: or item#price#note:, and its last colon is required, so
    // "OK:123:5:77" yields one slot. A record that cannot be read still uses up its place: in
    // "OK:123#abc:77#9:" slot 0 stays empty and 77 lands in slot 1. In the # form, colons before
    // the first # belong to the item text, which is how "123:80:5#500" becomes item 123 at price
    // 500.
    const std::vector<ShowcaseCase> cases = {
        {"prefix alone", "OK", {}},
        {"prefix and colon", "OK:", {}},
        {"prefix and digits", "ok 12", {}},
        {"two short records", "OK:123:5000:77:100:", {{123, 5000}, {77, 100}}},
        {"no prefix", "123:5000:", {{123, 5000}}},
        {"item -1 and empty item", "OK:-1:0::5:77:100:", {{}, {}, {77, 100}}},
        {"long form with note", "OK:123#500#a#b note:77#9:", {{123, 500, "a#b note"}, {77, 9}}},
        {"price without number", "OK:123#abc:77#9:", {{}, {77, 9}}},
        {"price with letters after", "OK:123#12xyz:", {{123, 12}}},
        {"item text with colons", "OK:123:80:5#500:", {{123, 500}}},
        {"-ERR inside an item", "OK:-ERR1#5:77#9:", {{}, {77, 9}}},
        {"price beyond 32 bits", "OK:123:99999999999:77:100:", {{}, {77, 100}}},
        {"item beyond 32 bits", "OK:99999999999999999999#5:77#9:", {{}, {77, 9}}},
        {"negative price", "OK:123:-5:", {}},
        {"record without price", "OK:123:", {}},
        {"second record cut", "OK:123:5:77", {{123, 5}}},
        {"long form cut", "OK:123#5:77#", {{123, 5}}},
        {"eighth record ignored",
         "OK:1:1:2:2:3:3:4:4:5:5:6:6:7:7:8:8:",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}},
    };
    for (const ShowcaseCase& c : cases) {
        KivaTradeShowcase slots;
        slots[6].present = true;  // a stale slot the reply must clear
        slots[6].item.StdIdx = 9;
        parseShowcaseReply(slots, c.reply);
        expectSlots(slots, c.slots, c.name);
    }
}

TEST(ShowcaseReply, OwnListingsKeepTheirBagSlotAndNote) {
    KivaTradeShowcase slots;
    // The bag slot and the note are set by hand, because the short replies below carry neither;
    // they can survive only by being taken over from the old slots.
    fillTradeSlot(slots[0], "77", 100, "");
    slots[0].bagSlot = 9;
    slots[0].note = "kept";
    fillTradeSlot(slots[2], "123", 500, "");
    slots[2].bagSlot = 4;
    // Slot 0 stays where it was; the item of slot 2 moved to slot 5.
    parseShowcaseReply(slots, "OK:77:100:-1:0:-1:0:-1:0:-1:0:123:500:");
    // Listings are matched by item and price. The four -1:0 pairs fill slots 1 to 4, so 123 at 500
    // arrives in slot 5 and brings bag slot 4 along from slot 2.
    EXPECT_EQ(slots[0].bagSlot, 9);
    EXPECT_EQ(slots[0].note, "kept");
    EXPECT_FALSE(slots[2].present);
    ASSERT_TRUE(slots[5].present);
    EXPECT_EQ(slots[5].bagSlot, 4);
    // A different price is another listing: no bag slot.
    parseShowcaseReply(slots, "OK:-1:0:123:501:");
    EXPECT_EQ(slots[1].bagSlot, -1);
}

TEST(AddToShowcaseReply, NamesASlotOnlyWhenItIsOneOfTheSeven) {
    // The prefix is needed in any letter case, followed by a colon or a space and a number from 0
    // to 6. Text after the number is ignored, so "Ok:3abc" means 3. Slot 0 is a real answer, which
    // is why "no slot" is an empty optional and not a number.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"Ok:3", 3},
        {"ok 5", 5},
        {"OK 6", 6},
        {" oK:0\r\n", 0},
        {"Ok:3abc", 3},
        {"Ok", std::nullopt},
        {"Ok:", std::nullopt},
        {"Ok:7", std::nullopt},
        {"Ok:9", std::nullopt},
        {"Ok:x", std::nullopt},
        {"Ok:-1", std::nullopt},
        {"Ok:99999999999", std::nullopt},
        {"3", std::nullopt},
        {"-ERR", std::nullopt},
    };
    for (const auto& [reply, slot] : cases) EXPECT_EQ(parseAddToShowcaseReply(reply), slot) << reply;
}

class ShowcaseRequests : public WireFixture {};

TEST_F(ShowcaseRequests, LinesCarryTheirNumbersAndBadArgumentsSendNothing) {
    peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    EXPECT_TRUE(sendBuyFromShowcase(session, 500, 3).ok);
    EXPECT_TRUE(sendAddToShowcase(session, 4, 250).ok);
    EXPECT_TRUE(sendRemoveFromShowcase(session, -3).ok);
    EXPECT_TRUE(sendRemoveAllFromShowcase(session).ok);
    // Removing everything uses the same RT code with -1 in place of a slot. The -3 shows that a
    // negative number passed to the single removal is sent and not refused.
    EXPECT_EQ(peer.lines(), (std::vector<std::string>{"BT500:3\r\n", "AS4:250\r\n", "RT-3\r\n", "RT-1\r\n"}));

    // The showcase has slots 0 to 6, so these are the nearest values outside it on either side.
    for (int slot : {7, -1}) {
        const KivaWireReply bad = sendBuyFromShowcase(session, 500, slot);
        EXPECT_FALSE(bad.ok || bad.rejected);
        EXPECT_EQ(bad.error, "Invalid BT args");
    }
    EXPECT_EQ(sendBuyFromShowcase(session, -1, 3).error, "Invalid BT args");
    EXPECT_EQ(sendAddToShowcase(session, 4, -1).error, "Invalid AS args");
    EXPECT_EQ(sendAddToShowcase(session, -1, 5).error, "Invalid AS args");
    // Still the four lines of the accepted calls, so none of the refused ones reached the peer.
    EXPECT_EQ(peer.lines().size(), 4u);
}

TEST_F(ShowcaseRequests, OnlyAnAcceptedShowcaseReplyReplacesTheSlots) {
    KivaTradeShowcase slots;
    peer.setReply("VS", PeerReply::ofText("OK:123:5000:77:100:\r\n"));
    EXPECT_TRUE(requestShowcase(session, 2, slots).ok);
    EXPECT_EQ(lastLine(), "VS2\r\n");
    expectSlots(slots, {{123, 5000}, {77, 100}}, "accepted");

    peer.setReply("VS", PeerReply::ofText("-ERR\r\n"));
    EXPECT_TRUE(requestShowcase(session, -1, slots).rejected);
    EXPECT_EQ(lastLine(), "VS-1\r\n");
    // The slots must still hold the earlier listing. Parsing clears slots that the text does not
    // fill, so a refusal must not be parsed into them.
    expectSlots(slots, {{123, 5000}, {77, 100}}, "rejected");
}

}  // namespace
