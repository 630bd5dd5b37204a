/*
 * Drives a colour picker through its events and checks the fields, the chosen colour and the way
 * it closes. A small harness opens the picker from a request, lays it out and sends each event
 * with the cursor position. Clicks aim at rectangles of the current layout, which is rebuilt after
 * each event while the picker is open. Typed text reaches the colour when its field is left or a
 * swatch is clicked, and closing leaves a result code: 1 for save, 2 for clear and 3 for cancel.
 * The last test checks the conversions and swatch lists without the picker.
 */
#include "event_builders.hpp"
#include "widgets/color_picker.hpp"

#include <gtest/gtest.h>

namespace {

using namespace tavri::test;

const sf::FloatRect kScreen(0, 0, 1600, 900);

struct Picker {
    // Declared first, so it is built before the constructor's body opens the picker and is
    // destroyed after it.
    FakeTime time;
    KivaColorPicker p;
    KivaColorPickerLayout l;
    explicit Picker(const KivaColorPickerRequest& r) {
        openColorPicker(p, r);
        l = layoutColorPicker(p, kScreen);
    }
    bool send(const KivaInputEvent& e, float x = 0, float y = 0) {
        const bool used = handleColorPickerEvent(p, e, x, y, kScreen, nullptr);
        // A closed picker is not laid out again, so the rectangles keep their last values.
        if (p.open) l = layoutColorPicker(p, kScreen);
        return used;
    }
    // The click lands 3 px inside the corner, so the target must be wider and taller than that.
    void click(const sf::FloatRect& r) { send(mousePress(r.left + 3, r.top + 3), r.left + 3, r.top + 3); }
    void type(const std::string& s) {
        for (char c : s) send(textEntered(static_cast<unsigned char>(c)));
    }
};

TEST(ColorPicker, OpenWithoutColourAndSave) {
    Picker t(KivaColorPickerRequest{});
    EXPECT_FALSE(t.p.clearAllowed);
    // A request without a colour starts from this one; in decimal it is 70, 76, 107, the numbers
    // the later checks rely on.
    EXPECT_EQ(t.p.fieldHex.text, "#464C6B");
    t.click(t.l.clear);  // disabled
    EXPECT_TRUE(t.p.open);
    t.click(t.l.save);
    EXPECT_FALSE(t.p.open);
    EXPECT_EQ(t.p.result, 1);
    EXPECT_EQ(t.p.resultColor.color.r, 70);
    EXPECT_EQ(t.p.resultColor.color.b, 107);
    EXPECT_TRUE(t.p.resultColor.color.set);
    EXPECT_EQ(t.p.resultColor.alpha, 255);
    EXPECT_FALSE(t.p.resultColor.hasAlpha);
}

TEST(ColorPicker, DecimalFieldsClampAndTabOrder) {
    Picker t(KivaColorPickerRequest{});
    // Without alpha the field has no width, and Tab skips its number 4 on the way from blue, 3, to
    // hex, 5.
    EXPECT_EQ(t.l.alpha.width, 0.f);
    t.click(t.l.red);
    EXPECT_EQ(t.p.activeField, 1);
    // Select all and type over it.
    t.send(keyPress(sf::Keyboard::A, false, true));
    // 300 is above a byte's range, so leaving the field stores 255 and rewrites the text to match.
    t.type("300");
    t.send(keyPress(sf::Keyboard::Tab));
    EXPECT_EQ(t.p.color.color.r, 255);
    EXPECT_EQ(t.p.fieldRed.text, "255");
    EXPECT_EQ(t.p.activeField, 2);
    t.send(keyPress(sf::Keyboard::Tab));
    t.send(keyPress(sf::Keyboard::Tab));
    EXPECT_EQ(t.p.activeField, 5);  // blue goes to hex without alpha
    t.send(keyPress(sf::Keyboard::Tab));
    EXPECT_EQ(t.p.activeField, 1);
    // An emptied field reads 0.
    t.send(keyPress(sf::Keyboard::A, false, true));
    t.send(keyPress(sf::Keyboard::BackSpace));
    EXPECT_EQ(t.p.color.color.r, 0);
    // Letters are not typed into decimal fields.
    t.type("x");
    EXPECT_EQ(t.p.fieldRed.text, "0");
}

TEST(ColorPicker, HexEntry) {
    Picker t(KivaColorPickerRequest{});
    t.click(t.l.hex);
    t.send(keyPress(sf::Keyboard::A, false, true));
    // The pairs 1a, 2B and 3c are 26, 43 and 60. Case does not matter on input, and the field is
    // rewritten in capitals.
    t.type("#1a2B3c");
    t.send(keyPress(sf::Keyboard::Tab));
    EXPECT_EQ(t.p.color.color.r, 26);
    EXPECT_EQ(t.p.color.color.g, 43);
    EXPECT_EQ(t.p.color.color.b, 60);
    EXPECT_EQ(t.p.fieldHex.text, "#1A2B3C");
    // Erasing inside the hex field keeps the half-typed text.
    t.click(t.l.hex);
    t.send(keyPress(sf::Keyboard::End));
    t.send(keyPress(sf::Keyboard::BackSpace));
    EXPECT_EQ(t.p.fieldHex.text, "#1A2B3");
    // Five digits leave the colour to the decimal fields.
    t.send(keyPress(sf::Keyboard::Tab));
    EXPECT_EQ(t.p.color.color.b, 60);
    EXPECT_EQ(t.p.fieldHex.text, "#1A2B3C");
    EXPECT_FALSE(parseHexColor("12345").has_value());
    EXPECT_FALSE(parseHexColor("#12345G").has_value());
    // A leading number is read and the rest ignored. Negative numbers become 0, and so does one
    // too long to read, unlike 300, which becomes 255.
    EXPECT_EQ(parseColorByte("  -5x"), 0);
    EXPECT_EQ(parseColorByte("12px"), 12);
    EXPECT_EQ(parseColorByte("99999999999"), 0);
}

TEST(ColorPicker, EscapeLeavesFieldThenCancels) {
    Picker t(KivaColorPickerRequest{});
    t.click(t.l.green);
    t.type("9");
    EXPECT_NE(t.p.fieldGreen.text, "76");
    // The first Escape only drops the typed text and returns the field to 76, the green of the
    // starting colour. With no field active, the second closes the picker.
    t.send(keyPress(sf::Keyboard::Escape));
    EXPECT_EQ(t.p.activeField, 0);
    EXPECT_EQ(t.p.fieldGreen.text, "76");
    EXPECT_TRUE(t.p.open);
    t.send(keyPress(sf::Keyboard::Escape));
    EXPECT_FALSE(t.p.open);
    EXPECT_EQ(t.p.result, 3);
}

TEST(ColorPicker, SwatchAppliesActiveFieldFirst) {
    KivaColorPickerRequest r;
    r.color = KivaUiColor{1, 2, 3, true, 255};
    r.alphaAllowed = true;
    for (int i = 0; i < 90; ++i)
        r.usedColors.push_back(KivaPickedColor{KivaUiColor{10, 20, 30, true, 255}, 255, false});
    Picker t(r);
    EXPECT_TRUE(t.p.clearAllowed);
    // The 90 equal colours are not merged, only cut to 80 swatches.
    EXPECT_EQ(t.l.usedSwatches.size(), 80u);
    EXPECT_EQ(t.l.presetSwatches.size(), 62u);
    t.click(t.l.alpha);
    t.send(keyPress(sf::Keyboard::A, false, true));
    t.type("128");
    // The typed 128 is still pending at this click. It has to be applied before the swatch, which
    // then changes the colour and leaves the alpha alone.
    t.click(t.l.presetSwatches[0]);  // black
    EXPECT_EQ(t.p.color.alpha, 128);
    EXPECT_EQ(t.p.color.color.r, 0);
    EXPECT_EQ(t.p.activeField, 4);
    t.click(t.l.clear);
    EXPECT_EQ(t.p.result, 2);
    EXPECT_FALSE(t.p.resultColor.color.set);
}

TEST(ColorPicker, PlaneDragToBottomGivesBlack) {
    Picker t(KivaColorPickerRequest{});
    const sf::FloatRect pl = t.l.plane;
    t.send(mousePress(pl.left + 100, pl.top + 10), pl.left + 100, pl.top + 10);
    EXPECT_TRUE(t.p.dragging);
    // The cursor is 40 px below the plane, yet the drag goes on and is held at the bottom edge,
    // where the value is 0. Black has no hue, so the hue ends as 0.
    t.send(mouseMove(pl.left + 100, pl.top + pl.height + 40), pl.left + 100, pl.top + pl.height + 40);
    t.send(mouseRelease(0, 0));
    EXPECT_FALSE(t.p.dragging);
    EXPECT_EQ(t.p.color.color.r, 0);
    EXPECT_EQ(t.p.color.color.g, 0);
    EXPECT_EQ(t.p.color.color.b, 0);
    EXPECT_EQ(t.p.hue, 0.f);
}

TEST(ColorPicker, ConversionsAndPresets) {
    int r, g, b;
    hsvToRgb(120, 1, 0.5f, r, g, b);
    EXPECT_EQ(r, 0);
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 0);
    float h, s, v;
    rgbToHsv(255, 0, 128, h, s, v);
    // Red is the largest part, so the hue is 60 * (0 - 128) / 255 = -30.12, and adding 360 brings
    // it into range as 329.88.
    EXPECT_NEAR(h, 329.88f, 0.05f);
    std::vector<KivaPickedColor> presets;
    buildColorPresets(presets);
    ASSERT_EQ(presets.size(), 62u);
    EXPECT_EQ(presets[6].color.r, 64);  // hue 0 at value 0.25
    const KivaPanelColorTriple panel[3] = {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}};
    std::vector<KivaPickedColor> swatches;
    collectPanelColorSwatches(panel, swatches);
    // Equal panel colours are merged here, so three entries give two swatches.
    EXPECT_EQ(swatches.size(), 2u);
}

}  // namespace
