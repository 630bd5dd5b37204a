// The colour and graphic targets of the window settings editor, the
// interface language scan, the ends of the hint and translations dialogs and
// the helpers of the choice lists, on small windows made here and language
// files in a temporary data root.
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/dialogs/hint_dialog_results.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"

#include "widgets/text_field.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using tavri::test::TempDir;

// Only the name and kind are filled in; the other fields keep the defaults of the definition,
// which are not all empty (a new zone already has hint and tab colours).
KivaUiZoneDefinition makeZone(const std::string& name, KivaUiZoneKind kind) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = kind;
    return z;
}

// An editor on a window with one zone of `kind`, selected.
KivaUiWindowSettingsEditor editorWith(KivaUiZoneKind kind) {
    // The editor is returned by value with the zone at index 0 selected. Tests change
    // e.workingWindow after this, so each one has to take references to the zone from the returned
    // editor, not from the local window built here.
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.zones.push_back(makeZone("z", kind));
    openWindowSettingsEditor(e, w, false, false);
    selectSingleZone(e, 0);
    return e;
}

// Plays one whole visit to the colour picker: opens it for `target`, then writes the fields the
// picker would leave behind when the user ends it, then lets applyColorPick consume them. Result 1
// saves `color` and 2 clears the field. A failing ASSERT here leaves only this helper, so the
// calling test still runs its own checks afterwards.
void pick(KivaUiWindowSettingsEditor& e, int target, int result, KivaUiColor color = {}) {
    openColorTarget(e, target);
    ASSERT_TRUE(isColorPickerOpenFor(e, target)) << target;
    // The picker has to look finished before applyColorPick runs: closed, with a result code and a
    // colour. No drawing or mouse input is involved.
    e.colorPicker.open = false;
    e.colorPicker.result = result;
    e.colorPicker.resultColor.color = color;
    applyColorPick(e);
}

// Compares the three channels and the set flag but not alpha, so a test that cares about alpha has
// to check it separately. The channels come in as int to let callers write plain numbers.
bool sameRgbSet(const KivaUiColor& c, int r, int g, int b, bool set) {
    return c.r == r && c.g == g && c.b == b && c.set == set;
}

// Each row names a target, a result code and the field expected to change. Clearing does not mean
// the same everywhere: window and zone backgrounds become an unset 0,0,0, while hint and
// translation colours return to a set default, for example 230,235,245 for target 27.
TEST(ColorTargets, SavingAndClearingWriteTheTargetsField) {
    struct Case {
        int target;
        int result;
        std::function<KivaUiColor(KivaUiWindowSettingsEditor&)> field;
        int r, g, b;
        bool set;
    };
    // The set flag is false on purpose. The rows that save expect set to be true afterwards, so
    // applying a pick must mark the colour as set and not merely copy it.
    const KivaUiColor red{200, 10, 10, false, 255};
    // Returns a reference looked up anew on each call, so the same lambda serves both to prepare
    // the selected zone and to read it after the pick.
    auto zone = [](KivaUiWindowSettingsEditor& e) -> KivaUiZoneDefinition& { return *selectedZoneDef(e); };
    const Case cases[] = {
        {1, 1, [](auto& e) { return e.workingWindow.bg_color; }, 200, 10, 10, true},
        {1, 2, [](auto& e) { return e.workingWindow.bg_color; }, 0, 0, 0, false},
        {2, 2, [&](auto& e) { return zone(e).bg_color; }, 0, 0, 0, false},
        {8, 1, [&](auto& e) { return zone(e).hover_bg; }, 200, 10, 10, true},
        {27, 2, [](auto& e) { return e.hintWorking.text_color; }, 230, 235, 245, true},
        {28, 2, [](auto& e) { return e.hintWorking.bg_color; }, 20, 24, 34, true},
        {35, 2, [](auto& e) { return e.translationOnStyle.text_color; }, 230, 235, 245, true},
        {36, 1, [](auto& e) { return e.translationOffStyle.text_color; }, 200, 10, 10, true},
        {39, 1, [&](auto& e) { return zone(e).perks_section.text_color; }, 200, 10, 10, true},
        {53, 1, [&](auto& e) { return zone(e).perks_apply_bg; }, 200, 10, 10, true},
    };
    for (const Case& c : cases) {
        KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
        // Gives the cleared fields a colour first. Without it, target 2 would be unset before the
        // pick as well, and clearing it would prove nothing.
        zone(e).bg_color = makeUiColor(1, 2, 3);
        e.hintWorking.text_color = makeUiColor(9, 9, 9);
        pick(e, c.target, c.result, red);
        const KivaUiColor got = c.field(e);
        EXPECT_TRUE(sameRgbSet(got, c.r, c.g, c.b, c.set))
            << "target " << c.target << " got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        // Applying a pick also ends the visit: the editor's own open flag drops and the target
        // goes back to 0, the value that stands for no target.
        EXPECT_FALSE(e.colorPickerOpen);
        EXPECT_EQ(e.colorTargetType, 0);
    }
}

// A zone with two states holds a style for each. With editingOnState false, target 2 must reach
// off.style.bg_color and leave both the ON style and the zone's own bg_color unset.
TEST(ColorTargets, ToggleZoneTargetsEditTheStateBeingEdited) {
    KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button_on_off);
    e.editingOnState = false;
    pick(e, 2, 1, KivaUiColor{5, 6, 7, false, 255});
    const KivaUiZoneDefinition& z = *selectedZoneDef(e);
    EXPECT_TRUE(sameRgbSet(z.off.style.bg_color, 5, 6, 7, true));
    EXPECT_FALSE(z.on.style.bg_color.set);
    EXPECT_FALSE(z.bg_color.set);
}

// The colour the picker starts with and the clear button both depend on whether the field is set.
// An unset window background starts at 70,76,107 with nothing to clear; after it is set to
// 11,12,13 the picker starts there and allows clearing.
TEST(ColorTargets, AFieldWithoutColourOpensOnTheDefaultWithoutClear) {
    KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
    openColorTarget(e, 1);
    ASSERT_TRUE(e.colorPicker.open);
    EXPECT_TRUE(sameRgbSet(e.colorPicker.color.color, 70, 76, 107, true));
    EXPECT_FALSE(e.colorPicker.clearAllowed);
    EXPECT_FALSE(e.colorPicker.alphaAllowed);
    e.workingWindow.bg_color = makeUiColor(11, 12, 13);
    // The picker is still open from the first call. Opening the same target again must read the
    // field afresh and not keep the earlier starting colour.
    openColorTarget(e, 1);
    EXPECT_TRUE(sameRgbSet(e.colorPicker.color.color, 11, 12, 13, true));
    EXPECT_TRUE(e.colorPicker.clearAllowed);
}

TEST(ColorTargets, OutOfRangeOrWithoutZoneNothingOpens) {
    // Each pair is a target and whether a zone stays selected. 0, -3 and 54 lie outside the
    // targets, 53 being the highest used above; 2 and 44 need a zone; 25 edits an enum state, and
    // this plain button has been given none.
    const std::pair<int, bool> cases[] = {{0, true}, {54, true}, {-3, true}, {2, false}, {25, true}, {44, false}};
    for (const auto& [target, selectZone] : cases) {
        KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
        if (!selectZone) resetZoneSelection(e);
        const KivaUiWindowDefinition before = e.workingWindow;
        openColorTarget(e, target);
        EXPECT_FALSE(e.colorPickerOpen) << target;
        EXPECT_FALSE(e.colorPicker.open) << target;
        EXPECT_EQ(e.colorTargetType, 0) << target;
    }
}

// A state index can be left over from a longer list. With two states and index 7, the index is
// pulled back to 1, so the colour lands in the last state and not past the end of enum_states.
TEST(ColorTargets, EnumStateTargetClampsTheStateIndex) {
    KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button_enum);
    selectedZoneDef(e)->enum_states.resize(2);
    e.selectedEnumState = 7;
    pick(e, 25, 1, KivaUiColor{1, 1, 1, false, 255});
    EXPECT_EQ(e.selectedEnumState, 1);
    EXPECT_TRUE(selectedZoneDef(e)->enum_states[1].style.bg_color.set);
    EXPECT_FALSE(selectedZoneDef(e)->enum_states[0].style.bg_color.set);
}

TEST(ColorTargets, AColourUsedTwiceIsOfferedOnceAndTheFixedOnesFollow) {
    KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
    // The vector gets its final size before its address goes into profileWindows, because the
    // editor keeps only a pointer. It must also outlive the collectUsedColors call.
    std::vector<KivaUiWindowDefinition> profile(2);
    profile[0].bg_color = makeUiColor(1, 2, 3);
    profile[1].zones.push_back(makeZone("a", KivaUiZoneKind::button));
    profile[1].zones[0].text_color = makeUiColor(1, 2, 3);
    profile[1].zones[0].hover_bg = makeUiColor(70, 76, 107);
    e.profileWindows = &profile;
    // The third place with 1,2,3: one is a window background, one a zone's text in another window
    // and one belongs to the window being edited. The expected list still holds it once, at the
    // front.
    selectedZoneDef(e)->bg_color = makeUiColor(1, 2, 3);
    // Leave only the colours set here: zones come with hint and tab colours.
    for (KivaUiZoneDefinition* z : {&profile[1].zones[0], selectedZoneDef(e)})
        z->hint.text_color = z->hint.bg_color = z->tab_active_bg = z->tab_active_text = KivaUiColor{};
    std::vector<KivaPickedColor> used;
    collectUsedColors(e, used);
    std::vector<std::vector<int>> rgb;
    // Reduces each entry to its channels so that the whole list, order included, can be compared
    // at once. The rows from 32,36,48 onwards are set nowhere in this test, so they can only come
    // from the fixed colours.
    for (const KivaPickedColor& c : used) rgb.push_back({c.color.r, c.color.g, c.color.b});
    const std::vector<std::vector<int>> want = {{1, 2, 3},    {70, 76, 107}, {32, 36, 48},
                                                {42, 48, 60}, {40, 44, 54},  {90, 100, 120},
                                                {48, 54, 68}, {60, 100, 70}, {90, 60, 60}};
    EXPECT_EQ(rgb, want);
}

// For the window's graphic, holes_window follows the pick as long as holes_window_set is false: a
// picture turns it on and clearing turns it off. Once the flag is set, the value stays, as in the
// second row, where clearing leaves it true. Result 3 changes neither the graphic nor the holes.
TEST(GraphicTargets, PicksWriteTheFieldAndTheWindowGraphicSetsHoles) {
    struct Case {
        bool holesSet;
        bool holesBefore;
        int result;
        const char* spec;
        bool holesAfter;
    };
    const Case cases[] = {
        {false, true, 2, "", false},
        {true, true, 2, "", true},
        {false, false, 1, "a.png", true},
        {false, true, 3, "", true},
    };
    for (const Case& c : cases) {
        KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
        e.workingWindow.graphic = "old.png";
        e.workingWindow.holes_window = c.holesBefore;
        e.workingWindow.holes_window_set = c.holesSet;
        openGraphicDialogFor(e, 1);
        ASSERT_TRUE(e.graphicDialogOpen);
        EXPECT_EQ(e.graphicTargetType, 1);
        // As with colours, the dialog is put into its finished state by hand: closed, with a
        // result code and the chosen spec, which applyGraphicPick then reads.
        e.graphicDialog.open = false;
        e.graphicDialog.result = c.result;
        e.graphicDialog.resultSpec = c.spec;
        applyGraphicPick(e);
        EXPECT_EQ(e.workingWindow.graphic, c.result == 3 ? "old.png" : c.spec);
        EXPECT_EQ(e.workingWindow.holes_window, c.holesAfter) << c.result << " " << c.holesSet;
        EXPECT_FALSE(e.graphicDialogOpen);
        EXPECT_EQ(e.graphicTargetType, 0);
    }
}

// Checks that every target listed writes a field of its own in the selected zone. The zone is a
// plain button throughout, so target 4 reaches off.style without the zone being of the two-state
// kind.
TEST(GraphicTargets, ZoneTargetsWriteTheirOwnFields) {
    struct Case {
        int target;
        std::function<std::string(const KivaUiZoneDefinition&)> field;
    };
    const Case cases[] = {
        {2, [](const auto& z) { return z.graphic; }},
        {4, [](const auto& z) { return z.off.style.graphic; }},
        {5, [](const auto& z) { return z.filter_graphic[3]; }},
        {8, [](const auto& z) { return z.player_stats_inc_graphic; }},
        {11, [](const auto& z) { return z.tab_active_graphic; }},
        {16, [](const auto& z) { return z.perks_apply_graphic; }},
    };
    for (const Case& c : cases) {
        KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
        // Target 5 is one slot of an array and takes its position from graphicTargetIndex, which
        // must be set before opening. With 3 the result goes to filter_graphic[3].
        e.graphicTargetIndex = 3;
        openGraphicDialogFor(e, c.target);
        ASSERT_TRUE(e.graphicDialogOpen) << c.target;
        e.graphicDialog.open = false;
        e.graphicDialog.result = 1;
        e.graphicDialog.resultSpec = "g.png";
        applyGraphicPick(e);
        EXPECT_EQ(c.field(*selectedZoneDef(e)), "g.png") << c.target;
    }
}

// Only one picker may be open at a time, so opening the graphic dialog must shut the colour picker
// and the reference picker, and return the reference type to 0. A refused target, in contrast,
// opens no dialog.
TEST(GraphicTargets, OpeningClosesTheOtherPickersAndBadTargetsOpenNothing) {
    KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button);
    openColorTarget(e, 1);
    ASSERT_TRUE(e.colorPickerOpen);
    e.refPickerOpen = true;
    e.refPickerType = 3;
    openGraphicDialogFor(e, 2);
    EXPECT_FALSE(e.colorPickerOpen);
    EXPECT_FALSE(e.refPickerOpen);
    EXPECT_EQ(e.refPickerType, 0);
    EXPECT_TRUE(e.graphicDialogOpen);

    // Pairs of target and index. 0 and 17 are outside the targets, 16 being the highest used
    // above; target 5 is refused for slots 11 and -1; target 6 has nothing to edit on this plain
    // button.
    const std::pair<int, int> bad[] = {{0, 0}, {17, 0}, {5, 11}, {5, -1}, {6, 0}};
    for (const auto& [target, index] : bad) {
        KivaUiWindowSettingsEditor f = editorWith(KivaUiZoneKind::button);
        f.graphicTargetIndex = index;
        openGraphicDialogFor(f, target);
        EXPECT_FALSE(f.graphicDialogOpen) << target;
    }
    KivaUiWindowSettingsEditor g = editorWith(KivaUiZoneKind::button);
    resetZoneSelection(g);
    openGraphicDialogFor(g, 2);
    EXPECT_FALSE(g.graphicDialogOpen);
}

// Puts a file where the scan looks, under tga/menuimg/interface/lang of the data root. It can be
// called repeatedly for one root, since creating folders that already exist is not an error.
void writeLang(const TempDir& dir, const std::string& name, const std::string& text) {
    const std::filesystem::path folder = dir.path() / "tga" / "menuimg" / "interface" / "lang";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(writeFileAtomic(folder / name, text));
}

// The code comes from the file name in lower case unless a code line gives it, and the name falls
// back to the code. Of two files with code de, a.lang wins over b.lang although it is written
// later. English and Russian lead the list, the rest follow by code. A code with a space drops its
// file without falling back to the file name, and when no language is left the built-in pair is
// used.
TEST(LanguageScan, FilesGiveCodesAndNames) {
    using Files = std::vector<std::pair<std::string, std::string>>;
    using Langs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        Files files;
        Langs want;
    };
    const Case cases[] = {
        {{{"de.lang", "a=b\n"}}, {{"de", "de"}}},
        {{{"Pt.lang", ""}}, {{"pt", "pt"}}},
        {{{"x.lang", "code = en\nname = Eng\n"}}, {{"en", "Eng"}}},
        {{{"x.lang", "code=FR\r\nname=Fran\\nçais\r\n"}}, {{"fr", "Fran\nçais"}}},
        {{{"b.lang", "code=de\nname=Second\n"}, {"a.lang", "code=de\nname=First\n"}}, {{"de", "First"}}},
        {{{"z.lang", ""}, {"ru.lang", ""}, {"en.lang", ""}, {"a.lang", ""}},
         {{"en", "en"}, {"ru", "ru"}, {"a", "a"}, {"z", "z"}}},
        {{{"q.lang", "code=q q\n"}, {"notes.txt", ""}}, {{"en", "English"}, {"ru", "Русский"}}},
        {{}, {{"en", "English"}, {"ru", "Русский"}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // Made here as well as in writeLang, so that the row without files scans a folder that
        // exists but is empty.
        std::filesystem::create_directories(dir.path() / "tga" / "menuimg" / "interface" / "lang");
        for (const auto& [name, text] : c.files) writeLang(dir, name, text);
        Langs got;
        for (const KivaInterfaceLanguage& l : scanLanguageFolder(dir.path())) got.emplace_back(l.code, l.name);
        EXPECT_EQ(got, c.want) << (c.files.empty() ? "empty" : c.files[0].first);
    }
    const Langs builtIn = {{"en", "English"}, {"ru", "Русский"}};
    Langs none;
    // An empty root path must give the built-in pair too, not an error or an empty list.
    for (const KivaInterfaceLanguage& l : scanLanguageFolder({})) none.emplace_back(l.code, l.name);
    EXPECT_EQ(none, builtIn);
}

TEST(LanguageScan, SettingTheRootAndOpeningTranslationsRescan) {
    TempDir dir;
    writeLang(dir, "de.lang", "name=Deutsch\n");
    KivaUiWindowSettingsEditor e = editorWith(KivaUiZoneKind::button_on_off);
    // Setting the root runs the first scan by itself, before any dialog opens: the one file on
    // disk gives one language.
    setEditorDataRoot(e, dir.path());
    ASSERT_EQ(e.interfaceLanguages.size(), 1u);
    EXPECT_EQ(e.interfaceLanguages[0].name, "Deutsch");

    // Added after the first scan, so the second language can only show up if opening the
    // translations dialog scans again.
    writeLang(dir, "en.lang", "");
    KivaUiZoneDefinition& z = *selectedZoneDef(e);
    z.off.style.label_texts.en = "Off";
    // A stored size of 0 means no size was chosen; the dialog is expected to show 14 for it.
    z.off.style.font_px = 0;
    e.editingOnState = false;
    e.contentLanguage = 1;
    EXPECT_EQ(openTranslationsDialog(e, 3), 3);
    ASSERT_EQ(e.interfaceLanguages.size(), 2u);
    EXPECT_TRUE(e.translationOpen);
    EXPECT_TRUE(e.translationOnOff);
    // Focus starts in the cell being edited: column 1 is OFF, because editingOnState is false, and
    // row 0 is English, because that is the content language and the scan puts it first. The caret
    // at 3 is the end of "Off".
    EXPECT_EQ(e.translationFocusColumn, 1);
    EXPECT_EQ(e.translationFocusLanguage, 0);
    ASSERT_EQ(e.translationOffFields.size(), 2u);
    EXPECT_EQ(e.translationOffFields[0].text, "Off");
    EXPECT_EQ(e.translationOffFields[0].caret, 3u);
    EXPECT_EQ(e.translationOffStyle.font_px, 14);

    KivaUiWindowSettingsEditor f = editorWith(KivaUiZoneKind::button);
    resetZoneSelection(f);
    // Target 2 belongs to a zone, so without a selection the call returns 0 and leaves the dialog
    // shut. Target 1 is the window's own name and opens all the same.
    EXPECT_EQ(openTranslationsDialog(f, 2), 0);
    EXPECT_FALSE(f.translationOpen);
    EXPECT_EQ(f.translationField, 0);
    EXPECT_EQ(openTranslationsDialog(f, 1), 1);
    EXPECT_TRUE(f.translationOpen);
    EXPECT_FALSE(f.translationOnOff);
}

// With a second zone beside the selected one and English content; no data
// root, so the dialogs offer English and Russian.
KivaUiWindowSettingsEditor dialogEditorWith(KivaUiZoneKind kind) {
    KivaUiWindowSettingsEditor e = editorWith(kind);
    e.workingWindow.zones.push_back(makeZone("other", KivaUiZoneKind::label));
    e.contentLanguage = 1;
    return e;
}

// Texts go in by position, so they must follow the order of the scanned languages and match the
// row count exactly. As in pick, a failing ASSERT ends only this helper.
void fill(std::vector<KivaTextField>& row, const std::vector<std::string>& texts) {
    ASSERT_EQ(row.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) setTextFieldText(row[i], texts[i]);
}

// Each value is first moved away from its default, so the checks can tell a real reset from an
// untouched field. Both the working hint and the text fields showing it must be reset; otherwise a
// later save would store the old typed text.
TEST(HintDialogResults, ResetGivesTheDefaultHintAndBoxes) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button);
    e.hintWorking.text.ru = "старый";
    e.hintWorking.font_px = 20;
    e.hintWorking.font_id = "bold";
    e.hintWorking.text_color = makeUiColor(1, 2, 3);
    e.hintWorking.bg_color = KivaUiColor{};
    e.hintWorking.bg_opacity = 7;
    e.hintWorking.text_bold = true;
    setTextFieldText(e.hintRuField, "a");
    setTextFieldText(e.hintEnField, "b");
    setTextFieldText(e.hintOpacityField, "9");
    e.hintDialogOpen = true;
    resetHintDialog(e);
    EXPECT_TRUE(e.hintDialogOpen) << "the dialog stays open";
    EXPECT_TRUE(e.hintWorking.text.ru.empty());
    EXPECT_TRUE(e.hintWorking.font_id.empty());
    EXPECT_EQ(e.hintWorking.font_px, 11);
    EXPECT_TRUE(sameRgbSet(e.hintWorking.text_color, 230, 235, 245, true));
    EXPECT_EQ(e.hintWorking.text_color.a, 255);
    EXPECT_TRUE(sameRgbSet(e.hintWorking.bg_color, 20, 24, 34, true));
    EXPECT_EQ(e.hintWorking.bg_opacity, 245);
    EXPECT_FALSE(e.hintWorking.text_bold);
    EXPECT_EQ(e.hintRuField.text, "");
    EXPECT_EQ(e.hintEnField.text, "");
    EXPECT_EQ(e.hintOpacityField.text, "245");
}

// The opacity is read from the start of the typed text: "42px" gives 42 and " 17" gives 17. Text
// without a number keeps the earlier value. Numbers are held to 0..255, even those too long for
// any integer type, which end at 255 or 0 by their sign and must not throw.
TEST(HintDialogResults, SaveStoresTheTextsAndTheOpacityHeldToAByte) {
    struct Case {
        const char* typed;
        int stored;
    };
    const Case cases[] = {{"300", 255},
                          {"-5", 0},
                          {"abc", 100},
                          {"", 100},
                          {"42px", 42},
                          {" 17", 17},
                          {"99999999999999999999999", 255},
                          {"-99999999999999999999999", 0}};
    for (const Case& c : cases) {
        KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button);
        resetHintDialog(e);
        // Must differ from the default of 245, so that the rows "abc" and "" show the earlier
        // value being kept and not the default being restored.
        e.hintWorking.bg_opacity = 100;
        e.hintWorking.font_px = 18;
        e.hintDialogOpen = true;
        e.hintFocus = 3;
        // Opens the font size list of the dialog, so that the checks below can show that saving
        // closes a list still hanging open.
        editorEnumChoices(e, 52, {10, 10, 100, 22});
        setTextFieldText(e.hintRuField, "привет");
        setTextFieldText(e.hintEnField, "hello");
        setTextFieldText(e.hintOpacityField, c.typed);
        EXPECT_NO_THROW(saveZoneHintDialog(e)) << c.typed;
        const KivaUiZoneHint& hint = e.workingWindow.zones[0].hint;
        EXPECT_EQ(hint.bg_opacity, c.stored) << c.typed;
        EXPECT_EQ(hint.text.ru, "привет") << c.typed;
        EXPECT_EQ(hint.text.en, "hello") << c.typed;
        EXPECT_EQ(hint.font_px, 18) << c.typed;
        EXPECT_FALSE(e.hintDialogOpen);
        EXPECT_EQ(e.hintFocus, 0);
        EXPECT_FALSE(e.dropdown.open);
        EXPECT_EQ(e.dropdownOpenType, 0);
        EXPECT_EQ(e.workingWindow.zones[1].hint.text.en, "") << "only the selected zone";
    }
}

// Two ways of leaving without storing: saving when no zone is selected, and closing. Both still
// have to shut the dialog. The whole window is compared with a copy taken beforehand, so a stray
// write to another field would show as well.
TEST(HintDialogResults, WithoutASelectedZoneOrOnCloseNothingIsStored) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button);
    const KivaUiWindowDefinition before = e.workingWindow;
    resetZoneSelection(e);
    e.hintDialogOpen = true;
    setTextFieldText(e.hintEnField, "lost");
    saveZoneHintDialog(e);
    EXPECT_FALSE(e.hintDialogOpen);
    EXPECT_TRUE(windowDefEquals(e.workingWindow, before));

    selectSingleZone(e, 0);
    e.hintDialogOpen = true;
    e.hintFocus = 2;
    closeHintDialog(e);
    EXPECT_FALSE(e.hintDialogOpen);
    EXPECT_EQ(e.hintFocus, 0);
    EXPECT_TRUE(windowDefEquals(e.workingWindow, before));
}

TEST(HintDialogResults, TheHintFontChoicesEditTheDialogsHint) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button);
    resetHintDialog(e);
    e.hintDialogOpen = true;
    // The second argument is the type of list and the third a position in it, not a size: position
    // 7 holds 18. Position 13 is past the end and leaves the 18 in place.
    applyReferencePick(e, 52, 7);
    EXPECT_EQ(e.hintWorking.font_px, 18);
    applyReferencePick(e, 52, 13);
    EXPECT_EQ(e.hintWorking.font_px, 18) << "past the sizes";
    setTextFieldText(e.hintOpacityField, "245");
    saveZoneHintDialog(e);
    EXPECT_EQ(e.workingWindow.zones[0].hint.font_px, 18);
}

// Rows are in the scanned order: en, then ru.
TEST(TranslationsDialogResults, ASingleTextTakesTheRowsAndTheContentLanguagesText) {
    // `texts` fetches the text kept per language and `plain` the single string beside it. Applying
    // the dialog must update both, or the two would disagree.
    struct Case {
        int target;
        std::function<const KivaLocalizedText&(KivaUiWindowSettingsEditor&)> texts;
        std::function<const std::string&(KivaUiWindowSettingsEditor&)> plain;
    };
    const Case cases[] = {{1, [](auto& e) -> const auto& {return e.workingWindow.display_name_texts;
}
, [](auto& e) -> const auto& { return e.workingWindow.display_name; }
}  // namespace
, {2, [](auto& e) -> const auto& {return e.workingWindow.zones[0].display_name_texts;
}
, [](auto& e) -> const auto& { return e.workingWindow.zones[0].display_name; }
}
, {3, [](auto& e) -> const auto& {return e.workingWindow.zones[0].label_texts;
}
, [](auto& e) -> const auto& { return e.workingWindow.zones[0].label; }
}
, {4, [](auto& e) -> const auto& {return e.workingWindow.zones[0].team_leader_prefix_texts;
}
, [](auto& e) -> const auto& { return e.workingWindow.zones[0].team_leader_prefix; }
}
,
}
;
for (const Case& c : cases) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::label);
    ASSERT_EQ(openTranslationsDialog(e, c.target), c.target);
    ASSERT_EQ(e.interfaceLanguages.size(), 2u);
    // The filling below goes by position, so the row order is checked first; with ru in front, the
    // texts would land in the wrong languages.
    ASSERT_EQ(e.interfaceLanguages[0].code, "en");
    fill(e.translationOnFields, {"Bag", "Сумка"});
    applyTranslationsDialog(e);
    EXPECT_EQ(c.texts(e).en, "Bag") << c.target;
    EXPECT_EQ(c.texts(e).ru, "Сумка") << c.target;
    EXPECT_EQ(c.plain(e), "Bag") << c.target;
    EXPECT_FALSE(e.translationOpen);
    EXPECT_EQ(e.translationField, 0);
    EXPECT_TRUE(e.translationOnFields.empty());
    // After applying, the dialog returns to its resting state: no rows, language focus -1 and
    // column 0.
    EXPECT_EQ(e.translationFocusLanguage, -1);
    EXPECT_EQ(e.translationFocusColumn, 0);
    EXPECT_EQ(e.interfaceLanguages.size(), 2u) << "the language list stays";
}
// Russian content takes the Russian row as the plain text.
KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::label);
// The number of the content language is not a row index: 0 is Russian, which sits in row 1, and 1
// is English, which sits in row 0.
e.contentLanguage = 0;
openTranslationsDialog(e, 1);
fill(e.translationOnFields, {"Bag", "Сумка"});
applyTranslationsDialog(e);
EXPECT_EQ(e.workingWindow.display_name, "Сумка");
}

// With both columns shown, ON and OFF each store their own texts, font and flags. The zone also
// carries a look of its own, which must copy the state being edited. The two columns are given
// different values, so a mix-up would show, such as ON's bold appearing on the zone.
TEST(TranslationsDialogResults, BothStatesStoreBothLabelsAndLooks) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button_on_off);
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    z.on.style.label_texts.en = "On";
    e.editingOnState = false;
    ASSERT_EQ(openTranslationsDialog(e, 3), 3);
    EXPECT_TRUE(e.translationOnOff);
    EXPECT_TRUE(e.translationStyleRows);
    EXPECT_EQ(e.translationFocusColumn, 1) << "the OFF column while OFF is edited";
    fill(e.translationOnFields, {"Shown", "Показано"});
    fill(e.translationOffFields, {"Hidden", "Скрыто"});
    e.translationOnStyle.font_px = 18;
    e.translationOnStyle.bold = true;
    e.translationOffStyle.font_px = 12;
    e.translationOffStyle.font_id = "mono";
    e.translationOffStyle.italic = true;
    e.translationOffStyle.text_color = makeUiColor(200, 10, 10);
    applyTranslationsDialog(e);
    EXPECT_EQ(z.on.style.label_texts.ru, "Показано");
    EXPECT_EQ(z.on.style.label, "Shown");
    EXPECT_EQ(z.off.style.label_texts.en, "Hidden");
    EXPECT_EQ(z.off.style.label, "Hidden");
    EXPECT_EQ(z.on.style.font_px, 18);
    EXPECT_TRUE(z.on.style.text_bold);
    EXPECT_EQ(z.off.style.font_px, 12);
    EXPECT_EQ(z.off.style.font_id, "mono");
    EXPECT_TRUE(z.off.style.text_italic);
    // The zone's own look follows the state being edited: OFF.
    EXPECT_EQ(z.font_px, 12);
    EXPECT_EQ(z.font_id, "mono");
    EXPECT_TRUE(z.text_italic);
    EXPECT_FALSE(z.text_bold);
    EXPECT_TRUE(sameRgbSet(z.text_color, 200, 10, 10, true));
    EXPECT_FALSE(e.translationOnOff);
    EXPECT_FALSE(e.translationStyleRows);
    EXPECT_TRUE(e.translationOffFields.empty());
    // The working styles return to size 14, no bold and an unset colour, so the next opening does
    // not start from this zone's look.
    EXPECT_EQ(e.translationOnStyle.font_px, 14);
    EXPECT_FALSE(e.translationOnStyle.bold);
    EXPECT_FALSE(e.translationOffStyle.text_color.set);
}

TEST(TranslationsDialogResults, OneStateOnlyOrNoTargetWritesNoMore) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button_on_off);
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    z.on.style.label = "On";
    z.on.style.font_px = 16;
    e.editingOnState = false;
    openTranslationsDialog(e, 3);
    // Changed after opening, because opening a label on a two-state zone turns both columns on.
    // The single column always uses translationOnFields, yet with OFF being edited its text must
    // go to the OFF state.
    e.translationOnOff = false;  // the single column of the edited state
    fill(e.translationOnFields, {"Off now", "Выкл"});
    applyTranslationsDialog(e);
    EXPECT_EQ(z.off.style.label, "Off now");
    EXPECT_EQ(z.off.style.label_texts.ru, "Выкл");
    EXPECT_EQ(z.on.style.label, "On");
    EXPECT_EQ(z.on.style.font_px, 16);

    // The zone went away while the dialog was open: nothing is written, the dialog ends.
    openTranslationsDialog(e, 2);
    fill(e.translationOnFields, {"x", "y"});
    resetZoneSelection(e);
    // Copied after the first half has already changed the OFF label, so the comparison covers only
    // what the second apply does.
    const KivaUiWindowDefinition before = e.workingWindow;
    applyTranslationsDialog(e);
    EXPECT_TRUE(windowDefEquals(e.workingWindow, before));
    EXPECT_FALSE(e.translationOpen);

    // Closing without storing.
    selectSingleZone(e, 1);
    openTranslationsDialog(e, 3);
    fill(e.translationOnFields, {"x", "y"});
    resetTranslationsDialog(e);
    EXPECT_TRUE(e.workingWindow.zones[1].label.empty());
    EXPECT_FALSE(e.translationOpen);
}

// The second argument of the anchor helpers picks the wording for the vertical axis. A preset
// number outside the list reads as custom settings, and any style tried other than 1 reads as
// plain.
TEST(PickerLabels, AnchorAnswerStyleAndWearSlotHelpers) {
    EXPECT_EQ(anchorPointCaption(0, false), "лево");
    EXPECT_EQ(anchorPointCaption(2, true), "низ");
    EXPECT_EQ(anchorPresetCaption(1, true), "снизу");
    EXPECT_EQ(anchorPresetCaption(2, false), "по центру");
    EXPECT_EQ(anchorPresetCaption(9, false), "свои настройки");
    EXPECT_EQ(answerListStyleLabel(1), "bullet");
    EXPECT_EQ(answerListStyleLabel(0), "plain");
    EXPECT_EQ(answerListStyleLabel(-3), "plain");
    struct Case {
        KivaUiZoneKind kind;
        int value, clamped;
    };
    // Tattoo slots run 0..2 and equipment slots 0..8. A kind that has no wear slot, such as a
    // label, uses the wider range. So 5 becomes 2 for a tattoo, while 8 stays as it is for
    // equipment.
    const Case cases[] = {{KivaUiZoneKind::tattoo_slot, 5, 2},      {KivaUiZoneKind::tattoo_slot, -1, 0},
                          {KivaUiZoneKind::equip_slot, 9, 8},       {KivaUiZoneKind::equip_slot, 8, 8},
                          {KivaUiZoneKind::equip_slot, INT_MIN, 0}, {KivaUiZoneKind::label, INT_MAX, 8}};
    for (const Case& c : cases) EXPECT_EQ(clampWearSlotChoice(c.kind, c.value), c.clamped) << c.value;
}

TEST(PickerLabels, AnswerStyleAndWearSlotListsUseTheHelpers) {
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::npc_talk_answers);
    KivaEditorChoices c;
    ASSERT_TRUE(buildEditorChoices(e, 8, c));
    EXPECT_EQ(c.texts, (std::vector<std::string>{answerListStyleLabel(0), answerListStyleLabel(1)}));

    KivaUiWindowSettingsEditor t = dialogEditorWith(KivaUiZoneKind::tattoo_slot);
    t.workingWindow.zones[0].wear_slot = 7;  // read from a file, past the tattoo slots
    // Starting values that differ from the expected 3 and 2, so the call has to write both.
    int count = 0, index = -1;
    ASSERT_TRUE(editorEnumChoiceState(t, 12, count, index));
    EXPECT_EQ(count, 3);
    // The stored 7 is shown as the last choice, 2, but showing it does not rewrite the zone: it
    // still holds 7 after the refused pick and changes only with the valid pick of 1.
    EXPECT_EQ(index, 2);
    applyReferencePick(t, 12, 3);
    EXPECT_EQ(t.workingWindow.zones[0].wear_slot, 7) << "outside the list";
    applyReferencePick(t, 12, 1);
    EXPECT_EQ(t.workingWindow.zones[0].wear_slot, 1);
}

// Indexes outside every list, types outside 1..72 and zone types without a
// selected zone leave the window as it was.
TEST(PickerResultsBadInput, NothingChanges) {
    // A button with its binding: the edited binding is there, not created.
    KivaUiWindowSettingsEditor e = dialogEditorWith(KivaUiZoneKind::button);
    e.workingWindow.zones[0].clicks.push_back({});
    const KivaUiWindowDefinition before = e.workingWindow;
    const KivaUiZoneHint hintBefore = e.hintWorking;
    // Runs past both ends of the valid types, 1 and 72. The indexes cover one step below zero, a
    // value far past every list, and both integer limits, where careless arithmetic would
    // overflow.
    for (int type = -2; type <= 75; ++type) {
        if (type == 13 || type == 68 || type == 70) continue;  // these take any index
        for (int index : {-1, 1000, INT_MIN, INT_MAX}) {
            EXPECT_NO_THROW(applyReferencePick(e, type, index));
            EXPECT_TRUE(windowDefEquals(e.workingWindow, before)) << type << " " << index;
        }
    }
    // The hint being edited lives outside the window, so windowDefEquals cannot see a change to
    // it; its size and font are checked separately.
    EXPECT_EQ(e.hintWorking.font_px, hintBefore.font_px);
    EXPECT_EQ(e.hintWorking.font_id, hintBefore.font_id);
    // Indexes 0 and 1 would suit most lists, so here only the types just outside the range, 0 and
    // 73, can cause the refusal.
    for (int index : {0, 1}) {
        applyReferencePick(e, 0, index);
        applyReferencePick(e, 73, index);
    }
    EXPECT_TRUE(windowDefEquals(e.workingWindow, before));
    resetZoneSelection(e);
    // Left out of the sweep below, which is about types that need a selected zone. Type 13 is not
    // among them: it accepts any index when a zone is selected, but without one it must do
    // nothing.
    const int windowTypes[] = {1, 2, 3, 4, 16, 51, 52, 68, 69, 70};
    for (int type = 1; type <= 72; ++type) {
        if (std::find(std::begin(windowTypes), std::end(windowTypes), type) != std::end(windowTypes)) continue;
        applyReferencePick(e, type, 1);
        EXPECT_TRUE(windowDefEquals(e.workingWindow, before)) << type;
    }
}

}  // namespace
