/*
 * Runs the particle preset editor: it opens and closes it, routes input, draws the screen and
 * saves presets as .particle files. The functions share one KivaParticleEditorState, where edited
 * is the working copy, saved is the copy Discard goes back to, and modified guards against losing
 * changes on a switch or a leave. Input enters at runParticleEditorFrame and goes to the topmost
 * open layer first; drawParticleEditor paints the same layouts that the hit tests use. An open
 * text field has to be committed before code replaces edited or reads modified, so many paths
 * begin with commitFieldEdit.
 */
#include "tools/particle_editor/particle_editor_services.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "render/cast_effects.hpp"
#include "render/particle_builtins.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

namespace {

// Row height shared by drawPresetList and selectListRow. Both must use the same pitch and the same
// 24 px offset below kTop, or presses would land on a different row than the one drawn.
constexpr float kListRowPitch = 26.f;

constexpr float kTop = kParticleEditorColumnsTop;

// The left column, from kTop down to 8 px above the bottom edge. Drawing, presses and the wheel
// take the rectangle from here, so they agree on where the list is.
sf::FloatRect presetListRect(sf::Vector2u logical) {
    return {8.f, kTop, 236.f, static_cast<float>(logical.y) - kTop - 8.f};
}

void resetEditorPresetToBuiltin(KivaParticleEditorState& e, const std::string& name) {
    e.edited = makeDefaultSpellCastPreset();
    e.edited.name = name;
}

// Turns a press height into a row by undoing the placement in drawPresetList. At kTop + 62 with
// the list scrolled by 40, (62 - 24 + 40) / 26 gives row 3. A press below the last row is ignored.
void selectListRow(KivaParticleEditorState& e, float y) {
    const int row = static_cast<int>((y - kTop - 24.f + e.listScroll.offset) / kListRowPitch);
    if (row < 0 || row >= static_cast<int>(e.presetNames.size())) return;
    // Loading a row overwrites e.edited, so unsaved changes block the switch. The test comes
    // before selectedPreset is touched, which keeps the highlight on the preset still being
    // edited.
    if (e.modified) {
        e.status = tr("particle.editor.status.switch_refused", "Save or Discard before switching file");
        return;
    }
    e.selectedPreset = row;
    loadSelectedEditorPreset(e);
}

void drawPresetList(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                    sf::Vector2u logical) {
    const sf::FloatRect r = presetListRect(logical);
    drawRect(target, r, kivaColour("particle.panel"), sf::Color::Transparent);
    drawText(tr("particle.editor.list.title", "Presets"), 16.f, kTop + 4.f, 14, kivaColour("particle.list_title"),
             nullptr);
    const float count = static_cast<float>(e.presetNames.size());
    // The range follows the current list length and window height on each draw, before the offset
    // is read below, so a shorter list or a taller window is taken into account in the same frame.
    resizeScrollRange(e.listScroll, count * kListRowPitch, r.height - 28.f);
    // Rows scroll under the title: only the part below it shows them.
    const sf::FloatRect rows{r.left, kTop + 22.f, r.width, std::max(0.f, r.height - 22.f)};
    KivaClipScope clip(target, rows, logical);
    if (!clip.visible()) return;
    for (std::size_t i = 0; i < e.presetNames.size(); ++i) {
        // Row 3 with an offset of 40 starts at kTop + 24 - 40 + 78, which is kTop + 62. The next
        // line skips rows wholly outside the visible part; partly visible ones are left to the
        // clip.
        const float y = kTop + 24.f - e.listScroll.offset + static_cast<float>(i) * kListRowPitch;
        if (y + kListRowPitch < rows.top || y > rows.top + rows.height) continue;
        if (static_cast<int>(i) == e.selectedPreset)
            drawRect(target, {12.f, y, 228.f, 24.f}, kivaColour("particle.list_selected"), sf::Color::Transparent);
        // The index is checked against presetArchived too, so a name without a matching flag
        // counts as not archived instead of reading past the end.
        const bool archived = i < e.presetArchived.size() && e.presetArchived[i];
        if (archived)
            drawText(e.presetNames[i] + " *", 18.f, y + 2.f, 13, kivaColour("particle.list_dirty_text"), nullptr);
        else
            drawText(e.presetNames[i], 18.f, y + 2.f, 13, kivaColour("particle.list_text"), nullptr);
    }
}

// These captions are shared by the toolbar, the dialogs and the width calculation in
// computeEditorToolbarLayout, so a button is measured with the same text it is drawn with.
const std::string& saveLabel() { return tr("particle.editor.button.save", "Save"); }
const std::string& discardLabel() { return tr("particle.editor.button.discard", "Discard"); }
const std::string& cancelLabel() { return tr("particle.editor.button.cancel", "Cancel"); }
const std::string& mapLabel(bool on) {
    return on ? tr("particle.editor.button.map_on", "Map: on") : tr("particle.editor.button.map_off", "Map: off");
}

void drawSaveAsDialog(KivaParticleEditorState& e, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                      const sf::Font* font, sf::Vector2u l) {
    const float w = static_cast<float>(l.x), h = static_cast<float>(l.y);
    const KivaParticleEditorDialogLayout d = saveAsDialogLayout(l);
    drawRect(target, {0.f, 0.f, w, h}, kivaColour("particle.shade"), sf::Color::Transparent);
    drawRect(target, d.box, kivaColour("particle.prompt_fill"), kivaColour("particle.button_outline"));
    drawText(tr("particle.editor.save_as.title", "Save preset as"), d.title.left, d.title.top, 14,
             kivaColour("particle.bright_text"), nullptr);
    // The field is drawn at e.editRect, which was set when the edit began, and
    // handleSaveAsDialogEvent tests presses against that same rectangle. The buttons come from a
    // layout computed afresh for the current size.
    drawRect(target, e.editRect, kivaColour("particle.name_field"), kivaColour("particle.name_field_outline"));
    if (e.editField == 1)
        drawTextField(e.editText, target, e.editRect, true, 13, font, drawText,
                      e.caretClock.getElapsedTime().asSeconds(), false, {}, kivaColour("particle.bright_text"));
    // Under the name, where the dialog hides nothing of the status line's reason.
    if (!e.saveAsRefusal.empty())
        drawText(fitTextWithEllipsis(e.saveAsRefusal, d.field.width, 12, font), d.field.left,
                 d.field.top + d.field.height + 4.f, 12, kivaColour("dialog.error"), nullptr);
    drawParticleEditorButton(target, drawText, d.save, saveLabel(), kivaColour("particle.button_save"));
    drawParticleEditorButton(target, drawText, d.cancel, cancelLabel(), kivaColour("particle.button"));
}

void drawUnsavedPrompt(sf::RenderTarget& target, const KivaDrawTextFn& drawText, sf::Vector2u l) {
    const float w = static_cast<float>(l.x), h = static_cast<float>(l.y);
    const KivaParticleEditorDialogLayout d = unsavedPromptLayout(l);
    drawRect(target, {0.f, 0.f, w, h}, kivaColour("particle.shade"), sf::Color::Transparent);
    drawRect(target, d.box, kivaColour("particle.prompt_fill"), sf::Color::Transparent);
    drawText(tr("particle.editor.unsaved.title", "Unsaved changes"), d.title.left, d.title.top, 14,
             kivaColour("particle.bright_text"), nullptr);
    drawParticleEditorButton(target, drawText, d.save, saveLabel(), kivaColour("particle.button_save"));
    drawParticleEditorButton(target, drawText, d.discard, discardLabel(), kivaColour("particle.button_discard"));
    drawParticleEditorButton(target, drawText, d.cancel, cancelLabel(), kivaColour("particle.button"));
}

// Without a font the width is estimated at 0.55 of the text size per byte: "Save" at size 13 gives
// 0.55 * 13 * 4 = 28.6. Layouts can then still be computed, with less exact button widths.
float labelWidth(std::string_view text, unsigned size, const sf::Font* font) {
    if (!font) return 0.55f * static_cast<float>(size) * static_cast<float>(text.size());
    return measureTextWidth(text, size, font);
}

// The preset folder may have gone since opening; writing makes it again.
bool writeEditedPreset(const std::filesystem::path& path, const KivaParticlePreset& preset) {
    std::error_code ec;
    // The error code overload keeps a failed folder creation from throwing. Its result is not
    // looked at; the caller learns of trouble through the return value of the write.
    std::filesystem::create_directories(path.parent_path(), ec);
    return writeParticlePreset(path, preset);
}

// Shared last step of both kinds of save, run once the file is written and edited.name is set. It
// makes the written state the one Discard returns to, lists the folder again and reloads the
// linked combat and cast effects from it. Both effect pointers may be null, and then that reload
// is left out.
bool afterReload(KivaParticleEditorState& e) {
    e.saved = e.edited;
    e.isNew = false;
    e.modified = false;
    listEditorPresets(e);
    if (e.combatEffects) reloadCombatEffects(*e.combatEffects);
    if (e.castEffects) loadCastEffectPreset(*e.castEffects);
    return true;
}

}  // namespace

// Centres the box on the logical size. At 800x600 the box spans 230 to 570, with Save at 240,
// Discard at 350 and Cancel at 460, so there are 10 px between buttons and at both edges. Drawing
// and handleUnsavedPromptPress both use this result.
KivaParticleEditorDialogLayout unsavedPromptLayout(sf::Vector2u l) {
    const float w = static_cast<float>(l.x), h = static_cast<float>(l.y);
    KivaParticleEditorDialogLayout d;
    d.box = {w / 2.f - 170.f, h / 2.f - 60.f, 340.f, 120.f};
    d.title = {w / 2.f - 80.f, h / 2.f - 40.f, 250.f, 20.f};
    // Three 100 px buttons spread evenly inside the 340 px box.
    d.save = {w / 2.f - 160.f, h / 2.f + 20.f, 100.f, 28.f};
    d.discard = {w / 2.f - 50.f, h / 2.f + 20.f, 100.f, 28.f};
    d.cancel = {w / 2.f + 60.f, h / 2.f + 20.f, 100.f, 28.f};
    return d;
}

// Leaves room for one refusal line between field and buttons. At 600 px height the field ends at
// 300, the refusal starts at 304 and the buttons at 324. The discard rectangle is not set here,
// since this dialog has no such button.
KivaParticleEditorDialogLayout saveAsDialogLayout(sf::Vector2u l) {
    const float w = static_cast<float>(l.x), h = static_cast<float>(l.y);
    KivaParticleEditorDialogLayout d;
    d.box = {w / 2.f - 220.f, h / 2.f - 72.f, 440.f, 148.f};
    d.title = {d.box.left + 16.f, d.box.top + 12.f, 408.f, 20.f};
    d.field = {w / 2.f - 204.f, h / 2.f - 28.f, 408.f, 28.f};
    d.save = {w / 2.f + 24.f, h / 2.f + 24.f, 88.f, 28.f};
    d.cancel = {w / 2.f + 120.f, h / 2.f + 24.f, 88.f, 28.f};
    return d;
}

// Starts a session with its root folder and leave callback. The root has to be stored and the
// default presets ensured before listEditorPresets reads the folder, and the list must exist
// before a selection is made and loaded. The rest puts view, preview and dialogs back to their
// starting state.
void openParticleEditor(KivaParticleEditorState& e, const std::filesystem::path& root, std::function<void()> onLeave) {
    e.open = true;
    e.root = root;
    e.onLeave = std::move(onLeave);
    e.leaveClosesClient = false;
    e.saveAsLeaves = false;
    ensureDefaultSpellCastPresets(root);
    ensureBuiltinCombatPresets(root);
    ensureBuiltinMobPresets(root);
    setEmitterDataRoot(e.effects.emitter, root);
    e.effects.dataRoot = root;
    listEditorPresets(e);
    const auto it = std::find(e.presetNames.begin(), e.presetNames.end(), "spell_cast");
    // Prefers the spell_cast preset and falls back to row 0. listEditorPresets leaves at least one
    // name in the list, so row 0 exists.
    e.selectedPreset = it == e.presetNames.end() ? 0 : static_cast<int>(it - e.presetNames.begin());
    loadSelectedEditorPreset(e);
    e.mapOn = true;
    e.background = 0;
    e.placedFromPlayer = false;
    e.drag = 0;
    e.playing = false;
    e.elapsed = 0.f;
    closeColorPicker(e.colorPicker);
    e.pickerTarget = KivaParticleColourKind::none;
    e.pickerGroup = -1;
    e.modal = 0;
    e.editField = 0;
    e.editGroup = -1;
    e.helpOpen = false;
    e.hoveredField = 0;
    closeEditorDropdowns(e);
    e.isNew = false;
    // Cleared last, so that text the steps above may have put on the status line does not greet
    // the user.
    e.status.clear();
}

// Puts the whole state back to its defaults except the two effect pointers, which afterReload
// needs to refresh the effects after a save. A stored onLeave is dropped without being called.
void resetParticleEditor(KivaParticleEditorState& e) {
    KivaCombatEffects* combat = e.combatEffects;
    KivaCastEffects* cast = e.castEffects;
    e = KivaParticleEditorState{};
    e.combatEffects = combat;
    e.castEffects = cast;
}

void closeParticleEditor(KivaParticleEditorState& e) {
    // The callback is moved to a local and run last, after the state is marked closed. It can
    // therefore reopen or reset the editor without destroying the function object that is running.
    // A moved-from std::function has an unspecified value, hence the explicit nullptr, which also
    // makes a second close call nothing.
    std::function<void()> leave = std::move(e.onLeave);
    e.onLeave = nullptr;
    e.open = false;
    e.playing = false;
    e.modal = 0;
    e.editField = 0;
    if (leave) leave();
}

void listEditorPresets(KivaParticleEditorState& e) {
    e.presetNames = listParticlePresets(e.root);
    // An empty folder still yields one row, named spell_cast. When that file cannot be loaded,
    // loadSelectedEditorPreset fills the row from the built-in default.
    if (e.presetNames.empty()) e.presetNames.push_back("spell_cast");
    e.presetArchived.assign(e.presetNames.size(), false);
    const std::filesystem::path dir = particlePresetDir(e.root);
    // Each file is loaded just to read its archived flag. A file that fails to load keeps the
    // false from assign and stays in the list, so names and flags keep the same length and order.
    for (std::size_t i = 0; i < e.presetNames.size(); ++i)
        if (const auto p = loadParticlePreset(dir / (e.presetNames[i] + ".particle")))
            e.presetArchived[i] = p->archived;
}

// Replaces the working copy with the selected preset and drops whatever was in edited, so callers
// check modified first, as selectListRow does. A running preview goes on with the new preset; a
// stopped one stays stopped.
void loadSelectedEditorPreset(KivaParticleEditorState& e) {
    commitFieldEdit(e);
    const bool wasPlaying = e.playing;
    if (e.presetNames.empty()) {
        e.edited = makeDefaultSpellCastPreset();
        e.saved = e.edited;
        e.fileName = "spell_cast";
        e.isNew = e.modified = false;
        setEmitterPreset(e.effects.emitter, e.edited);
        return;
    }
    // The clamp has to come before the cast to size_t. New sets selectedPreset to -1, which
    // becomes 0 here but would otherwise turn into a huge index; with five names, 9 becomes 4.
    e.selectedPreset = std::clamp(e.selectedPreset, 0, static_cast<int>(e.presetNames.size()) - 1);
    e.fileName = e.presetNames[static_cast<std::size_t>(e.selectedPreset)];
    e.isNew = false;
    if (auto p = loadParticlePreset(particlePresetDir(e.root) / (e.fileName + ".particle")))
        e.edited = std::move(*p);
    else
        resetEditorPresetToBuiltin(e, e.fileName);
    e.saved = e.edited;
    e.modified = false;
    // The new preset may have fewer groups than the last one, so the selection goes back to the
    // first.
    e.selectedGroup = 0;
    setEmitterPreset(e.effects.emitter, e.edited);
    if (wasPlaying)
        startParticleEditorPreview(e);
    else
        stopParticleEditorPreview(e);
}

// Call this after changing e.edited, not before: it hands the current contents to the emitter, so
// the preview follows the edit, and it makes leaving or switching ask about the changes.
void markEditedPresetModified(KivaParticleEditorState& e) {
    e.modified = true;
    setEmitterPreset(e.effects.emitter, e.edited);
}

void tickParticleEditorPreview(KivaParticleEditorState& e, float dt) {
    // Written as !(dt > 0) so that a NaN step is turned away along with zero and negative ones; a
    // NaN added to elapsed would stay there.
    if (!e.open || !e.playing || !(dt > 0.f)) return;
    e.elapsed += dt;
    // A burst that has run its time starts again instead of being updated. With a duration of 1.2
    // s and elapsed at 1.19, a step of 0.016 gives 1.206 and restarts. Continuous presets skip
    // this and pass their emission state to updateParticles below.
    if (!e.edited.continuous && e.elapsed >= e.edited.burst_duration_sec) {
        // A new burst of the same preset leaves the status line alone: a
        // refusal or a save message stays readable while Play runs.
        std::string status = std::move(e.status);
        startParticleEditorPreview(e);
        // If the restart did not leave the preview playing, the old text is not put back, so a
        // message from the failed start is not covered up.
        if (e.playing) e.status = std::move(status);
        return;
    }
    updateParticles(e.effects.emitter, e.particles, dt, e.edited.continuous ? &e.emission : nullptr);
}

// Returns true when the editor has used the event and false when the caller may still act on it.
// The order of the tests is the priority: help, a running drag, an open dropdown, the dialogs, the
// colour picker, the text field, then the screen itself. Moving a test changes which layer gets
// the input.
bool runParticleEditorFrame(KivaParticleEditorState& e, const KivaInputEvent& ev, sf::Vector2u logical,
                            const sf::Font* font) {
    if (!e.open) return false;
    if (e.helpOpen) return handleParticleEditorHelpEvent(e, ev, logical);
    const sf::Vector2f p(static_cast<float>(ev.x), static_cast<float>(ev.y));
    if (ev.kind == KivaInputKind::MouseMoved) {
        updateHoveredField(e, p.x, p.y, logical);
        if (e.drag != 0) {
            dragPreviewFigure(e, p, logical);
            return true;
        }
    }
    // Tested before the dialogs, which swallow events: if one comes up in the middle of a drag,
    // the release must still end the drag, or the figure would go on following the mouse.
    if (ev.kind == KivaInputKind::MouseButtonReleased && ev.button == sf::Mouse::Left && e.drag != 0) {
        e.drag = 0;
        updateFlightMetricsStatus(e);
        return true;
    }
    if (isLeftPress(ev) && e.openDropdown != 0 && handleOpenDropdownClick(e, p.x, p.y)) return true;
    if (e.modal == 2) {
        handleSaveAsDialogEvent(e, ev, logical, font);
        return true;
    }
    // The question takes left presses alone but swallows the rest, so Escape or typing neither
    // answers it nor reaches the editor behind it.
    if (e.modal == 1) {
        if (isLeftPress(ev)) handleUnsavedPromptPress(e, p, logical);
        return true;
    }
    if (e.colorPicker.open) {
        const bool pointer = ev.kind == KivaInputKind::MouseMoved || ev.kind == KivaInputKind::MouseButtonPressed ||
                             ev.kind == KivaInputKind::MouseButtonReleased;
        // Keys, typed text and the wheel stop here, so Escape cannot leave the editor while the
        // picker is open. Key input for its fields is handled by tickColorPicker during drawing.
        // The result is applied once an event has made the picker close.
        if (!pointer) return true;
        const sf::FloatRect screen{0.f, 0.f, static_cast<float>(logical.x), static_cast<float>(logical.y)};
        handleColorPickerEvent(e.colorPicker, ev, p.x, p.y, screen, font);
        if (!e.colorPicker.open) applyColorPickerResult(e);
        return true;
    }
    // Field 1 is the name in the Save As dialog and is handled there; higher numbers are fields of
    // the editor itself. The usable width is the box less 8 px but at least 8, so a 60 px field
    // gets 52.
    if (e.editField > 1) {
        const float width = std::max(8.f, e.editRect.width - 8.f);
        bool refused = false;
        const KivaCharFilter filter = [&e, &refused](std::uint32_t c) {
            if (typedFieldCharAccepted(e, c)) return true;
            refused = true;
            return false;
        };
        // A refusal lasts until the field takes a character again.
        const std::string before = e.editText.text;
        // The message goes when the text has changed and nothing in this event was refused. If one
        // event brings both accepted and refused characters, the text changes but the message
        // stays.
        const auto dropRefusalOnChange = [&] {
            if (!refused && e.editText.text != before) dropCharRefusal(e);
        };
        if (ev.kind == KivaInputKind::KeyPressed) {
            // Escape gives up the edit: editField is cleared without commitFieldEdit, so the typed
            // text is not applied. Returning here also keeps the same key from reaching the Escape
            // below that leaves the editor. Tab, in contrast, commits.
            if (ev.key == sf::Keyboard::Escape) {
                dropCharRefusal(e);
                e.editField = 0;
                e.editGroup = -1;
                closeTextFieldMenu(e.editText);
                return true;
            }
            if (ev.key == sf::Keyboard::Tab) {
                commitFieldEdit(e);
                return true;
            }
            const bool used = handleTextFieldKey(e.editText, ev, false, filter, width, 12, font);
            dropRefusalOnChange();
            return used;
        }
        if (ev.kind == KivaInputKind::TextEntered) {
            (void)typeIntoTextField(e.editText, ev.unicode, filter, width, 12, font);
            dropRefusalOnChange();
            return true;
        }
    }
    if (ev.kind == KivaInputKind::KeyPressed && ev.key == sf::Keyboard::Escape) {
        // An open list closes first; else Escape leaves as Menu does.
        dropCharRefusal(e);
        if (e.openDropdown != 0)
            closeEditorDropdowns(e);
        else
            requestLeaveParticleEditor(e);
        return true;
    }
    if (ev.kind == KivaInputKind::MouseButtonPressed) {
        if (ev.button != sf::Mouse::Left) return false;
        const KivaParticleEditorToolbarLayout layout =
            computeEditorToolbarLayout(static_cast<float>(logical.x), font, e.mapOn);
        // A press anywhere in the top 40 px is used up, even between buttons. The field is
        // committed first, because Save, Discard and Menu act on edited and modified.
        if (sf::FloatRect(0.f, 0.f, static_cast<float>(logical.x), 40.f).contains(p)) {
            commitFieldEdit(e);
            if (!handleToolbarClick(e, p, layout, logical)) (void)handlePreviewControlClick(e, p, layout, logical);
            return true;
        }
        if (handlePreviewControlClick(e, p, layout, logical)) return true;
        const KivaParticlePreviewViewport vp = computePreviewViewport(previewAreaRect(logical));
        // The picking area is the playfield as scaled on screen, not the whole preview area:
        // 400x300 at a scale of 1.5 takes presses in 600x450. A press outside it falls through to
        // the list and panel tests.
        const sf::FloatRect fitted{vp.x, vp.y, static_cast<float>(vp.playfieldWidth) * vp.scaleX,
                                   static_cast<float>(vp.playfieldHeight) * vp.scaleY};
        if (fitted.contains(p)) {
            commitFieldEdit(e);
            pickPreviewFigure(e, p, logical);
            return true;
        }
        if (presetListRect(logical).contains(p)) {
            commitFieldEdit(e);
            selectListRow(e, p.y);
            return true;
        }
        if (presetPanelRect(logical).contains(p)) {
            // Unlike the branches around it, this one does not commit first: the panel gets the
            // press while the field is still being edited and has the say over that edit.
            handlePresetPanelPress(e, p.x, p.y, logical, font);
            return true;
        }
        commitFieldEdit(e);
        return false;
    }
    // Reached while the mouse is held after a press in a field began a selection. Positions are
    // made relative to the field's corner, and the release ends the selection.
    if (e.editField > 1 && e.editText.dragSelecting) {
        const sf::FloatRect& r = e.editRect;
        if (ev.kind == KivaInputKind::MouseMoved)
            return dragTextFieldSelection(e.editText, p.x - r.left, p.y - r.top, r.width, r.height, 12, font);
        if (ev.kind == KivaInputKind::MouseButtonReleased && ev.button == sf::Mouse::Left) {
            endTextFieldSelectDrag(e.editText);
            return true;
        }
    }
    if (ev.kind == KivaInputKind::MouseWheel) {
        if (presetListRect(logical).contains(p)) {
            (void)scrollRangeByWheel(e.listScroll, ev.wheelDelta, 26.f);
            return true;
        }
        if (const sf::FloatRect panel = presetPanelRect(logical); panel.contains(p)) {
            // Sized from the layout, so a wheel before the first draw scrolls too.
            e.hitRows.clear();
            // Called for its return value, the height of the panel's content, which sets the
            // scroll range before the wheel moves the offset.
            const float content = drawPresetPanel(e, panel, true, false, nullptr, {}, font, 0.f);
            resizeScrollRange(e.panelScroll, content, panel.height - 12.f);
            (void)scrollRangeByWheel(e.panelScroll, ev.wheelDelta, 26.f);
            return true;
        }
    }
    return false;
}

// Places nine buttons from the left edge, and the target, caster and Help controls from the right
// edge inwards. Clicks and drawing must pass the same width, font and mapOn: the two map captions
// can differ in width, which would shift the buttons after it.
KivaParticleEditorToolbarLayout computeEditorToolbarLayout(float width, const sf::Font* font, bool mapOn) {
    KivaParticleEditorToolbarLayout l;
    sf::FloatRect* left[] = {&l.menu, &l.newPreset,  &l.save, &l.discard, &l.saveAs,
                             &l.map,  &l.background, &l.play, &l.stop};
    // Paired by index with the rectangle pointers above, so a new button needs an entry at the
    // same place in both arrays and a higher loop bound.
    const std::string labels[] = {tr("particle.editor.button.menu", "Menu"),
                                  tr("particle.editor.button.new", "New"),
                                  saveLabel(),
                                  discardLabel(),
                                  tr("particle.editor.button.save_as", "Save As"),
                                  mapLabel(mapOn),
                                  tr("particle.editor.button.background", "BG"),
                                  tr("particle.editor.button.play", "Play"),
                                  tr("particle.editor.button.stop", "Stop")};
    float x = 8.f;
    for (std::size_t i = 0; i < 9; ++i) {
        // The 16 px are the 8 px text inset of drawParticleEditorButton on both sides. Without a
        // font "New" gives 21.45 + 16 = 37.45, raised to the minimum of 48, and the next button
        // starts at 8 + 48 + 6 = 62.
        const float w = std::max(labelWidth(labels[i], 13, font) + 16.f, 48.f);
        *left[i] = {x, 6.f, w, 28.f};
        x += w + 6.f;
    }
    // Sized for the widest of the six race names, and likewise for both pose names below, so the
    // boxes keep their place when the choice changes.
    float race = 0.f;
    for (int r = 0; r < 6; ++r) race = std::max(race, labelWidth(previewRaceName(r), 12, font));
    race = std::max(race + 24.f, 56.f);
    const float pose = std::max(
        std::max(labelWidth(previewPoseName(false), 12, font), labelWidth(previewPoseName(true), 12, font)) + 24.f,
        52.f);
    // Each control is placed from the left edge of the one before. At width 1280 with the minimum
    // sizes, the target pose starts at 1280 - 8 - 52 = 1220 and the target race at 1220 - 4 - 56 =
    // 1160.
    l.targetPose = {width - 8.f - pose, 9.f, pose, 22.f};
    l.targetRace = {l.targetPose.left - 4.f - race, 9.f, race, 22.f};
    l.targetLabelX = l.targetRace.left - 6.f - labelWidth(tr("particle.editor.preview.target", "Target"), 11, font);
    l.casterPose = {l.targetLabelX - 12.f - pose, 9.f, pose, 22.f};
    l.casterRace = {l.casterPose.left - 4.f - race, 9.f, race, 22.f};
    l.casterLabelX = l.casterRace.left - 6.f - labelWidth(tr("particle.editor.preview.caster", "Player"), 11, font);
    const float help = std::max(labelWidth(tr("particle.editor.toolbar.help", "Help"), 13, font) + 16.f, 48.f);
    l.help = {l.casterLabelX - 12.f - help, 6.f, help, 28.f};
    return l;
}

// Settles open input before reading modified: the text field is committed and an open colour
// picker is closed and applied, so a change made there can still bring up the question. With
// nothing modified the editor closes at once. closeClient is just stored here.
void requestLeaveParticleEditor(KivaParticleEditorState& e, bool closeClient) {
    e.leaveClosesClient = closeClient;
    commitFieldEdit(e);
    closeEditorDropdowns(e);
    // The question must be on top: a closing window can come over any panel.
    e.helpOpen = false;
    if (e.colorPicker.open) {
        closeColorPicker(e.colorPicker);
        applyColorPickerResult(e);
    }
    if (e.modified)
        e.modal = 1;
    else
        closeParticleEditor(e);
}

bool handleToolbarClick(KivaParticleEditorState& e, sf::Vector2f p, const KivaParticleEditorToolbarLayout& l,
                        sf::Vector2u logical) {
    if (l.menu.contains(p)) {
        requestLeaveParticleEditor(e);
    } else if (l.newPreset.contains(p)) {
        // New writes no file. The empty fileName and isNew send a later Save to the Save As
        // dialog, modified makes a leave or a switch guard the preset from the start, and -1 takes
        // the highlight off the list.
        resetEditorPresetToBuiltin(e, "preset");
        e.fileName.clear();
        e.isNew = true;
        e.modified = true;
        e.selectedPreset = -1;
        setEmitterPreset(e.effects.emitter, e.edited);
        stopParticleEditorPreview(e);
        e.status = tr("particle.editor.status.new_preset", "New preset (Save or Save As)");
    } else if (l.save.contains(p)) {
        // Both conditions are needed: Discard clears isNew but does not bring back a fileName that
        // New has emptied.
        if (e.isNew || e.fileName.empty())
            openPresetSaveAsDialog(e, logical);
        else
            (void)saveEditedPreset(e);
    } else if (l.discard.contains(p)) {
        // Ends an open edit before edited is replaced, so that its text cannot be committed into
        // the restored preset later.
        commitFieldEdit(e);
        e.edited = e.saved;
        e.isNew = false;
        e.modified = false;
        setEmitterPreset(e.effects.emitter, e.edited);
        stopParticleEditorPreview(e);
        e.status = tr("particle.editor.status.discarded", "Discarded changes");
    } else if (l.saveAs.contains(p)) {
        openPresetSaveAsDialog(e, logical);
    } else if (l.map.contains(p)) {
        // The message is picked from the value before the flip on the next line: with the map on,
        // this press reports it off. Swapping the two lines would reverse the messages.
        e.status = e.mapOn ? tr("particle.editor.status.map_off", "Map preview off")
                           : tr("particle.editor.status.map_on", "Map preview on");
        e.mapOn = !e.mapOn;
    } else if (l.background.contains(p)) {
        // Cycles through four backgrounds, 0 to 3; from 3, (3 + 1) % 4 goes back to 0.
        e.background = (e.background + 1) % 4;
    } else if (l.play.contains(p)) {
        startParticleEditorPreview(e);
    } else if (l.stop.contains(p)) {
        stopParticleEditorPreview(e);
    } else if (l.help.contains(p)) {
        // While help is open it receives the events before the dropdowns do, so an open list could
        // not be closed from underneath it.
        closeEditorDropdowns(e);
        e.helpOpen = true;
        e.helpScroll.offset = 0.f;
    } else {
        return false;
    }
    return true;
}

void drawParticleEditorButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& r,
                              std::string_view label, sf::Color fill) {
    drawRect(target, r, fill, kivaColour("particle.button_outline"));
    drawText(label, r.left + 8.f, r.top + 4.f, 13, kivaColour("particle.bright_text"), nullptr);
}

// Writes to the preset's existing file and returns false, with the reason in status, when there is
// no file name yet or the write fails. modified stays set on failure, so the changes remain
// guarded.
bool saveEditedPreset(KivaParticleEditorState& e) {
    commitFieldEdit(e);
    if (e.isNew || e.fileName.empty()) {
        e.status = tr("particle.editor.status.use_save_as", "Use Save As for new preset");
        return false;
    }
    // The name goes into a copy first, and edited takes it after the write has worked, so a failed
    // save leaves the working copy's name alone. The stored name follows the file name.
    KivaParticlePreset out = e.edited;
    out.name = e.fileName;
    if (!writeEditedPreset(particlePresetDir(e.root) / (e.fileName + ".particle"), out)) {
        e.status = tr("particle.editor.status.save_failed", "Save failed");
        return false;
    }
    e.edited.name = e.fileName;
    afterReload(e);
    e.status = formatTranslated(tr("particle.editor.status.saved", "Saved %s"), "Saved %s", {e.fileName});
    return true;
}

// Saves under a new name and moves the editor over to that file. A failure leaves edited and
// fileName as they were and puts the reason in status, which the dialog copies to its refusal
// line.
bool saveEditedPresetAs(KivaParticleEditorState& e, const std::string& typed) {
    std::string name = typed;
    for (char& c : name) {
        // isalnum needs a non-negative value, hence the cast, and the bound of 128 keeps out
        // letters of the current locale. Other bytes become underscores one by one: "my fire!"
        // turns into "my_fire_", and a two-byte UTF-8 letter into two underscores.
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) && u < 128) && c != '_' && c != '-') c = '_';
    }
    if (name.empty()) {
        e.status = tr("particle.editor.status.name_required", "Name required");
        return false;
    }
    if (name.size() > kMaxPresetNameLength) {
        static constexpr const char* kTooLong = "Name too long: %d characters, at most %d";
        e.status = formatTranslated(tr("particle.editor.status.name_too_long", kTooLong), kTooLong,
                                    {std::to_string(name.size()), std::to_string(kMaxPresetNameLength)});
        return false;
    }
    const std::filesystem::path path = particlePresetDir(e.root) / (name + ".particle");
    std::error_code ec;
    // Save As refuses an existing file instead of replacing it. The test uses the cleaned name, so
    // "a b" is refused when a_b is there. If the check itself fails, exists returns false and the
    // write decides.
    if (std::filesystem::exists(path, ec)) {
        e.status = tr("particle.editor.status.save_as_duplicate", "Name already exists");
        return false;
    }
    KivaParticlePreset out = e.edited;
    out.name = name;
    if (!writeEditedPreset(path, out)) {
        e.status = tr("particle.editor.status.save_as_failed", "Save As failed");
        return false;
    }
    e.edited.name = name;
    e.fileName = name;
    afterReload(e);
    // The list was rebuilt in afterReload, so the row of the new name has to be looked up after
    // it.
    const auto it = std::find(e.presetNames.begin(), e.presetNames.end(), name);
    if (it != e.presetNames.end()) e.selectedPreset = static_cast<int>(it - e.presetNames.begin());
    e.status = formatTranslated(tr("particle.editor.status.saved_as", "Saved as %s"), "Saved as %s", {name});
    return true;
}

// Opens the dialog with a suggested name: "fire" gives "fire_copy", a preset without a file
// "untitled". The edit in progress is committed first, because the name field takes over the same
// editText.
void openPresetSaveAsDialog(KivaParticleEditorState& e, sf::Vector2u l) {
    commitFieldEdit(e);
    e.saveAsName = (e.isNew || e.fileName.empty()) ? std::string("untitled") : e.fileName + "_copy";
    e.modal = 2;
    e.saveAsRefusal.clear();
    e.saveAsLeaves = false;
    beginFieldEdit(e, 1, e.saveAsName, saveAsDialogLayout(l).field, -1);
    // Caret and anchor together at the end mean no selection, so typing adds to the suggested
    // name.
    e.editText.caret = e.editText.anchor = e.editText.text.size();
}

bool handleSaveAsDialogEvent(KivaParticleEditorState& e, const KivaInputEvent& ev, sf::Vector2u l,
                             const sf::Font* font) {
    // The refusal under the name, and on the status line when it was a
    // Save's, speaks of the name refused: it goes with the next character
    // taken and with the dialog.
    const auto dropRefusal = [&e] {
        // An empty refusal must not reach the comparison, and the status line is cleared only if
        // it holds this same text, so an unrelated message there survives.
        if (e.saveAsRefusal.empty()) return;
        if (e.status == e.saveAsRefusal) e.status.clear();
        e.saveAsRefusal.clear();
    };
    const auto endEdit = [&e, &dropRefusal] {
        if (e.editField == 1)
            e.saveAsName = e.editText.text;
        else
            commitFieldEdit(e);
        e.editField = 0;
        e.editGroup = -1;
        dropRefusal();
        dropCharRefusal(e);
        e.saveAsLeaves = false;  // no save: the leave it answered is called off
    };
    const auto trySave = [&] {
        if (e.editField == 1) e.saveAsName = e.editText.text;
        if (saveEditedPresetAs(e, e.saveAsName)) {
            e.editField = 0;
            e.editGroup = -1;
            e.modal = 0;
            // Asked from the leave's question, the save goes on with the leave.
            if (std::exchange(e.saveAsLeaves, false)) closeParticleEditor(e);
        } else {
            e.saveAsRefusal = e.status;
        }
    };
    // A refused character says under the name what a name takes.
    bool refused = false;
    const KivaCharFilter nameFilter = [&e, &refused, &dropRefusal](std::uint32_t c) {
        if (presetNameCharFilter(c)) return true;
        // Must run before the new text is set: it recognises the old refusal on the status line by
        // comparing it with saveAsRefusal, which the next line overwrites.
        dropRefusal();
        e.saveAsRefusal = tr("particle.editor.status.name_chars", "Name: only a-z, A-Z, 0-9, _ and -");
        refused = true;
        return false;
    };
    const std::string before = e.editText.text;
    // Moving the caret leaves the text equal to before, so the refusal stays readable until the
    // name really changes.
    const auto dropRefusalOnChange = [&] {
        if (refused || e.editText.text == before) return;
        dropRefusal();
        dropCharRefusal(e);
    };
    const sf::Vector2f p(static_cast<float>(ev.x), static_cast<float>(ev.y));
    if (ev.kind == KivaInputKind::KeyPressed) {
        if (ev.key == sf::Keyboard::Escape) {
            endEdit();
            // Escape and Cancel end the dialog without saving and go back to the editor. Even when
            // the dialog came from the leave question, the editor stays open with its changes.
            e.modal = 0;
        } else if (ev.key == sf::Keyboard::Enter) {
            trySave();
        } else if (e.editField == 1 && handleTextFieldKey(e.editText, ev, false, nameFilter, 400.f, 12, font)) {
            e.saveAsName = e.editText.text;
            dropRefusalOnChange();
        }
    } else if (ev.kind == KivaInputKind::TextEntered) {
        if (e.editField == 1 && typeIntoTextField(e.editText, ev.unicode, nameFilter, 400.f, 12, font)) {
            e.saveAsName = e.editText.text;
            dropRefusalOnChange();
        }
    } else if (isLeftPress(ev)) {
        if (saveAsDialogLayout(l).cancel.contains(p)) {
            endEdit();
            e.modal = 0;
        } else if (saveAsDialogLayout(l).save.contains(p)) {
            trySave();
        } else if (e.editRect.contains(p)) {
            // Copied because the call also receives e, which owns editRect and may be given a new
            // one while the edit is set up again. The name typed so far is stored first, so the
            // restart of the edit has it.
            const sf::FloatRect r = e.editRect;
            if (e.editField == 1) e.saveAsName = e.editText.text;
            beginFieldEditAt(e, 1, r, p.x, p.y, font, -1);
        }
    }
    return true;
}

// Answers the question raised by requestLeaveParticleEditor. A failed save leaves the question up
// with the reason on the status line, Cancel goes back to editing, and a press beside the buttons
// does nothing.
void handleUnsavedPromptPress(KivaParticleEditorState& e, sf::Vector2f p, sf::Vector2u l) {
    const KivaParticleEditorDialogLayout d = unsavedPromptLayout(l);
    if (d.save.contains(p)) {
        if (e.isNew || e.fileName.empty()) {
            // A preset without a file gets its name first; the leave waits for that save.
            e.modal = 0;
            openPresetSaveAsDialog(e, l);
            // Set after the dialog is opened, because openPresetSaveAsDialog clears this flag.
            e.saveAsLeaves = true;
            return;
        }
        if (saveEditedPreset(e)) {
            e.modal = 0;
            closeParticleEditor(e);
        }
    } else if (d.discard.contains(p)) {
        // The changes are not undone in edited; clearing the flag is enough, since
        // openParticleEditor loads the selected preset afresh.
        e.modified = false;
        e.modal = 0;
        closeParticleEditor(e);
    } else if (d.cancel.contains(p)) {
        e.modal = 0;
    }
}

// Paints from back to front, so the order of calls decides what covers what: columns, preview,
// status line, dropdowns, then the dialogs. It should follow the priority in
// runParticleEditorFrame, so that the layer on top is the one that gets the input.
void drawParticleEditor(KivaParticleEditorState& e, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                        const sf::Font* font) {
    if (!e.open) return;
    const sf::Vector2u l = logicalTargetSize(window);
    const KivaParticleEditorToolbarLayout layout = computeEditorToolbarLayout(static_cast<float>(l.x), font, e.mapOn);
    const float w = static_cast<float>(l.x), h = static_cast<float>(l.y);
    // The preview area is drawn opaquely over its own part of the screen.
    fillAroundHole(window, {0.f, 0.f, w, h}, previewAreaRect(l), kivaColour("particle.backdrop"));
    drawParticleEditorButton(window, drawText, layout.menu, tr("particle.editor.button.menu", "Menu"),
                             kivaColour("particle.button"));
    drawParticleEditorButton(window, drawText, layout.newPreset, tr("particle.editor.button.new", "New"),
                             kivaColour("particle.button_new"));
    drawParticleEditorButton(window, drawText, layout.save, saveLabel(), kivaColour("particle.button_save"));
    drawParticleEditorButton(window, drawText, layout.discard, discardLabel(), kivaColour("particle.button_discard"));
    drawParticleEditorButton(window, drawText, layout.saveAs, tr("particle.editor.button.save_as", "Save As"),
                             kivaColour("particle.button_save_as"));
    drawParticleEditorButton(window, drawText, layout.map, mapLabel(e.mapOn), kivaColour("particle.button_toggle"));
    drawParticleEditorButton(window, drawText, layout.background, tr("particle.editor.button.background", "BG"),
                             kivaColour("particle.button_toggle"));
    drawParticleEditorButton(window, drawText, layout.play, tr("particle.editor.button.play", "Play"),
                             kivaColour("particle.button_play"));
    drawParticleEditorButton(window, drawText, layout.stop, tr("particle.editor.button.stop", "Stop"),
                             kivaColour("particle.button_stop"));
    drawParticleEditorButton(window, drawText, layout.help, tr("particle.editor.toolbar.help", "Help"),
                             e.helpOpen ? kivaColour("particle.button_active") : kivaColour("particle.button_toggle"));
    drawPreviewControls(e, window, drawText, font, layout);
    drawPresetList(e, window, drawText, l);
    drawPresetPanelFrame(e, window, drawText, font, l);
    // Ids count from 1 and e.lists from 0, so id 2 draws e.lists[1]. List 2 goes first, which puts
    // the others above it where they overlap.
    for (const int id : {2, 1, 3, 4, 5}) drawListBoxPopup(e.lists[static_cast<std::size_t>(id - 1)], window, drawText);
    drawParticleEditorPreview(e, window, l);
    if (!e.status.empty()) drawText(e.status, 8.f, 42.f, 12, kivaColour("particle.status"), nullptr);
    drawOpenPreviewDropdowns(e, window, drawText);
    if (e.modal == 1) drawUnsavedPrompt(window, drawText, l);
    if (e.colorPicker.open) {
        tickColorPicker(e.colorPicker, {0.f, 0.f, w, h}, font);  // held keys repeat in its fields
        drawColorPicker(e.colorPicker, window, {0.f, 0.f, w, h}, drawText, font);
        drawColorPickerFieldMenu(e.colorPicker, window, drawText, font);
    }
    if (e.helpOpen) drawParticleEditorHelp(e, window, drawText, font, l);
    if (e.modal == 2) drawSaveAsDialog(e, window, drawText, font, l);
    // Hints are held back while help, the picker or a dialog is open, because the hovered field
    // goes on being updated under a dialog and its hint would be drawn over it.
    if (!e.helpOpen && !e.colorPicker.open && e.modal == 0) drawHoveredFieldHint(e, window, drawText);
}
