#pragma once
// Where interface profiles live, how they are listed, and the reader that
// turns a .ui file into a KivaUiProfile.

#include "ui/model/profile.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// <root>/tga/menuimg/interface
std::filesystem::path interfaceProfileDir(const std::filesystem::path& root);
// <interface folder>/<name>.ui; empty when the name is not one safe file-name
// component (a profile name never leaves its folder).
std::filesystem::path interfaceProfilePath(const std::filesystem::path& root, std::string_view name);
// Stems of the regular ".ui" files of the folder, sorted by bytes.
std::vector<std::string> listInterfaceProfiles(const std::filesystem::path& root);

// A profile is a user's file: what it may hold is capped while reading, and
// sections beyond a cap are skipped with one line on the error stream.
constexpr std::size_t kMaxProfileWindows = 512;
constexpr std::size_t kMaxWindowZones = 4096;
constexpr std::size_t kMaxProfileZones = 16384;
constexpr std::size_t kMaxZoneEnumStates = 256;
// Grid columns and rows above this read as this; 0 and below are kept (the
// grids give them their defaults) and every grid is drawn cell by cell.
constexpr int kMaxInventoryGridSide = 64;
constexpr std::size_t kMaxProfileEnumStates = 16384;

// The largest profile file read: many times the largest real profile, and
// far below what would take seconds and hundreds of megabytes to hold.
constexpr std::uintmax_t kMaxProfileFileBytes = 8u * 1024u * 1024u;

// False (profile untouched) when the file cannot be read, is past
// kMaxProfileFileBytes, or holds no window; `why` then says which.
// `cutShort`, when given, tells whether the file was cut (a full disk, a copy
// broken off): its last line has no line end and is not whole (it ends
// inside a letter, or is no line of the format); that line is not read. A
// whole last line without its end is read. `text`, when given, takes the
// text that was read (without a broken last line).
bool readInterfaceProfile(const std::filesystem::path& path, KivaUiProfile& profile, std::string* why = nullptr,
                          bool* cutShort = nullptr, std::string* text = nullptr);
// The same on text already in memory (used by the file reader); returns the
// number of windows the text itself holds.
std::size_t readInterfaceProfileText(std::string_view text, KivaUiProfile& profile);

// The keys of a [zone] and a [window] section (zone_fields.hpp,
// window_fields.hpp); false when no row takes the key.
bool parseZoneKey(std::string_view key, std::string_view value, KivaUiZoneDefinition& zone);
bool parseWindowKey(std::string_view key, std::string_view value, KivaUiWindowDefinition& window);

// A button_enum zone after loading: interactive, a default binding in each
// empty enum list, and its options rebuilt from its bound key.
void ensureButtonEnumDefaults(KivaUiZoneDefinition& zone);
