// The graphic dialog's in-window preview in the running client: a window's
// graphic field opens the dialog, "Open" chooses a picture, and the preview
// shows the window with the graphic laid out as the dialog's settings say:
// placement, offset, scale and slices.
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/graphic_dialog.hpp"

#include "app/app_script.hpp"
#include "app/window_settings_script.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using EditorGraphicPreviewTest = DemoRootAppTest;

const sf::Color kBorder(30, 200, 30);
const sf::Color kInside(220, 30, 30);
constexpr unsigned kImageW = 40, kImageH = 30, kFrame = 4;

// A 40 x 30 picture: a green frame 4 px wide around red.
void writeMarkedPicture(const std::filesystem::path& file) {
    sf::Image image;
    image.create(kImageW, kImageH, kInside);
    for (unsigned y = 0; y < kImageH; ++y)
        for (unsigned x = 0; x < kImageW; ++x)
            if (x < kFrame || y < kFrame || x >= kImageW - kFrame || y >= kImageH - kFrame)
                image.setPixel(x, y, kBorder);
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(image.saveToFile(file.string()));
}

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

sf::FloatRect pickerArea(const KivaApplication& app) { return editorPickerArea(dialogOf(app)); }

KivaGraphicMainLayout mainPage(KivaApplication& app) {
    return layoutGraphicMainPage(app.uiEditor.settingsEditor.graphicDialog, pickerArea(app));
}

enum class Seen { border, inside, window };

Seen seenAt(const sf::Image& shot, sf::Vector2f p) {
    const sf::Color c = shot.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    if (near(c, kBorder, 40)) return Seen::border;
    if (near(c, kInside, 40)) return Seen::inside;
    return Seen::window;
}

const char* nameOf(Seen s) {
    switch (s) {
        case Seen::border:
            return "the picture's frame";
        case Seen::inside:
            return "the picture's inside";
        case Seen::window:
            return "the window";
    }
    return "?";
}

void PrintTo(Seen s, std::ostream* os) { *os << nameOf(s); }

// A point of the previewed window (from its top-left corner) and what shows there.
struct Probe {
    float x, y;
    Seen seen;
};

struct Values {
    int offsetX = 0, offsetY = 0, scale = 100;
    int inset = 0;  // all four insets, for the 9-slice
};

struct Settings {
    const char* name;
    int placement;  // row of the placement list
    Values values;
    std::vector<Probe> probes;
};

// Types a number into a box of the dialog's main page (the whole text replaced).
void typeInto(KivaApplication& app, const sf::FloatRect& box, int value) {
    press(app, centre(box));
    pressKey(app, sf::Keyboard::A, true);
    typeText(app, std::to_string(value));
}

// The settings through the dialog's own controls, each field committed.
void applySettings(KivaApplication& app, const Settings& s) {
    press(app, centre(mainPage(app).placementBox));
    const KivaGraphicDialog& d = app.uiEditor.settingsEditor.graphicDialog;
    EXPECT_TRUE(d.placementListOpen);
    // The list's own hit test finds the row to press.
    KivaListBox list = d.placementList;
    const sf::FloatRect r = listBoxRect(list);
    for (float y = r.top + 1.f; y < r.top + r.height; y += 2.f) {
        const KivaListBoxHit hit = hitTestListBox(list, r.left + 20.f, y);
        if (hit.code != 4 || hit.row != s.placement) continue;
        press(app, {r.left + 20.f, y});
        break;
    }
    EXPECT_EQ(static_cast<int>(d.spec.placement), s.placement);
    const KivaGraphicMainLayout l = mainPage(app);
    const Values& v = s.values;
    if (s.placement == 13) {
        for (const sf::FloatRect& box : l.insetBoxes) typeInto(app, box, v.inset);
    } else {
        typeInto(app, l.offsetX, v.offsetX);
        typeInto(app, l.offsetY, v.offsetY);
        if (l.hasScaleRow) typeInto(app, l.scaleBox, v.scale);
    }
    press(app, centre(l.previewBox));  // commits the last field
    EXPECT_EQ(d.editingField, 0);
    if (s.placement == 13) {
        EXPECT_EQ(d.spec.insetLeft, v.inset);
        EXPECT_EQ(d.spec.insetBottom, v.inset);
    } else {
        EXPECT_EQ(d.spec.offsetX, v.offsetX);
        EXPECT_EQ(d.spec.offsetY, v.offsetY);
        EXPECT_EQ(d.spec.scale, v.scale);
    }
}

// The window's graphic field, then "Open", the picture, OK and the crop
// page's OK; then each row's settings and what the in-window preview shows:
// the window at its own size, shrunk only to fit, centred. `next` counts the
// rows seen; the dialog's OK at the end hands the last settings to the window.
std::vector<AppStep> previewSteps(const KivaUiWindowDefinition& window, const std::vector<Settings>& rows,
                                  std::size_t& next) {
    std::vector<AppStep> steps = {
        openOn(window),
        [](KivaApplication& app) {
            // The graphic row, under the window colour's row.
            const sf::FloatRect d = dialogOf(app);
            const KivaSettingsColumns c = layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(d));
            const sf::FloatRect col = leftColumnsRect(c);
            press(app, {col.left + mainTabLabelWidth() + 11.f, col.top + 4.f + 26.f * 6 + 11.f});
            EXPECT_TRUE(app.uiEditor.settingsEditor.graphicDialogOpen);
            EXPECT_EQ(app.uiEditor.settingsEditor.graphicTargetType, 1);
            press(app, centre(mainPage(app).openButton));
            EXPECT_EQ(app.uiEditor.settingsEditor.graphicDialog.page, 1);
            return true;
        },
        [](KivaApplication& app) {
            const KivaGraphicFileLayout f = layoutGraphicFilePage(pickerArea(app));
            typeText(app, "probe_marks");
            press(app, {f.list.left + 20.f, f.list.top + 10.f});
            press(app, centre(f.ok));
            const KivaGraphicDialog& d = app.uiEditor.settingsEditor.graphicDialog;
            EXPECT_EQ(d.spec.path, "tga/menuimg/probe_marks.png");
            EXPECT_EQ(d.page, 2);
            press(app, centre(layoutGraphicCropPage(pickerArea(app)).ok));
            EXPECT_EQ(d.page, 0);
            EXPECT_EQ(d.spec.cropW, static_cast<int>(kImageW));
            EXPECT_EQ(d.spec.cropH, static_cast<int>(kImageH));
            return true;
        },
    };
    const sf::Vector2f size(window.width, window.height);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        steps.push_back([&rows, i](KivaApplication& app) {
            applySettings(app, rows[i]);
            return true;
        });
        steps.push_back([&rows, &next, i, size](KivaApplication& app) {
            const Settings& row = rows[i];
            SCOPED_TRACE(row.name);
            const sf::Image shot = screenshot(app, "editor_graphic_preview_" + std::to_string(i) + ".png");
            const sf::FloatRect area = mainPage(app).windowPreview;
            const float k = std::min({1.f, area.width / size.x, area.height / size.y});
            const sf::Vector2f corner(area.left + (area.width - size.x * k) / 2.f,
                                      area.top + (area.height - size.y * k) / 2.f);
            for (const Probe& p : row.probes) {
                const Seen seen = seenAt(shot, {corner.x + p.x * k, corner.y + p.y * k});
                EXPECT_EQ(seen, p.seen) << "at " << p.x << "," << p.y << ": " << nameOf(seen) << " where "
                                        << nameOf(p.seen) << " should show";
            }
            next = i + 1;
            return true;
        });
    }
    steps.push_back([](KivaApplication& app) {
        const std::string working = formatGraphicSpec(app.uiEditor.settingsEditor.graphicDialog.spec);
        press(app, centre(mainPage(app).ok));
        EXPECT_FALSE(app.uiEditor.settingsEditor.graphicDialogOpen);
        EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.graphic, working);
        return true;
    });
    return steps;
}

// The window's background only, in a colour of its own.
KivaUiWindowDefinition pictureWindow(float width, float height) {
    KivaUiWindowDefinition window = probeWindow("probe_picture", KivaUiWindowType::user_window);
    window.zones.clear();
    window.width = width;
    window.height = height;
    return window;
}

// A 300 x 200 window fits the preview: the picture shows at its own size.
TEST_F(EditorGraphicPreviewTest, InWindowPreviewFollowsPlacementOffsetScaleAndSlices) {
    writeMarkedPicture(root->path() / "tga" / "menuimg" / "probe_marks.png");
    using S = Seen;
    const std::vector<Settings> rows = {
        {"top left",
         1,
         {},
         {{20, 15, S::inside}, {2, 2, S::border}, {60, 15, S::window}, {150, 100, S::window}, {20, 45, S::window}}},
        {"top left, offset 20,10",
         1,
         {20, 10},
         {{2, 2, S::window}, {22, 12, S::border}, {40, 25, S::inside}, {58, 25, S::border}, {70, 25, S::window}}},
        {"top left, scale 200",
         1,
         {0, 0, 200},
         {{4, 4, S::border}, {60, 45, S::inside}, {78, 58, S::border}, {90, 70, S::window}}},
        {"tile",
         10,
         {},
         {{20, 15, S::inside},
          {41, 31, S::border},
          {100, 100, S::inside},
          {261, 181, S::border},
          {290, 195, S::inside}}},
        {"tile, offset 20,10", 10, {20, 10}, {{2, 2, S::window}, {21, 11, S::border}, {40, 25, S::inside}}},
        {"9-slice, insets 0",
         13,
         {},
         {{8, 8, S::border}, {20, 100, S::border}, {150, 15, S::border}, {280, 100, S::border}, {150, 100, S::inside}}},
        {"9-slice, insets 4",
         13,
         {0, 0, 100, 4},
         {{1, 1, S::border},
          {150, 1, S::border},
          {298, 198, S::border},
          {1, 100, S::border},
          {8, 8, S::inside},
          {20, 100, S::inside},
          {41, 31, S::inside},
          {150, 100, S::inside}}},
    };
    std::size_t next = 0;
    runAppScript(previewSteps(pictureWindow(300.f, 200.f), rows, next), 400);
    EXPECT_EQ(next, rows.size());
}

// A 1200 x 800 window does not fit: the preview shrinks the window and the
// picture together, so the picture keeps its place and share of the window.
TEST_F(EditorGraphicPreviewTest, ShrunkWindowKeepsThePictureInProportion) {
    writeMarkedPicture(root->path() / "tga" / "menuimg" / "probe_marks.png");
    using S = Seen;
    const std::vector<Settings> rows = {
        {"top left", 1, {}, {{20, 15, S::inside}, {60, 15, S::window}, {200, 200, S::window}}},
        {"top left, offset 400,300",
         1,
         {400, 300},
         {{20, 15, S::window}, {420, 315, S::inside}, {470, 315, S::window}}},
        {"tile", 10, {}, {{20, 15, S::inside}, {220, 225, S::inside}, {1140, 765, S::inside}}},
        // At its own size the frame is 4 px of the 1200 x 800 window, its
        // corners 12: shrunk, they shrink with it.
        {"9-slice, insets 12",
         13,
         {0, 0, 100, 12},
         {{8, 400, S::inside},
          {1192, 400, S::inside},
          {600, 8, S::inside},
          {600, 792, S::inside},
          {8, 8, S::inside},
          {600, 400, S::inside}}},
    };
    std::size_t next = 0;
    runAppScript(previewSteps(pictureWindow(1200.f, 800.f), rows, next), 400);
    EXPECT_EQ(next, rows.size());
}

}  // namespace
