#include "game/core/zone_kind_rows.hpp"

#include <string>
#include <utility>

#include "base/startup_log.hpp"

void fillGameZoneKindRow(KivaUiRuntime& runtime, KivaUiZoneKind kind, std::string_view feature,
                         KivaUiZoneKindRow entries) {
    if (const auto holder = fillZoneKindRow(runtime.zoneKinds, kind, feature, std::move(entries)))
        writeStartupLog(std::string(feature) + ": the zone kind " + zoneKindName(kind) + " row is held by " + *holder);
}

void fillGameWindowTypeRow(KivaUiRuntime& runtime, KivaUiWindowType type, std::string_view feature,
                           KivaUiWindowOpenFn prepareOpen) {
    if (const auto holder = fillWindowTypeRow(runtime.windowTypes, type, feature, std::move(prepareOpen)))
        writeStartupLog(std::string(feature) + ": the window type " + std::to_string(static_cast<int>(type)) +
                        " row is held by " + *holder);
}
