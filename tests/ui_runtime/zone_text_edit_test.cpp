// Zone text editing: the starting text, what typing does by key kind, the
// commit rules and which events an open edit takes.
#include "base/settings.hpp"
#include "game/features/feature_values.hpp"
#include "game/macros/macro_values.hpp"
#include "runtime_fixture.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/open_surface.hpp"
#include "platform/utf8.hpp"
#include "ui/runtime/zone_text_edit.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The fixture holds the values being edited, and the editable rows reach them through lambdas that
// capture it. Tests change a value, begin an edit on its key, send events through the same entry
// point as real input, and then look at the value, the edit's state and the log of hook calls.
struct EditFixture : ::testing::Test {
    tavri::test::Fixture ui;
    KivaUiZoneTextEdit edit;
    sf::FloatRect zoneRect;
    int dropGold = 0;
    int gold = 0;
    int price = 40;
    std::string addName;
    // The row asks for this pointer each time, so a test can set it to null to act out an owner
    // that has disappeared.
    std::string* addNameTarget = &addName;
    std::optional<int> passes = 0, hpPercent = 0;
    bool macroRefuses = false;
    // Both hooks write to one list, so comparing it checks the order of the calls as well as which
    // were made.
    std::vector<std::string> calls;
    KivaUiZoneEditHooks hooks;

    void SetUp() override {
        resetSettingsToDefaults();
        addTradeListRows(
            ui.rt->editableOwners, [this] { return &price; }, [] { return static_cast<std::string*>(nullptr); });
        addFriendsAddNameRow(ui.rt->editableOwners, [this] { return addNameTarget; });
        KivaMacroNumberFields macro;
        // Any key other than Macro.Passes reads and writes hpPercent, so the lambdas serve just
        // the two macro keys used in these tests.
        macro.get = [this](std::string_view key) { return key == "Macro.Passes" ? passes : hpPercent; };
        macro.set = [this](std::string_view key, int v) {
            // Returning false before the assignment leaves the old number in place and tells the
            // caller that the store was refused.
            if (macroRefuses) return false;
            (key == "Macro.Passes" ? passes : hpPercent) = v;
            return true;
        };
        addMacroNumberRows(ui.rt->editableOwners, macro);
        // The second argument is the number before the commit, which is why a change from 20 to 25
        // is logged with 20.
        hooks.onNumberCommitted = [this](std::string_view key, int old) {
            calls.push_back("number " + std::string(key) + " " + std::to_string(old));
        };
        hooks.onWindowChanged = [this](std::string_view w) { calls.push_back("window " + std::string(w)); };

        KivaUiProfile profile;
        KivaUiWindowDefinition w = tavri::test::window("settings", 300, 200);
        w.zones.push_back(tavri::test::zone("value", 20, 30, 120, 22, KivaUiZoneKind::entity_value));
        profile.windows.push_back(w);
        ui.load(std::move(profile));
        ASSERT_TRUE(ui.open("settings"));
        ui.put("settings", 100, 100, 300, 200);
        const auto r = findZoneRect(*ui.rt, "settings", "value");
        ASSERT_TRUE(r.has_value());
        zoneRect = *r;
    }
    // The settings are reached through global functions and outlive the fixture, so they are put
    // back for whichever test runs next.
    void TearDown() override { resetSettingsToDefaults(); }

    void begin(const std::string& key, int maxChars = 0, std::string_view placeholder = {}) {
        // No font and a size of 0 are passed here; the edit then reports a size of 14.
        beginZoneTextEdit(edit, ui.rt->editableOwners, "settings", "value", key, &dropGold, gold, zoneRect.left + 3.f,
                          zoneRect.top + 5.f, {0.f, 0.f, 0.f, 0.f}, nullptr, placeholder, 0, maxChars);
    }
    bool send(const KivaInputEvent& e) {
        return handleZoneTextEditEvent(edit, e, *ui.rt, &dropGold, gold, nullptr, hooks, 1280, 720);
    }
    bool type(std::string_view ascii) {
        bool all = true;
        // The call stands before && so that each character is sent even after an earlier one was
        // not taken. With the operands swapped, the first refusal would stop the typing.
        for (char c : ascii) all = typeCode(static_cast<unsigned char>(c)) && all;
        return all;
    }
    bool typeCode(std::uint32_t cp) {
        KivaInputEvent e;
        e.kind = KivaInputKind::TextEntered;
        e.unicode = cp;
        return send(e);
    }
    bool key(int code, bool control = false) {
        KivaInputEvent e;
        e.kind = KivaInputKind::KeyPressed;
        e.key = code;
        e.control = control;
        return send(e);
    }
    bool press(float x, float y, int button = sf::Mouse::Left) {
        return send(tavri::test::Fixture::buttonEvent(KivaInputKind::MouseButtonPressed, x, y,
                                                      static_cast<sf::Mouse::Button>(button)));
    }
};

}  // namespace

TEST_F(EditFixture, StartingTextByKey) {
    // For this key 0 is shown as an empty field, while 7 is shown as a digit. The amount below
    // differs: its 0 is hidden only when there is a placeholder to show instead.
    passes = 0;
    begin("Macro.Passes");
    EXPECT_TRUE(edit.active);
    EXPECT_EQ(edit.field.text, "");  // an empty field means one pass
    passes = 7;
    begin("Macro.Passes");
    EXPECT_EQ(edit.field.text, "7");

    dropGold = 0;
    begin("Client.DropGoldAmount");
    EXPECT_EQ(edit.field.text, "0");  // no placeholder: the number shows even when 0
    begin("Client.DropGoldAmount", 0, "amount");
    EXPECT_EQ(edit.field.text, "");
    EXPECT_EQ(edit.placeholder, "amount");

    setVisSizeX(17);
    begin("Client.VisSizeX");
    EXPECT_EQ(edit.field.text, "17");
    EXPECT_EQ(edit.fontSize, 14u);

    addName = "Ада";
    begin("Friends.AddName");
    EXPECT_EQ(edit.field.text, "Ада");
    EXPECT_FALSE(edit.error);
}

TEST_F(EditFixture, DigitsOnlyAndLiveValuesShowWhatWasStored) {
    gold = 300;
    dropGold = 0;
    begin("Client.DropGoldAmount");
    EXPECT_TRUE(type("a-"));  // consumed, but nothing inserted
    EXPECT_EQ(edit.field.text, "0");
    // The amount grows to 5 and then 50. At 500 it passes the 300 of gold, so 300 is stored and
    // written back to the field, and the last 0 makes 3000, which is cut to 300 again.
    EXPECT_TRUE(type("5000"));
    EXPECT_EQ(dropGold, 300);
    EXPECT_EQ(edit.field.text, "300");
    // Erasing also stores at once: 300 loses its last digit and the amount is 30 before any
    // commit.
    EXPECT_TRUE(key(sf::Keyboard::BackSpace));
    EXPECT_EQ(dropGold, 30);
    EXPECT_EQ(edit.field.text, "30");

    // Deferred keys store nothing until the commit, and only digits go in.
    setVisSizeX(20);
    begin("Client.VisSizeX");
    // Caret and anchor are set to the same place, the end, so nothing is selected and Backspace
    // removes one digit. The field goes from 20 to 2, the x is dropped, and the 5 makes 25 while
    // the setting stays 20.
    edit.field.caret = edit.field.anchor = edit.field.text.size();
    EXPECT_TRUE(key(sf::Keyboard::BackSpace));
    EXPECT_TRUE(type("x5"));
    EXPECT_EQ(edit.field.text, "25");
    EXPECT_EQ(getVisSizeX(), 20);
}

TEST_F(EditFixture, CommitStoresThroughTheEditableValues) {
    setVisSizeX(20);
    begin("Client.VisSizeX");
    setTextFieldText(edit.field, "");
    type("25");
    EXPECT_TRUE(key(sf::Keyboard::Enter));
    EXPECT_FALSE(edit.active);
    EXPECT_EQ(getVisSizeX(), 25);
    // The number hook comes first, after the new value is stored, and the window hook follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"number Client.VisSizeX 20", "window settings"}));

    // An empty price is a bad entry: the old price stays, the red box shows.
    calls.clear();
    begin("Trade.List.Price");
    setTextFieldText(edit.field, "");
    // A failed commit still closes the edit and reports the window as changed, but the number hook
    // is not called because nothing was stored. The error flag outlives the edit so that the box
    // can be drawn.
    EXPECT_FALSE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, gold, hooks));
    EXPECT_TRUE(edit.error);
    EXPECT_FALSE(edit.active);
    EXPECT_EQ(price, 40);
    EXPECT_EQ(calls, (std::vector<std::string>{"window settings"}));
    begin("Trade.List.Price");
    EXPECT_FALSE(edit.error);  // the next edit clears it

    // A text that is not all digits (left by the context menu, say) is bad.
    setTextFieldText(edit.field, "12a3");
    // The digits are not picked out at this point. Typing would have dropped the letter, but a
    // commit rejects the whole text instead of storing 123.
    EXPECT_FALSE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, gold, hooks));
    EXPECT_EQ(price, 40);

    // An empty threshold means none: 0 is stored.
    hpPercent = 55;
    begin("Macro.Step.HpPercent");
    setTextFieldText(edit.field, "");
    calls.clear();
    // The same empty text that is wrong for a price is a valid 0 here, so the 55 is replaced. Only
    // the window hook is called for this key.
    EXPECT_TRUE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, gold, hooks));
    EXPECT_EQ(hpPercent, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"window settings"}));

    // A refused store is a bad entry too.
    macroRefuses = true;
    begin("Macro.Passes");
    // An empty field is a valid entry for the passes, so the failure below comes from the refused
    // store and not from the text.
    setTextFieldText(edit.field, "");
    EXPECT_FALSE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, gold, hooks));
    EXPECT_TRUE(edit.error);

    // So is a text whose owner has gone.
    addNameTarget = nullptr;
    begin("Friends.AddName");
    type("Bo");
    EXPECT_FALSE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, gold, hooks));
    EXPECT_TRUE(edit.error);

    // Committing a closed edit does nothing.
    calls.clear();
    // A closed edit reports success without calling a hook, so a caller may commit without first
    // checking whether an edit is open.
    EXPECT_TRUE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, gold, hooks));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EditFixture, EscapeStoresNothing) {
    setWindowMode(0);
    begin("Client.WindowMode");
    setTextFieldText(edit.field, "");
    type("1");
    // Escape differs from a failed commit: it sets no error and does not even call the window
    // hook. The key is still consumed, so it does not reach whatever else would act on Escape.
    EXPECT_TRUE(key(sf::Keyboard::Escape));
    EXPECT_FALSE(edit.active);
    EXPECT_FALSE(edit.error);
    EXPECT_EQ(getWindowMode(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(send(KivaInputEvent{}));  // a closed edit takes nothing
}

TEST_F(EditFixture, TextLimitCountsCharacters) {
    begin("Friends.AddName", 10);
    // Eleven letters are sent and the last is refused: ten letters of two bytes give the 20 bytes
    // checked below. A limit in bytes would have stopped after five.
    for (int i = 0; i < 11; ++i) typeCode(0x0416);  // Ж, two bytes each
    EXPECT_EQ(edit.field.text.size(), 20u);
    EXPECT_EQ(decodeUtf8(edit.field.text), std::u32string(10, U'Ж'));
    // A line break typed into a single-line edit commits instead.
    EXPECT_TRUE(key(sf::Keyboard::Enter));
    EXPECT_EQ(addName, edit.field.text);
    EXPECT_EQ(calls, (std::vector<std::string>{"window settings"}));

    // Multi-line text keys take Enter as a line break; Ctrl+Enter commits.
    begin("Trade.List.Note", 64);
    // The flag is set by hand after the edit has begun. The getter for the trade list's text
    // returns null in this fixture, so the last lines check only that Ctrl+Enter closes the edit,
    // not what is stored.
    edit.multiline = true;
    setTextFieldText(edit.field, "ab");
    edit.field.caret = edit.field.anchor = 2;
    EXPECT_TRUE(key(sf::Keyboard::Enter));
    EXPECT_TRUE(edit.active);
    EXPECT_EQ(edit.field.text, "ab\n");
    EXPECT_TRUE(key(sf::Keyboard::Enter, true));
    EXPECT_FALSE(edit.active);
}

TEST_F(EditFixture, PressesInsideAndOutside) {
    setVisSizeX(20);
    begin("Client.VisSizeX");
    const float inX = zoneRect.left + 10.f, inY = zoneRect.top + 5.f;
    // A press inside the zone keeps the edit open and is consumed, as is the wheel, which is sent
    // here with no position set.
    EXPECT_TRUE(press(inX, inY));
    EXPECT_TRUE(press(inX, inY, sf::Mouse::Middle));
    EXPECT_TRUE(press(5.f, 5.f, sf::Mouse::Middle));  // swallowed anywhere
    EXPECT_TRUE(edit.active);
    KivaInputEvent wheel;
    wheel.kind = KivaInputKind::MouseWheel;
    EXPECT_TRUE(send(wheel));

    setTextFieldText(edit.field, "12");
    // The edit stores its value first and then returns false, so the same press can still act on
    // what lies under it.
    EXPECT_FALSE(press(5.f, 5.f));  // commits, and the press goes on
    EXPECT_FALSE(edit.active);
    EXPECT_EQ(getVisSizeX(), 12);

    // A zone that has gone swallows events without effect.
    begin("Client.VisSizeX");
    // With this name the zone's rectangle can no longer be found. A left press outside would
    // otherwise commit, and the typed 3 would change the 12 stored above; both are consumed and
    // the edit stays open as it was.
    edit.zoneName = "gone";
    EXPECT_TRUE(press(5.f, 5.f));
    EXPECT_TRUE(type("3"));
    EXPECT_TRUE(edit.active);
    EXPECT_EQ(edit.field.text, "12");
}

TEST_F(EditFixture, EditedZoneQuery) {
    EXPECT_FALSE(isZoneTextEditingZone(&edit, "settings", "value"));
    begin("Client.VisSizeX");
    EXPECT_TRUE(isZoneTextEditing(edit));
    EXPECT_TRUE(isZoneTextEditingZone(&edit, "settings", "value"));
    // An empty zone name asks about any zone of the window. The window's name must still match,
    // and a null edit counts as not editing.
    EXPECT_TRUE(isZoneTextEditingZone(&edit, "settings", ""));
    EXPECT_FALSE(isZoneTextEditingZone(&edit, "settings", "other"));
    EXPECT_FALSE(isZoneTextEditingZone(&edit, "chat", ""));
    EXPECT_FALSE(isZoneTextEditingZone(nullptr, "settings", ""));
}
