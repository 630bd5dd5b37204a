/*
 * Draws the whole editor for one frame, back to front: toolbar, edited interface, windows list,
 * settings panel, menu, dialogs, Profile page, language editors and last the questions. Two
 * languages are in play, one for the editor's own texts and one for the edited content, and the
 * global setting is switched between them during the frame. The caller's language is put back at
 * the end. Drawing also hands the settings editor its references and game data, so that part must
 * precede the drawing of its panel.
 */
#include "tools/ui_editor/ui_editor_services.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/tooltip.hpp"
#include "world/item_catalog.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

namespace {

// Used for field notices and for status lines that do not report a finished write.
const sf::Color kStatusColour = kivaColour("dialog.error");

// Needs a runtime, which the caller tests. It ends by setting the editor's language rather than
// the one it found, because the panels drawn next show the editor's own texts.
void drawEditedInterface(KivaUiEditorState& e, sf::RenderWindow& window, const KivaDrawTextFn& drawText) {
    KivaUiRuntime& rt = *e.runtime;
    setUiLanguage(e.contentLanguage);
    if (e.gameData) {
        KivaUiGameDrawContext ctx;
        initGameDrawContext(ctx);
        prepareEditorDrawContext(ctx, &window, rt, rt.fonts, drawText);
        // A catalogue that is absent or not yet loaded is passed on as null, and the item graphics
        // likewise.
        const KivaItemCatalog* catalog = e.itemCatalog && e.itemCatalog->loaded ? e.itemCatalog : nullptr;
        bindGameDataToDrawContext(ctx, catalog, e.itemGraphics.loaded ? &e.itemGraphics : nullptr,
                                  e.textureStore.get());
        ctx.languageOverride = e.contentLanguage;
        drawOpenSurfaces(ctx, 0);
    } else {
        // Without game data there is nothing to bind, so the windows are drawn by the frame
        // routine alone.
        drawAllWindowFrames(rt, window, drawText);
    }
    setUiLanguage(e.editorUiLanguage);
}

// Later dialogs cover earlier ones. The create dialog comes last, which fits the input side, where
// it is asked first among these four.
void drawOpenDialogs(KivaUiEditorState& e, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                     const sf::Font* font, sf::Vector2u screen) {
    if (e.loadDialogOpen) drawLoadProfileDialog(e, window, drawText, screen);
    if (e.deleteDialogOpen) drawDeleteWindowDialog(e, window, drawText, screen);
    if (e.saveAsDialogOpen) drawSaveAsDialog(e, window, drawText, font, screen);
    if (e.createDialogOpen) drawCreateWindowDialog(e, window, drawText, font, screen);
}

}  // namespace

void drawWindowSettingsPanel(KivaUiEditorState& editor, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                             const sf::Font* font, sf::Vector2u screen) {
    // A file cut short is said until a save over it is allowed.
    const std::string status = editor.statusMessage.empty() ? cutProfileNotice(editor) : editor.statusMessage;
    // A failure or a warning stands out; a write done is said plainly.
    const sf::Color statusColour = statusLineSaysWritten(editor) ? kivaColour("editor.text") : kStatusColour;
    if (!settingsEditorShown(editor)) {
        // A failed write must be seen even without the panel's status line.
        if (!status.empty())
            drawText(fitTextWithEllipsis(status, static_cast<float>(screen.x) - 24.f, 12, font), 12.f,
                     kUiEditorToolbarHeight + 6.f, 12, statusColour, nullptr);
        return;
    }
    handSettingsEditorReferences(editor);
    const sf::FloatRect panel = windowSettingsPanelRect(editor, screen);
    drawOutlinedRect(window, panel, kivaColour("editor.panel"), kivaColour("editor.panel_outline"));
    setEditorGameData(editor.settingsEditor, editor.gameData);
    drawWindowSettingsEditor(editor.settingsEditor, window, panel, drawText, font);
    // A typed value's notice, or else the status line, whole on lines left of
    // the bottom bar (a notice on up to three).
    const std::string& notice = editor.settingsEditor.fieldNotice;
    // A notice takes the place of the status text, which returns once the notice is empty. Only a
    // notice is cut to three lines.
    std::vector<std::string> lines = wrapTextLines(notice.empty() ? status : notice, 196.f, 11, font);
    if (!notice.empty() && lines.size() > 3) lines.resize(3);
    // The block is placed from the bottom up, so more lines move its top and not its foot. With
    // the panel's bottom at 700, three lines start at 650, 664 and 678, leaving 8 free below.
    float y = panel.top + panel.height - 8.f - 14.f * static_cast<float>(lines.size());
    for (const std::string& line : lines) {
        drawText(line, panel.left + 12.f, y, 11, notice.empty() ? statusColour : kStatusColour, nullptr);
        y += 14.f;
    }
}

void drawUiEditor(KivaUiEditorState& editor, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                  const sf::Font* font) {
    if (!editor.active) return;
    // There is no return between this and the last line, so the caller's language is restored on
    // the one way out.
    const int previous = getUiLanguage();
    setUiLanguage(editor.editorUiLanguage);
    const sf::Vector2u screen = logicalTargetSize(window);
    drawEditorToolbar(editor, window, drawText, font);
    if (editor.runtime) drawEditedInterface(editor, window, drawText);
    drawWindowsList(editor, window, drawText, screen, font);
    drawWindowSettingsPanel(editor, window, drawText, font, screen);
    drawEditorMenu(editor, window, drawText);
    drawOpenDialogs(editor, window, drawText, font, screen);
    drawProfilePage(editor.profilePage, window, drawText);
    const sf::Vector2i pointer = logicalMousePosition(window);
    drawLanguageEditors(editor.languageEditors, window,
                        {0.f, 0.f, static_cast<float>(screen.x), static_cast<float>(screen.y)}, drawText, font,
                        sf::Vector2f(static_cast<float>(pointer.x), static_cast<float>(pointer.y)));
    // The questions are drawn over everything, as they take every event.
    if (editor.unsavedDialogOpen) drawUnsavedChangesDialog(editor, window, drawText, font, screen);
    // Drawn after the unsaved question and so above it, just as the event chain asks it first when
    // both are open.
    if (editor.cutSaveDialogOpen) drawCutSaveDialog(editor, window, drawText, font, screen);
    setUiLanguage(previous);
}
