// The inspector's click binding cards drawn off-screen: frames, arrows, the
// copy button, the ON and OFF lists, and a multi-selection without cards.
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "ui/model/zone_presets.hpp"

#include "widgets/gui_fixture.hpp"

#include "click_card_looks.hpp"
#include "inspector_geometry_walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using Kind = KivaUiZoneKind;

// Sampled at (199, 121), which is 33 px below the first card's top and so in its second row.
const sf::Color kCopy{45, 75, 110};

// Tests call open, adjust the editor if needed, then draw, and afterwards read pixels and recorded
// texts. The rows are drawn straight into the render target, without the application's loop.
class InspectorCardsTest : public GuiTest {
protected:
    KivaUiWindowSettingsEditor e;
    std::vector<std::string> texts;

    // Selects the first zone and its first card, so the list must not be empty. A test that wants
    // another selection sets it after this call.
    void open(std::vector<KivaUiZoneDefinition> zones) {
        KivaUiWindowDefinition w;
        w.system_name = "probe";
        w.zones = std::move(zones);
        openWindowSettingsEditor(e, w, false, false);
        selectSingleZone(e, 0);
        e.editedClickIndex = 0;
    }

    // The click rows drawn from y 10, the value column at x 200, 250 wide:
    // after three rows the first card's top is at 88.
    void draw(const std::string& name) {
        // Texts and pixels start afresh, so that checks after a second draw in the same test don't
        // see the first one.
        texts.clear();
        rt.clear(sf::Color::Black);
        KivaInspectorWalk w = recordingDrawWalk(e, rt, font, drawText, texts);
        w.view = {0.f, 0.f, 460.f, 470.f};
        w.contentBottom = 470.f;
        w.fieldX = 200.f;
        w.fieldWidth = 250.f;
        w.y = 10.f;
        walkClickRows(w);
        capture(name);
    }

    // Compares whole strings, so part of a drawn label doesn't count as shown.
    bool shown(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
    // Inside an arrow of the card whose top is `top`, clear of its triangle.
    sf::Color arrow(float top, bool up) const {
        // For a top of 88 the middle is 205, so the up arrow is read at y 188 and the down arrow
        // at 208. The height is fixed at nine rows, which doesn't fit a string list's card.
        const float mid = top + 26.f * 9.f / 2.f;
        return at(178, static_cast<unsigned>(up ? mid - 17.f : mid + 3.f));
    }
};

// The second card's top is 88 + 240 = 328. The first card can't move up and the last can't move
// down, so the inner two arrows are the enabled ones.
TEST_F(InspectorCardsTest, CardFramesAndTheOuterArrowsAreDisabled) {
    KivaUiZoneDefinition z = makeZone("btn", 0, 0, 40, 20, Kind::button);
    z.clicks = {command("a"), command("b")};
    open({z});
    draw("inspector_cards_two");
    // Frames at (196, top - 2) with a 1 px outline outside: the edited card brighter.
    EXPECT_TRUE(near(at(195, 200), kEditedOutline));
    EXPECT_TRUE(near(at(195, 400), kCardOutline));
    EXPECT_TRUE(near(arrow(88.f, true), kArrowOff));
    EXPECT_TRUE(near(arrow(88.f, false), kArrow));
    EXPECT_TRUE(near(arrow(328.f, true), kArrow));
    EXPECT_TRUE(near(arrow(328.f, false), kArrowOff));
    EXPECT_TRUE(near(at(183, 83), sf::Color(120, 50, 50))) << "the remove button";
}

TEST_F(InspectorCardsTest, CardsAreNineRowsElevenOnAStringList) {
    const struct {
        Kind kind;
        unsigned bottom;  // the frame's bottom outline: 86 + 238 or 86 + 290
    } cases[] = {{Kind::button, 324}, {Kind::string_list, 376}};
    // The frame adds 4 px to the rows: 9 * 26 + 4 = 238 and 11 * 26 + 4 = 290. Black two pixels
    // below the outline shows that the card really ends there.
    for (const auto& c : cases) {
        KivaUiZoneDefinition z = makeZone("z", 0, 0, 40, 20, c.kind);
        z.clicks = {command("a")};
        open({z});
        draw("inspector_card_height");
        EXPECT_TRUE(near(at(300, c.bottom), kEditedOutline)) << c.bottom;
        EXPECT_TRUE(near(at(300, c.bottom + 2), sf::Color::Black)) << c.bottom;
        EXPECT_EQ(shown("set_zone_id"), c.kind == Kind::string_list);
    }
}

TEST_F(InspectorCardsTest, TwoSelectedZonesShowNoCards) {
    KivaUiZoneDefinition z = makeZone("btn", 0, 0, 40, 20, Kind::button);
    z.clicks = {command("a")};
    open({z, z});
    // Set after open, which always selects a single zone. Black is the clear colour, so the black
    // samples mean nothing was drawn there.
    e.selectedZones = {0, 1};
    draw("inspector_cards_two_zones");
    EXPECT_TRUE(near(at(195, 200), sf::Color::Black));
    EXPECT_TRUE(near(arrow(88.f, true), sf::Color::Black));
    EXPECT_FALSE(shown(std::string(tr("ui.editor.zones.add_variant", "+ вариант"))));
}

TEST_F(InspectorCardsTest, TheEditedStateChoosesTheListAndTheCopyButtonShowsWithoutAMatch) {
    KivaUiZoneDefinition z = makeZone("tgl", 0, 0, 40, 20, Kind::button_on_off);
    z.on.clicks = {command("on0")};
    z.off.clicks = {command("off0"), command("off1")};
    open({z});
    e.editingOnState = true;
    draw("inspector_cards_on");
    EXPECT_TRUE(near(arrow(88.f, true), kArrowOff));
    EXPECT_TRUE(near(arrow(88.f, false), kArrowOff)) << "one card: both arrows disabled";
    // on0 occurs in neither OFF binding, so the button is offered.
    EXPECT_TRUE(near(at(199, 121), kCopy));

    // The editor isn't reopened: the next draw takes the other list from the flag alone.
    e.editingOnState = false;
    draw("inspector_cards_off");
    EXPECT_TRUE(near(arrow(88.f, false), kArrow)) << "two OFF cards";
    EXPECT_TRUE(near(arrow(328.f, false), kArrowOff));

    // Only the opposite list changes here, so the button's disappearance comes from the match and
    // not from the edited card.
    e.workingWindow.zones[0].on.clicks = {command("off0")};
    draw("inspector_cards_matched");
    EXPECT_FALSE(near(at(199, 121), kCopy)) << "off0 has its match in the ON list";
}

}  // namespace
