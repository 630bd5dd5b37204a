/*
 * Finds the languages the interface can use and moves texts between the profile and the
 * translations dialog. Opening the dialog copies the texts, and for a toggle's label also the
 * styles, into fields of the editor; edits stay there until applyTranslationsDialog stores them
 * and resets the dialog. The text columns are built from interfaceLanguages and stored against it
 * again, so that list should not change in between. A toggle's label has one column for each
 * state, while other texts use the on column alone.
 */
#include "tools/ui_editor/languages/language_scan.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/editor_callbacks.hpp"
#include "tools/ui_editor/editor_prefs.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"

#include <algorithm>

#include <system_error>

namespace fs = std::filesystem;

namespace {

// A font_px of 0 becomes 14, the size resetTranslationsDialog also starts from.
KivaUiTextStyle styleOfState(const KivaUiStateStyle& s) {
    KivaUiTextStyle style;
    style.font_px = s.font_px == 0 ? 14 : s.font_px;
    style.font_id = s.font_id;
    style.text_color = s.text_color;
    style.bold = s.text_bold;
    style.italic = s.text_italic;
    style.underline = s.text_underline;
    return style;
}

// The reverse of styleOfState. A style field added to one has to be added to the other and to the
// zone copy in applyTranslationsDialog, or an edit of it would be lost.
void writeStateStyle(const KivaUiTextStyle& style, KivaUiStateStyle& s) {
    s.font_px = style.font_px;
    s.font_id = style.font_id;
    s.text_color = style.text_color;
    s.text_bold = style.bold;
    s.text_italic = style.italic;
    s.text_underline = style.underline;
}

// The texts of one column, by language code, and the plain text of the content language.
void storeColumn(const KivaUiWindowSettingsEditor& e, const std::vector<KivaTextField>& column,
                 KivaLocalizedText& texts, std::string& plain) {
    // The texts must be updated first, because the plain text is then looked up in them.
    applyTabTitleRow(column, e.interfaceLanguages, texts);
    plain = localizedTextFor(texts, e.contentLanguage);
}

}  // namespace

// The list is never empty: English and Russian stand in when the folder is missing or holds no
// usable file. Each code appears once.
std::vector<KivaInterfaceLanguage> scanLanguageFolder(const fs::path& root) {
    std::vector<KivaInterfaceLanguage> list;
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path folder = root.empty() ? fs::path() : languageFolder(root);
    if (!folder.empty() && fs::is_directory(folder, ec)) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError) && it->path().extension() == ".lang") files.push_back(it->path());
        }
    }
    // Sorted, so that of two files sharing a code the same one is kept on every system.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const KivaLangDocument doc = readLangFile(file);
        KivaInterfaceLanguage language;
        if (auto c = doc.values.find("code"); c != doc.values.end()) language.code = c->second;
        if (auto n = doc.values.find("name"); n != doc.values.end()) language.name = n->second;
        // An absent code and an empty one are treated alike: EN.lang without a code is listed as
        // en, and without a name it is also shown as en.
        if (language.code.empty()) language.code = file.stem().string();
        language.code = toLowerAscii(language.code);
        if (language.name.empty()) language.name = language.code;
        if (!isListedLanguageCode(language.code)) continue;
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const KivaInterfaceLanguage& l) { return l.code == language.code; });
        if (!known) list.push_back(std::move(language));
    }
    if (list.empty()) return {{"en", "English"}, {"ru", "Русский"}};
    // The path order served only to choose between files of one code; the finished list is ordered
    // by code.
    std::sort(list.begin(), list.end(), [](const KivaInterfaceLanguage& a, const KivaInterfaceLanguage& b) {
        return languageCodeLess(a.code, b.code);
    });
    return list;
}

void scanInterfaceLanguages(KivaUiWindowSettingsEditor& e) { e.interfaceLanguages = scanLanguageFolder(e.dataRoot); }

// Returns the field when the dialog opens and 0 when the field has no text to translate.
int openTranslationsDialog(KivaUiWindowSettingsEditor& e, int field) {
    // The columns and the focus index below are built from this list, so the scan comes first.
    scanInterfaceLanguages(e);
    e.translationField = field;
    e.translationOnOff = false;
    e.translationStyleRows = false;
    // The branch with one column does not fill the off column, so what an earlier toggle left
    // there has to go.
    e.translationOffFields.clear();
    const std::string code = languageCode(e.contentLanguage);
    // Stays at the first language when the content language is not among those found.
    e.translationFocusLanguage = 0;
    for (std::size_t i = 0; i < e.interfaceLanguages.size(); ++i)
        if (e.interfaceLanguages[i].code == code) e.translationFocusLanguage = static_cast<int>(i);
    KivaUiZoneDefinition* zone = selectedZoneDef(e);
    if (field == 3 && zone && zoneKindIs(zone->kind, KivaZoneKindTrait::toggle)) {
        e.translationOnOff = true;
        e.translationStyleRows = true;
        // Column 0 is the on state and column 1 the off state, so the focus starts on the state
        // being edited.
        e.translationFocusColumn = e.editingOnState ? 0 : 1;
        e.translationOnStyle = styleOfState(zone->on.style);
        e.translationOffStyle = styleOfState(zone->off.style);
        e.translationOnFields = buildTabTitleRow(e.interfaceLanguages, zone->on.style.label_texts);
        e.translationOffFields = buildTabTitleRow(e.interfaceLanguages, zone->off.style.label_texts);
    } else {
        const KivaLocalizedText* text = translatableTextOf(e, field);
        if (!text) {
            e.translationField = 0;
            return 0;
        }
        e.translationFocusColumn = 0;
        e.translationOnFields = buildTabTitleRow(e.interfaceLanguages, *text);
    }
    e.translationOpen = true;
    auto& column = e.translationFocusColumn == 1 ? e.translationOffFields : e.translationOnFields;
    // The range test also covers an empty column. Caret and anchor both go to the end, so typing
    // continues the text and nothing is selected.
    if (e.translationFocusLanguage < static_cast<int>(column.size())) {
        KivaTextField& focused = column[static_cast<std::size_t>(e.translationFocusLanguage)];
        focused.caret = focused.anchor = focused.text.size();
    }
    return field;
}

// The root is stored before the scan, which reads it from the editor.
void setEditorDataRoot(KivaUiWindowSettingsEditor& editor, const fs::path& root) {
    editor.dataRoot = root;
    scanInterfaceLanguages(editor);
    KivaEditorPrefs prefs;
    loadEditorPrefs(root, prefs);
    editor.previewText = prefs.previewText;
    editor.previewGraphics = prefs.previewGraphics;
    editor.previewArchived = prefs.previewArchived;
    editor.previewBorders = prefs.previewBorders;
}

// Both branches end in the reset, so the dialog closes even when its target is gone and nothing
// was stored. The reset has to come last, as it clears the columns being stored.
void applyTranslationsDialog(KivaUiWindowSettingsEditor& e) {
    KivaUiZoneDefinition* zone = selectedZoneDef(e);
    if (e.translationOnOff && e.translationField == 3 && zone) {
        storeColumn(e, e.translationOnFields, zone->on.style.label_texts, zone->on.style.label);
        storeColumn(e, e.translationOffFields, zone->off.style.label_texts, zone->off.style.label);
        writeStateStyle(e.translationOnStyle, zone->on.style);
        writeStateStyle(e.translationOffStyle, zone->off.style);
        // The zone's own text fields follow the state being edited. Without this copy they would
        // keep the look from before the dialog.
        const KivaUiStateStyle& edited = e.editingOnState ? zone->on.style : zone->off.style;
        zone->font_px = edited.font_px;
        zone->font_id = edited.font_id;
        zone->text_color = edited.text_color;
        zone->text_bold = edited.text_bold;
        zone->text_italic = edited.text_italic;
        zone->text_underline = edited.text_underline;
    } else {
        std::string* plain = nullptr;
        // When this returns texts it must also have set plain, since both are dereferenced.
        if (KivaLocalizedText* texts = translatableTextOf(e, e.translationField, &plain))
            storeColumn(e, e.translationOnFields, *texts, *plain);
    }
    resetTranslationsDialog(e);
}

// Edits that were not applied are dropped here. The focus language becomes -1, which is the index
// of no row.
void resetTranslationsDialog(KivaUiWindowSettingsEditor& e) {
    e.translationField = 0;
    e.translationOpen = false;
    e.translationOnOff = false;
    e.translationStyleRows = false;
    KivaUiTextStyle look;
    look.font_px = 14;
    e.translationOnStyle = e.translationOffStyle = look;
    e.translationOnFields.clear();
    e.translationOffFields.clear();
    e.translationFocusLanguage = -1;
    e.translationFocusColumn = 0;
}
