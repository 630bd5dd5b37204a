/*
 * Builds the columns and rows of the two macro tables from the game's macro state. Each row has a
 * prefixed key, by which the selection is kept, and the index of its source record. Cells are
 * matched to columns by position, so a column added or moved needs the same change in the row
 * builder. Pending steps are left out of both the step count and the step rows.
 */
#include "game/macros/macro_tables.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "game/macros/macro_files.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/model/zone_kind_traits.hpp"

#include <algorithm>
#include <utility>

namespace {

KivaUiTableColumn column(const char* key, const char* titleKey, const char* title, float width, bool numeric) {
    return {tr(titleKey, title), width, KivaUiTableCellKind::text, key, numeric, {}};
}

// Takes the texts by value so that each can be moved into its cell; the cell order is the order of
// the list passed in.
KivaUiTableRow row(std::string key, int index, std::vector<std::string> texts) {
    KivaUiTableRow r;
    r.key = std::move(key);
    r.sourceIndex = index;
    for (std::string& text : texts) {
        KivaUiTableCell cell;
        cell.text = std::move(text);
        r.cells.push_back(std::move(cell));
    }
    return r;
}

}  // namespace

std::vector<KivaUiTableColumn> macroListColumns() {
    return {column("name", "game.macro.col.name", "Имя", 220.f, false),
            column("steps", "game.macro.col.steps", "Шаги", 70.f, true)};
}

std::vector<KivaUiTableRow> macroListRows(const KivaGame& game) {
    std::vector<KivaUiTableRow> rows;
    const auto& macros = game.macros.macros;
    for (std::size_t i = 0; i < macros.size(); ++i) {
        // Counts what macroStepRows would show: a macro of five steps with one pending reads "4".
        const auto shown = std::count_if(macros[i].steps.begin(), macros[i].steps.end(),
                                         [](const KivaMacroStep& s) { return !s.pending; });
        rows.push_back(row("m:" + macros[i].name, static_cast<int>(i), {macros[i].name, std::to_string(shown)}));
    }
    return rows;
}

std::vector<KivaUiTableColumn> macroStepColumns() {
    return {column("action", "game.macro.col.action", "Действие", 240.f, false),
            column("hp", "game.macro.col.hp", "Жизни %", 80.f, true),
            column("repeat", "game.macro.col.repeat", "Повтор", 70.f, true),
            column("pause", "game.macro.col.pause", "Пауза, мс", 90.f, true)};
}

std::vector<KivaUiTableRow> macroStepRows(const KivaGame& game) {
    std::vector<KivaUiTableRow> rows;
    const KivaMacro* macro = currentMacro(game.macros);
    if (!macro) return rows;
    for (std::size_t i = 0; i < macro->steps.size(); ++i) {
        const KivaMacroStep& s = macro->steps[i];
        if (s.pending) continue;
        // The index is the position in macro->steps, not in the table. With step 1 pending, the
        // rows carry 0 and 2. A threshold below 1 means none and leaves its cell blank.
        rows.push_back(row("s:" + std::to_string(s.id), static_cast<int>(i),
                           {macroStepCaption(s), s.hpPercent >= 1 ? std::to_string(s.hpPercent) : std::string(),
                            std::to_string(s.repeat), std::to_string(s.pauseMs)}));
    }
    return rows;
}

// Archived zones do not count, and only the given zones are examined, not the pages of tab hosts
// among them.
bool zonesShowMacroSteps(const std::vector<KivaUiZoneDefinition>& zones) {
    const int steps = tableContentSourceFromName("macro_steps");
    return std::any_of(zones.begin(), zones.end(), [steps](const KivaUiZoneDefinition& z) {
        return zoneKindHas(z.kind, KivaUiZoneKindTrait::sourcedTable) && !z.archived && z.table_content_source == steps;
    });
}
