// A window resized in the interface editor's settings dialog and resized
// back, by the width box or by a drag of the preview's frame: every zone is
// where it was. On the way the title bar spans the window and the close
// button keeps its size and its distance from the right edge.
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "ui/model/zone_presets.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

constexpr float kStartWidth = 480.f;

// A window as the built-in profile makes its simple windows (the close
// button at 480 - 36, 28 wide), with zones inside its narrowest size.
KivaUiWindowDefinition roundTripWindow() {
    KivaUiWindowDefinition w = probeWindow("probe_round_trip", KivaUiWindowType::user_window);
    w.width = kStartWidth;
    w.height = 300.f;
    w.zones.clear();
    w.zones.push_back(makeTitleZone(kStartWidth));
    w.zones.push_back(
        makeButtonZone("btn_close", kStartWidth - 36.f, 4.f, 28.f, 18.f, "X", {}, {}, KivaUiStandardAction::close));
    w.zones.push_back(makeZone("caption", 20.f, 40.f, 200.f, 20.f, KivaUiZoneKind::label, "caption"));
    KivaUiZoneDefinition right = makeZone("right_note", 330.f, 70.f, 40.f, 20.f, KivaUiZoneKind::label, "note");
    right.anchor_r.kind = KivaUiAnchorKind::win;
    right.anchor_r.edge = KivaUiAnchorEdge::end;
    w.zones.push_back(right);
    w.zones.push_back(makeButtonZone("btn_ok", 250.f, 240.f, 100.f, 30.f, "OK"));
    return w;
}

enum class Way { widthBox, frameDrag };

struct SizeRow {
    Way way;
    int width;
};

std::string rowName(const SizeRow& r) {
    return std::string(r.way == Way::widthBox ? "WidthBox" : "FrameDrag") + std::to_string(r.width);
}

void PrintTo(const SizeRow& r, std::ostream* out) { *out << rowName(r); }

std::vector<sf::FloatRect> zoneRects(const KivaUiWindowDefinition& w) {
    std::vector<sf::FloatRect> rects;
    for (const KivaUiZoneDefinition& z : w.zones) rects.emplace_back(z.x, z.y, z.w, z.h);
    return rects;
}

const KivaUiZoneDefinition* zoneNamed(const KivaUiWindowDefinition& w, const std::string& name) {
    for (const KivaUiZoneDefinition& z : w.zones)
        if (z.system_name == name) return &z;
    return nullptr;
}

// The main tab's width box, typed into and left with Tab.
void typeWidth(KivaApplication& app, int width) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const sf::FloatRect c = leftColumnsRect(layoutSettingsColumns(e, previewPanelRect(dialogOf(app))));
    const float fieldX = c.left + mainTabLabelWidth();
    const sf::FloatRect box(fieldX + 26.f, c.top + c.height - 56.f,
                            std::max(c.width - mainTabLabelWidth() - 8.f - 26.f, 40.f), 22.f);
    press(app, {box.left + 10.f, box.top + 11.f});
    ASSERT_EQ(e.activeFieldId, 7);
    pressKey(app, sf::Keyboard::A, true);
    pressKey(app, sf::Keyboard::Delete);
    typeText(app, std::to_string(width));
    pressKey(app, sf::Keyboard::Tab);
    EXPECT_EQ(e.activeFieldId, 0);
}

// The preview's frame dragged by its left or right edge, whichever keeps the
// pointer on the screen, until the window is `width` wide.
void dragWidth(KivaApplication& app, int width) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const KivaPreviewScrollArea a = settingsPreviewArea(e, dialogOf(app));
    const float from = e.workingWindow.width, change = static_cast<float>(width) - from;
    const float y = a.origin.y + e.workingWindow.height / 2.f;
    const float right = a.origin.x + from;
    const bool byRight = right + 1.f < a.viewport.left + a.viewport.width &&
                         right + change < static_cast<float>(kScreen.x) && right + change > 0.f;
    const float grab = byRight ? right : a.origin.x;
    ASSERT_TRUE(byRight || grab - change > 0.f) << "no edge to drag";
    press(app, {grab, y}, false);
    ASSERT_EQ(e.previewResizeMode, KivaPreviewResize::window) << (byRight ? "right" : "left") << " edge at " << grab;
    moveTo(app, byRight ? grab + change : grab - change, y);
    releaseAt(app, static_cast<int>(byRight ? grab + change : grab - change), static_cast<int>(y));
    EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::none);
}

class WindowResizeRoundTripTest : public DemoRootAppTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(WindowResizeRoundTripTest, AResizeAndItsReverseGiveBackEveryZone) {
    const SizeRow row = GetParam();
    const auto resize = [&row](KivaApplication& app, int width) {
        if (row.way == Way::widthBox)
            typeWidth(app, width);
        else
            dragWidth(app, width);
        EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.width, static_cast<float>(width));
    };
    std::vector<sf::FloatRect> first;
    bool done = false;
    runAppScript({openOn(roundTripWindow()),
                  [&](KivaApplication& app) {
                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                      EXPECT_EQ(e.activeTab, KivaSettingsTab::window);
                      first = zoneRects(e.workingWindow);
                      resize(app, row.width);
                      const KivaUiWindowDefinition& w = e.workingWindow;
                      const KivaUiZoneDefinition* title = zoneNamed(w, "title_bar");
                      const KivaUiZoneDefinition* close = zoneNamed(w, "btn_close");
                      EXPECT_TRUE(title && close);
                      if (!title || !close) return true;
                      EXPECT_EQ(title->w, static_cast<float>(row.width));
                      EXPECT_EQ(close->x, static_cast<float>(row.width) - 36.f);
                      EXPECT_EQ(close->w, 28.f);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      resize(app, static_cast<int>(kStartWidth));
                      const std::vector<sf::FloatRect> back = zoneRects(app.uiEditor.settingsEditor.workingWindow);
                      EXPECT_EQ(back.size(), first.size());
                      for (std::size_t i = 0; i < back.size() && i < first.size(); ++i)
                          EXPECT_EQ(back[i], first[i]) << app.uiEditor.settingsEditor.workingWindow.zones[i].system_name
                                                       << ": x=" << back[i].left << " w=" << back[i].width
                                                       << ", was x=" << first[i].left << " w=" << first[i].width;
                      done = true;
                      return true;
                  }},
                 400);
    EXPECT_TRUE(done);
}

std::vector<SizeRow> sizeRows() {
    std::vector<SizeRow> rows;
    for (const Way way : {Way::widthBox, Way::frameDrag})
        for (const int width : {481, 520, 700, 479, 440, 400}) rows.push_back({way, width});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResizeRoundTripTest, ::testing::ValuesIn(sizeRows()),
                         [](const ::testing::TestParamInfo<SizeRow>& info) { return rowName(info.param); });

}  // namespace
