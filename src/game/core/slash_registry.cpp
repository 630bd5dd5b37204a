/*
 * Adds slash command rows to the registry and reports a word that is already held.
 */
#include "game/core/slash_registry.hpp"

#include "game/core/row_refusal.hpp"

#include <utility>

void addSlashRow(KivaSlashRegistry& registry, std::string word, std::string_view owner,
                 std::function<KivaSlashAnswer(std::string_view line)> parse) {
    // Copied because word is moved into registerRow, while the report still needs it.
    const std::string key = word;
    reportRefusedRow("slash command", key, owner,
                     registerRow(registry, std::move(word), std::string(owner), KivaSlashRow{std::move(parse)}));
}
