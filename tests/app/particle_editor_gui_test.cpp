// The particle editor in the running client, entered by the title screen's
// button and driven through the client's own event routing: what the
// screen shows, the atlas picker's frame, and leaving with changes.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "render/particle_preset.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"

#include "app_script.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

// Writes an atlas and an archived preset to the demo data root, then runs the client through four
// scripted steps that press at screen positions and check both the editor's state and pixels of
// screenshots. The steps depend on their order: each of the first three ends with a press whose
// result the next one starts from. Expected colours are computed by blending the translucent fills
// over what lies below, and press positions come from the same layout functions and row constants
// the checks use.
class ParticleEditorScreenTest : public DemoRootAppTest {};

// The preset list's first row, under its title.
constexpr int kFirstRow = static_cast<int>(kParticleEditorColumnsTop) + 24;

// Fractions are cut off, not rounded: a rect at left 10 with width 25 gives x 22. The result is
// still inside any rect a few pixels wide, which is all a press needs.
sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// A colour of `alpha` over an opaque one, as the window blends it.
sf::Color over(sf::Color top, sf::Color below) {
    // Integer source-over blend, truncating. The panel's red 34 at alpha 240 over 24 gives (34 *
    // 240 + 24 * 15) / 255 = 33; the callers' tolerance of 2 absorbs rounding differences.
    const auto mix = [&](int a, int b) { return static_cast<sf::Uint8>((a * top.a + b * (255 - top.a)) / 255); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b)};
}

// Position of `name` in the preset list, which is also its row on screen while the list is
// unscrolled; -1 when it is absent.
int rowOf(const KivaParticleEditorState& e, const std::string& name) {
    const auto it = std::find(e.presetNames.begin(), e.presetNames.end(), name);
    return it == e.presetNames.end() ? -1 : static_cast<int>(it - e.presetNames.begin());
}

// The files must be on disk before the client starts, and the steps then share one running editor,
// so a state left by one step carries into the next.
TEST_F(ParticleEditorScreenTest, TheTitleButtonOpensTheEditorWithItsListPanelAndAtlasPicker) {
    // An archived preset named to sort first, on a 128 x 64 atlas of 32 px cells.
    sf::Image atlas;
    atlas.create(128, 64, sf::Color(200, 40, 40));
    ASSERT_TRUE(atlas.saveToFile((root->path() / "tga" / "atlas128.png").string()));
    ASSERT_TRUE(atlas.saveToFile((root->path() / "tga" / "atlas128.jpg").string()));
    KivaParticlePreset preset = makeDefaultSpellCastPreset();
    preset.name = "aaa_old";
    preset.archived = true;
    preset.atlas = "tga/atlas128.png";
    // Deliberately past the last column: 128 / 32 gives columns 0 to 3, so the picker has to clamp
    // 9 to 3. Row 1 is the last of the two rows and needs no clamping.
    preset.atlas_col = 9;
    preset.atlas_row = 1;
    preset.atlas_cell_px = 32;
    fs::create_directories(particlePresetDir(root->path()));
    ASSERT_TRUE(writeParticlePreset(particlePresetDir(root->path()) / "aaa_old.particle", preset));

    // Starts false so that the check after the run fails unless the script reports that it
    // finished; expectations inside steps that never ran would otherwise go unnoticed.
    bool done = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             const sf::Vector2i button = centre(kTitleParticleEditorRect);
             pressAt(app, button.x, button.y);
             return true;
         },
         [](KivaApplication& app) {
             const KivaParticleEditorState& e = app.particleEditor;
             EXPECT_TRUE(e.open);
             EXPECT_TRUE(std::is_sorted(e.presetNames.begin(), e.presetNames.end()));
             EXPECT_EQ(e.presetNames[static_cast<std::size_t>(e.selectedPreset)], "spell_cast");
             // Index 0 is aaa_old, since the names are sorted; the archived flags run parallel to
             // the names.
             EXPECT_TRUE(e.presetArchived[0]);
             EXPECT_FALSE(e.status.empty());  // the first frame filled it
             const sf::Image shot = screenshot(app, "particle_editor_open.png");
             const sf::Color screen(24, 26, 32);
             const sf::Color panel = over(sf::Color(34, 36, 44, 240), screen);
             EXPECT_TRUE(near(shot.getPixel(230, 860), panel, 2)) << "preset list";
             EXPECT_TRUE(near(shot.getPixel(1590, 890), panel, 2)) << "property panel";
             const int row = rowOf(e, "spell_cast");
             // Rows are 26 px apart, and 20 px down is still inside the row. Row 2, for example,
             // is sampled at kFirstRow + 72.
             const unsigned rowY = static_cast<unsigned>(kFirstRow + 26 * row + 20);
             // The highlight is blended over the already blended panel, (33, 35, 43), which gives
             // about (56, 69, 97).
             EXPECT_TRUE(near(shot.getPixel(236, rowY), over(sf::Color(70, 90, 130, 160), panel), 2)) << "selected row";
             // Pressed after the screenshot, so the picture still shows spell_cast selected; the
             // next step sees the archived preset loaded.
             pressAt(app, 40, kFirstRow + 10);  // the archived preset's row
             return true;
         },
         [](KivaApplication& app) {
             // A mutable reference to the live state: the step swaps the atlas path through it,
             // and later reads show what each press changed.
             KivaParticleEditorState& e = app.particleEditor;
             EXPECT_EQ(e.fileName, "aaa_old");
             const sf::FloatRect panelRect = presetPanelRect({1600, 900});
             // The same atlas as a JPEG, which the image decoder may stop the process on: none.
             e.edited.atlas = "tga/atlas128.jpg";
             EXPECT_FALSE(computeAtlasPickerLayout(e, panelRect, panelRect.top + 8.f).valid);
             // Put back before the screenshot, so that the picker is drawn with a usable atlas.
             e.edited.atlas = "tga/atlas128.png";
             const KivaAtlasPickerLayout l = computeAtlasPickerLayout(e, panelRect, panelRect.top + 8.f);
             EXPECT_TRUE(l.valid);
             EXPECT_EQ(l.columns, 4);
             EXPECT_EQ(l.rows, 2);
             // Four columns at 36 px on screen each; the cells are drawn slightly larger than
             // their 32 px in the image.
             EXPECT_FLOAT_EQ(l.grid.width, 144.f);
             EXPECT_FLOAT_EQ(l.grid.left - l.gridArea.left, 54.f);
             const sf::Image shot = screenshot(app, "particle_editor_atlas.png");
             // Column 9 of four frames column 3, row 1.
             const float cell = 36.f;
             const sf::Color gold(255, 214, 96);
             const auto at = [&](float x, float y) {
                 return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
             };
             // One pixel left of the cell, at grid x 107 and y 54, halfway down row 1: the frame
             // lies just outside the cell's edge.
             EXPECT_TRUE(near(at(l.grid.left + 3.f * cell - 1.f, l.grid.top + 1.5f * cell), gold, 2));
             // The same edge of column 2, then of column 3 in row 0, must not be gold. The wide
             // tolerance of 40 makes these checks stricter, as even a roughly golden pixel fails.
             EXPECT_FALSE(near(at(l.grid.left + 2.f * cell - 1.f, l.grid.top + 1.5f * cell), gold, 40));
             EXPECT_FALSE(near(at(l.grid.left + 3.f * cell - 1.f, l.grid.top + 0.5f * cell), gold, 40));
             // A change, then Menu: the prompt.
             const auto menu = computeEditorToolbarLayout(1600.f, app.defaultFont, e.mapOn).menu;
             const auto newButton = computeEditorToolbarLayout(1600.f, app.defaultFont, e.mapOn).newPreset;
             // New leaves the editor with unsaved changes, which both the refused row switch and
             // the Menu prompt depend on.
             pressAt(app, centre(newButton).x, centre(newButton).y);
             // 36 is one row of 26 px plus 10, so this lands in the second row.
             pressAt(app, 40, kFirstRow + 36);  // another row while modified
             EXPECT_EQ(e.status, tr("particle.editor.status.switch_refused"));
             pressAt(app, centre(menu).x, centre(menu).y);
             // 1 is the unsaved-changes prompt and 0 is no prompt. Cancel must only close the
             // prompt, keeping the changes and the editor open.
             EXPECT_EQ(e.modal, 1);
             const sf::Vector2i cancel = centre(unsavedPromptLayout({1600, 900}).cancel);
             pressAt(app, cancel.x, cancel.y);
             EXPECT_EQ(e.modal, 0);
             EXPECT_TRUE(e.modified);
             EXPECT_TRUE(e.open);
             // Raises the prompt again and leaves it up for the next step to capture and answer.
             pressAt(app, centre(menu).x, centre(menu).y);
             return true;
         },
         [](KivaApplication& app) {
             const sf::Image shot = screenshot(app, "particle_editor_prompt.png");
             // The prompt's Discard button over the dimmed screen.
             const sf::FloatRect discard = unsavedPromptLayout({1600, 900}).discard;
             // Sampled near the top right corner of the button, away from its middle, to read the
             // plain fill.
             EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(discard.left + discard.width - 10.f),
                                            static_cast<unsigned>(discard.top + 2.f)),
                              sf::Color(88, 72, 62), 2));
             // Discard leaves the editor without starting a game.
             pressAt(app, centre(discard).x, centre(discard).y);
             EXPECT_FALSE(app.particleEditor.open);
             EXPECT_FALSE(app.inGame);
             return true;
         }},
        30, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

}  // namespace
