#pragma once
// The two settings files in the data root: migration, reading, seeding and
// the rewriting writer that keeps hand-written lines.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The largest settings file read: every key, binding and chat macro many
// times over.
inline constexpr std::uintmax_t kSettingsFileCap = 1024u * 1024u;

// The data root given to loadSettings; empty before.
const std::filesystem::path& settingsRoot();

// Start-up: migrate, read the system then the user file, seed both.
void loadSettings(const std::filesystem::path& root);

// Rewrites both files from the current values. A file that cannot be read
// or written stays as it was; the failure goes to the error stream and the
// result is false.
bool saveSettings(const std::filesystem::path& root);
// The first settings file a save of this run left as it was (unreadable or
// not writable), handed out once so the player can be told; empty after
// that and while every save succeeded.
std::filesystem::path takeUnsavedSettingsFile();
// Notes a settings file that a save would leave as it was (there but
// unreadable) as a failed save does, so the player is told even when
// nothing has been saved yet.
void noteUnwritableSettings(const std::filesystem::path& root);
// Removes the lines of these keys from the user settings file (keys a reset
// erased; saving keeps every line it does not write).
bool dropUserSettingsKeys(const std::filesystem::path& root, const std::vector<std::string>& keys);

// Reads a whole settings file; false when it cannot be read. Tests run as
// root, so they make a present file unreadable by swapping this in; null
// restores the real reader.
using SettingsFileReader = bool (*)(const std::filesystem::path& path, std::string& out);
void setSettingsFileReaderForTesting(SettingsFileReader reader);

void readSettingsFile(const std::filesystem::path& path, int fileClass);
void seedSettingsFile(const std::filesystem::path& path, int fileClass, std::string_view headerLine);
void migrateSettings(const std::filesystem::path& root);
bool writeSettingsFile(const std::filesystem::path& path, std::map<std::string, std::string> values,
                       std::span<const char* const> keyOrder);
std::map<std::string, std::string> readSettingsKeyValues(const std::filesystem::path& path);
