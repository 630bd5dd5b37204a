// A window resized in the interface editor's settings dialog and resized
// back, by the width box or by a drag of the preview's frame: every zone is
// where it was. On the way the title bar spans the window and a close button
// at the right edge keeps its size and its distance from that edge; one
// placed elsewhere stays, inside the window, in the file and in the game.
// A frame drag moves the edge with the pointer.
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/window_stack.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Rows and expected positions are worked out from this width, and the tests on "stats" assert that
// its window has it too.
constexpr float kStartWidth = 480.f;

// A window as the built-in profile makes its simple windows (the close
// button at 480 - 36, 28 wide), with zones inside its narrowest size.
KivaUiWindowDefinition roundTripWindow() {
    KivaUiWindowDefinition w = probeWindow("probe_round_trip", KivaUiWindowType::user_window);
    w.width = kStartWidth;
    w.height = 300.f;
    // Drops whatever zones the probe window brings, so the five added below are the whole set that
    // is compared.
    w.zones.clear();
    w.zones.push_back(makeTitleZone(kStartWidth));
    // The button ends at 444 + 28 = 472, 8 short of the right edge; its left side is 36 from that
    // edge, the distance the tests look for.
    w.zones.push_back(
        makeButtonZone("btn_close", kStartWidth - 36.f, 4.f, 28.f, 18.f, "X", {}, {}, KivaUiStandardAction::close));
    w.zones.push_back(makeZone("caption", 20.f, 40.f, 200.f, 20.f, KivaUiZoneKind::label, "caption"));
    // Its right side is tied to the window's end, so the round trip also covers a zone whose place
    // depends on the width. It ends at 370, inside the narrowest width of 400.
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

// Serves as the test's name suffix as well as its printed value, so it must be unique in the suite
// and hold only letters and digits, as in "WidthBox481".
std::string rowName(const SizeRow& r) {
    return std::string(r.way == Way::widthBox ? "WidthBox" : "FrameDrag") + std::to_string(r.width);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SizeRow.
void PrintTo(const SizeRow& r, std::ostream* out) { *out << rowName(r); }

// Rectangles keep the order of the window's zones, so a comparison by index also notices zones
// that changed places.
std::vector<sf::FloatRect> zoneRects(const KivaUiWindowDefinition& w) {
    std::vector<sf::FloatRect> rects;
    for (const KivaUiZoneDefinition& z : w.zones) rects.emplace_back(z.x, z.y, z.w, z.h);
    return rects;
}

// The pointer leads into the window's own zone list and holds only until that list changes; a
// missing name gives null.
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
    // The box is found from the same layout functions as the dialog, then by fixed offsets, and is
    // never taken as narrower than 40. The press lands 10 in and 11 down, half of its height of
    // 22.
    const sf::FloatRect box(fieldX + 26.f, c.top + c.height - 56.f,
                            std::max(c.width - mainTabLabelWidth() - 8.f - 26.f, 40.f), 22.f);
    press(app, {box.left + 10.f, box.top + 11.f});
    // Field 7 is the width box. A failed ASSERT leaves only this helper, so the caller still goes
    // on to its own checks.
    ASSERT_EQ(e.activeFieldId, 7);
    // The old number is cleared first, or the typed digits would join it. Tab then leaves the
    // field, after which no field is active.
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
    // The change is signed: from 480 to 520 it is 40, from 480 to 440 it is -40.
    const float from = e.workingWindow.width, change = static_cast<float>(width) - from;
    // Half way down the 300 high window is 150, between "right_note", which ends at 90, and
    // "btn_ok", which starts at 240, so the press meets the frame and not a zone.
    const float y = a.origin.y + e.workingWindow.height / 2.f;
    const float right = a.origin.x + from;
    // The right edge is used only if it lies inside the viewport now and its target is still on
    // the screen; otherwise the left edge is taken.
    const bool byRight = right + 1.f < a.viewport.left + a.viewport.width &&
                         right + change < static_cast<float>(kScreen.x) && right + change > 0.f;
    const float grab = byRight ? right : a.origin.x;
    // The left edge moves against the change: to grow by 40 the pointer goes 40 to the left, so
    // the target must not fall off the screen's left side.
    ASSERT_TRUE(byRight || grab - change > 0.f) << "no edge to drag";
    press(app, {grab, y}, false);
    // Confirms that the press took hold of the window's frame; without that the move would not
    // resize it.
    ASSERT_EQ(e.previewResizeMode, KivaPreviewResize::window) << (byRight ? "right" : "left") << " edge at " << grab;
    moveTo(app, byRight ? grab + change : grab - change, y);
    releaseAt(app, static_cast<int>(byRight ? grab + change : grab - change), static_cast<int>(y));
    EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::none);
}

class WindowResizeRoundTripTest : public DemoRootAppTest, public ::testing::WithParamInterface<SizeRow> {};

// One step resizes and checks the title bar and close button, a later one resizes back and
// compares all zones with those noted at the start.
TEST_P(WindowResizeRoundTripTest, AResizeAndItsReverseGiveBackEveryZone) {
    const SizeRow row = GetParam();
    // Both ways must reach the exact width asked for, so a later mismatch in the zones cannot come
    // from a width that fell short.
    const auto resize = [&row](KivaApplication& app, int width) {
        if (row.way == Way::widthBox)
            typeWidth(app, width);
        else
            dragWidth(app, width);
        EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.width, static_cast<float>(width));
    };
    std::vector<sf::FloatRect> first;
    // Set at the end of the last step, so a script that stops early fails instead of passing with
    // its checks unrun.
    bool done = false;
    runAppScript({openOn(roundTripWindow()),
                  [&](KivaApplication& app) {
                      KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
                      EXPECT_EQ(e.activeTab, KivaSettingsTab::window);
                      // Taken before the first resize, and kept outside the steps because the next
                      // one compares with it.
                      first = zoneRects(e.workingWindow);
                      resize(app, row.width);
                      const KivaUiWindowDefinition& w = e.workingWindow;
                      const KivaUiZoneDefinition* title = zoneNamed(w, "title_bar");
                      const KivaUiZoneDefinition* close = zoneNamed(w, "btn_close");
                      EXPECT_TRUE(title && close);
                      // ASSERT macros need a function returning void, and a step returns bool, so
                      // the pointers are checked by hand before use.
                      if (!title || !close) return true;
                      EXPECT_EQ(title->w, static_cast<float>(row.width));
                      // For 520 the button goes to 484 and ends at 512, still 8 from the edge; for
                      // 400 it goes to 364.
                      EXPECT_EQ(close->x, static_cast<float>(row.width) - 36.f);
                      EXPECT_EQ(close->w, 28.f);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      resize(app, static_cast<int>(kStartWidth));
                      const std::vector<sf::FloatRect> back = zoneRects(app.uiEditor.settingsEditor.workingWindow);
                      EXPECT_EQ(back.size(), first.size());
                      // The comparison is exact, so even a small rounding left over from the two
                      // resizes fails. The double bound keeps the loop inside both lists if their
                      // sizes differ.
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

// Twelve rows, two ways by six widths: one pixel either side of 480, then larger steps out to 700
// and down to 400.
std::vector<SizeRow> sizeRows() {
    std::vector<SizeRow> rows;
    for (const Way way : {Way::widthBox, Way::frameDrag})
        for (const int width : {481, 520, 700, 479, 440, 400}) rows.push_back({way, width});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResizeRoundTripTest, ::testing::ValuesIn(sizeRows()),
                         [](const ::testing::TestParamInfo<SizeRow>& info) { return rowName(info.param); });

// ---------------------------------------------------------------------------
// The close button of "stats" placed by hand, then the width box at 280, 700
// and back: a button at the right edge follows it, one elsewhere stays.

enum class ClosePlace { right, middle, left };

struct ClosePlaceRow {
    ClosePlace place;
    float x;             // in the 480-wide window
    float at280, at700;  // where it stands after each width
};

void PrintTo(const ClosePlaceRow& r, std::ostream* out) { *out << r.x; }

// Binary mode keeps line ends as they are, so equal strings mean equal files. A file that cannot
// be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ClosePlaceTest : public DemoRootAppTest, public ::testing::WithParamInterface<ClosePlaceRow> {
protected:
    std::filesystem::path profileFile() const { return interfaceProfilePath(root->path(), "default"); }
};

// The profile is a local that must outlive the window pointer found in it. A missing button gives
// -1, which also fails the caller's check that the position is not negative.
float savedCloseX(const std::filesystem::path& root) {
    KivaUiProfile profile;
    const KivaUiWindowDefinition* w = savedWindow(root, "stats", profile);
    const KivaUiZoneDefinition* close = w ? zoneNamed(*w, "btn_close") : nullptr;
    EXPECT_NE(close, nullptr);
    return close ? close->x : -1.f;
}

TEST_P(ClosePlaceTest, ACloseButtonAwayFromTheRightEdgeStaysInsideTheWindow) {
    const ClosePlaceRow row = GetParam();
    {
        // The button is moved in the profile file before the application starts, so the editor
        // meets it as a saved position and not as an edit of its own.
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(profileFile(), profile));
        bool placed = false;
        for (KivaUiWindowDefinition& w : profile.windows)
            if (w.system_name == "stats")
                for (KivaUiZoneDefinition& z : w.zones)
                    if (z.system_name == "btn_close") {
                        // The positions in the rows are meant for a 480 wide window; at another
                        // width "right" would no longer be 36 from the edge.
                        ASSERT_EQ(w.width, kStartWidth);
                        z.x = row.x;
                        placed = true;
                    }
        // Without this, a profile lacking the window or the button would be tested unchanged.
        ASSERT_TRUE(placed);
        ASSERT_TRUE(writeInterfaceProfile(profileFile(), profile));
    }
    // Read after the rewrite above, so the later comparison does not depend on how the file was
    // laid out before it.
    const std::string handMade = fileBytes(profileFile());
    // Checks the position twice, in the editor's working window and in the saved file, then that
    // all 28 of the button's width lies inside the window.
    const auto widthAndSave = [this](KivaApplication& app, int width, float expected) {
        typeWidth(app, width);
        const KivaUiZoneDefinition* close = zoneNamed(app.uiEditor.settingsEditor.workingWindow, "btn_close");
        EXPECT_TRUE(close && close->x == expected) << "width " << width << ": x=" << (close ? close->x : -1.f);
        KivaUiProfile profile;
        saveAndReadBack(app, root->path(), "stats", profile);
        const float saved = savedCloseX(root->path());
        EXPECT_EQ(saved, expected) << "saved at width " << width;
        EXPECT_TRUE(saved >= 0.f && saved + 28.f <= static_cast<float>(width)) << "saved x=" << saved;
    };
    std::vector<std::string> shown;
    bool checked = false;
    // Steps run in turn, and one that returns false is run again. They hold references to the
    // locals above, which live until the script has ended.
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            // Waits here until the map images are ready, before the title screen's editor button
            // is pressed.
            if (!app.mapImagesReady) return false;
            EXPECT_EQ(app.runtime.profileName, "default");
            const sf::FloatRect b = kTitleUiEditorRect;
            press(app, {b.left + b.width / 2.f, b.top + b.height / 2.f});
            EXPECT_TRUE(app.uiEditor.active);
            app.uiEditor.selectedWindow = findWindowIndex(app.runtime, "stats");
            openSelectedWindowSettings(app.uiEditor, false);
            EXPECT_TRUE(app.uiEditor.settingsEditor.isOpen);
            return true;
        },
        [&](KivaApplication& app) {
            widthAndSave(app, 280, row.at280);
            return true;
        },
        [&](KivaApplication& app) {
            widthAndSave(app, 700, row.at700);
            return true;
        },
        [&](KivaApplication& app) {
            widthAndSave(app, static_cast<int>(kStartWidth), row.x);
            // Going narrow, wide and back must leave no trace at all: the whole file is compared,
            // not just the button.
            EXPECT_TRUE(fileBytes(profileFile()) == handMade) << "the file after 280, 700 and back";
            // Leaves the window saved at 280, the tightest case, for the check in the game below.
            widthAndSave(app, 280, row.at280);
            return true;
        },
        [&](KivaApplication& app) {
            // One Escape may close just a dialog, so the step repeats, one press a run, until the
            // editor is no longer active.
            if (app.uiEditor.active) {
                pressKey(app, sf::Keyboard::Escape);
                return false;
            }
            return enterOfflineWithTenCellView(app);
        },
        [&](KivaApplication& app) {
            return openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, "stats"), std::nullopt, true, true);
        }};
    // These steps gather the window's drawn texts into `shown`, so they have to come before the
    // step that reads it.
    for (AppStep& step : drawnTextsOf("stats", shown)) steps.push_back(step);
    steps.push_back([&](KivaApplication& app) {
        std::vector<KivaUiOpenSurface> surfaces;
        collectOpenSurfaces(app.runtime, surfaces);
        for (const KivaUiOpenSurface& s : surfaces)
            if (s.window && s.window->system_name == "stats") {
                const sf::FloatRect close = zoneRectOf(app, "stats", "btn_close");
                // The game shows the width last saved in the editor, and the button is measured
                // against the window's rectangle on the screen.
                EXPECT_EQ(s.rect.width, 280.f);
                EXPECT_TRUE(close.left >= s.rect.left && close.left + close.width <= s.rect.left + s.rect.width)
                    << "the close button at " << close.left - s.rect.left << " of the window";
            }
        EXPECT_TRUE(wasDrawn(shown, "X")) << "no close button drawn in the window";
        checked = true;
        return true;
    });
    runAppScript(steps, 900);
    EXPECT_TRUE(checked);
}

// The right button keeps its 36: 280 - 36 = 244 and 700 - 36 = 664. The middle one starts centred,
// (480 - 28) / 2 = 226, and is not centred again; at 280 it ends at 254, still inside.
INSTANTIATE_TEST_SUITE_P(Places, ClosePlaceTest,
                         ::testing::Values(ClosePlaceRow{ClosePlace::right, 444.f, 244.f, 664.f},
                                           ClosePlaceRow{ClosePlace::middle, 226.f, 226.f, 226.f},
                                           ClosePlaceRow{ClosePlace::left, 10.f, 10.f, 10.f}),
                         [](const ::testing::TestParamInfo<ClosePlaceRow>& info) {
                             return info.param.place == ClosePlace::right    ? std::string("Right")
                                    : info.param.place == ClosePlace::middle ? std::string("Middle")
                                                                             : std::string("Left");
                         });

// ---------------------------------------------------------------------------
// A drag of the preview's frame out and back, a move a frame as a pointer
// gives them: the edge stays under the pointer, so the width grows by the
// travel and comes back to where it started.

struct TravelRow {
    bool byRight;
    // Outward distance in pixels. It has to be a multiple of the step of 5, or the last move out
    // would stop short of it.
    int travel;
};

void PrintTo(const TravelRow& r, std::ostream* out) { *out << (r.byRight ? "right " : "left ") << r.travel; }

class FrameDragTravelTest : public DemoRootAppTest, public ::testing::WithParamInterface<TravelRow> {};

TEST_P(FrameDragTravelTest, TheDraggedEdgeFollowsThePointer) {
    const TravelRow row = GetParam();
    // Outward means growing x for the right edge and falling x for the left one; both widen the
    // window.
    const float out = row.byRight ? static_cast<float>(row.travel) : -static_cast<float>(row.travel);
    constexpr int kStep = 5;
    std::vector<sf::FloatRect> first;
    sf::Vector2f grab;
    sf::Color inside;
    bool done = false;
    std::vector<AppStep> steps = {
        openOn(roundTripWindow()), [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaPreviewScrollArea a = settingsPreviewArea(e, dialogOf(app));
            first = zoneRects(e.workingWindow);
            // Half way down no zone lies near either edge.
            grab = {row.byRight ? a.origin.x + kStartWidth : a.origin.x, a.origin.y + e.workingWindow.height / 2.f};
            // The window's background colour, sampled at its middle on the pointer's height before
            // the drag, is the reference for telling inside from outside later.
            inside =
                screenshot(app, "frame_drag_start.png")
                    .getPixel(static_cast<unsigned>(a.origin.x + kStartWidth / 2.f), static_cast<unsigned>(grab.y));
            press(app, grab, false);
            EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::window);
            return true;
        }};
    const auto moveStep = [&](int k) {
        // `k` is captured by value because the step runs long after the loop has moved on; the
        // rest are locals of the test and may be held by reference.
        return [&, k](KivaApplication& app) {
            // Each position is worked out from the starting point, so no error builds up: for a
            // left travel of 30, k = 15 gives 15 to the left of it.
            moveTo(app, grab.x + out * static_cast<float>(k) / static_cast<float>(row.travel), grab.y);
            return true;
        };
    };
    // A travel of 30 makes six moves out, 5 to 30, and six back, 25 to 0.
    for (int k = kStep; k <= row.travel; k += kStep) steps.push_back(moveStep(k));
    steps.push_back([&](KivaApplication& app) {
        KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        // Checked while the drag is still under way: a travel of 30 must already show 510.
        EXPECT_EQ(e.workingWindow.width, kStartWidth + static_cast<float>(row.travel)) << "out by " << row.travel;
        // The frame's edge is drawn where the pointer is.
        const sf::Image shot = screenshot(app, "frame_drag_out.png");
        const float edge = grab.x + out;
        // Samples lie 3 to either side of the edge. For a right travel of 30 the edge is 510 from
        // the window's left, so they fall at 507 and 513.
        const float in = row.byRight ? edge - 3.f : edge + 3.f, beyond = row.byRight ? edge + 3.f : edge - 3.f;
        EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(in), static_cast<unsigned>(grab.y)), inside))
            << "inside the edge at " << in;
        EXPECT_FALSE(near(shot.getPixel(static_cast<unsigned>(beyond), static_cast<unsigned>(grab.y)), inside))
            << "beyond the edge at " << beyond;
        return true;
    });
    for (int k = row.travel - kStep; k >= 0; k -= kStep) steps.push_back(moveStep(k));
    steps.push_back([&](KivaApplication& app) {
        // The release takes whole pixels, so the starting point is rounded to the nearest one.
        releaseAt(app, static_cast<int>(std::lround(grab.x)), static_cast<int>(std::lround(grab.y)));
        KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        EXPECT_EQ(e.previewResizeMode, KivaPreviewResize::none);
        EXPECT_EQ(e.workingWindow.width, kStartWidth) << "out by " << row.travel << " and back";
        // The zones must return along with the width, after many small resizes instead of one.
        EXPECT_EQ(zoneRects(e.workingWindow), first);
        done = true;
        return true;
    });
    runAppScript(steps, 600);
    EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(Travels, FrameDragTravelTest,
                         ::testing::Values(TravelRow{true, 30}, TravelRow{true, 80}, TravelRow{false, 30},
                                           TravelRow{false, 80}),
                         [](const ::testing::TestParamInfo<TravelRow>& info) {
                             return std::string(info.param.byRight ? "Right" : "Left") +
                                    std::to_string(info.param.travel);
                         });

}  // namespace
