// The zone hint dialog and the translations dialog of the window settings
// editor driven by input events: opening from the zone, focus, typing,
// the drop-down inside the hint dialog, Clear and Cancel; the translations
// dialog's layout, ON/OFF copying, Tab order, label looks and the missing
// translation test.
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

const sf::FloatRect kArea{0.f, 0.f, 1600.f, 900.f};

// Builds the starting state shared by the tests: a one-zone window opened in the editor with zone
// 0 selected. The dialogs write to the editor's working window, so tests read results from
// e.workingWindow and not from the local w.
KivaUiWindowSettingsEditor editorOnZone(KivaUiZoneKind kind) {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "w";
    KivaUiZoneDefinition z;
    z.system_name = "z";
    z.kind = kind;
    w.zones.push_back(z);
    openWindowSettingsEditor(e, w, false, false);
    selectSingleZone(e, 0);
    return e;
}

// Leaves x and y at their defaults, so the wrappers below pass those on as the pointer position.
KivaInputEvent keyEvent(int key) {
    KivaInputEvent ev;
    ev.kind = KivaInputKind::KeyPressed;
    ev.key = key;
    return ev;
}

// The position is cut to whole pixels, so a centre at 912.5 is pressed at 912. Targets must be
// wider than a pixel or two for the press to land inside them.
KivaInputEvent pressEvent(sf::Vector2f p) {
    KivaInputEvent ev;
    ev.kind = KivaInputKind::MouseButtonPressed;
    ev.button = sf::Mouse::Left;
    ev.x = static_cast<int>(p.x);
    ev.y = static_cast<int>(p.y);
    return ev;
}

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// The event's own position doubles as the pointer position. The handler gets kArea, so a test must
// lay the dialog out with kArea too, or its presses miss the controls. The result says whether the
// dialog took the event.
bool hint(KivaUiWindowSettingsEditor& e, const KivaInputEvent& ev) {
    return handleZoneHintDialogEvent(e, ev, static_cast<float>(ev.x), static_cast<float>(ev.y), kArea, nullptr);
}

bool hintPress(KivaUiWindowSettingsEditor& e, const sf::FloatRect& r) { return hint(e, pressEvent(centre(r))); }

// Sends one text event per byte, which fits ASCII only: a Cyrillic letter in UTF-8 would arrive as
// two separate characters. The cast keeps a byte above 127 from turning into a negative number
// where char is signed.
void hintType(KivaUiWindowSettingsEditor& e, const std::string& text) {
    for (char c : text) {
        KivaInputEvent ev;
        ev.kind = KivaInputKind::TextEntered;
        ev.unicode = static_cast<unsigned char>(c);
        hint(e, ev);
    }
}

TEST(ZoneHintDialog, OpensOnTheZonesHintWithTheOpacityHeldToAByte) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::button);
    KivaUiZoneDefinition& zone = e.workingWindow.zones[0];
    zone.hint.text.ru = "Закрыть";
    zone.hint.text.en = "Close";
    zone.hint.text.extra = {{"de", "Schließen"}};
    // 400 does not fit a byte. The box must show 255 on opening, and Save must store 255 although
    // nobody edits the box.
    zone.hint.bg_opacity = 400;
    EXPECT_FALSE(hint(e, keyEvent(sf::Keyboard::A))) << "closed: nothing taken";
    openZoneHintDialog(e);
    ASSERT_TRUE(e.hintDialogOpen);
    EXPECT_EQ(e.hintRuField.text, "Закрыть");
    EXPECT_EQ(e.hintEnField.text, "Close");
    EXPECT_EQ(e.hintOpacityField.text, "255");
    EXPECT_EQ(e.hintFocus, 1) << "the Russian box has the focus";
    EXPECT_TRUE(e.hintRuField.multiline);
    EXPECT_FALSE(e.hintOpacityField.multiline);
    // The press is swallowed so that it cannot reach the editor underneath, yet the dialog stays
    // open, as the steps after it need.
    EXPECT_TRUE(hint(e, pressEvent({5.f, 5.f}))) << "a press outside the dialog is taken too";

    const KivaHintDialogLayout l = layoutZoneHintDialog(kArea);
    // The dialog is centred in the area: (1600 - 520) / 2 = 540 and (900 - 430) / 2 = 235.
    EXPECT_EQ(l.dialog, sf::FloatRect(540.f, 235.f, 520.f, 430.f));
    hintPress(e, l.en);
    EXPECT_EQ(e.hintFocus, 2);
    // Emptying the box first makes the typed characters its whole content, so the stored text can
    // be compared exactly.
    setTextFieldText(e.hintEnField, "");
    hintType(e, "Shut");
    hint(e, keyEvent(sf::Keyboard::Enter));
    hintType(e, "it");
    // The toggle changes the dialog's working hint; the zone gets the bold flag only with the Save
    // press that follows.
    hintPress(e, l.bold);
    hintPress(e, l.save);
    EXPECT_FALSE(e.hintDialogOpen);
    EXPECT_EQ(zone.hint.text.en, "Shut\nit") << "Enter breaks the line in the multi-line box";
    EXPECT_EQ(zone.hint.text.ru, "Закрыть");
    // The dialog has boxes for Russian and English only, so the German entry has to survive the
    // round trip through the working copy.
    ASSERT_EQ(zone.hint.text.extra.size(), 1u) << "other languages travel unchanged";
    EXPECT_TRUE(zone.hint.text_bold);
    EXPECT_EQ(zone.hint.bg_opacity, 255);
}

// Clear resets the dialog's fields without closing it or touching the zone, and Cancel then drops
// that state. Text and opacity both start at values that differ from the cleared ones, so a leak
// into the zone would show.
TEST(ZoneHintDialog, ClearThenCancelLeavesTheZoneUnchanged) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::button);
    KivaUiZoneDefinition& zone = e.workingWindow.zones[0];
    zone.hint.text.ru = "Подсказка";
    zone.hint.bg_opacity = 100;
    openZoneHintDialog(e);
    const KivaHintDialogLayout l = layoutZoneHintDialog(kArea);
    hintPress(e, l.clear);
    EXPECT_TRUE(e.hintDialogOpen);
    EXPECT_EQ(e.hintRuField.text, "");
    // Clear puts in 245, not the 100 that the zone holds.
    EXPECT_EQ(e.hintOpacityField.text, "245");
    hintPress(e, l.cancel);
    EXPECT_FALSE(e.hintDialogOpen);
    EXPECT_EQ(zone.hint.text.ru, "Подсказка");
    EXPECT_EQ(zone.hint.bg_opacity, 100);
}

TEST(ZoneHintDialog, EscapeInTheOpenFontListClosesTheWholeDialog) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::button);
    openZoneHintDialog(e);
    const KivaHintDialogLayout l = layoutZoneHintDialog(kArea);
    hintPress(e, l.fontCombo);
    ASSERT_TRUE(e.dropdown.open);
    // 51 marks the drop-down as belonging to the font box; 0 means that no drop-down is open.
    // Closing the dialog must reset both this number and the open flag.
    EXPECT_EQ(e.dropdownOpenType, 51);
    // One Escape closes both levels: the list does not use up the key and leave the dialog
    // standing.
    hint(e, keyEvent(sf::Keyboard::Escape));
    EXPECT_FALSE(e.hintDialogOpen);
    EXPECT_FALSE(e.dropdown.open);
    EXPECT_EQ(e.dropdownOpenType, 0);
}

TEST(ZoneHintDialog, APressOutsideTheOpenListClosesItAndActsBelow) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::button);
    openZoneHintDialog(e);
    const KivaHintDialogLayout l = layoutZoneHintDialog(kArea);
    hintPress(e, l.sizeCombo);
    ASSERT_TRUE(e.dropdown.open);
    // A condition of the test: if the list covered the italic toggle, the press would land on a
    // list row and say nothing about a press outside.
    ASSERT_FALSE(listBoxFullRect(e.dropdown).contains(centre(l.italic)));
    hintPress(e, l.italic);
    EXPECT_FALSE(e.dropdown.open);
    EXPECT_TRUE(e.hintWorking.text_italic) << "the toggle under the pointer acted";
    // A chosen row of the size list goes to the working hint.
    hintPress(e, l.sizeCombo);
    ASSERT_TRUE(e.dropdown.open);
    const sf::FloatRect list = listBoxRect(e.dropdown);
    // There is one list row per size preset, so a row number can be used directly as a preset
    // index below.
    ASSERT_EQ(static_cast<int>(e.dropdown.items.size()), fontSizePresetCount());
    const KivaListBoxHit row = hitTestListBox(e.dropdown, list.left + 5.f, list.top + 3.f);
    // Code 4 is the answer for a hit on a row. The check stops the test here, because row.row is
    // used as an index further on.
    ASSERT_EQ(row.code, 4);
    // Presses the same point that was hit-tested, so the expected size comes from the row found
    // there and no row number is assumed.
    EXPECT_TRUE(pressOpenDropdown(e, list.left + 5.f, list.top + 3.f));
    EXPECT_FALSE(e.dropdown.open);
    EXPECT_EQ(e.hintWorking.font_px, static_cast<int>(fontSizePresetAt(row.row)));
    EXPECT_FALSE(pressOpenDropdown(e, 1.f, 1.f)) << "a closed list takes nothing";
}

// ---- Translations dialog ------------------------------------------------------

bool tr(KivaUiWindowSettingsEditor& e, const KivaInputEvent& ev) {
    // Works like hint() for the other dialog: the layouts in these tests must use kArea and the
    // same language count and view flags as the open dialog.
    return handleTranslationsDialogEvent(e, ev, static_cast<float>(ev.x), static_cast<float>(ev.y), kArea, nullptr);
}

TEST(TranslationsDialog, LayoutHeightsFollowTheLanguageCount) {
    struct Case {
        int languages;
        bool onOff, styleRows;
        float width, height;
    };
    // Zero languages get the same height as two, and the third adds 30 in the single view (190 to
    // 220). The two-column view is 920 wide instead of 520.
    const Case cases[] = {{0, false, false, 520.f, 190.f},
                          {2, false, false, 520.f, 190.f},
                          {3, false, false, 520.f, 220.f},
                          {2, true, false, 920.f, 210.f},
                          {3, true, true, 920.f, 286.f}};
    for (const Case& c : cases) {
        const KivaTranslationsLayout l = layoutTranslationsDialog(kArea, c.languages, c.onOff, c.styleRows);
        EXPECT_EQ(l.dialog.width, c.width) << c.languages;
        EXPECT_EQ(l.dialog.height, c.height) << c.languages;
        // Save hangs on the lower right corner, 190 in from the right edge and 40 up from the
        // bottom, so it must move with both width and height.
        EXPECT_EQ(l.save, sf::FloatRect(l.dialog.left + c.width - 190.f, l.dialog.top + c.height - 40.f, 84.f, 26.f));
    }
    // The two-column dialog shrinks from 920 in a narrow area but stops at 640, even though the
    // area is only 500 wide.
    EXPECT_EQ(layoutTranslationsDialog({0.f, 0.f, 500.f, 400.f}, 2, true, false).dialog.width, 640.f);
}

TEST(TranslationsDialog, CopyMakesEveryRowEqualAndTabWrapsToTheFirstOnRow) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::button_on_off);
    KivaUiZoneDefinition& zone = e.workingWindow.zones[0];
    zone.on.style.label_texts.en = "On";
    zone.on.style.label_texts.ru = "Вкл";
    zone.off.style.label_texts.en = "Off";
    // Text number 3 is the zone's label; a successful opening returns the same number.
    ASSERT_EQ(openTranslationsDialog(e, 3), 3);
    ASSERT_TRUE(e.translationOnOff);
    ASSERT_EQ(e.interfaceLanguages.size(), 2u) << "the built-in languages without language files";
    ASSERT_EQ(e.translationOnFields.size(), 2u);
    EXPECT_TRUE(translationColumnsDiffer(e));
    EXPECT_TRUE(hasMissingTranslation(e, 3)) << "the OFF label lacks Russian";

    // Two languages, both columns and the style rows: this has to describe the dialog just opened,
    // or the presses below hit other controls.
    const KivaTranslationsLayout l = layoutTranslationsDialog(kArea, 2, true, true);
    tr(e, pressEvent(centre(l.copyOnToOff)));
    EXPECT_FALSE(translationColumnsDiffer(e));
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(translationRowDiffers(e, i));
    EXPECT_EQ(e.translationOffFields[1].text, e.translationOnFields[1].text);

    // Tab walks ON top to bottom, then OFF, then wraps.
    tr(e, pressEvent(centre(l.offRows[1])));
    // Column 1 is OFF and language 1 is the last of the two, so the next Tab has nowhere further
    // to go and returns to column 0, language 0.
    EXPECT_EQ(e.translationFocusColumn, 1);
    EXPECT_EQ(e.translationFocusLanguage, 1);
    tr(e, keyEvent(sf::Keyboard::Tab));
    EXPECT_EQ(e.translationFocusColumn, 0);
    EXPECT_EQ(e.translationFocusLanguage, 0);
    tr(e, keyEvent(sf::Keyboard::Tab));
    EXPECT_EQ(e.translationFocusLanguage, 1);

    // The style rows: size steps past the largest preset to the smallest.
    e.translationOnStyle.font_px = static_cast<int>(fontSizePresetAt(fontSizePresetCount() - 1));
    tr(e, pressEvent(centre(l.onStyle.size)));
    EXPECT_EQ(e.translationOnStyle.font_px, static_cast<int>(fontSizePresetAt(0)));
    tr(e, pressEvent(centre(l.offStyle.underline)));
    EXPECT_TRUE(e.translationOffStyle.underline);
    tr(e, pressEvent(centre(l.save)));
    EXPECT_FALSE(e.translationOpen);
    // The OFF label had no Russian text; it got "Вкл" from the copied ON column, and only Save
    // brought it into the zone. That is also why nothing is missing any more below.
    EXPECT_EQ(zone.off.style.label_texts.ru, "Вкл");
    EXPECT_TRUE(zone.off.style.text_underline);
    EXPECT_FALSE(hasMissingTranslation(e, 3));
}

TEST(TranslationsDialog, ASingleViewForOtherZonesAndTextsTypedIntoTheFocusedRow) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::button);
    ASSERT_EQ(openTranslationsDialog(e, 3), 3);
    EXPECT_FALSE(e.translationOnOff) << "a label of a plain zone";
    const KivaTranslationsLayout l = layoutTranslationsDialog(kArea, 2, false, false);
    tr(e, pressEvent(centre(l.rows[0])));
    EXPECT_EQ(e.translationFocusLanguage, 0);
    KivaInputEvent ch;
    ch.kind = KivaInputKind::TextEntered;
    ch.unicode = 'Q';
    tr(e, ch);
    tr(e, keyEvent(sf::Keyboard::Tab));
    EXPECT_EQ(e.translationFocusLanguage, 1);
    tr(e, keyEvent(sf::Keyboard::Tab));
    // With two languages and one column the focus goes 0, 1, 0.
    EXPECT_EQ(e.translationFocusLanguage, 0) << "the single view wraps";
    tr(e, keyEvent(sf::Keyboard::Escape));
    EXPECT_FALSE(e.translationOpen);
    EXPECT_EQ(e.workingWindow.zones[0].label_texts.en, "") << "Escape stores nothing";
    EXPECT_FALSE(tr(e, ch)) << "closed: nothing taken";
}

TEST(TranslationsDialog, TranslatableTextsAndNextFont) {
    KivaUiWindowSettingsEditor e = editorOnZone(KivaUiZoneKind::label);
    // Compares addresses, not contents: the function must hand out the working window's own text,
    // so that edits through the pointer reach it.
    EXPECT_EQ(translatableTextOf(e, 1), &e.workingWindow.display_name_texts);
    EXPECT_EQ(translatableTextOf(e, 4), &e.workingWindow.zones[0].team_leader_prefix_texts);
    EXPECT_EQ(translatableTextOf(e, 5), nullptr);
    // Text 2 belongs to the selected zone, so without a selection there is none, and the missing
    // test must cope with the null pointer.
    e.selectedZone = -1;
    EXPECT_EQ(translatableTextOf(e, 2), nullptr);
    EXPECT_FALSE(hasMissingTranslation(e, 2)) << "no text, nothing missing";
    const auto& fonts = uiFontTable();
    ASSERT_FALSE(fonts.empty());
    // The step follows the order of the font table and wraps from the last entry to the first.
    EXPECT_EQ(nextFontId(fonts.back().id), fonts.front().id);
    // With a single font there is no entry 1 to compare with.
    if (fonts.size() > 1) {
        EXPECT_EQ(nextFontId(fonts[0].id), fonts[1].id);
    }
}

}  // namespace
