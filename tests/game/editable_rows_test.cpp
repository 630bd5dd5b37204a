// The game's editable values: the rows the admin, macro, trade and friends
// features register, with their clamps, lengths and refusals.
#include "base/settings.hpp"
#include "game/admin/admin_setstat_captions.hpp"
#include "game/admin/admin_values.hpp"
#include "game/features/feature_values.hpp"
#include "game/macros/macro_values.hpp"
#include "support/demo_root.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_action.hpp"
#include "support/temp_dir.hpp"
#include "world/figures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Checks the rows through which the interface reads, stores and steps game values by key. A test
// registers rows with a set of owners, handing over functions that find the target, and then goes
// through key-based calls that apply the row's clamp or refusal. The target is looked up at call
// time, so a value or its owner may change after registration, and a missing owner makes the
// access fail instead of reaching a stale object. The settings and the figure catalogue lie
// outside these owners, so tests that change them put them back.
struct AdminFixture : ::testing::Test {
    KivaAdminValues admin;
    KivaUiEditableOwners owners;
    void SetUp() override {
        addAdminEditableRows(owners, [this] { return &admin; });
    }
};

}  // namespace

TEST_F(AdminFixture, SetstatPositionSkips23) {
    // A stored position is limited to 0 to 24, and 23 is not a valid one, so a direct store of 23
    // lands on 22. INT_MAX checks that the limit holds at the edge of the int range.
    const struct {
        int value;
        int stored;
    } stores[] = {{23, 22}, {40, 24}, {-3, 0}, {5, 5}, {INT_MAX, 24}};
    for (auto c : stores) {
        ASSERT_TRUE(setEditableNumber(owners, "Client.Admin.SetstatPos", c.value, nullptr, 0));
        EXPECT_EQ(admin.setstatPos, c.stored) << c.value;
    }
    // Stepping crosses the gap in its own direction: 22 plus 1 goes to 24, and 24 minus 1 goes
    // back to 22. If a step up used the direct-store rule, 23 would become 22 and the value could
    // never move past it.
    admin.setstatPos = 22;
    ASSERT_TRUE(stepEditableNumber(owners, "Client.Admin.SetstatPos", 1, nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 24);
    ASSERT_TRUE(stepEditableNumber(owners, "Client.Admin.SetstatPos", -1, nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 22);
}

TEST_F(AdminFixture, LengthsAndSetstatValues) {
    // Ban days can be edited only while a rule is selected, as the end of this group shows; the
    // value itself has a floor of 1.
    admin.anyRuleSelected = true;
    ASSERT_TRUE(setEditableNumber(owners, "Client.Admin.BanDays", 0, nullptr, 0));
    EXPECT_EQ(admin.banDays, 1);
    // Without the free choice, the hours are held between the rule's low and high limits: 10
    // becomes 5 and 1 becomes 3. With the free choice on, the same 10 is kept.
    admin.silenceAny = false;
    admin.silenceLow = 3;
    admin.silenceHigh = 5;
    setEditableNumber(owners, "Client.Admin.SilenceHours", 10, nullptr, 0);
    EXPECT_EQ(admin.silenceHours, 5);
    setEditableNumber(owners, "Client.Admin.SilenceHours", 1, nullptr, 0);
    EXPECT_EQ(admin.silenceHours, 3);
    admin.silenceAny = true;
    setEditableNumber(owners, "Client.Admin.SilenceHours", 10, nullptr, 0);
    EXPECT_EQ(admin.silenceHours, 10);
    // Fixed hours ignore the store but still report success, so a caller cannot take true as proof
    // that the value changed. The key check is what tells that the field is locked.
    admin.silenceFixed = true;
    EXPECT_TRUE(setEditableNumber(owners, "Client.Admin.SilenceHours", 77, nullptr, 0));  // reported as stored
    EXPECT_EQ(admin.silenceHours, 10);
    EXPECT_FALSE(isEditableValueKey(owners, "Client.Admin.SilenceHours"));
    admin.anyRuleSelected = false;
    EXPECT_FALSE(isEditableValueKey(owners, "Client.Admin.BanDays"));

    // The upper limit of the value depends on the chosen position: 3 at position 24, 200 at
    // position 0 and 999 at position 7. The position therefore has to be set before the value.
    admin.setstatPos = 24;
    setEditableNumber(owners, "Client.Admin.SetstatValue", 9, nullptr, 0);
    EXPECT_EQ(admin.setstatValue, 3);
    admin.setstatPos = 0;
    setEditableNumber(owners, "Client.Admin.SetstatValue", 5000, nullptr, 0);
    EXPECT_EQ(admin.setstatValue, 200);
    admin.setstatPos = 7;
    setEditableNumber(owners, "Client.Admin.SetstatValue", 5000, nullptr, 0);
    EXPECT_EQ(admin.setstatValue, 999);
    // Both race keys read the setstat value itself, whatever the position. At position 7 they give
    // 999, which was not stored as a race.
    EXPECT_EQ(getEditableNumber(owners, "Character.Race", nullptr, 0),
              getEditableNumber(owners, "Client.Admin.SetstatValue", nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "PlayerStats.Race", nullptr, 0), 999);
}

TEST_F(AdminFixture, TextsAndKeyTable) {
    // A length of 0 does not mean the key is unknown, since the last check finds the same key
    // among the text keys.
    EXPECT_EQ(maxInputLength(owners, "Client.Admin.PunishmentDescription"), 0);
    EXPECT_EQ(maxInputLength(owners, "Client.Admin.BanDays"), 5);
    // All 24 characters are kept, so the store does not cut the name.
    ASSERT_TRUE(setEditableText(owners, "Client.Admin.TargetName", "Someone with a long name"));
    EXPECT_EQ(getEditableText(owners, "Client.Admin.TargetName"), "Someone with a long name");
    // A text row refuses a number store instead of converting it.
    EXPECT_FALSE(setEditableNumber(owners, "Client.Admin.TargetName", 1, nullptr, 0));
    EXPECT_TRUE(isEditableTextKey(owners, "Client.Admin.PunishmentDescription"));
}

// Editing a race always prepares a race setstat; unknown races fall back to
// the first race of the catalogue, or 0 when it is empty.
TEST_F(AdminFixture, RaceKeysPrepareARaceSetstat) {
    // An empty directory gives an empty catalogue, so race 5 is unknown and falls back to 0. The
    // position moves from 7 to 1 all the same.
    tavri::test::TempDir empty;
    loadFigures(empty.path());
    admin.setstatPos = 7;
    ASSERT_TRUE(setEditableNumber(owners, "Character.Race", 5, nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 1);
    EXPECT_EQ(admin.setstatValue, 0);

    const auto demo = tavri::test::makeDemoRoot();
    loadFigures(demo->path());
    const auto races = listKnownRaces();
    // Stops the test here if the demo data has no races, because front and back of an empty list
    // are undefined.
    ASSERT_FALSE(races.empty());
    admin.setstatPos = 0;
    // The last race is stored to tell a real match from the fallback, which would give the first
    // one.
    ASSERT_TRUE(setEditableNumber(owners, "PlayerStats.Race", races.back(), nullptr, 0));
    EXPECT_EQ(admin.setstatPos, 1);
    EXPECT_EQ(admin.setstatValue, races.back());
    // The position is 1 by now, so the plain value key follows the race rule too: 9999 becomes the
    // first race and not the 999 limit seen at position 7.
    ASSERT_TRUE(setEditableNumber(owners, "Client.Admin.SetstatValue", 9999, nullptr, 0));
    EXPECT_EQ(admin.setstatValue, races.front());
    // A step of 0 still goes through the row, and a race that is already known stays as it is.
    ASSERT_TRUE(stepEditableNumber(owners, "Character.Race", 0, nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "Character.Race", nullptr, 0), races.front());
    // The catalogue is shared by the whole process, so the demo races are cleared before other
    // tests run.
    loadFigures(empty.path());
}

// A graphic zone bound to the setstat value shows the figure of the chosen
// race while the race position is chosen, and no figure otherwise; the race
// keys stay the runtime's own figures.
TEST_F(AdminFixture, TheSetstatValueShowsARaceFigureOnlyAtTheRacePosition) {
    // Race 0 gives a figure of 0, which differs from having no figure at all. Callers must check
    // whether the optional holds a value, not whether the number is zero.
    const struct {
        int position;
        int value;
        std::optional<int> figure;
    } cases[] = {{1, 3, 3}, {1, 0, 0}, {0, 3, std::nullopt}, {2, 3, std::nullopt}};
    for (const auto& c : cases) {
        admin.setstatPos = c.position;
        admin.setstatValue = c.value;
        EXPECT_EQ(figureRaceOf(owners, "Client.Admin.SetstatValue"), c.figure) << c.position << "/" << c.value;
    }
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::graphic;
    // The two questions differ: the plain race keys bind a graphic zone to a race without being
    // figure keys, while the setstat value is both.
    const struct {
        const char* key;
        bool figure;
        bool raceBound;
    } keys[] = {{"Client.Admin.SetstatValue", true, true},
                {"Client.Admin.SetstatPos", false, false},
                {"Character.Race", false, true},
                {"PlayerStats.Race", false, true}};
    for (const auto& k : keys) {
        zone.entity_id = k.key;
        EXPECT_EQ(isFigureKey(owners, k.key), k.figure) << k.key;
        EXPECT_EQ(isRaceBoundGraphicZone(owners, zone), k.raceBound) << k.key;
    }
    // The same key in a text zone is not bound to a race, so the kind of the zone counts as well
    // as its key.
    zone.entity_id = "Client.Admin.SetstatValue";
    zone.kind = KivaUiZoneKind::text_line;
    EXPECT_FALSE(isRaceBoundGraphicZone(owners, zone));
}

TEST(AdminSetstatCaptions, PositionsAndValues) {
    // Positions without a name, such as the skipped 23 or a negative one, show their plain number.
    EXPECT_EQ(setstatPosCaption(23), "23");
    EXPECT_EQ(setstatPosCaption(-4), "-4");
    EXPECT_EQ(setstatPosCaption(19), "Magic resist");
    const auto positions = setstatPosOptions();
    // Positions 0 to 24 make 25, less the skipped 23.
    EXPECT_EQ(positions.size(), 24u);
    for (const auto& c : positions) EXPECT_NE(c.value, 23);

    // The value comes first and the position second. At position 24 the value 2 has a name, but 7
    // lies beyond the four named ones and shows as digits, as does any value at position 5, which
    // offers no options.
    EXPECT_EQ(setstatValueCaption(2, 24), "Archer");
    EXPECT_EQ(setstatValueCaption(7, 24), "7");
    EXPECT_EQ(setstatValueCaption(55, 5), "55");
    EXPECT_EQ(setstatValueOptions(24).size(), 4u);
    EXPECT_TRUE(setstatValueOptions(5).empty());
    EXPECT_EQ(adminEnumOptions("Client.Admin.SetstatPos", 0).size(), 24u);
    EXPECT_EQ(adminEnumOptions("Client.Admin.SetstatValue", 24).size(), 4u);
    EXPECT_TRUE(adminEnumOptions("Unknown.Key", 24).empty());

    // The admin window shows the captions of the values it holds.
    KivaAdminValues admin;
    KivaUiEditableOwners owners;
    // Counts calls to the drawing function handed over below, to show that the row runs the
    // caller's function.
    int historyDraws = 0;
    addAdminValueTexts(
        owners, [&admin] { return &admin; },
        [&historyDraws](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                        const sf::FloatRect&) { ++historyDraws; });
    // The values are set after registration, so the captions read below must be worked out when
    // they are asked for.
    admin.setstatPos = 24;
    admin.setstatValue = 2;
    const KivaUiValueTextRow* pos = findValueTextRow(owners, "Client.Admin.SetstatPos");
    const KivaUiValueTextRow* value = findValueTextRow(owners, "Client.Admin.SetstatValue");
    // Checks the rows and their caption functions before they are called, since calling an empty
    // function would throw.
    ASSERT_TRUE(pos && pos->caption && value && value->caption);
    EXPECT_EQ(pos->caption(), "Profession");
    EXPECT_EQ(value->caption(), "Archer");
    // The other texts show empty while the game answers nothing for them.
    EXPECT_TRUE(isGameTextKey(owners, "Client.Admin.BanFullCommand"));
    const KivaUiValueTextRow* command = findValueTextRow(owners, "Client.Admin.BanFullCommand");
    // The row exists and has a character limit, but its caption function is empty. Code that uses
    // such rows must test the function before calling it.
    EXPECT_FALSE(command->caption);
    EXPECT_EQ(command->charLimit, 180);
    // The chat history draws itself.
    const KivaUiValueTextRow* history = findValueTextRow(owners, "Client.Admin.ChatHistoryPreview");
    ASSERT_TRUE(history && history->draw);
    history->draw(KivaUiGameDrawContext{}, KivaUiWindowDefinition{}, KivaUiZoneDefinition{}, sf::FloatRect{});
    EXPECT_EQ(historyDraws, 1);
    EXPECT_FALSE(isGameTextKey(owners, "Client.Admin.SetstatNothing"));
}

// The access level and the chat history radius live in the settings too:
// they read back what was stored, clamped, also without an admin context;
// the other admin keys then read nothing.
TEST(AdminEditableRows, SettingsBackedKeysWorkWithoutAnAdminContext) {
    KivaUiEditableOwners owners;
    // The cast gives the lambda the pointer type the rows expect; a bare nullptr would make it
    // return a different type.
    addAdminEditableRows(owners, [] { return static_cast<KivaAdminValues*>(nullptr); });
    resetSettingsToDefaults();
    // Stores are clamped rather than refused: a radius of 70 reads back as 50 and a level of -2 as
    // 0, and both stores report success.
    const struct {
        const char* key;
        int value, read;
    } cases[] = {{"Client.Admin.ChatHistoryRadius", 70, 50}, {"Client.AdminAccessLevel", -2, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(setEditableNumber(owners, c.key, c.value, nullptr, 0)) << c.key;
        EXPECT_EQ(getEditableNumber(owners, c.key, nullptr, 0), c.read) << c.key;
    }
    EXPECT_EQ(editableSettingEffect(owners, "Client.Admin.ChatHistoryRadius"), 1);
    EXPECT_TRUE(isDeferredEditKey(owners, "Client.Admin.ChatHistoryRadius"));
    // A missing admin context reads as no value, not as zero, and stores are refused.
    EXPECT_FALSE(getEditableNumber(owners, "Client.Admin.BanDays", nullptr, 0).has_value());
    EXPECT_FALSE(setEditableText(owners, "Client.Admin.TargetName", "x"));
    // The cases above changed the shared settings, so the defaults are restored for later tests.
    resetSettingsToDefaults();
}

// Macro fields go through the macro editor's setter, which refuses while no
// macro or step is selected; the refusal reaches the caller.
TEST(MacroEditableRows, MacroFieldsFollowTheMacroEditor) {
    int passes = 3;
    bool open = true;
    KivaUiEditableOwners owners;
    KivaMacroNumberFields fields;
    // These functions stand in for the macro editor. They capture the locals by reference, so
    // closing the editor later takes effect without registering again.
    fields.get = [&](std::string_view key) -> std::optional<int> {
        if (!open || key != "Macro.Passes") return std::nullopt;
        return passes;
    };
    fields.set = [&](std::string_view key, int v) {
        if (!open || key != "Macro.Passes") return false;
        passes = std::clamp(v, 0, 999);
        return true;
    };
    fields.editableNow = [&](std::string_view key) { return open && key == "Macro.Passes"; };
    addMacroNumberRows(owners, fields);
    // A step reads the current value and stores the sum through the editor's setter: 3 plus 5
    // gives 8.
    ASSERT_TRUE(stepEditableNumber(owners, "Macro.Passes", 5, nullptr, 0));
    EXPECT_EQ(passes, 8);
    EXPECT_TRUE(isEditableValueKeyNow(owners, "Macro.Passes"));
    // Two checks on one key: whether it belongs to an editable row at all, and whether it can be
    // edited at this moment. The step's repeat count passes the first and fails the second.
    EXPECT_FALSE(isEditableValueKeyNow(owners, "Macro.Step.Repeat"));
    EXPECT_TRUE(isEditableValueKey(owners, "Macro.Step.Repeat"));
    open = false;
    // The closed editor refuses, and the value stays at 8.
    EXPECT_FALSE(stepEditableNumber(owners, "Macro.Passes", 1, nullptr, 0));
    EXPECT_FALSE(isEditableValueKeyNow(owners, "Macro.Passes"));
    EXPECT_EQ(passes, 8);

    // Without a macro editor the fields read nothing and refuse stores.
    KivaUiEditableOwners bare;
    // All three functions are left empty here, so the rows have to cope with that instead of
    // calling them.
    addMacroNumberRows(bare, {});
    EXPECT_FALSE(setEditableNumber(bare, "Macro.Passes", 1, nullptr, 0));
    EXPECT_FALSE(getEditableNumber(bare, "Macro.Passes", nullptr, 0).has_value());
}

// The trade list's price and note and the friends' pending name: their
// lengths, the price's floor, and refusals while the owner is gone.
TEST(FeatureEditableRows, TradeListAndFriendsName) {
    int price = 40;
    std::string note, name;
    // The rows ask for these pointers at each access. Changing a pointer lets the owner come and
    // go while the rows stay registered.
    int* priceTarget = &price;
    std::string* noteTarget = nullptr;  // no trade state yet
    KivaUiEditableOwners owners;
    addTradeListRows(
        owners, [&] { return priceTarget; }, [&] { return noteTarget; });
    addFriendsAddNameRow(owners, [&] { return &name; });
    EXPECT_TRUE(isDeferredEditKey(owners, "Trade.List.Price"));
    // Nine digits give at most 999999999, which still fits in a 32-bit int.
    EXPECT_EQ(maxInputLength(owners, "Trade.List.Price"), 9);
    EXPECT_EQ(maxInputLength(owners, "Trade.List.Note"), 64);
    EXPECT_EQ(maxInputLength(owners, "Friends.AddName"), 10);
    // The price has a floor of 0, so -5 is stored as 0 and the step of 12 that follows gives
    // exactly 12.
    ASSERT_TRUE(setEditableNumber(owners, "Trade.List.Price", -5, nullptr, 0));
    EXPECT_EQ(price, 0);
    ASSERT_TRUE(stepEditableNumber(owners, "Trade.List.Price", 12, nullptr, 0));
    EXPECT_EQ(getEditableNumber(owners, "Trade.List.Price", nullptr, 0), 12);
    // With no trade state the note refuses the store and reads as no value, which differs from an
    // empty note.
    EXPECT_FALSE(setEditableText(owners, "Trade.List.Note", "x"));
    EXPECT_FALSE(getEditableText(owners, "Trade.List.Note").has_value());
    // Once the pointer is set, the same row that refused a moment ago accepts the text.
    noteTarget = &note;
    ASSERT_TRUE(setEditableText(owners, "Trade.List.Note", "two for one"));
    EXPECT_EQ(note, "two for one");
    ASSERT_TRUE(setEditableText(owners, "Friends.AddName", "Bo"));
    EXPECT_EQ(getEditableText(owners, "Friends.AddName"), "Bo");
    // The reverse case: the owner goes away after use, and the price row refuses and reads
    // nothing, although the old number still exists.
    priceTarget = nullptr;
    EXPECT_FALSE(setEditableNumber(owners, "Trade.List.Price", 3, nullptr, 0));
    EXPECT_FALSE(getEditableNumber(owners, "Trade.List.Price", nullptr, 0).has_value());
}
