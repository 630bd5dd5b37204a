/*
 * Paints the toolbar and its drop-down, and turns clicks on them into changes of KivaUiEditorState
 * or calls to the dialogs, the save code and the language editors. Positions are worked out afresh
 * from the screen width on both paths, so the click handler needs the same logical width that
 * drawing reads from the target. The language buttons share one layout function, but the other
 * buttons and the menu entries have their numbers repeated in the click code, so moving one means
 * editing both places.
 */
#include "tools/ui_editor/editor_toolbar.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"

#include <cmath>
#include <string>

namespace {

struct ToolbarButton {
    const char* key;
    const char* fallback;
    float x;  // negative: from the right edge
    float width;
    sf::Color fill;
};

constexpr float kButtonY = 6.f;
constexpr float kButtonH = 28.f;
constexpr float kTitleX = 606.f;

// Neighbours on the left are 6 apart: Editor ends at 8 + 110 = 118 and Save starts at 124. At
// width 1920 the last button's -128 gives 1792, and it ends at 1912.
const ToolbarButton kToolbarButtons[] = {
    {"ui.editor.toolbar.editor", "Editor", 8.f, 110.f, kivaColour("editor.toolbar_editor")},
    {"ui.editor.toolbar.save", "Save", 124.f, 110.f, kivaColour("subdialog.save_fill")},
    {"ui.editor.toolbar.save_as", "Save as...", 240.f, 130.f, kivaColour("editor.toolbar_file")},
    {"ui.editor.toolbar.load", "Load", 376.f, 90.f, kivaColour("editor.toolbar_file")},
    {"ui.editor.toolbar.windows", "Windows", 472.f, 120.f, kivaColour("editor.toolbar_windows")},
    {"ui.editor.toolbar.to_menu", "В меню", -128.f, 120.f, kivaColour("editor.toolbar_leave")},
};

struct LanguageButton {
    const char* key;
    const char* fallback;
};

// Indexed together with layoutLanguageButtons and the chosen array of drawEditorToolbar, so all
// three must keep one order.
const LanguageButton kLanguageButtons[4] = {{"ui.editor.toolbar.ui_lang_ru", "UI RU"},
                                            {"ui.editor.toolbar.ui_lang_en", "UI EN"},
                                            {"ui.editor.toolbar.content_lang_ru", "TXT RU"},
                                            {"ui.editor.toolbar.content_lang_en", "TXT EN"}};

// The 34 is kButtonY + kButtonH. The bottom edge is excluded, so a click at y 34 is left to the
// menu panel, which starts there.
bool inButtonRow(float x, float y, float from, float to) { return y >= kButtonY && y < 34.f && x >= from && x < to; }

// Needs editor.runtime to be set; drawEditorToolbar tests it before the call. The limit is the x
// the name must not pass.
void drawProfileLabel(const KivaUiEditorState& editor, const KivaDrawTextFn& drawText, const sf::Font* font,
                      float limit) {
    std::string label = interfaceProfilePath(editor.dataRoot, editor.runtime->profileName).filename().string();
    const std::string dash = " — ";
    // Title and dash are measured at size 14, the size they are drawn with; another size on either
    // side would make the pieces overlap or drift apart.
    const float xd = kTitleX + measureTextWidth(tr("ui.editor.title", "Редактор интерфейса"), 14, font);
    const float xn = xd + measureTextWidth(dash, 14, font);
    if (limit - xn > 0.f) label = fitTextWithEllipsis(label, limit - xn, 14, font);
    // Dash and name appear together or not at all, so a name without room leaves no lone dash
    // after the title.
    if (label.empty() || xn >= limit) return;
    drawText(dash, xd, 10.f, 14, kivaColour("editor.toolbar_dash"), nullptr);
    drawText(label, xn, 10.f, 14, kivaColour("editor.toolbar_name"), nullptr);
}

// Only y picks the entry, so the caller must already know that the point lies in the menu panel.
void openMenuEntry(KivaUiEditorState& editor, float y) {
    if (y >= 82.f) {
        if (editor.runtime) openProfilePage(editor.profilePage, editor.runtime->profile.header);
    } else {
        openLanguageEditor(editor.languageEditors, y < 58.f ? KivaUiLangMode::system : KivaUiLangMode::interface);
    }
    // The menu closes even when the Profile entry found no runtime and opened nothing.
    editor.editorMenuOpen = false;
}

}  // namespace

void drawShellButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                     std::string_view label, sf::Color fill, bool enabled) {
    // A disabled button halves each channel and takes alpha 150 whatever alpha the fill had: (60,
    // 100, 70) is shown as (30, 50, 35).
    const sf::Color shown = enabled ? fill
                                    : sf::Color(static_cast<sf::Uint8>(fill.r / 2), static_cast<sf::Uint8>(fill.g / 2),
                                                static_cast<sf::Uint8>(fill.b / 2), 150);
    drawOutlinedRect(
        target, rect, shown,
        enabled ? kivaColour("editor.toolbar_button_outline") : kivaColour("editor.toolbar_button_outline_off"));
    // Centred in the height: 28-high buttons keep 8 above, the 22-high menu entries 5.
    drawText(label, rect.left + 6.f, rect.top + std::round((rect.height - 12.f) / 2.f), 12,
             enabled ? kivaColour("editor.button_text") : kivaColour("editor.toolbar_text_off"), nullptr);
}

// Four buttons of 90 with gaps of 4 need 4 * 90 + 3 * 4 = 372. Docked at width 1920, the right end
// is 1604 and the buttons start at 1232, 1326, 1420 and 1514.
std::array<sf::FloatRect, 4> layoutLanguageButtons(float screenWidth, bool docked) {
    const float right = docked ? screenWidth - 316.f : screenWidth - 8.f;
    return {
        sf::FloatRect(right - 372.f, kButtonY, 90.f, kButtonH), sf::FloatRect(right - 278.f, kButtonY, 90.f, kButtonH),
        sf::FloatRect(right - 184.f, kButtonY, 90.f, kButtonH), sf::FloatRect(right - 90.f, kButtonY, 90.f, kButtonH)};
}

void drawEditorToolbar(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font) {
    const float w = static_cast<float>(logicalTargetSize(target).x);
    drawRect(target, {0.f, 0.f, w, kUiEditorToolbarHeight}, kivaColour("editor.toolbar"), sf::Color::Transparent);
    for (const ToolbarButton& b : kToolbarButtons) {
        const float x = b.x < 0.f ? w + b.x : b.x;
        drawShellButton(target, drawText, {x, kButtonY, b.width, kButtonH}, tr(b.key, b.fallback), b.fill, true);
    }
    const auto lang = layoutLanguageButtons(w, editor.windowsListDocked);
    // A language value other than 0 or 1, such as the -1 of a language not chosen yet, highlights
    // neither button of its pair.
    const bool chosen[4] = {editor.editorUiLanguage == 0, editor.editorUiLanguage == 1, editor.contentLanguage == 0,
                            editor.contentLanguage == 1};
    for (int i = 0; i < 4; ++i)
        drawShellButton(target, drawText, lang[i], tr(kLanguageButtons[i].key, kLanguageButtons[i].fallback),
                        chosen[i] ? kivaColour("editor.toolbar_tab_chosen") : kivaColour("editor.shell_row"), true);
    drawText(tr("ui.editor.title", "Редактор интерфейса"), kTitleX, 10.f, 14, kivaColour("editor.toolbar_title"),
             nullptr);
    // The profile name has to stop 8 before the first language button, so its room shrinks when
    // the windows list docks.
    if (editor.runtime) drawProfileLabel(editor, drawText, font, lang[0].left - 8.f);
}

void drawEditorMenu(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText) {
    if (!editor.editorMenuOpen) return;
    drawOutlinedRect(target, kEditorMenuPanelRect, kivaColour("editor.dialog"), kivaColour("dialog.outline"));
    const sf::Color fill = kivaColour("editor.menu_item");
    // The entries are 22 high and stack without gaps at 38, 60 and 82; openMenuEntry tests the
    // same 82 for Profile.
    drawShellButton(target, drawText, {12.f, 38.f, 232.f, 22.f},
                    tr("ui.editor.toolbar.system_lang_editor", "System language editor"), fill, true);
    drawShellButton(target, drawText, {12.f, 60.f, 232.f, 22.f},
                    tr("ui.editor.toolbar.interface_lang_editor", "Interface language editor"), fill, true);
    drawShellButton(target, drawText, {12.f, 82.f, 232.f, 22.f}, tr("ui.editor.profile.title", "Profile"), fill, true);
}

void saveFromToolbar(KivaUiEditorState& editor) {
    if (!editor.runtime) return;
    // An open window dialog takes the save: the return keeps writeEditedProfile from being called
    // here as well.
    if (settingsEditorShown(editor)) {
        (void)saveEditedWindow(editor);
        return;
    }
    writeEditedProfile(editor);
}

// The point and the width must be in the same logical units. Most branches return at once; only a
// menu entry or a language button runs on to the saving of the language settings at the end. A
// false result means nothing was hit and no state changed.
bool handleEditorToolbarClick(KivaUiEditorState& editor, float x, float y, float screenWidth) {
    const float w = screenWidth;
    if (inButtonRow(x, y, w - 128.f, w - 8.f)) {
        requestLeaveUiEditor(editor);
        return true;
    }
    if (inButtonRow(x, y, 8.f, 118.f)) {
        editor.editorMenuOpen = !editor.editorMenuOpen;
        return true;
    }
    if (inButtonRow(x, y, 124.f, 234.f)) {
        saveFromToolbar(editor);
        return true;
    }
    if (inButtonRow(x, y, 240.f, 370.f)) {
        openSaveAsDialog(editor);
        return true;
    }
    if (inButtonRow(x, y, 376.f, 466.f)) {
        requestLoadProfile(editor);
        return true;
    }
    if (sf::FloatRect(472.f, kButtonY, 120.f, kButtonH).contains(x, y)) {
        // The windows list and the Editor menu are not left open together by this button.
        editor.editorMenuOpen = false;
        editor.windowsListOpen = !editor.windowsListOpen;
        return true;
    }
    if (editor.editorMenuOpen && kEditorMenuPanelRect.contains(x, y)) {
        openMenuEntry(editor, y);
    } else {
        // The docked flag must be the one drawing used, or the hit areas shift away from the
        // painted buttons.
        const auto lang = layoutLanguageButtons(w, editor.windowsListDocked);
        if (lang[0].contains(x, y))
            editor.editorUiLanguage = 0;
        else if (lang[1].contains(x, y))
            editor.editorUiLanguage = 1;
        else if (lang[2].contains(x, y) || lang[3].contains(x, y))
            editor.contentLanguage = lang[3].contains(x, y) ? 1 : 0;
        else
            return false;
        // The settings editor holds its own copy of the content language, which has to follow the
        // toolbar's choice.
        editor.settingsEditor.contentLanguage = editor.contentLanguage;
    }
    saveEditorLanguagePrefs(editor);
    return true;
}
