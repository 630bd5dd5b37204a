/*
 * Carries out the binding of a pressed zone. runClickBinding settles which item the window to be
 * opened will show, and may refuse the press; runZoneAction then stores a list row, runs the
 * command, opens the window and closes the pressed one, in that order. A command that needs to
 * know the pressed zone finds it in rt.commandSource, which is set or cleared before the command
 * is issued. Commands and openings can rebuild the windows, so the pressed instance is held as a
 * reference and resolved again before it is closed.
 */
#include "ui/runtime/zone_action.hpp"

#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/user_action.hpp"
#include "ui/runtime/window_stack.hpp"

// Such a graphic reacts to a press even with an empty binding: zoneActsByKind lets it through and
// runZoneAction counts it as intrinsic.
bool isRaceBoundGraphicZone(const KivaUiEditableOwners& owners, const KivaUiZoneDefinition& z) {
    return z.kind == KivaUiZoneKind::graphic &&
           (z.entity_id == "Character.Race" || z.entity_id == "PlayerStats.Race" || isFigureKey(owners, z.entity_id));
}

// Decides for runClickBinding whether a press with an empty binding goes on to runZoneAction. A
// kind that gains behaviour of its own there has to pass this test too, or its presses are dropped
// first.
bool zoneActsByKind(const KivaUiRuntime& rt, const KivaUiZoneDefinition& z) {
    const KivaUiZoneKind k = z.kind;
    return k == KivaUiZoneKind::value_change_step || k == KivaUiZoneKind::button_enum ||
           k == KivaUiZoneKind::string_list || k == KivaUiZoneKind::interface_layout ||
           static_cast<bool>(zoneKindRow(rt.zoneKinds, k).click) || z.editable ||
           isRaceBoundGraphicZone(rt.editableOwners, z);
}

namespace {
// Replaces the whole source, so nothing from an earlier press remains. It keeps pointers to the
// zone and the windows, which hold only as long as those definitions stay in place.
void setSource(KivaUiRuntime& rt, const KivaUiWindowDefinition* window, const KivaUiZoneDefinition& zone,
               std::optional<sf::Vector2f> point, std::optional<sf::FloatRect> zoneRect, int clickKind,
               KivaUiModifiers mods, const KivaUiWindowDefinition* target) {
    KivaUiCommandSource s;
    s.window = window;
    s.zone = &zone;
    s.targetWindow = target;
    // The flags tell a missing point or rectangle from one that lies at zero.
    if (point) {
        s.point = *point;
        s.hasPoint = true;
    }
    if (zoneRect) {
        s.zoneRect = *zoneRect;
        s.hasZoneRect = true;
    }
    s.clickKind = clickKind;
    s.ctrl = mods.ctrl;
    s.alt = mods.alt;
    s.shift = mods.shift;
    rt.commandSource = s;
}

// The row of a string list under the point stores its text into bound values.
bool clickStringListRow(KivaUiRuntime& rt, const KivaUiOpenSurface& surface, const KivaUiZoneDefinition& zone,
                        const KivaUiWindowDefinition& listWindow, const KivaUiClickAction& act,
                        const sf::FloatRect& zoneRect, sf::Vector2f p, float offset) {
    const auto& hooks = rt.gameHooks;
    if (!hooks.stringListItems || !hooks.stringListRowAt) return false;
    const auto items = hooks.stringListItems(zone, listWindow);
    // The scroll offset goes into the hit test so that the row found is the one displayed at the
    // point. A negative row or one past the last item stores nothing.
    const int row = hooks.stringListRowAt(zone, zoneRect, p.x, p.y, offset, items);
    if (row < 0 || row >= static_cast<int>(items.size())) return false;
    const std::string text = items[static_cast<std::size_t>(row)];
    bool result = false;
    if (!act.set_entity_id.empty()) result = hooks.setEditableText && hooks.setEditableText(act.set_entity_id, text);
    // The target zone is looked up in the pressed window, not in listWindow. The first live zone
    // of that name ends the search, even if it has no entity to write to. One successful write of
    // the two is enough for true.
    if (!act.set_zone_id.empty() && surface.window) {
        for (const auto& z : surface.window->zones) {
            if (z.archived || z.system_name != act.set_zone_id) continue;
            if (!z.entity_id.empty() && hooks.setEditableText && hooks.setEditableText(z.entity_id, text))
                result = true;
            break;
        }
    }
    return result;
}
}  // namespace

bool runZoneAction(KivaUiRuntime& rt, const KivaUiOpenSurface& surfaceIn, const KivaUiZoneDefinition& zone,
                   const KivaUiClickBinding& binding, const KivaUiCommandFn& command,
                   std::optional<KivaItemInstance> item, std::optional<sf::Vector2f> point,
                   std::optional<sf::FloatRect> baseRectIn, const KivaUiWindowDefinition* ownerIn) {
    // Callbacks below may change the runtime's windows, so the rest reads this copy and not the
    // caller's reference.
    const KivaUiOpenSurface surface = surfaceIn;
    const sf::FloatRect baseRect = baseRectIn ? *baseRectIn : surface.rect;
    // The zone's rectangle is computed against this definition, which may differ from the pressed
    // window's; without one given, the pressed window serves.
    const KivaUiWindowDefinition* owner = ownerIn ? ownerIn : surface.window;
    const auto zoneRect = [&]() {
        return owner ? computeZoneRect(rt.contentSizes, baseRect, zone, *owner) : sf::FloatRect();
    };
    const KivaUiZoneKind kind = zone.kind;
    const auto& act = binding.act;

    // Stands before the interactive test, so a layout zone takes a press with a point even when it
    // is not interactive, and its binding is not run.
    if (kind == KivaUiZoneKind::interface_layout && point) {
        return handleInterfaceLayoutZoneClick(rt, zone, zoneRect(), point->x, point->y, rt.lastClickKind);
    }
    if (!zone.interactive || !surface.window) return false;

    // A copy of what a callback may destroy: the zone and the pressed instance.
    const KivaUiSurfaceRef ref = surfaceRefOf(rt, surface);
    std::optional<bool> rowResult;
    // The row is stored before the command runs, so a command in the same binding already finds
    // the new value.
    if (kind == KivaUiZoneKind::string_list && point && (!act.set_entity_id.empty() || !act.set_zone_id.empty())) {
        const auto& listWindow = (owner && !owner->system_name.empty()) ? *owner : *surface.window;
        float offset = 0.f;
        if (rt.listScrollStates) {
            // A list without stored scroll state is read with offset 0. The key is built from the
            // same listWindow that supplies the items.
            auto it = rt.listScrollStates->find(listKey(listWindow, zone));
            if (it != rt.listScrollStates->end()) offset = it->second.verticalRange.offset;
        }
        rowResult = clickStringListRow(rt, surface, zone, listWindow, act, zoneRect(), *point, offset);
    }

    const bool intrinsicKind = kind == KivaUiZoneKind::value_change_step || kind == KivaUiZoneKind::button_enum ||
                               zone.editable || isRaceBoundGraphicZone(rt.editableOwners, zone);
    if (!clickActionDoesSomething(act)) {
        // The kind's own click handler goes before the intrinsic handling, so a kind with a
        // handler never reaches the intrinsic command from here.
        if (const auto& click = zoneKindRow(rt.zoneKinds, kind).click) {
            if (!command) return false;
            std::optional<sf::FloatRect> r;
            if (point) r = zoneRect();
            const std::optional<std::string> text = click(zone, r, point, rt.lastClickKind);
            if (!text) return false;
            setSource(rt, surface.window, zone, point, r, rt.lastClickKind, rt.lastClickModifiers, nullptr);
            // An empty text means the handler took the press and needs no command, which counts as
            // success; no text at all has already returned false above.
            return text->empty() || command(*text);
        }
        if (intrinsicKind) {
            if (!command) return false;
            std::optional<sf::FloatRect> r;
            if (point) r = zoneRect();
            setSource(rt, surface.window, zone, point, r, rt.lastClickKind, rt.lastClickModifiers, nullptr);
            // The command text is the same for every such zone, so the zone, point, click kind and
            // modifiers reach the receiver only through the source set just before.
            return command("game:ui_intrinsic");
        }
        return false;
    }

    // use_zone asks for the zone's own behaviour, and the binding's command and window are not
    // looked at. A zone without such behaviour still reports the press as handled.
    if (act.action == KivaUiStandardAction::use_zone) {
        if (intrinsicKind && command) {
            std::optional<sf::FloatRect> r;
            if (point) r = zoneRect();
            setSource(rt, surface.window, zone, point, r, rt.lastClickKind, rt.lastClickModifiers, nullptr);
            return command("game:ui_intrinsic");
        }
        return true;
    }

    const bool hasCommand = hasNonBlank(act.client_cmd);
    const bool hasWindow = hasNonBlank(act.open_window);
    // A plain close on this window type is swallowed. With a command or a window to open the
    // binding goes on, but closeSurfaceAsUserAction still refuses to close the window.
    if (act.action == KivaUiStandardAction::close && surface.window->type == KivaUiWindowType::restore_player &&
        !hasCommand && !hasWindow)
        return true;

    // Everything the rest needs, copied: the callback may reload the profile.
    const std::string openWindow = act.open_window;
    const bool raiseOpened = act.raise_opened;
    const bool closeAfter = act.close_after;
    const auto standard = act.action;
    const bool setsValue = !act.set_entity_id.empty() || !act.set_zone_id.empty();
    const bool pressedEditorShown = surface.editorShown;

    if (hasCommand && command) {
        const std::string text = normalizeItemCommand(act.client_cmd);
        if (isSourceCommand(rt.sourceCommands, text)) {
            const KivaUiWindowDefinition* sourceWindow = surface.window;
            // When the zone belongs to another named window, the command is told about that one
            // and not the pressed surface's window.
            if (owner && owner != surface.window && !owner->system_name.empty() &&
                owner->system_name != surface.window->system_name)
                sourceWindow = owner;
            std::optional<sf::FloatRect> r;
            if (point) r = zoneRect();
            // Unlike the paths above, this passes click kind 0 and no modifiers, so a press with
            // Shift held looks like a plain one to the command.
            setSource(rt, sourceWindow, zone, point, r, 0, KivaUiModifiers{}, rt.transferTargetWindow);
        } else {
            // Cleared so that the command cannot pick up the source of an earlier press.
            rt.commandSource.reset();
        }
        // A failed command ends the binding: no window opens and the pressed one stays open.
        if (!command(text)) return false;
        // After a rebuild the window and zone pointers held here may no longer be valid, so the
        // remaining steps are skipped and the press counts as handled.
        if (windowsRebuiltSince(rt, ref)) return true;
    } else {
        rt.commandSource.reset();
    }

    bool opened = false;
    if (hasWindow) {
        const int index = findWindowIndex(rt, openWindow);
        if (index >= 0) {
            opened = true;
            {
                // The inner block ends the guard before the check for rebuilt windows.
                KivaUiUserAction guard(rt);
                openRuntimeWindow(rt, index, item, pressedEditorShown, true);
            }
            if (windowsRebuiltSince(rt, ref)) return true;
            // The index is looked up again because opening may have changed the list, and the
            // window is raised only if it is really open. If it is not and a copy has the focus,
            // the focus is refreshed instead.
            const int again = findWindowIndex(rt, openWindow);
            if (again >= 0 && again < static_cast<int>(rt.windows.size()) &&
                rt.windows[static_cast<std::size_t>(again)].open) {
                if (raiseOpened) bringWindowToFront(rt, again);
            } else if (rt.focusedCopyId != 0) {
                refreshFocus(rt);
            }
        }
    }

    bool closed = false;
    auto closePressed = [&]() {
        KivaUiOpenSurface fresh;
        // If the pressed instance is already gone, there is nothing to close. The flag makes a
        // second call do nothing, so a close action combined with closeAfter closes once.
        if (!closed && resolveSurfaceRef(rt, ref, fresh)) closeSurfaceAsUserAction(rt, fresh);
        closed = true;
    };
    // Runs ahead of the returns below, so a close action also takes effect together with a command
    // or an opened window.
    if (standard == KivaUiStandardAction::close) closePressed();
    if (hasCommand || opened) {
        if (closeAfter) closePressed();
        return true;
    }
    // Reached only when there was no command and no window was opened. A press that stored no row
    // returns false and leaves the window open despite closeAfter.
    if (setsValue) {
        const bool result = rowResult.value_or(false);
        if (result && closeAfter) closePressed();
        return result;
    }
    switch (standard) {
        case KivaUiStandardAction::close:
            return true;
        case KivaUiStandardAction::save:
            // Without a command function nothing is sent, yet the press still counts as handled.
            if (command) command("ui:save");
            return true;
        case KivaUiStandardAction::cancel:
            if (command) command("ui:cancel");
            return true;
        default:
            return false;
    }
}

bool runClickBinding(const KivaUiClickRun& run, const KivaUiClickBinding& binding) {
    if (!run.runtime || !run.zone) return false;
    KivaUiRuntime& rt = *run.runtime;
    const auto& zone = *run.zone;
    if (!clickActionDoesSomething(binding.act)) {
        if (!zoneActsByKind(rt, zone)) return false;
        return runZoneAction(rt, run.surface, zone, binding, run.command, std::nullopt, run.point, run.baseRect,
                             run.ownerWindow);
    }
    std::optional<KivaItemInstance> item;
    const auto& act = binding.act;
    // An unknown window name leaves the target null. The binding then runs without an item, and
    // runZoneAction finds no window to open either.
    const int index = hasNonBlank(act.open_window) ? findWindowIndex(rt, act.open_window) : -1;
    const KivaUiWindowDefinition* target = index >= 0 && index < static_cast<int>(rt.windows.size())
                                               ? rt.windows[static_cast<std::size_t>(index)].definition
                                               : nullptr;
    if (target) {
        const KivaUiWindowDefinition* keyWindow = run.keyWindow ? run.keyWindow : run.surface.window;
        const KivaUiWindowDefinition* owner = run.ownerWindow ? run.ownerWindow : run.surface.window;
        const sf::FloatRect zoneRect =
            owner ? computeZoneRect(rt.contentSizes, run.baseRect, zone, *owner) : sf::FloatRect();
        const KivaUiWindowType type = target->type;
        if (type == KivaUiWindowType::item_viewer) {
            if (!rt.zoneItemProvider || !keyWindow) return false;
            auto provided = rt.zoneItemProvider(*keyWindow, zone, zoneRect, run.point);
            // An empty slot refuses the whole press here, before the binding's command could run.
            if (!provided || !itemSlotOccupied(*provided)) return false;
            item = std::move(provided);
        } else if (windowShowsOneItem(type)) {
            // The game prepares the item; its window type's row says whether
            // the window opens and what it shows.
            const KivaUiWindowTypeRow* row = findWindowTypeRow(rt.windowTypes, type);
            if (!row || !row->prepareOpen || !keyWindow) return false;
            // A refusal also stops the binding's command. shownItem is asked only after this call,
            // because the preparation is what chooses the item.
            if (!row->prepareOpen(*keyWindow, zone, zoneRect, run.point)) return false;
            if (row->shownItem) {
                auto shown = row->shownItem();
                // An empty or missing item does not stop the opening; the window then opens
                // without one.
                if (shown && itemSlotOccupied(*shown)) item = std::move(shown);
            }
        }
    }
    return runZoneAction(rt, run.surface, zone, binding, run.command, std::move(item), run.point, run.baseRect,
                         run.ownerWindow);
}

// Closes a copy by erasing it and a profile window by hiding it. The copy path asks for permission
// and records the step itself, while the profile path runs under a KivaUiUserAction guard.
void closeSurfaceAsUserAction(KivaUiRuntime& rt, const KivaUiOpenSurface& surface) {
    if (!surface.window || surface.window->type == KivaUiWindowType::restore_player) return;
    const std::string name = surface.window->system_name;
    if (surface.copyIndex >= 0) {
        if (surface.copyIndex >= static_cast<int>(rt.windowCopies.size())) return;
        // The id is read out first because the erase works by id, while the index is only a
        // position in the list.
        const std::uint64_t id = rt.windowCopies[static_cast<std::size_t>(surface.copyIndex)].id;
        // Permission is asked before anything changes, and the step is recorded only after the
        // erase succeeded. A copy whose window has no name skips both.
        if (!name.empty() && !userActionAllowsSwitch(rt, name)) return;
        if (!eraseWindowCopy(rt, id)) return;
        refreshFocus(rt);
        if (!name.empty()) recordUserWindowStep(rt, name, false);
        return;
    }
    KivaUiUserAction guard(rt);
    setWindowVisible(rt, name, false, surface.editorShown);
}
