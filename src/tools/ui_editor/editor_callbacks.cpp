/*
 * Answers what the zone drawing and the pickers ask of the window settings editor. Preview toggle
 * states live in maps on the editor, so switching one leaves the edited window alone; a zone with
 * no entry falls back to its saved_on. The sort orders and the key label keep no state here.
 */
#include "tools/ui_editor/editor_callbacks.hpp"

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "ui/model/entity_keys.hpp"

namespace {

int languageRank(std::string_view code) { return code == "en" ? 0 : code == "ru" ? 1 : 2; }

// An empty text sorts before "0", and a text with no readable number ties with "0".
long long numericSortKey(std::string_view text) {
    if (text.empty()) return -1;
    long long v = 0;
    return readLeadingInteger(text, v) ? v : 0;
}

}  // namespace

bool previewToggleStateOf(const KivaUiWindowSettingsEditor& e, const KivaUiWindowDefinition&,
                          const KivaUiZoneDefinition& zone) {
    return zoneKindIs(zone.kind, KivaZoneKindTrait::toggle) && previewToggleStateOf(e, zone);
}

bool previewToggleStateOf(const KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone) {
    const auto it = e.previewToggleStates.find(zone.system_name);
    return it != e.previewToggleStates.end() ? it->second : zone.saved_on;
}

void setPreviewToggleState(KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone, bool on) {
    e.previewToggleStates[zone.system_name] = on;
}

bool toggleStateByKey(const KivaUiWindowSettingsEditor& e, std::string_view key) {
    if (!key.empty())
        if (const auto it = e.dependPreviewKeys.find(std::string(key)); it != e.dependPreviewKeys.end())
            return it->second;
    for (const KivaUiZoneDefinition& z : e.workingWindow.zones) {
        if (!zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) continue;
        // A zone that has an entity_id is matched by it alone; its system_name then does not find
        // it.
        const std::string& name = z.entity_id.empty() ? z.system_name : z.entity_id;
        if (name == key) return previewToggleStateOf(e, z);
    }
    return false;
}

bool languageCodeLess(std::string_view a, std::string_view b) {
    const int ra = languageRank(a), rb = languageRank(b);
    // For "ru" and "de" the ranks 1 and 2 decide; "de" and "fr" tie at 2 and compare by bytes.
    return ra != rb ? ra < rb : a < b;
}

bool numericTextLess(std::string_view a, std::string_view b) { return numericSortKey(a) < numericSortKey(b); }

std::string entityKeyLabel(std::string_view key) {
    const KivaEntityKeyInfo* info = findEntityKeyInfo(key);
    const std::string fallback = info && info->display_name ? std::string(info->display_name) : std::string(key);
    const std::string& text = tr("entity." + std::string(key), fallback);
    // A text equal to the fallback counts as untranslated, so in English "a.b.c" becomes "c" even
    // when the registry has a name for it.
    if (getUiLanguage() != 1 || text != fallback) return text;
    const std::size_t dot = key.rfind('.');
    return std::string(dot == std::string_view::npos ? key : key.substr(dot + 1));
}
