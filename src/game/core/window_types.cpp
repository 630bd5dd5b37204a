/*
 * Closes windows by type and runs the per-type rows that features register. Closing goes through
 * setWindowVisible by system name, and followWindowTypes picks one callback per row from whether a
 * window of its type is open.
 */
#include "game/core/window_types.hpp"

#include "game/core/row_refusal.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"

#include <string>
#include <utility>
#include <vector>

void closeWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type) {
    // Names first: closing may reorder the runtime's windows.
    std::vector<std::string> names;
    // A window may have no definition, so the pointer is tested before its type is read.
    for (const KivaUiRuntimeWindow& w : runtime.windows)
        if (w.open && w.definition && w.definition->type == type) names.push_back(w.definition->system_name);
    for (const std::string& name : names) setWindowVisible(runtime, name, false, false);
}

void closeFirstWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type) {
    // Searches the profile rather than the runtime's windows; a type the profile lacks does
    // nothing.
    if (const KivaUiWindowDefinition* window = findWindowByType(runtime.profile, type))
        setWindowVisible(runtime, std::string(window->system_name), false, false);
}

void addWindowTypeRow(KivaWindowTypeRegistry& registry, KivaUiWindowType type, std::string_view owner,
                      KivaWindowTypeRow row) {
    reportRefusedRow("window type", std::to_string(static_cast<int>(type)), owner,
                     registerRow(registry, type, std::string(owner), std::move(row)));
}

void followWindowTypes(const KivaWindowTypeRegistry& registry, const KivaUiRuntime& runtime) {
    for (const auto& entry : registry.entries) {
        // Either callback may be left empty, and an empty std::function would throw if called.
        const auto& run = isWindowTypeOpen(runtime, entry.key) ? entry.row.open : entry.row.closed;
        if (run) run();
    }
}
