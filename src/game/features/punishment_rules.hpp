#pragma once
// The administrator punishment rules (admin_punishment_rules.cfg).

#include <filesystem>

void loadPunishmentRules(const std::filesystem::path& root);
