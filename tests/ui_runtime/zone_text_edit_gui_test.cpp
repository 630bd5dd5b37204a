// Zone text editing on a real display: the overlay drawn over the edited
// zone by the in-game frame, and pasting from the system clipboard.
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "game/features/feature_values.hpp"
#include "platform/clipboard.hpp"
#include "platform/utf8.hpp"
#include "runtime_fixture.hpp"
#include "window_grab.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/zone_text_edit.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

namespace {

// The window is made on the first call and then shared by the tests, so none of them opens its
// own. Its 640 by 400 matches the screen size given to the runtime in SetUp, which lets zone
// coordinates serve as pixel coordinates in the grabbed image.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(640, 400), "zone text edit test", sf::Style::None);
    return window;
}

// Only exact colour matches count. The edges are cut to whole pixels and the right and bottom ones
// are left out, so a rectangle from 10 to 12 covers 10 and 11. The rectangle must lie inside the
// image, because getPixel does not check its coordinates.
int countColour(const sf::Image& img, sf::Color c, const sf::FloatRect& r) {
    int n = 0;
    for (unsigned y = static_cast<unsigned>(r.top); y < static_cast<unsigned>(r.top + r.height); ++y)
        for (unsigned x = static_cast<unsigned>(r.left); x < static_cast<unsigned>(r.left + r.width); ++x)
            if (img.getPixel(x, y) == c) ++n;
    return n;
}

struct EditGui : ::testing::Test {
    tavri::test::Fixture ui;
    sf::Font font;
    KivaUiZoneTextEdit edit;
    sf::FloatRect zoneRect;
    int price = 40;
    std::string addName;
    int dropGold = 0;

    void SetUp() override {
        resetSettingsToDefaults();
        ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        // The getters point into the fixture, so price and addName are changed directly by a
        // commit. The second getter returns null: in this fixture the trade list has no text to
        // edit.
        addTradeListRows(
            ui.rt->editableOwners, [this] { return &price; }, [] { return static_cast<std::string*>(nullptr); });
        addFriendsAddNameRow(ui.rt->editableOwners, [this] { return &addName; });
        KivaUiProfile profile;
        KivaUiWindowDefinition w = tavri::test::window("trade", 300, 200);
        w.zones.push_back(tavri::test::zone("value", 20, 30, 160, 24, KivaUiZoneKind::entity_value));
        profile.windows.push_back(w);
        ui.rt->screenWidth = 640;
        ui.rt->screenHeight = 400;
        ui.load(std::move(profile));
        ASSERT_TRUE(ui.open("trade"));
        ui.put("trade", 100, 100, 300, 200);
        // The rectangle is looked up once the window has been opened and put in place, since it is
        // used below as a position on the screen.
        const auto r = findZoneRect(*ui.rt, "trade", "value");
        ASSERT_TRUE(r.has_value());
        zoneRect = *r;
    }

    // The amount of gold, 50, is the same as the default in send, so the edit begins and goes on
    // under one limit. A maxChars of 0 is passed for keys whose length the test does not limit.
    void begin(const std::string& key, int maxChars = 0) {
        beginZoneTextEdit(edit, ui.rt->editableOwners, "trade", "value", key, &dropGold, 50, zoneRect.left + 2.f,
                          zoneRect.top + 4.f, {0.f, 0.f, 0.f, 0.f}, &font, {}, 16, maxChars);
    }
    bool send(const KivaInputEvent& e, int gold = 50) {
        return handleZoneTextEditEvent(edit, e, *ui.rt, &dropGold, gold, &font, {}, 640, 400);
    }
    // An ASSERT here leaves only this helper, so after a failed clipboard call the test itself
    // runs on with its old text.
    void paste(const std::string& clip) {
        ASSERT_TRUE(setClipboardText(clip.data(), clip.size()));
        edit.field.anchor = 0;
        edit.field.caret = edit.field.text.size();  // replace what is there
        KivaInputEvent e;
        e.kind = KivaInputKind::KeyPressed;
        // Pasting goes through the ordinary key path as Ctrl+V, so the tests cover the reading of
        // the clipboard as well as the filtering of what it held.
        e.key = sf::Keyboard::V;
        e.control = true;
        EXPECT_TRUE(send(e));
    }
    sf::Image frame() {
        sf::RenderWindow& window = sharedWindow();
        KivaUiGameDrawContext ctx;
        ctx.window = &window;
        ctx.runtime = ui.rt.get();
        ctx.zoneTextEdit = &edit;
        KivaUiGameFrameInputs in;
        in.window = &window;
        in.drawContext = &ctx;
        in.runtime = ui.rt.get();
        in.zoneTextEdit = &edit;
        in.defaultFont = &font;
        // The drawer captures by reference and uses the local window and the fixture's font, so it
        // must not be kept beyond this call of frame. It ignores the font name it is given and
        // draws all overlay text in the one loaded font.
        in.overlayTextDrawer = [&](std::string_view text, float x, float y, unsigned size, sf::Color c, const char*) {
            sf::Text t(decodeUtf8ToSfString(text), font, size);
            t.setFillColor(c);
            t.setPosition(x, y);
            window.draw(t);
        };
        window.clear(sf::Color::Black);
        drawGameInterface(in);
        window.display();
        return tavri::test::grabWindow(window);
    }
};

}  // namespace

TEST_F(EditGui, PastedTextFollowsTheKeysRules) {
    begin("Trade.List.Price");
    // The letter is dropped and the digits around it join up, so the field is valid and the commit
    // stores 123.
    paste("12a3");
    EXPECT_EQ(edit.field.text, "123");
    EXPECT_TRUE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, 50, {}));
    EXPECT_EQ(price, 123);

    // A live amount is clamped as it is pasted.
    begin("Client.DropGoldAmount");
    // Without the x the paste reads 99, which is above the 50 of gold. The stored amount and the
    // field both become 50 at once, with no commit.
    paste("9x9");
    EXPECT_EQ(dropGold, 50);
    EXPECT_EQ(edit.field.text, "50");

    // A text is cut to its length in whole characters.
    begin("Friends.AddName", 3);
    // The clip has four characters in seven bytes. A limit of 3 keeps three letters, which are six
    // bytes; a limit counted in bytes would cut the second letter in half.
    paste("Жук!");
    EXPECT_EQ(edit.field.text, "Жук");
    EXPECT_EQ(decodeUtf8(edit.field.text).size(), 3u);
}

TEST_F(EditGui, OverlayShowsTheFieldAndTheRejectedEntry) {
    begin("Trade.List.Price");
    setTextFieldText(edit.field, "777");
    sf::Image img = frame();
    // The typed digits change the zone's pixels against a frame without the edit.
    sf::Image idle;
    {
        // Swapping in a default edit gives a frame of the same window with no edit open. The
        // second swap must follow, or the rest of the test would work on the closed one.
        KivaUiZoneTextEdit closed;
        std::swap(closed, edit);
        idle = frame();
        std::swap(closed, edit);
    }
    int changed = 0;
    for (unsigned y = static_cast<unsigned>(zoneRect.top); y < zoneRect.top + zoneRect.height; ++y)
        for (unsigned x = static_cast<unsigned>(zoneRect.left); x < zoneRect.left + zoneRect.width; ++x)
            if (img.getPixel(x, y) != idle.getPixel(x, y)) ++changed;
    EXPECT_GT(changed, 20);

    // A bad entry leaves a red-edged box with the rejected text in it.
    setTextFieldText(edit.field, "");
    EXPECT_FALSE(commitTextFieldValue(edit, ui.rt->editableOwners, &dropGold, 50, {}));
    // The field is emptied again, so the fill sampled below cannot land on a glyph of its text.
    setTextFieldText(edit.field, "");
    img = frame();
    const sf::Color red(220, 60, 60);
    // The 1 px outline lies just outside the zone's rectangle.
    const sf::FloatRect edged(zoneRect.left - 1.f, zoneRect.top - 1.f, zoneRect.width + 2.f, zoneRect.height + 2.f);
    EXPECT_EQ(img.getPixel(static_cast<unsigned>(edged.left), static_cast<unsigned>(zoneRect.top + 10)), red);
    // Both long edges must be there. For a zone of 160 by 24 the full ring has 2 * 162 + 2 * 24 =
    // 372 pixels, above the 320 asked for; with the top or bottom edge missing only 210 would be
    // left.
    EXPECT_GT(countColour(img, red, edged), 2 * static_cast<int>(zoneRect.width));
    const sf::Color fill =
        img.getPixel(static_cast<unsigned>(zoneRect.left + 20), static_cast<unsigned>(zoneRect.top + 12));
    EXPECT_NEAR(fill.r, 42, 6);
    EXPECT_NEAR(fill.g, 48, 6);
    EXPECT_NEAR(fill.b, 60, 6);

    // Nothing is drawn once the next edit is closed without error.
    begin("Trade.List.Price");
    KivaInputEvent esc;
    esc.kind = KivaInputKind::KeyPressed;
    esc.key = sf::Keyboard::Escape;
    EXPECT_TRUE(send(esc));
    img = frame();
    EXPECT_EQ(countColour(img, red, edged), 0);
}
