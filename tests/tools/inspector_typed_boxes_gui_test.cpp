// Typed boxes of the zone inspector in the running client: a box starts from
// the value its row shows, leaving it unchanged changes nothing, and an
// emptied number box stores its own default. Presses on the zones tab, keys
// into the box, then the profile file as saved.
#include "base/language_scope.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using InspectorTypedBoxesTest = DemoRootAppTest;
using K = KivaUiZoneKind;

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

KivaSettingsColumns zonesColumns(KivaApplication& app) {
    return layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
}

// The zones tab with the only zone selected by a press on its list row.
AppStep zonesTabOnTheZone() {
    return [](KivaApplication& app) {
        KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
        EXPECT_EQ(e.activeTab, KivaSettingsTab::zones);
        press(app, centre(zoneListRowRect(e, zoneListRect(e, zonesColumns(app)), 0)));
        EXPECT_EQ(e.selectedZone, 0);
        return e.selectedZone == 0;
    };
}

// The value box of the inspector's row `row`, not scrolled.
sf::FloatRect inspectorBox(KivaApplication& app, int row) {
    const KivaSettingsColumns c = zonesColumns(app);
    const sf::FloatRect panel = inspectorColumnRect(c);
    return {panel.left + c.labelWidth, panel.top + 8.f + 26.f * static_cast<float>(row),
            c.inspectorWidth - c.labelWidth - 8.f, 22.f};
}

// A point in the value box of the inspector's row `row`, not scrolled.
sf::Vector2f inspectorRow(KivaApplication& app, int row) {
    const sf::FloatRect box = inspectorBox(app, row);
    return {box.left + 6.f, box.top + 11.f};
}

// Pixels inside `r`, clear of its outline, brighter than any box fill.
int lightPixels(const sf::Image& shot, const sf::FloatRect& r) {
    int n = 0;
    for (unsigned y = static_cast<unsigned>(r.top) + 2; y + 2 < static_cast<unsigned>(r.top + r.height); ++y)
        for (unsigned x = static_cast<unsigned>(r.left) + 2; x + 2 < static_cast<unsigned>(r.left + r.width); ++x)
            if (shot.getPixel(x, y).r > 110) ++n;
    return n;
}

// Presses a box, expects the field it opens and what it starts from, then
// types `typed` over it (nothing typed leaves it as it is) and leaves by Tab.
void editBox(KivaApplication& app, sf::Vector2f at, int id, const std::string& shown, const char* typed) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    press(app, at);
    EXPECT_EQ(e.activeFieldId, id);
    EXPECT_EQ(e.fieldEditor.text, shown) << "field " << id;
    if (typed) {
        pressKey(app, sf::Keyboard::A, true);
        pressKey(app, sf::Keyboard::Delete);
        typeText(app, typed);
    }
    pressKey(app, sf::Keyboard::Tab);
    EXPECT_EQ(e.activeFieldId, 0);
}

KivaUiEnumState enumState(int value, const std::string& plain, const std::string& ru, const std::string& en,
                          int fontPx) {
    KivaUiEnumState s;
    s.value = value;
    s.style.label = plain;
    s.style.label_texts.ru = ru;
    s.style.label_texts.en = en;
    s.style.font_px = fontPx;
    return s;
}

const KivaUiZoneDefinition* savedZone(const KivaUiWindowDefinition* w, const std::string& name) {
    if (!w) return nullptr;
    for (const KivaUiZoneDefinition& z : w->zones)
        if (z.system_name == name) return &z;
    return nullptr;
}

// An enum state's label box and size box show the state's label in the
// content language and its size; left unchanged they change nothing, and a
// typed label goes to that language only.
TEST_F(InspectorTypedBoxesTest, EnumStateBoxesStartFromTheShownLabelAndSize) {
    struct Case {
        int language;
        const char* shownLabel;
        const char* typedLabel;  // null: the box is left as it is
        const char* typedSize;
        KivaUiEnumState saved;
    };
    const Case cases[] = {
        {0, "Низкий", nullptr, nullptr, enumState(1, "Low", "Низкий", "Low en", 20)},
        {1, "Low en", nullptr, nullptr, enumState(1, "Low", "Низкий", "Low en", 20)},
        {0, "Низкий", "Mid", "30", enumState(1, "Mid", "Mid", "Low en", 30)},
        {1, "Low en", "Mid", "9", enumState(1, "Mid", "Низкий", "Mid", 9)},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + (c.typedLabel ? " typed" : " left"));
        if (!first) {
            // Each case starts from the demo's files, as the first does.
            TearDown();
            root = makeDemoRoot();
            SetUp();
        }
        first = false;
        const std::string name = "probe_enum_boxes";
        KivaUiWindowDefinition window = probeWindow(name, KivaUiWindowType::user_window);
        KivaUiZoneDefinition levels = probeZone("levels", 40, K::button_enum);
        levels.enum_states = {enumState(1, "Low", "Низкий", "Low en", 20), enumState(2, "High", "", "", 16)};
        window.zones = {levels};
        KivaUiProfile profile;
        const KivaUiWindowDefinition* saved = nullptr;
        bool done = false;
        runAppScript({openOn(window), zonesTabOnTheZone(),
                      [&](KivaApplication& app) {
                          app.uiEditor.settingsEditor.contentLanguage = c.language;
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // The label box shows the label: light text on its dark fill.
                          EXPECT_GT(lightPixels(screenshot(app, "enum_state_boxes.png"), inspectorBox(app, 10)), 20);
                          editBox(app, inspectorRow(app, 10), 80, c.shownLabel, c.typedLabel);
                          editBox(app, inspectorRow(app, 11), 81, "20", c.typedSize);
                          saved = saveAndReadBack(app, root->path(), name, profile);
                          done = true;
                          return true;
                      }},
                     300);
        EXPECT_TRUE(done);
        const KivaUiZoneDefinition* z = savedZone(saved, "levels");
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(z->enum_states.size(), 2u);
        const KivaUiStateStyle& s = z->enum_states[0].style;
        EXPECT_EQ(s.label, c.saved.style.label);
        EXPECT_EQ(s.label_texts.ru, c.saved.style.label_texts.ru);
        EXPECT_EQ(s.label_texts.en, c.saved.style.label_texts.en);
        EXPECT_EQ(s.font_px, c.saved.style.font_px);
        EXPECT_EQ(z->enum_states[1].style.label, "High");
    }
}

// Texts drawn with where they were drawn.
struct PlacedText {
    std::string text;
    float x, y;
};

void recordPlacedTexts(KivaApplication& app, std::vector<PlacedText>& placed) {
    KivaDrawTextFn draw = app.drawText;
    app.drawText = [&placed, draw](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                   const char* font) {
        placed.push_back({std::string(text), x, y});
        if (draw) draw(text, x, y, size, colour, font);
    };
}

// Turns the wheel over the inspector, a notch a frame, until the row
// labelled by `key` shows clear of the bottom bar; `at` gets a point of its
// value box.
AppStep scrollToRow(const char* key, const char* fallback, std::vector<PlacedText>& placed,
                    std::optional<sf::Vector2f>& at) {
    return [key, fallback, &placed, &at](KivaApplication& app) {
        const KivaSettingsColumns c = zonesColumns(app);
        const sf::FloatRect panel = inspectorColumnRect(c);
        const float fieldX = panel.left + c.labelWidth;
        std::string label;
        {
            const LanguageScope language(app.uiEditor.editorUiLanguage);
            label = tr(key, fallback);
        }
        for (const PlacedText& t : placed)
            if (t.text == label && t.x < fieldX && t.y >= panel.top + 3.f && t.y + 60.f <= panel.top + panel.height) {
                at = sf::Vector2f(fieldX + 6.f, t.y + 8.f);
                return true;
            }
        placed.clear();
        KivaScrollBar& bar = app.uiEditor.settingsEditor.inspectorScrollBar;
        EXPECT_LT(bar.offset + bar.view, bar.content) << label << " not found";
        if (bar.offset + bar.view >= bar.content) return true;
        sendEvent(app, wheelEventAt(panel.left + panel.width / 2.f, panel.top + panel.height / 2.f, -1.f));
        return false;
    };
}

// The table's col_min and col_max boxes emptied store 1 and 0, as the other
// boxes with a fixed default store theirs.
TEST_F(InspectorTypedBoxesTest, EmptiedColumnLimitsStoreOneAndZero) {
    KivaUiWindowDefinition window = probeWindow("probe_table_limits", KivaUiWindowType::user_window);
    KivaUiZoneDefinition table = probeZone("table", 40, K::table_content);
    table.table_content_col_min = 613;
    table.table_content_col_max = 617;
    window.zones = {table};
    std::vector<PlacedText> placed;
    std::optional<sf::Vector2f> minBox, maxBox;
    KivaUiProfile profile;
    const KivaUiWindowDefinition* saved = nullptr;
    bool done = false;
    runAppScript({openOn(window), zonesTabOnTheZone(),
                  [&](KivaApplication& app) {
                      recordPlacedTexts(app, placed);
                      return true;
                  },
                  scrollToRow("ui.editor.zones.field.table_col_min", "col_min", placed, minBox),
                  [&](KivaApplication& app) {
                      if (minBox) editBox(app, *minBox, 85, "613", "");
                      EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.zones[0].table_content_col_min, 1.f);
                      placed.clear();
                      return true;
                  },
                  scrollToRow("ui.editor.zones.field.table_col_max", "col_max", placed, maxBox),
                  [&](KivaApplication& app) {
                      if (maxBox) editBox(app, *maxBox, 86, "617", "");
                      EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.zones[0].table_content_col_max, 0.f);
                      saved = saveAndReadBack(app, root->path(), "probe_table_limits", profile);
                      done = true;
                      return true;
                  }},
                 400);
    EXPECT_TRUE(done);
    EXPECT_TRUE(minBox && maxBox);
    const KivaUiZoneDefinition* z = savedZone(saved, "table");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->table_content_col_min, 1.f);
    EXPECT_EQ(z->table_content_col_max, 0.f);
}

}  // namespace
