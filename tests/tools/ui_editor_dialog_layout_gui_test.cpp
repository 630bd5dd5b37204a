// Each dialog of the interface editor, opened in the running client at the
// demo's size: every control lies inside its dialog, and no text runs over
// another text or across a control's edge. Texts are measured as drawn: the
// ink bounds of the same text, font and size at the same place.
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/dialogs/profile_page.hpp"
#include "tools/ui_editor/dialogs/spacing_dialog.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "widgets/graphic_dialog.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "widgets/fonts.hpp"
#include "widgets/ref_picker.hpp"

#include "app/window_settings_script.hpp"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// One text as it appeared on screen. The rectangle is in window pixels and, when recordTextBounds
// fills it, already cut to the part that was visible, so a text half hidden by scrolling is judged
// by its visible half.
struct DrawnText {
    std::string text;
    sf::FloatRect ink;
};

// From now on every text the client draws is noted with its ink bounds.
void recordTextBounds(KivaApplication& app, std::vector<DrawnText>& drawn) {
    // The previous draw function is copied into the wrapper and still does the drawing. The
    // wrapper keeps references to the application and to the list, so the list must live as long
    // as the client goes on drawing. Calling this twice would wrap the wrapper and note every text
    // twice.
    KivaDrawTextFn draw = app.drawText;
    app.drawText = [&app, &drawn, draw](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                        const char* fontName) {
        // An unknown font or an empty text leaves nothing to measure. It is not noted, but it is
        // still passed on to the drawing below.
        if (const sf::Font* font = fontByName(app.fonts, fontName); font && !text.empty()) {
            // The text is decoded from UTF-8 first, because the Russian letters take two bytes
            // each and would otherwise be measured as two glyphs.
            sf::Text t(decodeUtf8ToSfString(text), *font, size);
            t.setPosition(x, y);
            // A clip scope shows through the view's viewport: only the part inside it is seen.
            const sf::FloatRect vp = app.window->getView().getViewport();
            const sf::Vector2u s = app.window->getSize();
            // The viewport is given in fractions of the window, so it is scaled to pixels. In a
            // 1600 x 900 window, a viewport of (0.25, 0, 0.5, 1) gives a clip from x 400 to 1200
            // over the full height. Comparing it with the text's bounds assumes that one view unit
            // is one window pixel.
            const sf::FloatRect clip(vp.left * static_cast<float>(s.x), vp.top * static_cast<float>(s.y),
                                     vp.width * static_cast<float>(s.x), vp.height * static_cast<float>(s.y));
            sf::FloatRect seen;
            // Global bounds include the position set above. A text wholly outside the clip is
            // never noted; one that is partly outside is noted with the visible part only.
            if (t.getGlobalBounds().intersects(clip, seen)) drawn.push_back({std::string(text), seen});
        }
        if (draw) draw(text, x, y, size, colour, fontName);
    };
}

// The slack lets each edge stand out by half a pixel, so fractional glyph bounds do not fail. With
// an outer left edge at 10, an inner edge at 9.6 passes and one at 9.4 does not.
bool inside(const sf::FloatRect& inner, const sf::FloatRect& outer, float slack = 0.5f) {
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.left + inner.width <= outer.left + outer.width + slack &&
           inner.top + inner.height <= outer.top + outer.height + slack;
}

// Overlap by more than a pixel each way.
bool overlap(const sf::FloatRect& a, const sf::FloatRect& b) {
    // The size of the common area, negative when the two lie apart. Spans 0 to 10 and 9 to 20
    // share exactly 1 pixel, which is not counted, so controls that touch or share a border line
    // are accepted. Both directions must exceed a pixel, so boxes side by side in one row pass
    // however much their heights agree.
    const float w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const float h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 1.f && h > 1.f;
}

std::string describe(const sf::FloatRect& r) {
    std::ostringstream s;
    s << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

// One dialog to open and check. The rectangles and the title come from functions rather than
// stored values, because they depend on the state once the dialog is open, such as its scroll
// offset, its optional rows and the current language.
struct DialogCase {
    const char* name;
    // Runs with the interface language already switched to the one being tested. It only opens:
    // closing is left to the `closeAll` of the test that runs the case, so a case for a new dialog
    // needs its closing added there.
    std::function<void(KivaApplication&)> open;
    // The dialog's panel and controls as the editor lays them out.
    std::function<sf::FloatRect(KivaApplication&)> panel;
    // May list rectangles without size for controls that are not shown; checkDialog drops them.
    std::function<std::vector<sf::FloatRect>(KivaApplication&)> controls;
    // The dialog's title: texts drawn from it on are the dialog's own.
    std::function<std::string(KivaApplication&)> title;
    // Set for a part of a larger page: only texts reaching into it are the part's.
    std::function<sf::FloatRect(KivaApplication&)> part = {};
};

// Centres a box in the 1600 x 900 window, rounded down to whole pixels. A 420 x 140 box lands at
// (590, 380).
sf::FloatRect centredBox(float w, float h) {
    return {std::floor((1600.f - w) / 2.f), std::floor((900.f - h) / 2.f), w, h};
}

// The texts drawn from the last drawing of the dialog's title (or a title it begins) on.
std::vector<DrawnText> dialogTexts(const std::vector<DrawnText>& drawn, const std::string& title) {
    // Starts at the end, so that a title that is not found gives an empty list, which checkDialog
    // reports as a failure.
    std::size_t from = drawn.size();
    // Searches backwards because the list can hold several frames. Taking an earlier frame as well
    // would set each text over its own copy and fail the overlap check. The decrement inside the
    // condition keeps the unsigned index from wrapping, also for an empty list. Any later text
    // that begins with the title would become the starting point instead.
    for (std::size_t i = drawn.size(); i-- > 0;)
        if (drawn[i].text.starts_with(title)) {
            from = i;
            break;
        }
    return {drawn.begin() + static_cast<std::ptrdiff_t>(std::min(from, drawn.size())), drawn.end()};
}

// Compares the laid-out controls with the texts actually drawn. The caller must have let a frame
// be drawn since opening and must have set the same language, or the title will not be found.
// Failures are collected rather than stopping at the first; only an absent title ends the check of
// this dialog early.
void checkDialog(const DialogCase& c, KivaApplication& app, const std::vector<DrawnText>& drawn) {
    SCOPED_TRACE(c.name);
    const sf::FloatRect panel = c.panel(app);
    std::vector<sf::FloatRect> controls = c.controls(app);
    // A rectangle without size stands for a control the layout leaves out. Kept, one at (0, 0)
    // would be reported as lying outside the panel.
    std::erase_if(controls, [](const sf::FloatRect& r) { return r.width <= 0.f || r.height <= 0.f; });  // not shown
    std::vector<DrawnText> texts = dialogTexts(drawn, c.title(app));
    ASSERT_FALSE(texts.empty()) << "the title was not drawn: " << c.title(app);
    // Done after the title has been found, since the title itself may lie outside the part. A text
    // that only reaches into the part is kept with its whole visible ink, so a neighbour running
    // into the part is still caught.
    if (c.part) {
        const sf::FloatRect part = c.part(app);
        std::erase_if(texts, [&](const DrawnText& t) { return !t.ink.intersects(part); });
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const sf::FloatRect& r = controls[i];
        EXPECT_TRUE(inside(r, panel)) << "control " << describe(r);
        // Starting after i tests each pair once and never a control against itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(r, controls[j])) << "control " << describe(r) << " over " << describe(controls[j]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        EXPECT_TRUE(inside(t.ink, panel)) << "\"" << t.text << "\" " << describe(t.ink);
        // A caption beside a control does not overlap it and passes. A text on a control must lie
        // wholly within it: with a control from x 100 to 200, a text from 150 to 220 overlaps by
        // 50 pixels, ends 20 past the edge and fails.
        for (const sf::FloatRect& r : controls)
            if (overlap(t.ink, r)) {
                EXPECT_TRUE(inside(t.ink, r)) << "\"" << t.text << "\" across " << describe(r);
            }
        // Compares ink only, so two lines whose line boxes touch are accepted as long as their
        // glyphs do not meet by more than a pixel each way.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlap(t.ink, texts[j].ink)) << "\"" << t.text << "\" over \"" << texts[j].text << "\"";
    }
}

// Two zones, a two-state button whose states run the same commands, and a
// window graphic the graphic dialog can place and crop.
KivaUiWindowDefinition probeDialogsWindow() {
    // The order of the zones matters, because the cases and the tab host test address them by
    // index: the two zones of probeWindow are 0 and 1, the two-state button is 2 and the tab host
    // is 3. A zone added before these would shift every such index.
    KivaUiWindowDefinition w = probeWindow("probe_dialogs", KivaUiWindowType::user_window);
    KivaUiZoneDefinition toggle = probeZone("probe_toggle", 130, KivaUiZoneKind::button_on_off);
    // Both states get equal lists, with "game:a" at index 0 and "game:z" at index 1. The click
    // sync case edits index 0 of the on state and needs the same binding on the off state as a
    // counterpart.
    for (const char* command : {"game:a", "game:z"}) {
        KivaUiClickBinding b;
        b.act.client_cmd = command;
        toggle.on.clicks.push_back(b);
        toggle.off.clicks.push_back(b);
    }
    w.zones.push_back(toggle);
    // A tab host with an inline page of its own and a page showing a window.
    KivaUiZoneDefinition tabs = probeZone("probe_tabs", 160, KivaUiZoneKind::tabs);
    tabs.h = 30;
    KivaUiTabPage own;
    own.inline_page = true;
    // The tab host test picks the titles of both pages out of the drawn texts by their exact
    // words, so a changed title has to be changed there as well.
    own.title.ru = "Своя";
    own.title.en = "Own";
    own.zones.push_back(probeZone("probe_page_label", 4, KivaUiZoneKind::label));
    KivaUiTabPage shown;
    // Names the window being built here, so the page has a window to refer to without a second
    // definition.
    shown.window = "probe_dialogs";
    shown.title.ru = "Окно";
    shown.title.en = "Window";
    tabs.tab_pages = {own, shown};
    w.zones.push_back(tabs);
    // Without a graphic the graphic dialog would have nothing to place or crop.
    w.graphic = "tga/menuimg/interface/tavri2_window.png";
    return w;
}

// The area the language editors are laid out in. It is fixed at the demo's size, so the cases
// using it hold only while the window is 1600 x 900.
const sf::FloatRect kWholeScreen{0.f, 0.f, 1600.f, 900.f};

KivaUiLangPickerLayout languagePicker(KivaApplication& app) {
    // The number of languages in the catalogue sets how many boxes the picker has, so the layout
    // is computed afresh on each use instead of being kept.
    return layoutLanguagePicker(kWholeScreen, app.uiEditor.languageEditors.catalogue.size());
}

// Either language editor through its picker's OK, then the translation of its first row.
void openLanguageCell(KivaApplication& app, KivaUiLangMode mode) {
    // Goes the way a user does: the picker opens, its OK is pressed in the middle, and that must
    // open the editor. The two expectations name the stage that failed; without them a broken step
    // would show up only later, as a title that was not drawn.
    KivaUiLanguageEditor& editor = app.uiEditor.languageEditors;
    openLanguageEditor(editor, mode);
    // Asked for after the picker is opened, so that the press goes by the catalogue as it stands
    // then.
    const sf::FloatRect ok = languagePicker(app).ok;
    press(app, {ok.left + ok.width / 2.f, ok.top + ok.height / 2.f});
    EXPECT_TRUE(editor.editorOpen);
    if (mode == KivaUiLangMode::system)
        openSystemCellEditor(editor, 0, false);
    else
        openInterfaceCellEditor(editor, 0);
    EXPECT_TRUE(editor.cellDialogOpen);
}

KivaUiLangCellDialogLayout languageCell(KivaApplication& app) {
    const KivaUiLanguageEditor& editor = app.uiEditor.languageEditors;
    // The layout depends on the number of fields and on whether they are multiline, and both
    // belong to the cell being edited. It is therefore meaningful only once a cell has been
    // opened.
    return layoutCellDialog(kWholeScreen, editor.editFields.size(), editor.editMultiline);
}

std::vector<sf::FloatRect> languageCellControls(KivaApplication& app) {
    const KivaUiLangCellDialogLayout l = languageCell(app);
    std::vector<sf::FloatRect> out{l.save, l.clear, l.cancel};
    // One field per entry of the editor's field list, the same count the layout was made for, so
    // the index stays within it.
    for (std::size_t i = 0; i < app.uiEditor.languageEditors.editFields.size(); ++i) out.push_back(cellFieldRect(l, i));
    return out;
}

std::vector<DialogCase> shellDialogs() {
    // Captured by value in the cases below, since their functions are called long after this one
    // has returned.
    const sf::Vector2u screen{1600, 900};
    return {
        {"editor menu", [](KivaApplication& app) { app.uiEditor.editorMenuOpen = true; },
         [](KivaApplication&) { return kEditorMenuPanelRect; },
         [](KivaApplication&) {
             // The three menu rows are 22 pixels high at 38, 60 and 82, so each starts where the
             // one above ends; touching edges do not count as an overlap. The menu has no heading,
             // so the text of one of its entries serves as the title from which its texts are
             // taken.
             return std::vector<sf::FloatRect>{
                 {12.f, 38.f, 232.f, 22.f}, {12.f, 60.f, 232.f, 22.f}, {12.f, 82.f, 232.f, 22.f}};
         },
         [](KivaApplication&) { return tr("ui.editor.toolbar.system_lang_editor", "System language editor"); }},
        {"create window", [](KivaApplication& app) { openCreateWindowDialog(app.uiEditor); },
         [screen](KivaApplication&) { return layoutCreateWindowDialog(screen).box; },
         [screen](KivaApplication&) {
             const KivaCreateWindowDialogLayout l = layoutCreateWindowDialog(screen);
             return std::vector<sf::FloatRect>{l.systemName, l.displayName, l.ok, l.cancel};
         },
         [](KivaApplication&) { return tr("ui.editor.dialogs.create_window.title", "Создание нового окна"); }},
        {"save as", [](KivaApplication& app) { openSaveAsDialog(app.uiEditor); },
         [screen](KivaApplication&) { return layoutSaveAsDialog(screen).box; },
         [screen](KivaApplication&) {
             const KivaSaveAsDialogLayout l = layoutSaveAsDialog(screen);
             return std::vector<sf::FloatRect>{l.name, l.save, l.cancel};
         },
         [](KivaApplication&) { return tr("ui.editor.dialogs.save_as.title", "Save interface as"); }},
        {"delete window", [](KivaApplication& app) { app.uiEditor.deleteDialogOpen = true; },
         [](KivaApplication&) { return centredBox(420.f, 140.f); },
         [](KivaApplication&) {
             // The dialog's figures are repeated here, so they must change together with its
             // drawing. In the box at (590, 380) the buttons span x 606 to 706 and 720 to 820,
             // with y from 460 to 488, which leaves 14 pixels between them and 32 below.
             const sf::FloatRect b = centredBox(420.f, 140.f);
             return std::vector<sf::FloatRect>{{b.left + 16.f, b.top + 80.f, 100.f, 28.f},
                                               {b.left + 130.f, b.top + 80.f, 100.f, 28.f}};
         },
         [](KivaApplication&) { return tr("ui.editor.dialogs.delete_window.title", "Delete window?"); }},
        {"unsaved changes", [](KivaApplication& app) { app.uiEditor.unsavedDialogOpen = true; },
         [screen](KivaApplication& app) { return layoutUnsavedDialog(screen, fontByName(app.fonts, nullptr)).box; },
         [screen](KivaApplication& app) {
             // The layout takes a font, so the box and the buttons must be asked for with the same
             // one to belong together.
             const KivaUnsavedDialogLayout l = layoutUnsavedDialog(screen, fontByName(app.fonts, nullptr));
             return std::vector<sf::FloatRect>{l.save, l.revert, l.resume};
         },
         [](KivaApplication&) { return tr("ui.editor.dialogs.unsaved.title", "Есть несохранённые изменения"); }},
        {"profile page",
         [](KivaApplication& app) { openProfilePage(app.uiEditor.profilePage, app.runtime.profile.header); },
         [](KivaApplication&) { return profilePageLayout(1600.f, 900.f).panel; },
         [](KivaApplication& app) {
             const KivaUiProfilePage& page = app.uiEditor.profilePage;
             const KivaUiProfilePageLayout l = profilePageLayout(1600.f, 900.f);
             std::vector<sf::FloatRect> out{l.buttons.first, l.buttons.second, l.scrollBar};
             // Rows scrolled into view only.
             const auto shown = [&](const sf::FloatRect& r) { return inside(r, l.content); };
             // A row cut by the edge of the scrolled area is left out altogether, because its full
             // rectangle would reach past the area and could meet the buttons.
             for (int row = 0; row < profile_row_count; ++row)
                 if (shown(profilePageFieldRect(page, l, row))) out.push_back(profilePageFieldRect(page, l, row));
             if (shown(profilePageSwitchRect(page, l))) out.push_back(profilePageSwitchRect(page, l));
             // Each of the four sides has one combo per list kind. The kinds are walked as
             // consecutive numbers from the first to the last, so a kind inserted between the two
             // is picked up here by itself.
             for (int side = 0; side < 4; ++side)
                 for (int kind = profile_list_rank; kind <= profile_list_align_v; ++kind)
                     if (shown(profilePageComboRect(page, l, side, kind)))
                         out.push_back(profilePageComboRect(page, l, side, kind));
             return out;
         },
         [](KivaApplication&) { return tr("ui.editor.profile.title", "Profile"); }},
        {"language picker",
         [](KivaApplication& app) { openLanguageEditor(app.uiEditor.languageEditors, KivaUiLangMode::system); },
         [](KivaApplication& app) { return languagePicker(app).panel; },
         [](KivaApplication& app) {
             const KivaUiLangPickerLayout l = languagePicker(app);
             std::vector<sf::FloatRect> out{l.ok, l.cancel};
             out.insert(out.end(), l.boxes.begin(), l.boxes.end());
             return out;
         },
         [](KivaApplication&) { return tr("ui.editor.lang_picker.title", "Выбор языков"); }},
        {"system language cell", [](KivaApplication& app) { openLanguageCell(app, KivaUiLangMode::system); },
         [](KivaApplication& app) { return languageCell(app).box; },
         [](KivaApplication& app) { return languageCellControls(app); },
         [](KivaApplication&) { return tr("ui.editor.lang.detail.value", "Translation"); }},
        {"interface language cell", [](KivaApplication& app) { openLanguageCell(app, KivaUiLangMode::interface); },
         [](KivaApplication& app) { return languageCell(app).box; },
         [](KivaApplication& app) { return languageCellControls(app); },
         [](KivaApplication&) { return tr("ui.editor.lang.detail.value", "Translation"); }},
    };
}

// This helper and the similar ones below compute a layout from the editor's current state, as the
// dialog stands at the moment of the call. They must be called again after any change; a kept
// result could describe an earlier page or scroll position.
KivaGraphicMainLayout graphicMainLayout(KivaApplication& app) {
    return layoutGraphicMainPage(app.uiEditor.settingsEditor.graphicDialog, editorPickerArea(dialogOf(app)));
}

KivaClickSyncLayout clickSyncLayout(KivaApplication& app) {
    const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    // The layout depends on whether there was an old binding, on which state is being edited and
    // on the number of candidates, so it fits the dialog only after the sync has been offered.
    return layoutClickSyncDialog(dialogOf(app), e.clickSyncHasOld, !e.editingOnState,
                                 static_cast<int>(e.clickSyncCandidates.size()));
}

KivaRefPickerLayout refPickerLayout(KivaApplication& app) {
    return layoutRefPicker(app.uiEditor.settingsEditor.refPicker, editorPickerArea(dialogOf(app)));
}

// Up, Down, the close button's offer, Add, Copy and Delete under the zone list.
std::vector<sf::FloatRect> zoneListButtonRects(KivaApplication& app) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    // The buttons are placed from the columns, and these from the preview panel inside the
    // settings dialog, so a change in either moves the buttons.
    const KivaZoneListButtons b = zoneListButtons(e, layoutSettingsColumns(e, previewPanelRect(dialogOf(app))));
    std::vector<sf::FloatRect> out{b.up, b.down, b.add, b.copy, b.remove};
    // The close button's offer has no width when it is not made. It is inserted after Up and Down,
    // so that indices 0 and 1 and the last entry stay Up, Down and Delete, on which
    // zoneListButtonsCase relies.
    if (b.close.width > 0.f) out.insert(out.begin() + 2, b.close);
    return out;
}

KivaUiTabsDialogLayout tabsLayout(KivaApplication& app) {
    return tabsDialogLayout(dialogOf(app),
                            static_cast<int>(app.uiEditor.settingsEditor.tabPagesDialog.languages.size()));
}

// The dialog's buttons and the controls of each page row in view.
std::vector<sf::FloatRect> tabsDialogControls(KivaApplication& app) {
    // Reads the dialog's own edited copy of the zone, not the zone in the window, because the rows
    // show pages as they stand before saving.
    const KivaUiTabsDialog& d = app.uiEditor.settingsEditor.tabPagesDialog;
    const KivaUiTabsDialogLayout l = tabsLayout(app);
    std::vector<sf::FloatRect> out{l.newFirst, l.newLast, l.save, l.cancel, l.scrollTrack};
    const int languages = static_cast<int>(d.languages.size());
    for (std::size_t i = 0; i < d.editedZone.tab_pages.size(); ++i) {
        const bool windowPage = !d.editedZone.tab_pages[i].inline_page;
        const KivaUiTabPageRowLayout r =
            tabPageRowLayout(l, static_cast<int>(i), d.listScrollBar.offset, languages, windowPage);
        // The row is placed with the scroll offset already applied. One that is not wholly inside
        // the list is skipped, since its controls may be cut or hidden.
        if (!inside(r.row, l.list)) continue;
        out.insert(out.end(), {r.moveUp, r.remove, r.moveDown, r.windowField, r.insertAfter});
        out.insert(out.end(), r.titles.begin(), r.titles.end());
        // Only a page that shows a window has these three controls. Of the probe's two pages, the
        // inline one adds none of them and the window page adds all three.
        if (windowPage) out.insert(out.end(), {r.closeToggle, r.graphicToggle, r.fitField});
    }
    return out;
}

KivaTranslationsLayout translationsLayout(KivaApplication& app) {
    const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    return layoutTranslationsDialog(dialogOf(app), static_cast<int>(e.interfaceLanguages.size()), e.translationOnOff,
                                    e.translationStyleRows);
}

std::vector<sf::FloatRect> translationsControls(KivaApplication& app) {
    const KivaTranslationsLayout l = translationsLayout(app);
    // The copy buttons and the off rows are listed for every kind of label. Where the layout gives
    // them no size, checkDialog drops them.
    std::vector<sf::FloatRect> out{l.save, l.cancel, l.copyOnToOff, l.copyOffToOn};
    out.insert(out.end(), l.rows.begin(), l.rows.end());
    out.insert(out.end(), l.offRows.begin(), l.offRows.end());
    // The style controls exist only when the dialog was opened with style rows. Both states are
    // listed, and an off style without size is dropped later.
    if (app.uiEditor.settingsEditor.translationStyleRows)
        for (const KivaLabelStyleRects& s : {l.onStyle, l.offStyle})
            out.insert(out.end(), {s.size, s.font, s.bold, s.italic, s.underline, s.swatch});
    return out;
}

KivaColorPickerLayout colourPicker(KivaApplication& app) {
    return layoutColorPicker(app.uiEditor.settingsEditor.colorPicker, editorPickerArea(dialogOf(app)));
}

// The buttons under the zone list, as a part of the dialog, after `open`.
DialogCase zoneListButtonsCase(const char* name, std::function<void(KivaApplication&)> open) {
    // The panel is the whole settings dialog, while the last function narrows the texts to the
    // strip the buttons stand in. Without it, the check would take in everything the dialog draws
    // after "Up", including texts that lie over other controls not listed here.
    return {name,
            std::move(open),
            [](KivaApplication& app) { return dialogOf(app); },
            [](KivaApplication& app) { return zoneListButtonRects(app); },
            [](KivaApplication&) { return tr("ui.common.up", "Up"); },
            [](KivaApplication& app) {
                const std::vector<sf::FloatRect> r = zoneListButtonRects(app);
                // Runs from the left edge of Up to the right edge of Down, and from the top of Up
                // to the bottom of Delete. With Up from x 10 to 60 and Down from 70 to 120, the
                // strip is 110 wide. It covers the other buttons only as long as they do not stand
                // out past these two.
                return sf::FloatRect(r[0].left, r[0].top, r[1].left + r[1].width - r[0].left,
                                     r.back().top + r.back().height - r[0].top);
            }};
}

// Dialogs of the window settings dialog, opened over the zones tab with both zones selected.
std::vector<DialogCase> settingsDialogs() {
    return {
        zoneListButtonsCase("zone list buttons", [](KivaApplication&) {}),
        {"spacing", [](KivaApplication& app) { openSpacingDialog(app.uiEditor.settingsEditor, 13); },
         [](KivaApplication& app) { return layoutSpacingDialog(dialogOf(app)).dialog; },
         [](KivaApplication& app) {
             const KivaSpacingDialogLayout l = layoutSpacingDialog(dialogOf(app));
             return std::vector<sf::FloatRect>{l.field, l.ok, l.cancel};
         },
         [](KivaApplication&) { return tr("ui.editor.zones.space.dialog_title", "Spacing (px)"); }},
        {"graphic", [](KivaApplication& app) { openGraphicDialogFor(app.uiEditor.settingsEditor, 1); },
         [](KivaApplication& app) { return graphicMainLayout(app).dialog; },
         [](KivaApplication& app) {
             const KivaGraphicMainLayout l = graphicMainLayout(app);
             std::vector<sf::FloatRect> out{l.openButton, l.configureButton, l.clearButton, l.placementBox, l.offsetX,
                                            l.offsetY,    l.previewBox,      l.ok,          l.cancel};
             // The mode and scale rows depend on the graphic's settings, so their controls are
             // taken only when the layout says that the row is there.
             if (l.hasModeRow) out.push_back(l.modeBox);
             if (l.hasScaleRow) out.insert(out.end(), {l.minusButton, l.plusButton, l.scaleBox});
             return out;
         },
         [](KivaApplication&) { return tr("ui.graphic.title", "Graphic settings"); }},
        {"graphic crop",
         [](KivaApplication& app) {
             // The dialog is opened first, which gives it its graphic; only then is it switched to
             // the crop page, which is laid out by another function.
             openGraphicDialogFor(app.uiEditor.settingsEditor, 1);
             app.uiEditor.settingsEditor.graphicDialog.page = 2;
         },
         [](KivaApplication& app) { return layoutGraphicCropPage(editorPickerArea(dialogOf(app))).panel; },
         [](KivaApplication& app) {
             const KivaGraphicCropLayout l = layoutGraphicCropPage(editorPickerArea(dialogOf(app)));
             std::vector<sf::FloatRect> out{l.ok, l.cancel, l.zoomField, l.imageArea};
             out.insert(out.end(), l.cropFields.begin(), l.cropFields.end());
             return out;
         },
         [](KivaApplication&) { return tr("ui.graphic.crop.title", "Crop region"); }},
        {"click sync",
         [](KivaApplication& app) {
             KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
             // Sets up what a user would have done by hand: the two-state button selected, its on
             // state shown, its first binding chosen and the command field active. The commit
             // below reads this state, so all of it must be in place before the text is committed.
             selectSingleZone(e, 2);
             e.editingOnState = true;
             e.editedClickIndex = 0;
             e.activeFieldId = 29;  // the edited binding's command
             // A command the binding does not hold yet, so that the change offers the sync.
             const std::string& held = e.workingWindow.zones[2].on.clicks[0].act.client_cmd;
             // The case runs once per language. The first run finds "game:a" and types "game:b";
             // if that edit is still in the window in the second run, "game:c" is typed, so the
             // command changes either way.
             e.fieldEditor.text = held == "game:b" ? "game:c" : "game:b";
             commitEditorTextField(e);
             // Fails here when no sync is offered, rather than later with the less telling message
             // that the title was not drawn.
             EXPECT_TRUE(e.clickSyncOpen);
         },
         [](KivaApplication& app) { return clickSyncLayout(app).dialog; },
         [](KivaApplication& app) {
             const KivaClickSyncLayout l = clickSyncLayout(app);
             std::vector<sf::FloatRect> out{l.source, l.list, l.remember};
             // Which of these buttons appear depends on the offer; those without a width are not
             // shown.
             for (const sf::FloatRect& r : {l.undo, l.create, l.withoutSync, l.update})
                 if (r.width > 0.f) out.push_back(r);
             return out;
         },
         [](KivaApplication&) { return tr("ui.editor.click.sync.offer_title", "Sync click action to"); }},
        {"command picker",
         [](KivaApplication& app) { editorRefPickerSetup(app.uiEditor.settingsEditor, 5, dialogOf(app)); },
         [](KivaApplication& app) { return refPickerLayout(app).panel; },
         [](KivaApplication& app) {
             const KivaRefPickerLayout l = refPickerLayout(app);
             return std::vector<sf::FloatRect>{l.filterToggle, l.matchButton,   l.filterRow,     l.header,
                                               l.rowsArea,     l.buttons.first, l.buttons.second};
         },
         [](KivaApplication&) { return tr("ui.ref_picker.title.client_cmd", "Выбор клиентской команды"); }},
        {"zone hint", [](KivaApplication& app) { openZoneHintDialog(app.uiEditor.settingsEditor); },
         [](KivaApplication& app) { return layoutZoneHintDialog(dialogOf(app)).dialog; },
         [](KivaApplication& app) {
             const KivaHintDialogLayout l = layoutZoneHintDialog(dialogOf(app));
             return std::vector<sf::FloatRect>{l.ru,     l.en,        l.fontCombo,  l.sizeCombo, l.bold,
                                               l.italic, l.underline, l.textColour, l.bgColour,  l.opacity,
                                               l.save,   l.cancel,    l.clear};
         },
         [](KivaApplication&) { return tr("ui.editor.zones.hint.dialog_title", "Подсказка зоны"); }},
        {"tab pages",
         [](KivaApplication& app) {
             KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
             // The languages must be scanned before the dialog is opened, because it is handed the
             // list and has one title field per language in each row.
             scanInterfaceLanguages(e);
             openTabsDialog(e.tabPagesDialog, e.workingWindow.zones[3], 3, e.workingWindow, e.interfaceLanguages);
         },
         [](KivaApplication& app) { return tabsLayout(app).panel; },
         [](KivaApplication& app) { return tabsDialogControls(app); },
         [](KivaApplication&) { return tr("ui.editor.tabs.title", "Вкладки"); }},
        zoneListButtonsCase(
            "zone list buttons of a tab page",
            [](KivaApplication& app) { EXPECT_TRUE(openTabPageEditor(app.uiEditor.settingsEditor, 3, 0)); }),
        {"translations", [](KivaApplication& app) { openTranslationsDialog(app.uiEditor.settingsEditor, 1); },
         [](KivaApplication& app) { return translationsLayout(app).dialog; },
         [](KivaApplication& app) { return translationsControls(app); },
         [](KivaApplication&) { return tr("ui.editor.translation.title", "Переводы"); }},
        {"translations of a two-state label",
         [](KivaApplication& app) {
             KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
             // The two-state button has to be selected first, since only a zone with on and off
             // states gives the translations a second set of rows. The expectation makes sure that
             // this variant is the one being checked.
             selectSingleZone(e, 2);
             openTranslationsDialog(e, 3);
             EXPECT_TRUE(e.translationOnOff);
         },
         [](KivaApplication& app) { return translationsLayout(app).dialog; },
         [](KivaApplication& app) { return translationsControls(app); },
         [](KivaApplication&) { return tr("ui.editor.translation.title", "Переводы"); }},
        {"colour picker", [](KivaApplication& app) { openColorTarget(app.uiEditor.settingsEditor, 1); },
         [](KivaApplication& app) { return colourPicker(app).panel; },
         [](KivaApplication& app) {
             const KivaColorPickerLayout l = colourPicker(app);
             std::vector<sf::FloatRect> out{l.plane, l.red, l.green, l.blue, l.hex, l.preview, l.save, l.cancel};
             // Alpha and clear are offered only for some colours, so they count as controls only
             // when the picker allows them.
             if (app.uiEditor.settingsEditor.colorPicker.alphaAllowed) out.push_back(l.alpha);
             if (app.uiEditor.settingsEditor.colorPicker.clearAllowed) out.push_back(l.clear);
             out.insert(out.end(), l.presetSwatches.begin(), l.presetSwatches.end());
             out.insert(out.end(), l.usedSwatches.begin(), l.usedSwatches.end());
             return out;
         },
         [](KivaApplication& app) { return app.uiEditor.settingsEditor.colorPicker.title; }},
    };
}

using UiEditorDialogLayoutTest = DemoRootAppTest;

// The editor's own languages: Russian and English.
constexpr int kEditorLanguages = 2;

// One dialog a step pair, in each editor language: opened, drawn, checked
// under the editor's language, then closed with `closeAll`. `next` counts
// the cases done.
AppStep dialogCasesStep(const std::vector<DialogCase>& cases, std::vector<DrawnText>& drawn, std::size_t& next,
                        std::function<void(KivaApplication&)> closeAll) {
    // The cases, the list and the counter are held by reference and must outlive the script.
    // `opened` belongs to the step itself and splits each case into two calls: the first opens the
    // dialog, the second checks what was drawn in between.
    return [&cases, &drawn, &next, closeAll = std::move(closeAll), opened = false](KivaApplication& app) mutable {
        // Ends the step once every case has run in both languages. It also comes before the
        // division below, so an empty list of cases finishes at once instead of dividing by zero.
        if (next == cases.size() * kEditorLanguages) return true;
        // All cases run in the first language, then all again in the second. With nine cases, 11
        // gives language 1 and case 2.
        const int language = static_cast<int>(next / cases.size());
        const DialogCase& c = cases[next % cases.size()];
        if (!opened) {
            // The editor draws with its own language setting, while `tr` follows the global one.
            // Both are needed: this one for the frames in between, the global one only during the
            // calls made here, after which it is put back.
            app.uiEditor.editorUiLanguage = language;
            // Opened as the editor's presses open it, under its language.
            const int previous = getUiLanguage();
            setUiLanguage(language);
            c.open(app);
            setUiLanguage(previous);
            opened = true;
            // Drops what was drawn before the dialog opened, so that a title left from an earlier
            // case cannot be taken for this one.
            drawn.clear();
            return false;
        }
        SCOPED_TRACE(language == 0 ? "ru" : "en");
        const int previous = getUiLanguage();
        // The case looks up its title through `tr`, so the language must match the one the dialog
        // was drawn in.
        setUiLanguage(language);
        checkDialog(c, app, drawn);
        // Reached even when the title was not found, because a failed assertion leaves only
        // checkDialog. The language therefore never stays switched for the next frame.
        setUiLanguage(previous);
        closeAll(app);
        opened = false;
        ++next;
        return false;
    };
}

TEST_F(UiEditorDialogLayoutTest, ShellDialogsKeepTheirControlsAndTextsApart) {
    std::vector<DrawnText> drawn;
    std::size_t next = 0;
    const std::vector<DialogCase> cases = shellDialogs();
    const std::vector<AppStep> steps = {openOn(probeDialogsWindow()),
                                        [&](KivaApplication& app) {
                                            // The settings dialog that comes with the opened
                                            // window is closed, so that the shell's dialogs are
                                            // drawn without it.
                                            closeWindowSettingsDialog(app.uiEditor);
                                            // Installed in a step that finishes on its first call.
                                            // A step that was repeated would wrap the draw
                                            // function again each time.
                                            recordTextBounds(app, drawn);
                                            return true;
                                        },
                                        dialogCasesStep(cases, drawn, next, [](KivaApplication& app) {
                                            KivaUiEditorState& e = app.uiEditor;
                                            // Clears every dialog the cases may have opened,
                                            // whichever it was. One left open would be drawn
                                            // together with the next and mix its texts into that
                                            // check.
                                            e.createDialogOpen = e.saveAsDialogOpen = e.deleteDialogOpen =
                                                e.unsavedDialogOpen = false;
                                            e.editorMenuOpen = false;
                                            e.profilePage.open = false;
                                            closeLanguageEditor(e.languageEditors);
                                        })};
    runAppScript(steps, 900);
    // Makes the test fail when the script ends before all cases have run; otherwise the unchecked
    // ones would pass unnoticed.
    EXPECT_EQ(next, cases.size() * kEditorLanguages);
}

TEST_F(UiEditorDialogLayoutTest, WindowSettingsDialogsKeepTheirControlsAndTextsApart) {
    std::vector<DrawnText> drawn;
    std::size_t next = 0;
    const std::vector<DialogCase> cases = settingsDialogs();
    const std::vector<AppStep> steps = {openOn(probeDialogsWindow()),
                                        [](KivaApplication& app) {
                                            // Presses the zones tab 10 pixels in from its top left
                                            // corner. The step returns true only when the tab is
                                            // active, so until then it presses again on the next
                                            // call.
                                            press(app,
                                                  {settingsTabRect(dialogOf(app), KivaSettingsTab::zones).left + 10.f,
                                                   settingsTabRect(dialogOf(app), KivaSettingsTab::zones).top + 10.f});
                                            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                            // Two zones are selected because the spacing case
                                            // works on a selection of several; the single selected
                                            // index must be one of them.
                                            e.selectedZones = {0, 1};
                                            e.selectedZone = 1;
                                            return e.activeTab == KivaSettingsTab::zones;
                                        },
                                        [&](KivaApplication& app) {
                                            recordTextBounds(app, drawn);
                                            return true;
                                        },
                                        dialogCasesStep(cases, drawn, next, [](KivaApplication& app) {
                                            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                                            e.spacingDialogOpen = false;
                                            e.hintDialogOpen = false;
                                            closeGraphicDialog(e.graphicDialog);
                                            closeClickSyncDialog(e);
                                            closeRefPicker(e.refPicker);
                                            e.refPickerOpen = false;
                                            e.tabPagesDialog.open = false;
                                            // Guarded because most cases do not edit a tab page.
                                            // While one is edited, the zone list shows the page's
                                            // zones, so this must end before the selection below
                                            // is set for the window's own zones.
                                            if (e.tabPageEditing) closeTabPageEditing(e);
                                            e.translationOpen = false;
                                            closeColorPicker(e.colorPicker);
                                            e.colorPickerOpen = false;
                                            // Some cases select the two-state button alone, so the
                                            // starting selection is restored for the case that
                                            // follows.
                                            e.selectedZones = {0, 1};
                                            e.selectedZone = 1;
                                        })};
    runAppScript(steps, 900);
    EXPECT_EQ(next, cases.size() * kEditorLanguages);
}

// The demo's size and two smaller editor windows.
const std::vector<sf::Vector2u> kEditorSizes = {{1600, 900}, {1280, 720}, {1024, 768}};

// After `open`, for each editor size: the window resized to it, then one
// call of `atSize` a frame (phase 0 first, texts drawn since the last call
// in `drawn`) until it returns true.
void runAtEditorSizes(AppStep open, std::vector<DrawnText>& drawn,
                      const std::function<bool(KivaApplication&, int phase)>& atSize) {
    // A phase of -1 means that the window is still changing to the next size. All of these locals
    // are captured by reference, which holds because the script runs to its end inside this
    // function.
    std::size_t next = 0;
    int phase = -1;
    std::vector<AppStep> steps = {std::move(open), [&](KivaApplication& app) {
                                      recordTextBounds(app, drawn);
                                      return true;
                                  }};
    steps.push_back([&](KivaApplication& app) {
        if (next == kEditorSizes.size()) return true;
        const sf::Vector2u size = kEditorSizes[next];
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " phase " + std::to_string(phase));
        if (phase < 0) {
            // Asks for the new size and then waits, call by call, until the logical size has
            // followed. Laying out before that would mix the old size with the new one.
            if (app.window->getSize() != size) app.window->setSize(size);
            if (getLogicalSize() != size) return false;
            phase = 0;
        }
        // Phase 0 runs in the very call in which the size is reached, so the list may still hold
        // texts drawn at the old size. Callers therefore use phase 0 for setting up and check
        // texts from phase 1 on.
        if (atSize(app, phase)) {
            phase = -1;
            ++next;
        } else {
            ++phase;
        }
        // Cleared after each call, so the next phase sees only what was drawn after the changes
        // this one made.
        drawn.clear();
        return false;
    });
    runAppScript(steps, 900);
    EXPECT_EQ(next, kEditorSizes.size());
}

// The main tab's pinned size rows and the band the other rows scroll in.
struct MainTabBands {
    // `rows` is the band above the pinned one, 2 pixels short of it; `widthBox` lies in the upper
    // half of the pinned band.
    sf::FloatRect column, rows, pinned, widthBox;
};

MainTabBands mainTabBands(KivaApplication& app) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const sf::FloatRect dialog = windowSettingsPanelRect(app.uiEditor, getLogicalSize());
    const sf::FloatRect c = leftColumnsRect(layoutSettingsColumns(e, previewPanelRect(dialog)));
    // These offsets repeat the main tab's own layout and must change with it. For a column at y
    // 100 that is 600 high, the width row is at 644, the scrolled rows end at 642 and the pinned
    // band runs from 644 to 692.
    const float widthRowY = c.top + c.height - 56.f;
    // The box starts 26 pixels after the label and ends 8 before the column's edge, but is never
    // narrower than 40. A column of 300 with a label of 90 gives 176; a column of 100 would give
    // -24 and gets 40.
    const float fieldX = c.left + mainTabLabelWidth();
    return {c,
            {c.left, c.top, c.width, widthRowY - 2.f - c.top},
            {c.left, widthRowY, c.width, 48.f},
            {fieldX + 26.f, widthRowY, std::max(c.width - mainTabLabelWidth() - 8.f - 26.f, 40.f), 22.f}};
}

using UiEditorMainTabBandsTest = DemoRootAppTest;

// At each editor size, at the first scroll position and with a row cut at
// the rows' edge: no scrolled row is drawn in the pinned width and height
// rows, and a press on the width box edits the width.
TEST_F(UiEditorMainTabBandsTest, ScrolledRowsStayAboveThePinnedSizeRows) {
    std::vector<DrawnText> drawn;
    // Worked out in phase 1 and compared in phase 2, so it has to live outside the step's calls.
    float cutOffset = 0.f;
    runAtEditorSizes(openOn(probeWindow("probe_viewer", KivaUiWindowType::item_viewer)), drawn,
                     [&](KivaApplication& app, int phase) {
                         KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                         // Phase 0 puts the rows at the top, phase 1 checks them there and
                         // scrolls, and phase 2 checks them with a row cut. Each position is thus
                         // drawn before it is checked.
                         if (phase == 0) {
                             EXPECT_TRUE(e.isOpen);
                             EXPECT_EQ(e.activeTab, KivaSettingsTab::window);
                             e.mainRowsScroll.offset = 0.f;
                             return false;
                         }
                         const MainTabBands b = mainTabBands(app);
                         // The only texts allowed in the pinned band: the two labels and the two
                         // values, written as whole numbers. Anything else found there comes from
                         // a scrolled row.
                         const std::vector<std::string> pinned = {
                             tr("ui.editor.fields.width", "width"), tr("ui.editor.fields.height", "height"),
                             std::to_string(static_cast<int>(e.workingWindow.width)),
                             std::to_string(static_cast<int>(e.workingWindow.height))};
                         for (const DrawnText& t : drawn) {
                             // The rest of the dialog and the editor around it are of no interest
                             // here.
                             if (!t.ink.intersects(b.column)) continue;
                             if (t.ink.intersects(b.pinned))
                                 EXPECT_NE(std::find(pinned.begin(), pinned.end(), t.text), pinned.end())
                                     << "\"" << t.text << "\" in the size rows at offset " << e.mainRowsScroll.offset;
                             else
                                 EXPECT_TRUE(inside(t.ink, b.rows)) << "\"" << t.text << "\" " << describe(t.ink);
                         }
                         // Pressed only 2 pixels below the top of the box, because the cut row
                         // reaches 10 pixels into the band. If that hidden part still took
                         // presses, this one would go to it and another field would become active.
                         press(app, {b.widthBox.left + 10.f, b.widthBox.top + 2.f});
                         EXPECT_EQ(e.activeFieldId, 7) << "offset " << e.mainRowsScroll.offset;
                         // Ends the edit, so that the next phase starts without an active field
                         // and its press is judged on its own.
                         commitEditorTextField(e);
                         if (phase == 2) {
                             // The offset must have survived the frame. Had the tab put it back,
                             // no row would have been cut and the check would have shown nothing.
                             EXPECT_FLOAT_EQ(e.mainRowsScroll.offset, cutOffset);
                             return true;
                         }
                         // A row 12 px above the size rows reaches 10 px into them.
                         const float rowsTop = b.column.top + 4.f, cutRowY = b.pinned.top - 12.f;
                         // Rows are 26 apart, so an offset of rowsTop - cutRowY, modulo 26, puts
                         // one of them at cutRowY. That difference is negative and fmod keeps the
                         // sign, hence the added 26 and the second fmod. With rowsTop 104 and
                         // cutRowY 632, -528 leaves -8, which becomes 18; row 21 then stands at
                         // 104 + 546 - 18 = 632.
                         cutOffset = std::fmod(std::fmod(rowsTop - cutRowY, 26.f) + 26.f, 26.f);
                         e.mainRowsScroll.offset = cutOffset;
                         return false;
                     });
}

// Follows the window's current size, unlike the shell case, which is laid out for 1600 x 900 only.
KivaUiProfilePageLayout profileLayoutNow() {
    const sf::Vector2u s = getLogicalSize();
    return profilePageLayout(static_cast<float>(s.x), static_cast<float>(s.y));
}

// The profile page's fields, switch and combos in view, and its buttons and scroll bar.
std::vector<sf::FloatRect> profileControlsNow(KivaApplication& app) {
    const KivaUiProfilePage& page = app.uiEditor.profilePage;
    const KivaUiProfilePageLayout l = profileLayoutNow();
    std::vector<sf::FloatRect> out{l.buttons.first, l.buttons.second, l.scrollBar};
    const auto add = [&](const sf::FloatRect& r) {
        // Takes controls that are only partly in view too, with their full rectangles, so even a
        // row cut by the scrolled area must stay inside the panel and clear of the buttons.
        if (r.intersects(l.content)) out.push_back(r);
    };
    for (int row = 0; row < profile_row_count; ++row) add(profilePageFieldRect(page, l, row));
    add(profilePageSwitchRect(page, l));
    for (int side = 0; side < 4; ++side)
        for (int kind = profile_list_rank; kind <= profile_list_align_v; ++kind)
            add(profilePageComboRect(page, l, side, kind));
    return out;
}

using UiEditorProfilePageFitTest = DemoRootAppTest;

// At each editor size, with names far longer than their boxes, at the top
// and the end of the page, the typed name focused: every field ends before
// the scroll bar and every text stays in its box.
TEST_F(UiEditorProfilePageFitTest, FieldsEndBeforeTheScrollBarWithLongNamesAtEverySize) {
    // Its opening function is empty because the test opens the page itself with the long names;
    // checkDialog uses only the other functions.
    const DialogCase profile{"profile page", [](KivaApplication&) {},
                             [](KivaApplication&) { return profileLayoutNow().panel; }, profileControlsNow,
                             [](KivaApplication&) { return tr("ui.editor.profile.title", "Profile"); }};
    std::vector<DrawnText> drawn;
    // Repeats the opening step until it reports success and closes the settings dialog in that
    // same call, so the dialog is closed only once it has been opened.
    const AppStep open = [first = openOn(probeDialogsWindow())](KivaApplication& app) {
        if (!first(app)) return false;
        closeWindowSettingsDialog(app.uiEditor);
        return true;
    };
    runAtEditorSizes(open, drawn, [&](KivaApplication& app, int phase) {
        KivaUiProfilePage& page = app.uiEditor.profilePage;
        // Phase 0 opens the page, phase 1 checks its top and focuses the name, phase 2 checks the
        // focused field and scrolls, and phase 3 checks the end. Every change is made at the end
        // of one phase and checked in the next, after it has been drawn.
        if (phase == 0) {
            // A copy, so the long names reach only the page and the running profile keeps its own.
            KivaUiProfileHeader header = app.runtime.profile.header;
            header.display_name_ru = header.display_name_en = std::string(300, 'W');
            openProfilePage(page, header);
            return false;
        }
        checkDialog(profile, app, drawn);
        const KivaUiProfilePageLayout l = profileLayoutNow();
        // The scroll bar is left out, since its right edge is bound to lie past its own left one.
        // The buttons outside the scrolled content need not end before the bar either.
        for (const sf::FloatRect& r : profileControlsNow(app))
            if (r != l.scrollBar && r.intersects(l.content)) {
                EXPECT_LE(r.left + r.width, l.scrollBar.left) << describe(r);
            }
        if (phase == 1) {  // the English name typed into
            const sf::FloatRect name = profilePageFieldRect(page, l, profile_row_name_en);
            // Pressed 4 pixels inside the right end of the box, the part nearest to the scroll
            // bar, so the field must take presses right up to there.
            press(app, {name.left + name.width - 4.f, name.top + name.height / 2.f});
            EXPECT_EQ(page.activeField, profile_row_name_en);
            return false;
        }
        if (phase == 2) {  // the end of the page
            // The whole content height is farther than the page needs to scroll, so the next check
            // counts on the page to bring it back into range. An offset still above zero there
            // shows that the page did not simply return to the top.
            page.scroll.offset = kProfilePageContentHeight;
            return false;
        }
        EXPECT_GT(page.scroll.offset, 0.f);
        // Closed so that the next size opens the page anew, with no field active and no scrolling
        // left over.
        page.open = false;
        return true;
    });
}

using UiEditorTabHostFitTest = DemoRootAppTest;

// A tab host 18 px high whose tabs are 22 px: in the editor's preview its
// titles, set at the bottom of their tabs, stand inside the zone.
TEST_F(UiEditorTabHostFitTest, TabsTallerThanTheirZoneAreCutToIt) {
    // The reference is used only before the window is handed to the opening step, which then works
    // with the changed zone.
    KivaUiWindowDefinition w = probeDialogsWindow();
    KivaUiZoneDefinition& tabs = w.zones[3];
    // The tabs stand 4 pixels taller than their zone. A title placed at the bottom of the full 22
    // pixels would hang out below the zone; placed within the visible 18 it does not.
    tabs.h = 18;
    tabs.tab_h = 22;
    tabs.align = 7;  // bottom centre
    std::vector<DrawnText> titles;
    const std::vector<AppStep> steps = {
        openOn(w),
        [&](KivaApplication&) {
            // Here the rectangles are those reported by the drawing itself and are not cut by
            // recordTextBounds. Titles in both languages are accepted, so the test does not depend
            // on the language in use. The observer writes to a local list and must be removed
            // before that list goes away.
            setDrawnTextObserver([&](std::string_view text, const sf::FloatRect& b) {
                if (text == "Своя" || text == "Own" || text == "Окно" || text == "Window")
                    titles.push_back({std::string(text), b});
            });
            return true;
        },
        [&](KivaApplication& app) {
            // Stops the collecting before the list is read, so the check works on a finished set
            // of titles.
            setDrawnTextObserver({});
            const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaUiZoneDefinition& z = e.workingWindow.zones[3];
            // A zone's position is relative to the preview's origin and is added without scaling.
            // With the origin at (500, 200), a zone at (10, 160) that is 18 high covers y 360 to
            // 378 on the screen.
            const sf::Vector2f o = settingsPreviewArea(e, dialogOf(app)).origin;
            const sf::FloatRect zone(o.x + z.x, o.y + z.y, z.w, z.h);
            // The loop below would pass with nothing to check, so at least one title must have
            // been seen.
            EXPECT_FALSE(titles.empty());
            for (const DrawnText& t : titles)
                EXPECT_TRUE(inside(t.ink, zone))
                    << "\"" << t.text << "\" " << describe(t.ink) << " in " << describe(zone);
            return true;
        }};
    runAppScript(steps, 300);
    // Removes the observer again in case the script ended before its last step, since it would
    // otherwise keep a reference to a list that no longer exists.
    setDrawnTextObserver({});
}

}  // namespace
