// The reference picker rows of the window settings dialog's main tab in the
// running client: a press on the preview item row of an item viewer opens
// the item picker on the stored item, a chosen row is stored as the item
// number; the window open command row opens the command picker with the
// catalogue's titles; Save writes both into the profile file.
#include "app/application.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include "app_script.hpp"
#include "window_settings_script.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using EditorRefPickerTest = DemoRootAppTest;

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// The centre of the field of main tab row `row`.
sf::Vector2f rowField(KivaApplication& app, int row) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const sf::FloatRect d = windowSettingsPanelRect(app.uiEditor, kScreen);
    const sf::FloatRect col = leftColumnsRect(layoutSettingsColumns(e, previewPanelRect(d)));
    return {col.left + mainTabLabelWidth() + 30.f, col.top + 4.f + 26.f * static_cast<float>(row) + 11.f};
}

// Top left inside the fill of the picker's visible row `k`.
sf::Vector2u rowFillPoint(const KivaRefPickerLayout& l, int k) {
    return {static_cast<unsigned>(l.rowsArea.left + 4.f), static_cast<unsigned>(l.rowsArea.top + 22.f * k + 2.f)};
}

int rowOfKey(const KivaRefPicker& p, const std::string& key) {
    for (std::size_t k = 0; k < p.visibleRows.size(); ++k)
        if (p.rows[static_cast<std::size_t>(p.visibleRows[k])].key == key) return static_cast<int>(k);
    return -1;
}

TEST_F(EditorRefPickerTest, PreviewItemAndOpenCommandPickersStoreTheChosenKeys) {
    bool done = false;
    KivaUiWindowDefinition window;
    window.system_name = "probe_item_view";
    window.display_name = "probe_item_view";
    window.type = KivaUiWindowType::item_viewer;
    window.width = 300;
    window.height = 200;
    window.preview_std_id = 1;
    sf::FloatRect area;
    std::string chosenItem, chosenCommand;
    // Main tab rows of an item viewer: preview_item is row 4, the open command row 24.
    constexpr int kPreviewRow = 4, kCommandRow = 24;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, rowField(app, kPreviewRow));
            EXPECT_TRUE(e.refPickerOpen);
            EXPECT_EQ(e.refPickerType, 1);
            area = editorPickerArea(windowSettingsPanelRect(app.uiEditor, kScreen));
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            EXPECT_GE(e.refPicker.rows.size(), 2u);
            const KivaRefPickerLayout l = layoutRefPicker(e.refPicker, area);
            const int current = rowOfKey(e.refPicker, "1");
            EXPECT_GE(current, 0);
            // The stored item's row is shown selected (blue), another item's row plain.
            int other = -1;
            for (int k = 0; k < static_cast<int>(e.refPicker.visibleRows.size()) && other < 0; ++k) {
                const std::string& key = e.refPicker.rows[static_cast<std::size_t>(e.refPicker.visibleRows[k])].key;
                if (key != "0" && key != "1") other = k;
            }
            EXPECT_GE(other, 0);
            if (current < 0 || other < 0) return true;
            const sf::Image shot = screenshot(app, "editor_ref_picker_item.png");
            const sf::Vector2u a = rowFillPoint(l, current), b = rowFillPoint(l, other);
            const sf::Color sel = shot.getPixel(a.x, a.y), plain = shot.getPixel(b.x, b.y);
            EXPECT_GT(sel.b, sel.r + 30) << int(sel.r) << "," << int(sel.g) << "," << int(sel.b);
            EXPECT_LT(plain.b, plain.r + 25) << int(plain.r) << "," << int(plain.g) << "," << int(plain.b);
            // Choose the other row and confirm with the first button.
            chosenItem = e.refPicker.rows[static_cast<std::size_t>(e.refPicker.visibleRows[other])].key;
            press(app, {l.rowsArea.left + 40.f, l.rowsArea.top + 22.f * other + 11.f});
            press(app, centre(l.buttons.first));
            EXPECT_FALSE(e.refPickerOpen);
            EXPECT_EQ(e.refPickerType, 0);
            EXPECT_EQ(e.workingWindow.preview_std_id, std::stoi(chosenItem));
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, rowField(app, kCommandRow));
            EXPECT_TRUE(e.refPickerOpen);
            EXPECT_EQ(e.refPickerType, 2);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            EXPECT_FALSE(e.refPicker.rows.empty());
            if (e.refPicker.rows.empty()) return true;
            const KivaRefPickerLayout l = layoutRefPicker(e.refPicker, area);
            const sf::Image shot = screenshot(app, "editor_ref_picker_command.png");
            // The picker's first row is drawn over the dialog, as the keyboard's selected row.
            const sf::Vector2u inside = rowFillPoint(l, 0);
            const sf::Color first = shot.getPixel(inside.x, inside.y);
            EXPECT_TRUE(near(first, {63, 81, 116}, 8)) << int(first.r) << "," << int(first.g) << "," << int(first.b);
            chosenCommand = e.refPicker.rows[static_cast<std::size_t>(e.refPicker.visibleRows[0])].key;
            press(app, {l.rowsArea.left + 40.f, l.rowsArea.top + 11.f});
            press(app, centre(l.buttons.first));
            EXPECT_FALSE(e.refPickerOpen);
            EXPECT_EQ(e.workingWindow.server_command, chosenCommand);
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = saveAndReadBack(app, root->path(), "probe_item_view", profile);
            EXPECT_TRUE(saved);
            if (saved) {
                EXPECT_EQ(saved->preview_std_id, std::stoi(chosenItem));
                EXPECT_EQ(saved->server_command, chosenCommand);
            }
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// In English a bound value key without an English name is listed by the
// last part of its key, not by its Russian name.
TEST_F(EditorRefPickerTest, TheStatePickerNamesUntranslatedKeysByTheirKeyInEnglish) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_key_names", KivaUiWindowType::user_window);
    window.zones = {probeZone("line", 10, KivaUiZoneKind::text_line)};
    const auto cellOf = [](const KivaRefPicker& p, const std::string& key) {
        for (const KivaRefPickerRow& row : p.rows)
            if (row.key == key && row.cells.size() > 1) return row.cells[1];
        return std::string("(missing)");
    };
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            selectSingleZone(e, 0);
            app.uiEditor.editorUiLanguage = 1;  // the editor's own texts in English
            const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialogOf(app)));
            const sf::FloatRect panel = inspectorColumnRect(c);
            press(app, {panel.left + c.labelWidth + 20.f, panel.top + 8.f + 26.f * 6.f + 11.f});  // "7. entity"
            EXPECT_TRUE(e.refPickerOpen);
            EXPECT_EQ(e.refPickerType, 7);
            EXPECT_EQ(cellOf(e.refPicker, "opt_legacy_player_view"), "opt_legacy_player_view");
            EXPECT_EQ(cellOf(e.refPicker, "Character.Hp"), "Hp");
            EXPECT_EQ(cellOf(e.refPicker, "Shop.SellPrice"), "Offer") << "a translated key keeps its name";
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The command picker shows each command's title from the catalogue file, as
// the designer wrote it there, even where a language file names the command.
TEST_F(EditorRefPickerTest, TheCommandPickerShowsTheCataloguesTitle) {
    ASSERT_TRUE(writeFileAtomic(root->path() / "command_user.cfg",
                                "@command use\nid=game:use_item\ntitle=Designer's own title\ndirection=client\n"));
    const std::filesystem::path lang = root->path() / "tga" / "menuimg" / "interface" / "lang";
    for (const char* file : {"ru.lang", "en.lang"}) {
        std::ofstream out(lang / file, std::ios::app | std::ios::binary);
        out << "ui.editor.client_cmd.game:use_item=Language file text\n";
    }
    bool done = false;
    std::vector<std::string> drawn;
    KivaUiWindowDefinition window;
    window.system_name = "probe_titles";
    window.display_name = "probe_titles";
    window.type = KivaUiWindowType::item_viewer;
    window.width = 300;
    window.height = 200;
    constexpr int kCommandRow = 24;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            recordDrawnTexts(app, drawn);
            press(app, rowField(app, kCommandRow));
            EXPECT_TRUE(app.uiEditor.settingsEditor.refPickerOpen);
            EXPECT_EQ(app.uiEditor.settingsEditor.refPickerType, 2);
            return true;
        },
        [&](KivaApplication& app) {
            const KivaRefPicker& p = app.uiEditor.settingsEditor.refPicker;
            EXPECT_EQ(p.rows.size(), 1u);
            screenshot(app, "editor_ref_picker_titles.png");
            EXPECT_TRUE(wasDrawn(drawn, "game:use_item"));
            EXPECT_TRUE(wasDrawn(drawn, "Designer's own title"));
            EXPECT_FALSE(wasDrawn(drawn, "Language file text"));
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace
