/*
 * Passes a feature's rows to the interface registries and logs refusals. Each registry call
 * returns the current holder's name when the row is refused, and an empty optional when it is
 * taken.
 */
#include "game/core/zone_kind_rows.hpp"

#include <string>
#include <utility>

#include "base/startup_log.hpp"

void fillGameZoneKindRow(KivaUiRuntime& runtime, KivaUiZoneKind kind, std::string_view feature,
                         KivaUiZoneKindRow entries) {
    if (const auto holder = fillZoneKindRow(runtime.zoneKinds, kind, feature, std::move(entries)))
        writeStartupLog(std::string(feature) + ": the zone kind " + zoneKindName(kind) + " row is held by " + *holder);
}

void fillGameWindowTypeRow(KivaUiRuntime& runtime, KivaUiWindowTypeRow row) {
    // Owner and type are copied first because the row is moved into the call below, and the log
    // line still needs them afterwards.
    const std::string feature = row.owner;
    const KivaUiWindowType type = row.type;
    if (const auto holder = fillWindowTypeRow(runtime.windowTypes, std::move(row)))
        writeStartupLog(feature + ": the window type " + std::to_string(static_cast<int>(type)) + " row is held by " +
                        *holder);
}

void addGameSourceCommand(KivaUiRuntime& runtime, KivaUiSourceCommandRow row) {
    // Copied before the move for the same reason.
    const std::string feature = row.owner;
    const std::string command = row.command;
    if (const auto holder = addSourceCommandRow(runtime.sourceCommands, std::move(row)))
        writeStartupLog(feature + ": the source command " + command + " row is held by " + *holder);
}
