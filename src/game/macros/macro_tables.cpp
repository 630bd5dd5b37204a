#include "game/macros/macro_tables.hpp"

#include "base/localisation.hpp"

namespace {

KivaUiTableColumn column(const char* key, const char* titleKey, const char* title, float width, bool numeric) {
    return {tr(titleKey, title), width, 0, key, numeric, {}};
}

}  // namespace

std::vector<KivaUiTableColumn> macroListColumns() {
    return {column("name", "game.macro.col.name", "Имя", 220.f, false),
            column("steps", "game.macro.col.steps", "Шаги", 70.f, true)};
}

std::vector<KivaUiTableRow> macroListRows(const KivaGame&) {
    // Minimal until macros are built: no macro list exists yet.
    return {};
}

std::vector<KivaUiTableColumn> macroStepColumns() {
    return {column("action", "game.macro.col.action", "Действие", 240.f, false),
            column("hp", "game.macro.col.hp", "Жизни %", 80.f, true),
            column("repeat", "game.macro.col.repeat", "Повтор", 70.f, true),
            column("pause", "game.macro.col.pause", "Пауза, мс", 90.f, true)};
}

std::vector<KivaUiTableRow> macroStepRows(const KivaGame&) {
    // Minimal until macros are built: no macro is open, so there are no steps.
    return {};
}
