#include "game/spells/control_tables.hpp"

#include "base/localisation.hpp"

#include <string>
#include <utility>

namespace {

KivaUiTableColumn column(const char* key, const char* titleKey, const char* title, float width) {
    return {tr(titleKey, title), width, 0, key, false, {}};
}

}  // namespace

std::vector<KivaUiTableColumn> hotkeyTableColumns() {
    return {column("action", "game.controls.col.action", "Действие", 180.f),
            column("key", "game.controls.col.key", "Клавиша", 120.f),
            column("combat", "game.controls.col.combat", "В бою", 80.f),
            column("group", "game.controls.col.group", "Группа", 100.f)};
}

std::vector<KivaUiTableColumn> gestureTableColumns() {
    return {column("action", "game.controls.col.action", "Действие", 180.f),
            column("profession", "game.controls.col.profession", "Профессия", 120.f),
            column("slot1", "game.controls.col.slot1", "Слот 1", 140.f),
            column("slot2", "game.controls.col.slot2", "Слот 2", 140.f),
            column("combat", "game.controls.col.combat", "Боевой", 140.f)};
}

std::vector<KivaUiTableRow> hotkeyTableRows(KivaControlBindings& controls,
                                            const std::vector<KivaUiWindowDefinition>* windows) {
    // Minimal until controls are built: no action, step or window binding
    // tables exist yet, so there are no rows.
    (void)controls;
    (void)windows;
    return {};
}

std::vector<KivaUiTableRow> gestureTableRows() {
    // Minimal until controls are built: no gesture table exists yet.
    return {};
}
