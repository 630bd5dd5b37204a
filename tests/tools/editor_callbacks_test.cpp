// The window settings editor's answers to the preview and its pickers:
// toggle states, the language and number sort orders and key labels.
#include "base/localisation.hpp"
#include "tools/ui_editor/editor_callbacks.hpp"
#include "ui/model/entity_keys.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the answers an editor gives from its own state, with no window on screen. A toggle's
// state is looked up in layers: the depend-key switches first, then the state set in the preview,
// then the zone's saved_on. The sort orders and key labels need only their arguments and the
// current interface language.
KivaUiZoneDefinition toggle(const std::string& name, const std::string& key, bool savedOn) {
    KivaUiZoneDefinition z = makeZone(name, 0, 0, 10, 10, KivaUiZoneKind::button_on_off);
    z.entity_id = key;
    z.saved_on = savedOn;
    return z;
}

TEST(EditorCallbacks, ToggleStatesComeFromThePreviewThenTheZones) {
    KivaUiWindowSettingsEditor e;
    e.workingWindow.zones = {makeZone("label", 0, 0, 10, 10, KivaUiZoneKind::label),
                             toggle("first", "Client.Key", true), toggle("second", "Client.Key", false),
                             toggle("plain", "", false)};
    // A reference to the editor's own zones, so the zones passed in are the ones the editor
    // searches.
    const auto& z = e.workingWindow.zones;
    EXPECT_FALSE(previewToggleStateOf(e, e.workingWindow, z[0]));
    EXPECT_TRUE(previewToggleStateOf(e, e.workingWindow, z[1]));
    EXPECT_TRUE(toggleStateByKey(e, "Client.Key"));  // the first zone in order answers
    // This zone has no entity key, so its name serves as the key, both for reading and for the
    // preview state set below.
    EXPECT_FALSE(toggleStateByKey(e, "plain"));
    setPreviewToggleState(e, z[3], true);
    EXPECT_TRUE(toggleStateByKey(e, "plain"));
    EXPECT_FALSE(toggleStateByKey(e, "missing"));
    e.dependPreviewKeys["Client.Key"] = false;  // switched in the depend-key strip: overrides both
    EXPECT_FALSE(toggleStateByKey(e, "Client.Key"));
}

TEST(EditorCallbacks, SortOrdersAndKeyLabels) {
    std::vector<std::string> codes = {"de", "ru", "en", "fr"};
    // English and Russian lead, the remaining codes follow alphabetically.
    std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return languageCodeLess(a, b); });
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "de", "fr"}));
    std::vector<std::string> numbers = {"10", "", "-3", "2"};
    // Ordered by value, where plain text order would put "10" before "2"; an empty text counts as
    // zero, between -3 and 2.
    std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return numericTextLess(a, b); });
    EXPECT_EQ(numbers, (std::vector<std::string>{"-3", "", "2", "10"}));

    // The language is shared by the whole process, so it is put back at the end. The assertion
    // that can leave the test early stands before the first change.
    const int language = getUiLanguage();
    const KivaEntityKeyTable table = entityKeyTable();
    ASSERT_GT(table.count, 0u);
    const std::string key = table.rows[0].key;
    setUiLanguage(0);
    EXPECT_EQ(entityKeyLabel(key), table.rows[0].display_name);
    EXPECT_EQ(entityKeyLabel("Not.A.Key"), "Not.A.Key");
    setUiLanguage(1);
    // In language 1 the label is the part after the last full stop.
    EXPECT_EQ(entityKeyLabel("Not.A.Key"), "Key");
    setUiLanguage(language);
}

}  // namespace
