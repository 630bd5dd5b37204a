#include "game/features/punishment_rules.hpp"

// Minimal until the admin tools are built: the rule list stays empty.
void loadPunishmentRules(KivaAdminContext&, const std::filesystem::path&) {}
