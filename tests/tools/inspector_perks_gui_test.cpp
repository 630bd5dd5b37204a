// The perks zone's style rows drawn on a render texture: the texts the rows
// show for their values, and a style button lit after its press; and in the
// running client on the zones tab, scrolled to the block, pressed and saved.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include "app/window_settings_script.hpp"
#include "support/text_recorder.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace tavri::test;

namespace {

// Every row position below is counted from here with a pitch of 26, so row 3 starts at y 8 + 78 =
// 86. Rows are numbered from 0.
constexpr float kTop = 8.f;
constexpr float kFieldX = 150.f;

// Runs `setUp` on the zone before the zone goes into the window and the editor opens on it, so the
// case's values are in place as the opening state and not as an edit. The zone is then selected as
// the only one, at index 0.
KivaUiWindowSettingsEditor perksEditor(const std::function<void(KivaUiZoneDefinition&)>& setUp) {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "perks_window";
    KivaUiZoneDefinition z;
    z.system_name = "perks";
    z.kind = KivaUiZoneKind::perks;
    setUp(z);
    w.zones.push_back(z);
    openWindowSettingsEditor(e, w, false, false);
    selectSingleZone(e, 0);
    return e;
}

// Draw and press walks both get their geometry here. Because each new walk starts again at kTop, a
// pointer worked out from a row number hits the row that was drawn there. The view is 1000 high,
// enough for row 32, which ends at 8 + 832 + 22 = 862.
KivaInspectorWalk walkOf(KivaUiWindowSettingsEditor& e, KivaInspectorMode mode) {
    KivaInspectorWalk w(e, e.workingWindow.zones[0]);
    w.mode = mode;
    w.zoneIndex = 0;
    w.view = {0.f, 0.f, 400.f, 1000.f};
    w.contentBottom = 1000.f;
    w.labelX = 0.f;
    w.fieldX = kFieldX;
    w.fieldWidth = 240.f;
    w.y = kTop;
    w.dialog = {0.f, 0.f, 1600.f, 900.f};
    w.screen = {1600, 900};
    return w;
}

// The recorder is not cleared here, only the texture, so texts of several draws pile up in `rec`.
// A caller that reads the texts back needs a new recorder for each draw.
void drawBlock(KivaUiWindowSettingsEditor& e, sf::RenderTexture& tex, TextRecorder& rec) {
    tex.clear(sf::Color::Black);
    KivaInspectorWalk w = walkOf(e, KivaInspectorMode::Draw);
    w.target = &tex;
    w.drawText = rec.fn();
    buildPerksStyleRows(w);
    // SFML needs display() before the texture is read, or the pixels copied from it may not hold
    // this drawing.
    tex.display();
}

// The texts drawn in the value column of block row `row`.
std::vector<std::string> valuesOfRow(const TextRecorder& rec, int row) {
    // A row owns 22 of its 26 px, so row 10 takes texts with y from 268 up to 290. The 56 px limit
    // on x keeps out the small style buttons, which start 60 px into the column, and the arrow of
    // a drop-down is dropped by its text.
    const float y = kTop + 26.f * static_cast<float>(row);
    std::vector<std::string> out;
    for (const auto& t : rec.texts)
        if (t.x >= kFieldX && t.x < kFieldX + 56.f && t.y >= y && t.y < y + 22.f && t.text != "▼")
            out.push_back(t.text);
    return out;
}

TEST(InspectorPerksRowsDrawing, RowsShowTheirValues) {
    struct ShownCase {
        std::function<void(KivaUiZoneDefinition&)> setUp;
        int row;
        std::string shown;
    };
    // 3.6 and 22.4 together pin rounding to the nearest whole number: cutting off would show 3,
    // rounding up would show 23. Mark 7 is neither 1 nor 2 and must still show a word.
    const ShownCase cases[] = {
        {[](auto& z) { z.perks_pad = 3.6f; }, 10, "4"},
        {[](auto& z) { z.perks_sections_fraction = 0.5f; }, 11, "0.50"},
        {[](auto& z) { z.perks_apply_h = 22.4f; }, 17, "22"},
        {[](auto& z) { z.perks_checkbox_mark = 7; }, 32, "галка"},
        {[](auto& z) { z.perks_checkbox_mark = 1; }, 32, "крест"},
        {[](auto& z) { z.perks_checkbox_mark = 2; }, 32, "заливка"},
        // Sizes: the style's own, else the zone's, else 14, each as its nearest preset.
        {[](auto& z) { z.perks_section.font_px = 17; }, 1, "16"},
        {[](auto& z) { z.perks_level.font_px = 0, z.font_px = 40; }, 3, "32"},
        {[](auto& z) { z.perks_level.font_px = 0, z.font_px = 0; }, 3, "14"},
    };
    sf::RenderTexture tex;
    ASSERT_TRUE(tex.create(420, 1000));
    for (const ShownCase& c : cases) {
        KivaUiWindowSettingsEditor e = perksEditor(c.setUp);
        TextRecorder rec;
        drawBlock(e, tex, rec);
        const auto shown = valuesOfRow(rec, c.row);
        // Stops the test when the row shows no value or several, since reading shown[0] from an
        // empty list would be undefined.
        ASSERT_EQ(shown.size(), 1u) << c.shown;
        EXPECT_EQ(shown[0], c.shown);
    }
}

TEST(InspectorPerksRowsDrawing, PressedStyleButtonIsDrawnLit) {
    KivaUiWindowSettingsEditor e = perksEditor([](auto&) {});
    sf::RenderTexture tex;
    ASSERT_TRUE(tex.create(420, 1000));
    // The level style's "i" button (row 3, second small button) and its fill.
    const sf::Vector2u fill(static_cast<unsigned>(kFieldX + 86.f + 3.f), static_cast<unsigned>(kTop + 26.f * 3 + 3.f));
    TextRecorder rec;
    drawBlock(e, tex, rec);
    // Fills 42, 48, 60 at 230 and 58, 78, 108 at 240, over black.
    EXPECT_TRUE(near(tex.getTexture().copyToImage().getPixel(fill.x, fill.y), {38, 43, 54}, 2));

    // The same editor is walked again, so the flag this press writes is what the second draw
    // reads. The pointer lies 11 px into the button both ways, at (247, 97).
    KivaInspectorWalk press = walkOf(e, KivaInspectorMode::Press);
    press.pointer = {kFieldX + 86.f + 11.f, kTop + 26.f * 3 + 11.f};
    buildPerksStyleRows(press);
    ASSERT_TRUE(press.taken);
    EXPECT_TRUE(e.workingWindow.zones[0].perks_level.italic);
    // Clearing to black inside drawBlock matters here: the fill is translucent and would otherwise
    // blend over the unlit one.
    drawBlock(e, tex, rec);
    // 58 * 240 / 255 is 54.6, which gives the 55; the unlit red was 42 * 230 / 255, about 38. A
    // tolerance of 2 absorbs rounding and still keeps the two looks apart.
    EXPECT_TRUE(near(tex.getTexture().copyToImage().getPixel(fill.x, fill.y), {55, 73, 102}, 2));
}

// The top of the perks block in the frame `rec` recorded: its first label's y - 3.
std::optional<float> perksBlockTop(const TextRecorder& rec) {
    // Returns the first match, so the recorded texts must come from the current scroll position
    // only; an older frame would give an outdated top.
    for (const auto& t : rec.texts)
        if (t.text == "шрифт раздела") return t.y - 3.f;
    return std::nullopt;
}

using InspectorPerksClientTest = DemoRootAppTest;

// Drives the client through a list of steps, where a step that returns false is run again. The
// locals above the list carry the measured geometry and recorded texts from one step to the next,
// so the lambdas hold them by reference.
TEST_F(InspectorPerksClientTest, ZonesTabShowsPressesAndSavesThePerksRows) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_perks", KivaUiWindowType::user_window);
    KivaUiZoneDefinition perks = probeZone("perks", 10, KivaUiZoneKind::perks);
    perks.perks_pad = 3.6f;
    perks.perks_sections_fraction = 0.5f;
    window.zones = {perks};
    TextRecorder rec;
    float blockTop = 0.f;
    sf::FloatRect inspector;
    float fieldX = 0.f;
    int wheels = 0;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::FloatRect d = dialogOf(app);
            press(app, {d.left + 136.f + 80.f, d.top + 34.f + 13.f});
            EXPECT_EQ(e.activeTab, KivaSettingsTab::zones);
            selectSingleZone(e, 0);
            const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(d));
            inspector = inspectorColumnRect(c);
            fieldX = inspector.left + c.labelWidth;
            // Copied before the replacement and captured by value: calling app.drawText from
            // inside the new function would call itself without end.
            const KivaDrawTextFn real = app.drawText;
            app.drawText = [&rec, real](std::string_view t, float x, float y, unsigned size, sf::Color colour,
                                        const char* font) {
                rec.texts.push_back({std::string(t), x, y, size, colour});
                real(t, x, y, size, colour, font);
            };
            return true;
        },
        // The wheel scrolls the inspector until the block's first twelve rows show.
        [&](KivaApplication& app) {
            const std::optional<float> top = perksBlockTop(rec);
            // Row 11 is the lowest row pressed later, so its bottom, 26 * 11 + 22 = 308 px below
            // the block's top, must lie inside the inspector.
            if (top && *top + 26.f * 11.f + 22.f <= inspector.top + inspector.height) {
                blockTop = *top;
                return true;
            }
            // Forgets the texts drawn before this notch, so the next check measures the block
            // where the scroll has moved it.
            rec.texts.clear();
            sf::Event wheel;
            wheel.type = sf::Event::MouseWheelScrolled;
            wheel.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
            wheel.mouseWheelScroll.delta = -1.f;
            wheel.mouseWheelScroll.x = static_cast<int>(inspector.left + inspector.width / 2.f);
            wheel.mouseWheelScroll.y = static_cast<int>(inspector.top + inspector.height / 2.f);
            sendEvent(app, wheel);
            // Gives up after 80 notches. blockTop is then still 0, which the next step reports.
            return ++wheels >= 80;
        },
        [&](KivaApplication& app) {
            // The kind blocks walk the perks rows for a perks zone.
            if (blockTop == 0.f) {
                // A fatal assertion cannot be used in a lambda that returns a value, so the
                // failure is added by hand and the window closed to end the run. `done` stays
                // false.
                ADD_FAILURE() << "the perks block is not drawn in the inspector";
                app.window->close();
                return true;
            }
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The sections' share of 0.5 begins its edit as "0.50".
            press(app, {fieldX + 20.f, blockTop + 26.f * 11.f + 11.f});
            EXPECT_EQ(e.activeFieldId, 63);
            EXPECT_EQ(e.fieldEditor.text, "0.50");
            // The level style's "i" button.
            press(app, {fieldX + 86.f + 11.f, blockTop + 26.f * 3.f + 11.f});
            EXPECT_TRUE(e.workingWindow.zones[0].perks_level.italic);
            // The pad of 3.6 begins its edit as "4".
            press(app, {fieldX + 20.f, blockTop + 26.f * 10.f + 11.f});
            EXPECT_EQ(e.activeFieldId, 62);
            EXPECT_EQ(e.fieldEditor.text, "4");
            return true;
        },
        [&](KivaApplication& app) {
            // Taken a step after the press, because the press only changes the flag and the button
            // looks lit once the rows are drawn again.
            const sf::Image shot = screenshot(app, "inspector_perks.png");
            // The pressed "i" is lit (58, 78, 108 at 240 over the panel), the "b" beside it is not.
            const auto at = [&](float x, float y) {
                return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            };
            const float row = blockTop + 26.f * 3.f;
            EXPECT_TRUE(near(at(fieldX + 86.f + 2.f, row + 2.f), {57, 76, 105}, 8));
            EXPECT_FALSE(near(at(fieldX + 60.f + 2.f, row + 2.f), {57, 76, 105}, 8));
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            EXPECT_FALSE(isDirty(e)) << app.uiEditor.statusMessage;
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_perks", profile);
            // The pointer and the zone count are tested before zones[0] is read, so a window that
            // was not saved fails the check without a crash.
            EXPECT_TRUE(saved && saved->zones.size() == 1 && saved->zones[0].perks_level.italic);
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    // Catches a script that ended before its last step, whose expectations would otherwise be
    // skipped unnoticed.
    EXPECT_TRUE(done);
}

}  // namespace
