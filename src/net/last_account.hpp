#pragma once
// The two small files in the data root that remember the last account name
// and the last character of that account, so the title screen and the
// character list can preselect them.

#include "net/account_call.hpp"

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* kLastAccountFileName = "last_account.txt";
inline constexpr const char* kLastCharacterFileName = "last_character.txt";

// Leaves `out` unchanged when the file cannot be opened.
void readLastAccount(const std::filesystem::path& root, std::string& out);
// Writes the trimmed name (no line end) when it is not empty; a failed write
// keeps the old file.
void saveLastAccount(const std::filesystem::path& root, const std::string& accountName);
void readLastCharacter(const std::filesystem::path& root, const std::string& accountName,
                       std::string& outCharacterName);
void saveLastCharacter(const std::filesystem::path& root, const std::string& accountName,
                       const std::string& characterName);
// Index of the first character that is the same character as `name`
// (guild and ASCII case ignored); -1 when none or `name` is empty.
int findCharacterIndex(const std::vector<KivaAccountCharacter>& characters, const std::string& name);
