#pragma once
// Each character's spell HUD in a text file of its own:
// <root>/spell_binds/<character>.cfg, format 2.

#include "game/spells/spell_hud_model.hpp"

#include <filesystem>
#include <string>
#include <string_view>

// How far hand-edited indexes may grow the lists.
inline constexpr int kSpellBindCellIndexMax = kSpellGridMax * kSpellGridMax;
inline constexpr int kSpellbookHotkeyMax = 512;

std::filesystem::path spellBindsPath(const std::filesystem::path& root, std::string_view character);
// The file's text for the HUD.
std::string spellBindsText(const KivaSpellHud& hud);
// False without a character or when the file cannot be written; a failed
// write leaves the old file as it was.
bool writeSpellBinds(const KivaSpellHud& hud, const std::filesystem::path& root);
void writeSpellPanelSettings(std::string& out, std::string_view prefix, const KivaSpellPanel& panel);
void writeSpellSlotKeys(std::string& out, std::string_view prefix, int index, const KivaSpellCell& slot);

// Resets the HUD for the character, then reads its file; true only for a
// file of format 2.
bool readSpellBinds(KivaSpellHud& hud, const std::filesystem::path& root, const std::string& character);
bool isLegacySpellBindsText(std::string_view text);
void applySpellPanelSettingKey(KivaSpellPanel& panel, std::string_view key, std::string_view value);
// Cut at the first "="; false without one or with an empty key.
bool splitKeyValueLine(std::string_view line, std::string_view& key, std::string_view& value);
// The leading decimal number; `fallback` for none, out of range, NaN or infinity.
float parseFloatText(std::string_view text, float fallback);
