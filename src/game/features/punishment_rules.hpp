#pragma once
// The administrator punishment rules (admin_punishment_rules.cfg).

#include <filesystem>

struct KivaAdminContext;

void loadPunishmentRules(KivaAdminContext& admin, const std::filesystem::path& root);
