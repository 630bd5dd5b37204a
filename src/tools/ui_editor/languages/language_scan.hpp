#pragma once
// The interface languages the translation dialogs offer, scanned from the
// language files under the data root, and the opening of the translations
// dialog on one translatable text, and its end.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <filesystem>
#include <vector>

// The languages of the files in `root`'s language folder, "en" and "ru"
// first; the two built-in languages when there is none.
std::vector<KivaInterfaceLanguage> scanLanguageFolder(const std::filesystem::path& root);
void scanInterfaceLanguages(KivaUiWindowSettingsEditor& editor);
// 1 window display name, 2 zone display name, 3 zone label, 4 team leader
// prefix; 0 and nothing opens when there is no such text.
int openTranslationsDialog(KivaUiWindowSettingsEditor& editor, int field);
// Stores the dialog's rows as the target's translations (both labels and
// their looks for a two-state label), the plain text in the content
// language beside them; then the dialog is reset.
void applyTranslationsDialog(KivaUiWindowSettingsEditor& editor);
// Closed without storing; the language list stays.
void resetTranslationsDialog(KivaUiWindowSettingsEditor& editor);
