// The interface editor in the running client as a designer meets it: the
// alignment toolbar's icons, a long label in the preview, the profile page's
// design size, a selection that edits nothing, the delete confirmation and
// the demo profile's English texts.
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/align_icons.hpp"
#include "tools/ui_editor/dialogs/profile_page.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "widgets/fonts.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/widget_clock.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;

class UiEditorDesignerTest : public DemoRootAppTest {
protected:
    void TearDown() override {
        // Clears the faked keyboard even when a test stops in the middle of a press, so no later
        // test sees a key still held.
        setWidgetKeyStateSource({});
        DemoRootAppTest::TearDown();
    }
};

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

KivaSettingsColumns columnsOf(KivaApplication& app) {
    // Computed anew on each call, because the columns depend on the active tab and the stored
    // widths. A result kept from before a tab change would place the presses wrongly.
    return layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
}

// A step: the zones tab of the opened window.
bool showZonesTab(KivaApplication& app) {
    // A step that returns false is run again later, so this press repeats until the zones tab is
    // active.
    press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
    return app.uiEditor.settingsEditor.activeTab == KivaSettingsTab::zones;
}

void pressZoneRow(KivaApplication& app, int row, sf::Keyboard::Key held = sf::Keyboard::Unknown) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    // The list asks the widget key state for Ctrl or Shift, so the key is faked just for the press
    // and released right after. Unknown means that no key is held.
    if (held != sf::Keyboard::Unknown) setWidgetKeyStateSource([held](int key) { return key == held; });
    press(app, centre(zoneListRowRect(e, zoneListRect(e, columnsOf(app)), row)));
    setWidgetKeyStateSource({});
}

// Pixels of the rectangle whose red, green and blue are all above `floor`.
int lightPixels(const sf::Image& image, const sf::FloatRect& r, int floor = 180) {
    int n = 0;
    // The corners are cut to whole pixels and not limited to the image. SFML's getPixel does not
    // check its coordinates, so the rectangle must lie inside the screenshot.
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            // All three channels must be above the floor, which counts white and light grey but
            // leaves out strong colours.
            if (c.r > floor && c.g > floor && c.b > floor) ++n;
        }
    return n;
}

// A press on one of the windows list's buttons, by its row and left offset.
void pressListButton(KivaApplication& app, float dx, int row) {
    const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
    // The rows of buttons are measured up from the panel's bottom: row 2 is pressed at 150 - 56 -
    // 12 = 82 pixels above it. A change to the button layout has to be repeated here.
    press(app, {g.origin.x + dx + 20.f, g.origin.y + g.panelHeight - 150.f + 28.f * static_cast<float>(row) + 12.f});
}

KivaUiWindowDefinition threeZoneWindow(const std::string& name) {
    KivaUiWindowDefinition w = probeWindow(name, KivaUiWindowType::user_window);
    // probeWindow already brings two zones, so this one gets row 2 in the zone list.
    w.zones.push_back(probeZone("probe_line", 140, K::text_line));
    return w;
}

// The toolbar's buttons show their icon when the demo drew it, and the same
// glyph drawn in place when the file is missing.
TEST_F(UiEditorDesignerTest, AlignmentButtonsShowTheirIconOrTheirGlyphWhenTheFileIsMissing) {
    const std::filesystem::path icons = root->path() / kAlignIconFolder;
    for (int id = 1; id <= kAlignToolCount; ++id)
        EXPECT_TRUE(std::filesystem::is_regular_file(icons / alignToolIconFile(id))) << alignToolIconFile(id);
    // The pass with the icons must come first, since the second one deletes their folder. Each
    // pass runs the script from its start with fresh counters.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "icons removed" : "demo icons");
        if (missing) std::filesystem::remove_all(icons);
        int frames = 0;
        bool checked = false;
        const std::vector<AppStep> steps = {
            openOn(threeZoneWindow("probe_icons")), showZonesTab,
            [](KivaApplication& app) {
                // The plain press selects row 0 alone and the Ctrl press adds row 1 to it. The
                // step is done when both are selected.
                pressZoneRow(app, 0);
                pressZoneRow(app, 1, sf::Keyboard::LControl);
                return app.uiEditor.settingsEditor.selectedZones.size() == 2u;
            },
            [&](KivaApplication&) { return ++frames > 2; },
            [&](KivaApplication& app) {
                const sf::Image shot = screenshot(app, missing ? "align_glyphs.png" : "align_icons.png");
                const KivaTabStrip& bar = app.uiEditor.settingsEditor.alignToolbar;
                EXPECT_EQ(bar.tabs.size(), static_cast<std::size_t>(kAlignToolCount));
                for (int i = 0; i < 8; ++i) {  // two selected zones enable the first eight
                    const sf::FloatRect r = tabStripTabRect(bar, i);
                    // Centres the icon's square in the button, so that only pixels where the icon
                    // or glyph belongs are counted and not the button's border.
                    const float inset = (bar.tabSize - bar.iconSize) / 2.f;
                    const sf::FloatRect inner(r.left + inset, r.top + inset, bar.iconSize, bar.iconSize);
                    EXPECT_GE(lightPixels(shot, inner), 20) << "button " << i + 1;
                }
                checked = true;
                return true;
            }};
        runAppScript(steps, 400);
        // Shows that the last step was reached. Without it, a script that ended early would pass
        // with none of its checks made.
        EXPECT_TRUE(checked);
    }
}

// A label far longer than its zone stays inside the zone in the preview.
TEST_F(UiEditorDesignerTest, ALongLabelIsClippedToItsZoneInThePreview) {
    KivaUiWindowDefinition w = probeWindow("probe_long", KivaUiWindowType::user_window);
    w.zones[1].label = std::string(300, 'W');
    // Near white, well above the 180 that lightPixels uses as its floor, so the label's pixels are
    // counted.
    w.zones[1].text_color = makeUiColor(250, 250, 250);
    int frames = 0;
    bool checked = false;
    const std::vector<AppStep> steps = {
        openOn(w), showZonesTab, [&](KivaApplication&) { return ++frames > 2; },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "long_label.png");
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaUiWindowDefinition& shown = e.workingWindow;
            // The zone's place on the screen depends on how far the preview is scrolled, so the
            // area is rebuilt from the current offsets of both bars.
            const KivaPreviewScrollArea a =
                computePreviewScrollArea(previewColumnRect(columnsOf(app)), shown.width, shown.height,
                                         e.previewHScrollBar.offset, e.previewVScrollBar.offset);
            const sf::FloatRect zone = zonePreviewRect(shown.zones[1], a.origin);
            // Must hold before the check to the right means anything: a label that was not drawn
            // at all would leave that area dark too.
            EXPECT_GT(lightPixels(shot, zone), 10);  // the label is drawn
            // Right of the zone, in its band, up to the preview's edge: nothing of it.
            const float right = zone.left + zone.width + 2.f;
            // Starts 2 pixels past the zone, which keeps the zone's own edge out of the count.
            const sf::FloatRect beyond(right, zone.top, a.viewport.left + a.viewport.width - right, zone.height);
            EXPECT_EQ(lightPixels(shot, beyond), 0);
            checked = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

// The profile page refuses a design size no screen has, says why, and takes a real one.
TEST_F(UiEditorDesignerTest, TheProfilePageRefusesADesignSizeNoScreenHas) {
    std::vector<std::string> drawn;
    bool checked = false;
    const auto typeInto = [](KivaApplication& app, int row, const char* text) {
        KivaUiProfilePage& page = app.uiEditor.profilePage;
        const KivaUiProfilePageLayout l = profilePageLayout(1600.f, 900.f);
        press(app, centre(profilePageFieldRect(page, l, row)));
        // The press gives the field the focus, and the old text is emptied directly. Otherwise the
        // typed digits would be added to the number already there.
        setTextFieldText(page.fields[static_cast<std::size_t>(row)], "");
        typeText(app, text);
    };
    const auto pressOk = [](KivaApplication& app) {
        press(app, centre(profilePageLayout(1600.f, 900.f).buttons.first));
    };
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_profile", KivaUiWindowType::user_window)),
        [](KivaApplication& app) {
            // openOn leaves the settings dialog open, so it is closed before the menu is pressed.
            closeWindowSettingsDialog(app.uiEditor);
            press(app, {60.f, 20.f});   // the menu
            press(app, {100.f, 93.f});  // its Profile entry
            return app.uiEditor.profilePage.open;
        },
        [&](KivaApplication& app) {
            // Read before the attempts, so that a refused size can be shown to have left the
            // running profile alone.
            const int before = app.runtime.profile.header.design_w;
            struct Case {
                int row;
                const char* text;
            };
            for (const Case& c : {Case{profile_row_design_w, "5"}, Case{profile_row_design_w, "9000"},
                                  Case{profile_row_design_h, "100"}}) {
                // Opened again from the stored header for each case, so a refused number from one
                // case cannot be the reason that the next one is refused.
                openProfilePage(app.uiEditor.profilePage, app.runtime.profile.header);
                typeInto(app, c.row, c.text);
                pressOk(app);
                EXPECT_TRUE(app.uiEditor.profilePage.open) << c.text;
                EXPECT_EQ(app.runtime.profile.header.design_w, before) << c.text;
            }
            // The texts are gathered while the page is drawn, so they are checked in the next
            // step. The vector is declared outside the steps so that both can reach it.
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_TRUE(wasDrawn(drawn, "Размер макета: ширина от 640 до 7680, высота от 480 до 4320"));
            // The page is still open with the refused height of 100. Both sizes are replaced
            // before OK, since one bad number is enough to keep the page open.
            typeInto(app, profile_row_design_h, "720");
            typeInto(app, profile_row_design_w, "1280");
            pressOk(app);
            EXPECT_FALSE(app.uiEditor.profilePage.open);
            EXPECT_EQ(app.runtime.profile.header.design_w, 1280);
            EXPECT_EQ(app.runtime.profile.header.design_h, 720);
            checked = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

// A Shift range in the zone list selects and edits nothing: Save and Revert stay off.
TEST_F(UiEditorDesignerTest, AShiftRangeInTheZoneListLeavesTheWindowUnedited) {
    int frames = 0;
    bool checked = false;
    KivaUiWindowDefinition w = threeZoneWindow("probe_range");
    // A fourth zone, so that the range from row 0 to row 3 has rows in between that were not
    // pressed themselves.
    w.zones.push_back(probeZone("probe_toggle", 170, K::button_on_off));
    const std::vector<AppStep> steps = {openOn(w), showZonesTab,
                                        [](KivaApplication& app) {
                                            pressZoneRow(app, 0);
                                            pressZoneRow(app, 3, sf::Keyboard::LShift);
                                            return true;
                                        },
                                        [&](KivaApplication&) { return ++frames > 2; },
                                        [&](KivaApplication& app) {
                                            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                            EXPECT_EQ(e.selectedZones, (std::vector<int>{0, 1, 2, 3}));
                                            // Checked some frames after the presses, so a change
                                            // made while the window is being drawn would be
                                            // noticed as well.
                                            EXPECT_FALSE(isDirty(e));
                                            checked = true;
                                            return true;
                                        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

// After +Copy the list selects the copy; the delete confirmation names it.
TEST_F(UiEditorDesignerTest, TheDeleteConfirmationNamesTheWindowItDeletes) {
    std::vector<std::string> drawn;
    bool checked = false;
    KivaUiWindowDefinition w = probeWindow("probe_del", KivaUiWindowType::user_window);
    w.display_name = "Probe";
    const std::vector<AppStep> steps = {
        openOn(w),
        [&](KivaApplication& app) {
            pressListButton(app, 144.f, 2);  // +Copy
            const auto& windows = app.runtime.profile.windows;
            // The list and the settings now point at different windows: the list at the copy, the
            // settings still at the original. Delete has to go by the list.
            EXPECT_EQ(windows[static_cast<std::size_t>(app.uiEditor.selectedWindow)].system_name, "probe_del_Copy");
            EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.system_name, "probe_del");
            pressListButton(app, 8.f, 4);  // Delete
            EXPECT_TRUE(app.uiEditor.deleteDialogOpen);
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication&) {
            // The question shows the display name followed by the system name in brackets, both
            // taken from the copy.
            EXPECT_TRUE(wasDrawn(drawn, "Probe_Copy (probe_del_Copy)"));
            checked = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

class UiEditorDemoProfileTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        // The base class has to run first, because the demo files are written below its root
        // folder. A fatal failure here keeps the test body from running.
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// What decides where an editor press goes, for a failure's message.
std::string editorPressState(const KivaApplication& app) {
    const KivaUiEditorState& e = app.uiEditor;
    const sf::Vector2u screen = getLogicalSize();
    std::string s = "screen " + std::to_string(screen.x) + "x" + std::to_string(screen.y);
    s += " active " + std::to_string(e.active) + " runtime " + std::to_string(e.runtime != nullptr);
    s += " docked " + std::to_string(e.windowsListDocked) + " menu " + std::to_string(e.editorMenuOpen);
    // The flags are written without gaps in the order load, save as, delete, unsaved and create,
    // so "00100" means that the delete question is open.
    s += " dialogs " + std::to_string(e.loadDialogOpen) + std::to_string(e.saveAsDialogOpen) +
         std::to_string(e.deleteDialogOpen) + std::to_string(e.unsavedDialogOpen) + std::to_string(e.createDialogOpen);
    s += " profile page " + std::to_string(e.profilePage.open) + " settings " + std::to_string(settingsEditorShown(e));
    const KivaUiLanguageEditor& l = e.languageEditors;
    s += " language editors " + std::to_string(l.pickerOpen) + std::to_string(l.editorOpen) +
         std::to_string(l.cellDialogOpen);
    s += " list bar drag " + std::to_string(e.windowsListScrollBar.dragging);
    // The runtime pointer may be null, and then the drag state is left out.
    if (e.runtime) s += " runtime drag " + std::to_string(e.runtime->dragWindow);
    return s;
}

bool hasCyrillic(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1) return true;
    return false;
}

// With TXT EN the windows list names the demo's windows in English, and every
// Russian name and label of the demo profile has its English text.
TEST_F(UiEditorDemoProfileTest, TheDemoWindowsReadInEnglishWithTxtEn) {
    std::vector<std::string> drawn;
    bool checked = false;
    const std::vector<AppStep> steps = {
        [](KivaApplication& app) {
            // The title button is not pressed until the map images are ready; returning false
            // makes the script try again.
            if (!app.mapImagesReady) return false;
            press(app, centre(kTitleUiEditorRect));
            return app.uiEditor.active;
        },
        [&](KivaApplication& app) {
            // Taken before the press, since the press itself may change what the message is meant
            // to explain.
            const std::string before = editorPressState(app);
            // The buttons' places depend on whether the windows list is docked, so the layout is
            // asked with the current state. Button 3 switches the content texts to English.
            press(app, centre(layoutLanguageButtons(1600.f, app.uiEditor.windowsListDocked)[3]));
            EXPECT_EQ(app.uiEditor.contentLanguage, 1) << "before the press: " << before;
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            for (const char* name : {"Bag", "Chat", "Spellbook", "Trade: you"})
                EXPECT_TRUE(wasDrawn(drawn, name)) << name;
            EXPECT_FALSE(wasDrawn(drawn, "Сумка"));
            for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) {
                // The Russian name is the language text when there is one and the plain name
                // otherwise. A name without Russian letters needs no translation and is passed
                // over; the labels below follow the same rule.
                const std::string& name = w.display_name_texts.ru.empty() ? w.display_name : w.display_name_texts.ru;
                if (hasCyrillic(name)) {
                    EXPECT_FALSE(w.display_name_texts.en.empty()) << w.system_name;
                }
                for (const KivaUiZoneDefinition& z : w.zones) {
                    const std::string& label = z.label_texts.ru.empty() ? z.label : z.label_texts.ru;
                    if (hasCyrillic(label)) {
                        EXPECT_FALSE(z.label_texts.en.empty()) << w.system_name << "/" << z.system_name;
                    }
                }
            }
            checked = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

// Up and Down in the windows list move the selected window while its settings
// stay open on it: a save after the move lands on the moved window alone.
TEST_F(UiEditorDesignerTest, UpAndDownMoveTheEditedWindowAndItsSaveFollowsIt) {
    bool checked = false;
    std::string neighbour;
    float neighbourWidth = 0.f;
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_moved", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            auto& windows = app.runtime.profile.windows;
            const int last = static_cast<int>(windows.size()) - 1;
            // Copied by value, because after the move this slot holds the other window.
            neighbour = windows[static_cast<std::size_t>(last - 1)].system_name;
            neighbourWidth = windows[static_cast<std::size_t>(last - 1)].width;
            pressListButton(app, 8.f, 0);  // Up
            EXPECT_EQ(app.uiEditor.selectedWindow, last - 1);
            EXPECT_EQ(windows[static_cast<std::size_t>(last - 1)].system_name, "probe_moved");
            EXPECT_EQ(windows[static_cast<std::size_t>(last)].system_name, neighbour);
            // The order numbers must be rewritten to match the new places, since the saved file is
            // compared by them below.
            for (int i = 0; i <= last; ++i) EXPECT_EQ(windows[static_cast<std::size_t>(i)].order, i);
            EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.system_name, "probe_moved");
            // Written straight into the working copy as the unsaved edit. If Save still used the
            // old index, 333 would land on the neighbour.
            app.uiEditor.settingsEditor.workingWindow.width = 333.f;
            press(app, {180.f, 20.f});  // Save
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiProfile saved;
            // The pointer leads into saved, so saved has to live as long as it is used.
            const KivaUiWindowDefinition* moved = savedWindow(root->path(), "probe_moved", saved);
            const auto other =
                std::find_if(saved.windows.begin(), saved.windows.end(),
                             [&](const KivaUiWindowDefinition& w) { return w.system_name == neighbour; });
            // A step returns a bool, and a fatal gtest assertion needs a function returning void.
            // The condition is therefore expected here and repeated as an ordinary check before
            // the pointer and the iterator are used.
            EXPECT_TRUE(moved && other != saved.windows.end());
            if (moved && other != saved.windows.end()) {
                EXPECT_EQ(moved->width, 333.f);
                EXPECT_EQ(other->width, neighbourWidth);
                EXPECT_LT(moved->order, other->order);
            }
            // Down undoes the move, and the selection must follow the window back to the last
            // place.
            pressListButton(app, 100.f, 0);  // Down
            const auto& windows = app.runtime.profile.windows;
            EXPECT_EQ(windows.back().system_name, "probe_moved");
            EXPECT_EQ(app.uiEditor.selectedWindow, static_cast<int>(windows.size()) - 1);
            checked = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

// A cell of the interface language editor: the English text typed for a zone
// label is saved into the profile, the Russian one kept.
TEST_F(UiEditorDesignerTest, AnInterfaceLanguageCellEditIsSavedIntoTheProfile) {
    KivaUiWindowDefinition w = probeWindow("probe_lang", KivaUiWindowType::user_window);
    w.zones[1].label = "ProbeLabelText";
    // The Russian text equals the plain label, so the filter below finds the zone by either of
    // them and the result must still be one row.
    w.zones[1].label_texts.ru = "ProbeLabelText";
    bool checked = false;
    const std::vector<AppStep> steps = {
        openOn(w),
        [](KivaApplication& app) {
            closeWindowSettingsDialog(app.uiEditor);
            // Opened by a direct call; the presses start with the language picker.
            openLanguageEditor(app.uiEditor.languageEditors, KivaUiLangMode::interface);
            return true;
        },
        [](KivaApplication& app) {
            press(app, {160.f + 310.f, 90.f + 394.f});  // the picker's OK
            return app.uiEditor.languageEditors.editorOpen;
        },
        [](KivaApplication& app) {
            KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
            // The codes stand in column order, which is why the cell right after the key column is
            // the English one.
            EXPECT_EQ(e.selectedCodes, (std::vector<std::string>{"en", "ru"}));
            const sf::Font* font = defaultUiFont(app.fonts);
            const sf::FloatRect panel(12.f, 12.f, 1600.f - 24.f, 900.f - 24.f);
            press(app, centre(layoutFilterRow(panel, font).filter));
            // Typed in lower case to show that the filter ignores case: it has to find
            // "ProbeLabelText".
            typeText(app, "probelabeltext");
            EXPECT_EQ(visibleRowIndices(e).size(), 1u);
            const float tw = treePanelWidth(e, font);
            // Repeats the editor's own arithmetic for the table's place: to the right of the tree
            // with a gap of 12, and 68 below the panel's top. It has to change together with the
            // editor's drawing.
            const sf::FloatRect table(panel.left + 10.f + tw + 12.f, panel.top + 68.f, panel.width - tw - 32.f,
                                      panel.height - 76.f);
            const KivaUiLangColumns c = layoutLanguageColumns(e, table, font);
            // Ten pixels into the first language column and 36 below the table's top, which is the
            // one row that the filter left.
            press(app, {table.left + 4.f + c.keyWidth + 10.f, table.top + 36.f});  // the row's English cell
            EXPECT_TRUE(e.cellDialogOpen);
            typeText(app, "Probe label");
            press(app, centre(layoutCellDialog({0.f, 0.f, 1600.f, 900.f}, 2, false).save));
            EXPECT_FALSE(e.cellDialogOpen);
            // A failed write leaves its reason here, so the message names the cause before the
            // next step reads the file.
            EXPECT_TRUE(e.writeError.empty()) << e.writeError;
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiProfile saved;
            const KivaUiWindowDefinition* shown = savedWindow(root->path(), "probe_lang", saved);
            EXPECT_TRUE(shown && shown->zones.size() == 2u);
            if (shown && shown->zones.size() == 2u) {
                EXPECT_EQ(shown->zones[1].label_texts.en, "Probe label");
                // Saving one language must not overwrite the other text of the same label.
                EXPECT_EQ(shown->zones[1].label_texts.ru, "ProbeLabelText");
            }
            checked = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(checked);
}

}  // namespace
