/*
 * Starts, steps and commits in-place edits of zone values, working on one text edit and one
 * pending choice held in the application object. runZoneIntrinsic takes the current command source
 * and sends it to a stepper, an enum button, the character preview, a chooser or the text edit, in
 * that order. Number commits pass through applyEditedSetting, which saves settings to disk when
 * the key calls for it. Since the text edit is shared, an open one is committed before another
 * begins. The focus functions end edits and choices whose window closed or lost its place, and the
 * tick feeds the open edit each frame.
 */
#include "app/zone_edit_wiring.hpp"

#include "app/application.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings_files.hpp"
#include "app/routing_support.hpp"
#include "app/sign_in.hpp"
#include "game/commands/game_screen.hpp"
#include "app/window_modes.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/entity_value_text.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/values/enum_button_choice.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/zone_text.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "widgets/text_field_view.hpp"
#include "world/item_graphics.hpp"
#include "world/player_stats.hpp"
#include "world/texture_store.hpp"

#include <algorithm>
#include <limits>

namespace {

// The zone may be null. Its own font wins when app.fonts holds one under that name; otherwise the
// default font is returned, which is passed on as it stands, null included.
const sf::Font* editFieldFont(const KivaApplication& app, const KivaUiZoneDefinition* zone) {
    if (zone)
        if (const sf::Font* f = fontByNameStr(app.fonts, zoneFontId(*zone))) return f;
    return app.defaultFont;
}

// Settings a commit changed go to disk at once; the green-fringe strength
// also drops the item sprites drawn with the old one. Window keys are taken
// up by the frame loop's own window-mode check.
void applyEditedSetting(KivaApplication& app, std::string_view key) {
    // The effect code decides what is owed: 0 leaves the disk untouched, 3 clears both item caches
    // and then saves, and any other value only saves.
    const int effect = editableSettingEffect(app.runtime.editableOwners, key);
    if (effect == 0) return;
    if (effect == 3) {
        if (app.textureStore) clearItemTextureCache(*app.textureStore);
        clearItemTrimCache();
    }
    (void)saveSettings(settingsRoot());
}

}  // namespace

KivaUiZoneEditHooks zoneEditHooks(KivaApplication& app) {
    KivaUiZoneEditHooks hooks;
    // The hooks hold app by reference, so they must not outlive it. The committed number is
    // ignored, as the key alone decides what follows.
    hooks.onNumberCommitted = [&app](std::string_view key, int) { applyEditedSetting(app, key); };
    hooks.onWindowChanged = [&app](std::string_view) { markUiChanged(app.runtime, 0); };
    return hooks;
}

namespace {

// Returns false at once when no edit is active, so callers may call it without checking first.
// Otherwise the result is that of the commit.
bool commitOpenEdit(KivaApplication& app) {
    if (!app.zoneTextEdit.active) return false;
    return commitTextFieldValue(app.zoneTextEdit, app.runtime.editableOwners, &app.dropGoldAmount,
                                editablePlayerGold(app), zoneEditHooks(app));
}

// The in-place text edit over an editable value zone.
void beginValueEdit(KivaApplication& app, const KivaUiCommandSource& source) {
    const KivaUiZoneDefinition& zone = *source.zone;
    const std::string windowName = source.window->system_name;
    const std::string zoneName = zone.system_name;
    const std::string key = zone.entity_id;
    // The old edit has to be committed before beginZoneTextEdit below takes over the same
    // app.zoneTextEdit, or its typed text would not reach its own key.
    commitOpenEdit(app);
    clearPendingEditState(app.game);
    releaseChatComposers(app.game);

    std::string placeholder;
    if (zone.entity_value_use_placeholder) {
        placeholder = localizedText(zone.label_texts);
        if (placeholder.empty()) placeholder = zone.label;
    }
    const sf::Font* font = editFieldFont(app, &zone);
    const int maxChars = zone.entity_value_max_chars;
    // Both conditions are needed: a zone flagged multiline still gets a single-line field when its
    // key does not hold text.
    const bool multiline = zone.entity_value_multiline && isEditableTextKey(app.runtime.editableOwners, key);
    const sf::Color color = zoneTextColor(zone);
    const unsigned size = zoneFontSize(zone);
    KivaUiZoneTextEdit& edit = app.zoneTextEdit;
    // Without a pointer position the zone's top left corner stands in for it, so a rectangle at
    // (40, 60) gives the point (40, 60).
    if (source.hasZoneRect) {
        const sf::Vector2f at =
            source.hasPoint ? source.point : sf::Vector2f(source.zoneRect.left, source.zoneRect.top);
        beginZoneTextEdit(edit, app.runtime.editableOwners, windowName, zoneName, key, &app.dropGoldAmount,
                          editablePlayerGold(app), at.x, at.y, source.zoneRect, font, placeholder, size, maxChars);
    } else {
        // With no rectangle known the edit starts on an empty one; tickZoneTextEditFrame looks the
        // zone up by window and zone name on each later frame.
        beginZoneTextEdit(edit, app.runtime.editableOwners, windowName, zoneName, key, &app.dropGoldAmount,
                          editablePlayerGold(app), 0.f, 0.f, sf::FloatRect(), font, placeholder, size, maxChars);
    }
    // These are set after beginZoneTextEdit, on the field it has just started. The multiline flag
    // goes to the edit and to its field, and wrapping follows it, so the three must stay equal.
    edit.field.textColor = color;
    edit.multiline = multiline;
    edit.field.multiline = multiline;
    edit.field.wrap = multiline;
}

// A stepper zone moves its value by the step amount; an open edit of the
// same value is committed first and then shows the stepped value.
void stepZoneValue(KivaApplication& app, const KivaUiZoneDefinition& zone) {
    const std::string key = zone.entity_id;
    const KivaUiEditableOwners& owners = app.runtime.editableOwners;
    const int gold = editablePlayerGold(app);
    KivaUiZoneTextEdit& edit = app.zoneTextEdit;
    // For a deferred key the typed text is not yet in the value, so it is committed before the
    // value is read. Typing 20 over 5 and then stepping by 1 therefore starts from 20, if the
    // commit accepts it.
    if (edit.active && edit.key == key && isDeferredEditKey(owners, key)) (void)commitOpenEdit(app);
    const int before = getEditableNumber(owners, key, &app.dropGoldAmount, gold).value_or(0);
    // A step amount of zero or less counts as 1. Direction 1 subtracts and any other adds: an
    // amount of 5 gives -5 for direction 1 and +5 otherwise.
    const int amount = std::max(1, zone.step_amount);
    if (!stepEditableNumber(owners, key, zone.step_direction == 1 ? -amount : amount, &app.dropGoldAmount, gold))
        return;
    const int after = getEditableNumber(owners, key, &app.dropGoldAmount, gold).value_or(0);
    // A step that leaves the value as it was, for instance at a limit, causes neither a save nor a
    // repaint.
    if (after != before) {
        applyEditedSetting(app, key);
        markUiChanged(app.runtime, 0);
    }
    // Runs even when the value did not change, so text left in a still open edit of this key is
    // replaced by the real value.
    if (edit.active && edit.key == key) setTextFieldText(edit.field, std::to_string(after));
}

// Call this right before using the choice: it refreshes the routing links, the gold cap and the
// drop-down's font, which may have changed since the last use.
KivaUiPendingValueChoice& liveChoice(KivaApplication& app) {
    KivaUiPendingValueChoice& c = buildPopupInputContext(app, app.routing.pointer);
    c.playerGold = editablePlayerGold(app);
    app.enumDropdown.font = app.defaultFont;
    return c;
}

// Returns true on every path, even when the click maps to no action or the step fails, so
// runZoneIntrinsic treats any click on an enum button as handled.
bool runButtonEnum(KivaApplication& app, const KivaUiCommandSource& source) {
    const KivaUiZoneDefinition& zone = *source.zone;
    const KivaUiModifiers mods{source.ctrl, source.alt, source.shift};
    const int action = buttonEnumActionFor(zone, static_cast<KivaUiMouseButton>(source.clickKind), mods);
    switch (action) {
        case enum_action_next:
        case enum_action_prev: {
            const std::string key = zone.entity_id;
            if (!stepButtonEnumValue(app.runtime.buttonEnumOwners, key, action == enum_action_next ? 1 : -1))
                return true;
            // A step owes what a choice from the list owes (save, caches, scale).
            KivaUiPendingValueChoice step = liveChoice(app);
            // step is a copy, not a reference, so setting its key and number flag leaves the
            // shared pending choice alone.
            step.key = key;
            step.isNumberKey = false;
            // The value is read back after the step, so what gets applied is what the owner now
            // holds.
            if (const auto now = buttonEnumValue(app.runtime.buttonEnumOwners, key))
                applyPendingValueChoice(step, *now, false);
            markUiChanged(app.runtime, 0);
            return true;
        }
        case enum_action_open: {
            KivaUiPendingValueChoice& choice = liveChoice(app);
            // The drop-down and the picker are shared by all choices, so both are closed before a
            // new one opens.
            closeListBox(app.enumDropdown);
            closeRefPicker(app.refPicker);
            sf::FloatRect rect = source.zoneRect;
            if (!source.hasZoneRect)
                if (auto r = findZoneRect(app.runtime, source.window->system_name, zone.system_name)) rect = *r;
            (void)openButtonEnumChoice(choice, *source.window, zone, rect);
            return true;
        }
        default:
            return true;
    }
}

// An editable value with named choices: its drop-down or reference picker.
// False when the zone offers no choices (it is then edited as text).
bool openValueChooser(KivaApplication& app, const KivaUiCommandSource& source) {
    const KivaUiZoneDefinition& zone = *source.zone;
    if (!zoneKindHas(zone.kind, KivaUiZoneKindTrait::valueEditModes) || zone.entity_value_edit_mode == 0) return false;
    const std::vector<KivaEnumChoice> options = editableValueChoices(app.game, zone.entity_id);
    // Leaves before anything is committed or closed, so the caller can still fall through to the
    // text edit with the state unchanged.
    if (options.empty()) return false;
    (void)commitOpenEdit(app);
    releaseChatComposers(app.game);
    KivaUiPendingValueChoice& choice = liveChoice(app);
    closeListBox(app.enumDropdown);
    closeRefPicker(app.refPicker);
    std::vector<int> values;
    std::vector<std::string> labels;
    for (const KivaEnumChoice& option : options) {
        values.push_back(option.value);
        labels.push_back(option.label);
    }
    // A key without a readable number counts as 0 for the current selection.
    const int current =
        getEditableNumber(app.runtime.editableOwners, zone.entity_id, &app.dropGoldAmount, editablePlayerGold(app))
            .value_or(0);
    sf::FloatRect rect = source.zoneRect;
    if (!source.hasZoneRect)
        if (auto r = findZoneRect(app.runtime, source.window->system_name, zone.system_name)) rect = *r;
    (void)openNumberValueChoice(choice, *source.window, zone, rect, std::move(values), labels, current);
    return true;
}

}  // namespace

// The online value is 64-bit and is clamped to the range of int: -5 becomes 0, and 3000000000
// becomes 2147483647 where int has 32 bits. When connected but without stats yet, the walk
// record's gold is used.
int editablePlayerGold(const KivaApplication& app) {
    if (isConnected(app.connection) && app.world.stats) {
        const std::int64_t gold = app.world.stats->values[kStatGold];
        return static_cast<int>(std::clamp<std::int64_t>(gold, 0, std::numeric_limits<int>::max()));
    }
    return app.world.walk.gold;
}

bool runZoneIntrinsic(KivaApplication& app) {
    const KivaUiCommandSource* found = currentCommandSource(app.runtime);
    if (!found || !found->window || !found->zone) return false;
    // Copied by value so the handlers do not depend on the runtime's record while they run; the
    // window and zone behind its pointers must still outlive the call.
    const KivaUiCommandSource source = *found;
    const KivaUiZoneDefinition& zone = *source.zone;
    bool handled = false;
    if (zone.kind == KivaUiZoneKind::value_change_step) {
        stepZoneValue(app, zone);
        handled = true;
    } else if (zone.kind == KivaUiZoneKind::button_enum) {
        handled = runButtonEnum(app, source);
    } else if (turnCharacterPreview(app.game, *source.window, zone)) {
        (void)commitOpenEdit(app);
        handled = true;
    } else if (zone.editable && isEditableValueKeyNow(app.runtime.editableOwners, zone.entity_id) &&
               openValueChooser(app, source)) {
        handled = true;
    } else if (zone.editable && zone.kind == KivaUiZoneKind::entity_value &&
               isEditableValueKeyNow(app.runtime.editableOwners, zone.entity_id)) {
        // Reached only when openValueChooser declined, so a zone with named choices prefers its
        // list over typing.
        beginValueEdit(app, source);
        handled = true;
    }
    // An unhandled source is kept, so the game's commands can still read it.
    if (handled) clearCommandSource(app.runtime);
    return handled;
}

void installZoneEditLinks(KivaApplication& app) {
    // The links the routing's per-event refresh leaves alone.
    KivaUiPendingValueChoice& c = app.valueChoice;
    c.picker = &app.refPicker;
    c.dropGoldAmount = &app.dropGoldAmount;
    // With no window there is nothing to rescale, so the new scale is only saved.
    c.onUiScaleChanged = [&app] {
        if (app.window)
            (void)applyUiScaleChange(*app.window, app.runtime, app.windowModes, app.inGame || app.particleEditor.open,
                                     &app.transients);
        else
            (void)saveSettings(settingsRoot());
    };
    c.onNumberCommitted = zoneEditHooks(app).onNumberCommitted;
    // The chosen value stays picked: the arrow keys step it on.
    c.onValueChosen = [&app](std::string_view window, std::string_view zone, std::string_view key) {
        (void)commitOpenEdit(app);
        // Set after the commit above, so the pick is the last state written.
        setPendingEditSelection(app.game, window, zone, key);
        markUiChanged(app.runtime, 0);
    };
}

namespace {

// A value choice whose window closed is dropped with its lists, and so is
// a value picked for the arrow keys in a window that closed.
void dropClosedValueChoice(KivaApplication& app) {
    const std::string& picked = app.game.pendingEdit.windowName;
    if (!picked.empty() && !isWindowOpen(app.runtime, picked)) clearPendingEditState(app.game);
    KivaUiPendingValueChoice& choice = app.valueChoice;
    // An empty window name means no choice is pending.
    if (choice.windowName.empty() || isWindowOpen(app.runtime, choice.windowName)) return;
    closeListBox(app.enumDropdown);
    closeRefPicker(app.refPicker);
    clearPendingValueChoice(choice);
    clearPendingEditState(app.game);
}

}  // namespace

// Stricter than keepEditsWithFocus: the edit survives only while its own window is open and
// focused, and having no focused window at all also commits it.
void syncEditStatesWithFocus(KivaApplication& app) {
    const std::optional<std::string> focused = focusedWindowName(app.runtime);
    const KivaUiZoneTextEdit& edit = app.zoneTextEdit;
    if (edit.active && (edit.windowName.empty() || !isWindowOpen(app.runtime, edit.windowName) || !focused ||
                        *focused != edit.windowName))
        (void)commitOpenEdit(app);
    followFocusedWindow(app.game, focused);
    dropClosedValueChoice(app);
}

void tickZoneTextEditFrame(KivaApplication& app) {
    KivaUiZoneTextEdit& edit = app.zoneTextEdit;
    if (!edit.active) return;
    // A zone that cannot be found gives an empty rectangle, and the edit is still ticked.
    const sf::FloatRect zoneRect = findZoneRect(app.runtime, edit.windowName, edit.zoneName).value_or(sf::FloatRect());
    tickZoneTextEdit(edit, zoneRect, zoneTextEditFont(app));
}

// The edit is left open only when its window is open and a different one has the focus. It is
// committed when its own window is focused, when nothing is, or when its window closed.
void keepEditsWithFocus(KivaApplication& app) {
    const std::optional<std::string> focused = focusedWindowName(app.runtime);
    const KivaUiZoneTextEdit& edit = app.zoneTextEdit;
    if (edit.active) {
        const bool open = !edit.windowName.empty() && isWindowOpen(app.runtime, edit.windowName);
        const bool otherFocused = focused && *focused != edit.windowName;
        if (!(open && otherFocused)) (void)commitOpenEdit(app);
    }
    followFocusedWindow(app.game, focused);
    dropClosedValueChoice(app);
}

// Builds a command source by hand, with both rectangle and point set, so that beginValueEdit takes
// the same path as a click on the zone.
void beginFocusZoneEdit(KivaApplication& app, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                        const sf::FloatRect& rect, sf::Vector2f point) {
    KivaUiCommandSource source;
    source.window = &window;
    source.zone = &zone;
    source.zoneRect = rect;
    source.hasZoneRect = true;
    source.point = point;
    source.hasPoint = true;
    beginValueEdit(app, source);
    // No button is down here: the caret stands where a press would put it,
    // and a pointer move selects nothing.
    endTextFieldSelectDrag(app.zoneTextEdit.field);
}
