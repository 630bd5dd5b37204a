#pragma once
// The fixed table of seeded settings keys, the save orders and the rule that
// decides which of the two settings files a key belongs to.

#include <cstddef>
#include <span>
#include <string_view>

struct SettingsSchemaEntry {
    const char* key;
    const char* defaultText;  // exactly what seeding writes after "="
    const char* comment;      // a whole "#" line written above the key
    int fileClass;            // 0 user file, 1 system file
};

inline constexpr const char* kUserSettingsFileName = "client_settings.cfg";
inline constexpr const char* kSystemSettingsFileName = "client_system.cfg";

std::span<const SettingsSchemaEntry> settingsSchema();
std::span<const char* const> userSettingsKeyOrder();
std::span<const char* const> systemSettingsKeyOrder();
std::span<const char* const> settingsMigrationKeys();

// 0 user file, 1 system file, 2 neither.
int settingFileClass(std::string_view key);

// The diagnostic switches of the admin build; this client ignores them.
bool isAdminBuildLogKey(std::string_view key);
