// The particle editor driven through its own event step on a temporary data
// root: the preset list, typed values read back from the written file,
// groups, dropdowns, the preview's figures and metrics, and saving.
#include "tools/particle_editor/particle_editor_services.hpp"

#include "render/camera.hpp"
#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"
#include "render/particle_builtins.hpp"
#include "base/settings.hpp"
#include "support/temp_dir.hpp"
#include "widgets/event_builders.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

const sf::Vector2u kSize{1600, 900};
// The preset list's first row, under its title.
constexpr float kFirstRow = kParticleEditorColumnsTop + 24.f;

// Drives the editor without a window or a font. The helpers find the places to press from the
// editor's own layout functions, send the events through send(), and the tests then read the state
// or the written file.
class ParticleEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        initCombatEffects(combat, root.path());
        initCastEffects(cast, root.path());
        e.combatEffects = &combat;
        e.castEffects = &cast;
        // The callback counts the leaves, so a test can tell a finished leave from a question that
        // is still open.
        openParticleEditor(e, root.path(), [this] { ++leaves; });
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // Passes no font. Code that computes a layout for a press must pass none either, or the button
    // widths would not agree with the ones the event step uses.
    bool send(const KivaInputEvent& ev) { return runParticleEditorFrame(e, ev, kSize, nullptr); }
    void click(float x, float y) {
        send(mousePress(x, y));
        send(mouseRelease(x, y));
    }
    void clickRect(const sf::FloatRect& r) { click(r.left + r.width / 2.f, r.top + r.height / 2.f); }
    // Sends the text byte by byte, which suits ASCII alone. The cast keeps a byte above 127 from
    // turning into a huge code through sign extension.
    void type(const std::string& text) {
        for (char c : text) send(textEntered(static_cast<unsigned char>(c)));
    }
    // The panel's own row for a test, laid out as the event step lays it out.
    // The panel is scrolled by the wheel until the row is inside it.
    std::optional<KivaParticleEditorHitRow> row(const std::function<bool(const KivaParticleEditorHitRow&)>& match) {
        // Scrolls to the top, then lays the panel out and moves down one wheel notch at a time
        // until a matching row lies wholly inside. The returned rectangle holds for this scroll
        // position, so use it before the panel scrolls again.
        const sf::FloatRect panel = presetPanelRect(kSize);
        send(wheel(100.f, panel.left + 20.f, panel.top + 20.f));  // back to the top
        for (int step = 0; step < 200; ++step) {
            // The search must see the rows of the current layout alone; rows left from the
            // previous scroll position would have outdated rectangles.
            e.hitRows.clear();
            (void)drawPresetPanel(e, panel, true, false, nullptr, {}, nullptr, 0.f);
            // A row cut off by the panel's edge is not accepted, because its centre, where
            // clickRect presses, could lie outside the panel.
            for (const auto& r : e.hitRows)
                if (match(r) && r.rect.top >= panel.top && r.rect.top + r.rect.height <= panel.top + panel.height)
                    return r;
            const float before = e.panelScroll.offset;
            send(wheel(-1.f, panel.left + 20.f, panel.top + 20.f));
            // An offset that no longer changes means that the end is reached, so the row does not
            // exist and the result is empty.
            if (e.panelScroll.offset == before) break;
        }
        return std::nullopt;
    }
    // Rows marked as hints can carry the same edit id, so they are left out to make sure that the
    // box itself is pressed.
    void clickEdit(int editId) {
        const auto r = row([&](const auto& h) { return h.editId == editId && !h.hint; });
        ASSERT_TRUE(r) << "edit " << editId;
        clickRect(r->rect);
        ASSERT_EQ(e.editField, editId);
    }
    // Replaces the text of a value box and commits it with Tab.
    void typeInto(int editId, const std::string& text) {
        clickEdit(editId);
        send(keyPress(sf::Keyboard::A, false, true));
        // Needed for the empty text: typing "" sends no event, so without Delete the old value
        // would stay in the box.
        send(keyPress(sf::Keyboard::Delete));
        type(text);
        send(keyPress(sf::Keyboard::Tab));
    }
    // Opens the dropdown from its panel row, then walks down the list one pixel at a time until
    // the hit test names the wanted item, and clicks there.
    void choose(int dropdownId, int item) {
        const auto r = row([&](const auto& h) { return h.dropdown && h.dropdownId == dropdownId; });
        ASSERT_TRUE(r);
        clickRect(r->rect);
        ASSERT_EQ(e.openDropdown, dropdownId);
        // Dropdown ids start at 1 because 0 stands for none open, so the list of id 2 is at index
        // 1.
        KivaListBox& box = e.lists[static_cast<std::size_t>(dropdownId - 1)];
        const sf::FloatRect list = listBoxRect(box);
        for (float y = list.top; y < list.top + list.height; y += 1.f)
            if (const KivaListBoxHit hit = hitTestListBox(box, list.left + 10.f, y + 0.5f);
                hit.code == 4 && hit.row == item) {
                // y is the first pixel that hits the item; three pixels further down the press is
                // clear of its edge.
                click(list.left + 10.f, y + 3.f);
                break;
            }
        // A list that is still open means that no pixel hit the item, so a wrong item number fails
        // here.
        ASSERT_EQ(e.openDropdown, 0);
    }
    // Computed anew on each call, since the layout takes e.mapOn into account and a test may have
    // changed it.
    KivaParticleEditorToolbarLayout toolbar() const {
        return computeEditorToolbarLayout(static_cast<float>(kSize.x), nullptr, e.mapOn);
    }
    void selectPreset(const std::string& name) {
        const auto it = std::find(e.presetNames.begin(), e.presetNames.end(), name);
        ASSERT_NE(it, e.presetNames.end()) << name;
        // Rows are 26 px high and the press goes 10 px into one: index 2 gives 2 x 26 + 10 = 62 px
        // below the first row's top. The list is not scrolled, so the name must be among the rows
        // in view.
        const float y = kFirstRow + 26.f * static_cast<float>(it - e.presetNames.begin()) + 10.f;
        click(40.f, y);
        // Also fails when the editor refused to switch, as it does for another preset while there
        // are unsaved changes.
        ASSERT_EQ(e.fileName, name);
    }
    KivaParticlePreset readBack(const std::string& name) {
        const auto p = loadParticlePreset(particlePresetDir(root.path()) / (name + ".particle"));
        // An EXPECT, because ASSERT macros can be used only in functions that return void. On a
        // failed load the caller gets a default preset and goes on.
        EXPECT_TRUE(p) << name;
        return p.value_or(KivaParticlePreset{});
    }

    TempDir root;
    KivaCombatEffects combat;
    KivaCastEffects cast;
    KivaParticleEditorState e;
    int leaves = 0;
};

TEST_F(ParticleEditorTest, OpeningListsTheBuiltInPresetsSortedWithSpellCastSelected) {
    // These names are looked up one by one, so presets added later do not break the test as long
    // as the list stays sorted.
    for (const char* name : {"fireball", "fire_gaze", "mob_11", "spell_cast", "spell_cast2"})
        EXPECT_NE(std::find(e.presetNames.begin(), e.presetNames.end(), name), e.presetNames.end()) << name;
    EXPECT_TRUE(std::is_sorted(e.presetNames.begin(), e.presetNames.end()));
    ASSERT_GE(e.selectedPreset, 0);
    EXPECT_EQ(e.presetNames[static_cast<std::size_t>(e.selectedPreset)], "spell_cast");
    EXPECT_EQ(e.fileName, "spell_cast");
    EXPECT_FALSE(e.modified);
    // Nothing is drawn yet, so the status waits for the first frame.
    EXPECT_TRUE(e.status.empty());

    KivaParticlePreset old = makeDefaultSpellCastPreset();
    old.archived = true;
    ASSERT_TRUE(writeParticlePreset(particlePresetDir(root.path()) / "old_glow.particle", old));
    // The file was written behind the editor's back, so the folder has to be listed again before
    // it can show up.
    listEditorPresets(e);
    const auto at = std::find(e.presetNames.begin(), e.presetNames.end(), "old_glow") - e.presetNames.begin();
    // presetArchived runs parallel to presetNames, so the position found by name is also the
    // position of the flag.
    EXPECT_TRUE(e.presetArchived[static_cast<std::size_t>(at)]);
    EXPECT_FALSE(e.presetArchived[static_cast<std::size_t>(e.selectedPreset)]);
}

TEST_F(ParticleEditorTest, AnEmptyPresetFolderListsSpellCastAlone) {
    // Removes the folder itself and not just its files, which also covers a data root that has
    // none.
    fs::remove_all(particlePresetDir(root.path()));
    listEditorPresets(e);
    EXPECT_EQ(e.presetNames, std::vector<std::string>{"spell_cast"});
}

TEST_F(ParticleEditorTest, ARowPressWhileModifiedOnlyTellsToSaveOrDiscard) {
    // Edit 5 is the fade-in time, as the check of fade_in_sec below shows. The value serves to
    // make the preset modified.
    typeInto(5, "1.5");
    ASSERT_TRUE(e.modified);
    // Pressing the row that is already selected must neither load the file again nor drop the
    // edit; the last check still finds 1.5.
    selectPreset("spell_cast");  // the same row: nothing loads
    const std::string before = e.fileName;
    // Row 0 is another preset, as "fireball" sorts before "spell_cast". This press would switch
    // files if nothing were unsaved.
    click(40.f, kFirstRow + 26.f * 0.f + 10.f);
    EXPECT_EQ(e.status, "Save or Discard before switching file");
    EXPECT_EQ(e.fileName, before);
    EXPECT_FLOAT_EQ(e.edited.fade_in_sec, 1.5f);
    // Below the last row nothing happens at all.
    e.status.clear();
    // Rows are counted from 0, so the index presetNames.size() is the first place below the list.
    // The status was cleared before, so any message would be seen.
    click(40.f, kFirstRow + 26.f * static_cast<float>(e.presetNames.size()) + 10.f);
    EXPECT_TRUE(e.status.empty());
}

TEST_F(ParticleEditorTest, TypedValuesAreHeldToTheirRangesAndReadBackFromTheFile) {
    // Both choices must come before the table. They make the rate, particle and ray boxes apply,
    // and a greyed box has no row to press.
    choose(2, 1);  // continuous: rate and max particles apply
    ASSERT_TRUE(e.edited.continuous);
    choose(3, 1);  // the selected group emits ray stations
    struct Case {
        int editId;
        std::string typed;
        std::string shown;
    };
    // The expected texts of 13, 12 and 14 are read while the table is built, before anything is
    // typed, so they hold the old values. The others show the limits: 600 becomes 500, 0 becomes
    // 1, and "1, 3,,5" loses its blank and its empty entry.
    const Case cases[] = {
        {3, "600", "500"},                     // max particles
        {43, "-5", "-5"},                      // radius step, -20..20
        {34, "1, 3,,5", "1,3,5"},              // warm rays
        {5, "0.1", "0.1"},                     // fade in
        {2, "0", "1"},                         // emission rate, 1..500
        {13, "", fieldValueText(e, 13, -1)},   // an empty text keeps the value
        {12, ".", fieldValueText(e, 12, -1)},  // so does text that starts no number
        {14, "-", fieldValueText(e, 14, -1)},
    };
    for (const Case& c : cases) {
        typeInto(c.editId, c.typed);
        EXPECT_EQ(fieldValueText(e, c.editId, e.selectedGroup), c.shown) << "edit " << c.editId;
    }
    // Letters cannot be typed into a number box.
    clickEdit(6);
    // The two letters are dropped and the digit goes in at the end, so one refused character does
    // not stop the ones after it.
    type("ab7");
    EXPECT_EQ(e.editText.text.back(), '7');
    EXPECT_EQ(e.editText.text.find('a'), std::string::npos);
    send(keyPress(sf::Keyboard::Escape));

    clickRect(toolbar().save);
    EXPECT_EQ(e.status, "Saved spell_cast");
    // Loaded from disk again, so the limits are proved for the file and not just for the editor's
    // copy.
    const KivaParticlePreset back = readBack("spell_cast");
    EXPECT_EQ(back.max_particles, 500);
    EXPECT_FLOAT_EQ(back.groups[static_cast<std::size_t>(e.selectedGroup)].radius_step_px, -5.f);
    EXPECT_EQ(back.groups[static_cast<std::size_t>(e.selectedGroup)].warm_ray_indices,
              (std::vector<std::int32_t>{1, 3, 5}));
    // Compares the whole preset, which also catches a field that is lost in writing or reading
    // although no line above names it.
    EXPECT_EQ(back, e.edited);
    EXPECT_FALSE(e.modified);
}

TEST_F(ParticleEditorTest, GroupIdsStayUniqueAndTheLastGroupStays) {
    ASSERT_GE(e.edited.groups.size(), 3u);
    while (e.edited.groups.size() > 3) removeSelectedGroup(e);
    // The id box takes digits, "." and "-" only.
    e.selectedGroup = 0;
    // The letter is refused while typing, so the box holds "7" when Tab commits it.
    typeInto(17, "7a");
    EXPECT_EQ(e.edited.groups[0].id, "7");
    e.selectedGroup = 1;
    typeInto(17, "7");
    // The first group has "7" already, so a suffix is added, counting from 2. For the third group
    // "7_2" is taken as well and it becomes "7_3".
    EXPECT_EQ(e.edited.groups[1].id, "7_2");
    EXPECT_EQ(e.status, "Group name adjusted: 7_2");
    e.selectedGroup = 2;
    typeInto(17, "7");
    EXPECT_EQ(e.edited.groups[2].id, "7_3");

    const auto add = row([](const auto& h) { return h.addGroup; });
    ASSERT_TRUE(add);
    clickRect(add->rect);
    // With three groups present the new one is named after its place, the fourth, and it becomes
    // the selected one at index 3.
    EXPECT_EQ(e.edited.groups.back().id, "group_4");
    EXPECT_EQ(e.selectedGroup, 3);
    EXPECT_EQ(e.status, "Added group: group_4");
    // Presses the same rectangle again without a new search, so the button must still be under
    // that point after a group was added.
    clickRect(add->rect);
    EXPECT_EQ(e.edited.groups.back().id, "group_5");  // group_4 is taken

    while (e.edited.groups.size() > 1) {
        // Searched for again on every pass, because the panel has changed after a removal and the
        // old rectangle may no longer fit.
        const auto remove = row([](const auto& h) { return h.removeGroup; });
        ASSERT_TRUE(remove);
        clickRect(remove->rect);
        EXPECT_EQ(e.selectedGroup, static_cast<int>(e.edited.groups.size()) - 1);
    }
    EXPECT_FALSE(row([](const auto& h) { return h.removeGroup; }));  // no remove button for the only group
    // Called directly, since the panel offers no button at this point. The function has to keep
    // the last group by itself.
    removeSelectedGroup(e);
    EXPECT_EQ(e.status, "Cannot remove the last group");
    EXPECT_EQ(e.edited.groups.size(), 1u);
}

TEST_F(ParticleEditorTest, AMonsterPresetKeepsItsLongBurstDurationThroughAnUnchangedEdit) {
    selectPreset("mob_11");
    ASSERT_TRUE(e.edited.continuous);
    ASSERT_FLOAT_EQ(e.edited.burst_duration_sec, 60.f);
    // In burst mode the duration has a box to enter; its 60 seconds lie above the 30 that a typed
    // value may reach. Leaving the box with its text unchanged must not pull the value down to 30.
    choose(2, 0);  // burst
    clickEdit(4);  // the duration box, entered and left
    send(keyPress(sf::Keyboard::Tab));
    choose(2, 1);  // back to continuous
    clickRect(toolbar().save);
    // Read from the file, so the 60 has come through the two mode changes, the visit to the box
    // and the save.
    EXPECT_FLOAT_EQ(readBack("mob_11").burst_duration_sec, 60.f);
    // A typed value is held to 0.25..30.
    choose(2, 0);
    // The counterpart: a value really typed goes through the limit, and 45 becomes 30.
    typeInto(4, "45");
    EXPECT_FLOAT_EQ(e.edited.burst_duration_sec, 30.f);
}

TEST_F(ParticleEditorTest, SwitchingBurstModeWhileEditingAValueOfTheOtherModeCommitsIt) {
    ASSERT_FALSE(e.edited.continuous);
    EXPECT_FALSE(row([](const auto& h) { return h.editId == 3; }));  // greyed: no box to press
    clickEdit(4);
    send(keyPress(sf::Keyboard::A, false, true));
    // Typed over the selection without a Delete before it, so the one character replaces the whole
    // old text.
    type("2");
    // The box is still open here. Choosing the other mode greys it, so the typed 2 has to be
    // committed on the way instead of being lost with it.
    choose(2, 1);
    EXPECT_EQ(e.editField, 0);
    EXPECT_FLOAT_EQ(e.edited.burst_duration_sec, 2.f);
}

TEST_F(ParticleEditorTest, AnAtlasOutsideTheDataRootShowsNoAtlas) {
    const fs::path outside = root.path() / ".." / "atlas.png";
    // Three ways to have no picture: a full path that climbs out of the root, a relative one that
    // does the same, and a path inside the root with no file behind it.
    for (const std::string& atlas : {outside.string(), std::string("../atlas.png"), std::string("tga/none.png")}) {
        typeInto(16, atlas);
        EXPECT_EQ(e.edited.atlas, atlas);  // stored as typed
        EXPECT_FALSE(ensureAtlasPickerTexture(e)) << atlas;
        EXPECT_FALSE(computeAtlasPickerLayout(e, presetPanelRect(kSize), 60.f).valid);
    }
}

// The screen point of a world pixel, for pointer events in the preview.
sf::Vector2f screenOf(const KivaParticleEditorState& e, sf::Vector2f world) {
    // The way from the world to the screen: the point's share of the camera's view, times the
    // playfield's size and scale, plus the viewport's corner. A point on the view's left edge
    // lands on vp.x.
    const KivaParticlePreviewViewport vp = computePreviewViewport(previewAreaRect(kSize));
    const sf::FloatRect view = cameraViewRect(*e.camera, getVisSizeX(), getVisSizeY());
    return {vp.x + (world.x - view.left) / view.width * static_cast<float>(vp.playfieldWidth) * vp.scaleX,
            vp.y + (world.y - view.top) / view.height * static_cast<float>(vp.playfieldHeight) * vp.scaleY};
}

// Adds a camera and two placed figures to the editor fixture, so that world positions can be
// turned into pointer positions.
class ParticlePreviewTest : public ParticleEditorTest {
protected:
    void SetUp() override {
        ParticleEditorTest::SetUp();
        e.camera = &camera;
        // Marks the figures as placed, so the editor has no reason to put them at the player and
        // the positions given by the test stand. The target is six cells to the right of the
        // caster.
        e.placedFromPlayer = true;
        place(40.5f, 30.5f, 46.5f, 30.5f);
    }
    void place(float cx, float cy, float tx, float ty) {
        e.casterX = cx;
        e.casterY = cy;
        e.targetX = tx;
        e.targetY = ty;
        // The camera must follow the new caster before a test calls screenOf, which reads the
        // camera for its result.
        centerPreviewCameraOnCaster(e);
    }
    // The figure's centre as the pick test sees it, in world pixels.
    static sf::Vector2f centreOf(float x, float y) { return {x * 20.f, y * 20.f - 20.f}; }
    KivaCamera camera;
};

TEST_F(ParticlePreviewTest, APressNearBothFiguresDragsTheNearerAndTheCasterOnATie) {
    place(40.5f, 30.5f, 42.5f, 30.5f);  // 40 px apart
    const sf::Vector2f c = centreOf(40.5f, 30.5f), t = centreOf(42.5f, 30.5f);
    struct Case {
        sf::Vector2f world;
        int drag;
    };
    // With the caster at 810 and the target at 850, a press at 815 is 5 px from one and 35 from
    // the other. At 830 both are 20 px away and the caster wins; 60 px below the caster picks
    // neither.
    const Case cases[] = {
        {{c.x + 5.f, c.y}, 1},
        {{t.x - 5.f, t.y}, 2},
        {{(c.x + t.x) / 2.f, c.y}, 1},  // equal distance
        {{c.x, c.y + 60.f}, 0},         // too far from both
    };
    for (const Case& k : cases) {
        const sf::Vector2f s = screenOf(e, k.world);
        send(mousePress(s.x, s.y));
        EXPECT_EQ(e.drag, k.drag) << k.world.x << "," << k.world.y;
        // Ends the drag so that the next case starts with none and cannot inherit this one's
        // figure.
        send(mouseRelease(s.x, s.y));
        EXPECT_EQ(e.drag, 0);
    }
}

TEST_F(ParticlePreviewTest, DraggingMovesAFigureOnlyPastTheThresholdAndTurnsTheCaster) {
    const sf::Vector2f t = centreOf(46.5f, 30.5f);
    const sf::Vector2f press = screenOf(e, t);
    send(mousePress(press.x, press.y));
    ASSERT_EQ(e.drag, 2);
    // The target's cell centre is (930, 610); 12 px right of it is another cell but too close.
    sf::Vector2f near = screenOf(e, {942.f, 610.f});
    // 942 lies in the next cell, which begins at 940, so a rule that looked at cells alone would
    // already move the target.
    send(mouseMove(near.x, near.y));
    EXPECT_FLOAT_EQ(e.targetX, 46.5f);
    // Offsets of the target from the caster in cells, with the number expected for the caster's
    // figure. (3, 1) and (3, 2) differ by one cell and give different facings, so they lie on both
    // sides of a boundary.
    const struct {
        float dx, dy;
        int facing;
    } cases[] = {{3.f, 1.f, 2}, {3.f, 2.f, 3}, {-3.f, 2.f, 5}, {0.f, -3.f, 0}};
    for (const auto& k : cases) {
        // The pointer goes 3 px inside the cell's upper left corner, not to its centre. For dx = 3
        // that is x = 863 in the cell from 860 to 880, and the target must still land on the
        // centre, 43.5.
        const sf::Vector2f cell = screenOf(e, {(40.5f + k.dx) * 20.f - 10.f + 3.f, (30.5f + k.dy) * 20.f - 10.f + 3.f});
        send(mouseMove(cell.x, cell.y));
        EXPECT_FLOAT_EQ(e.targetX, 40.5f + k.dx);
        EXPECT_FLOAT_EQ(e.targetY, 30.5f + k.dy);
        EXPECT_EQ(e.previewFigure, k.facing) << k.dx << "," << k.dy;
    }
    // Released at the screen's corner, far from the preview, and the drag must end all the same.
    send(mouseRelease(0.f, 0.f));
    EXPECT_EQ(e.drag, 0);
}

TEST_F(ParticlePreviewTest, FlightMetricsShowForAProjectileAndTheHintOtherwise) {
    selectPreset("fireball");
    // Measuring from cell to cell makes the distance plain: 6 cells of 20 px are 120 px.
    e.edited.combat_from = KivaCombatFrom::caster_cell;
    e.edited.combat_to = KivaCombatTo::target_cell;
    updateFlightMetricsStatus(e);
    // The three escaped bytes are the UTF-8 form of a dash. The blank after them also ends the
    // last hex escape.
    EXPECT_EQ(e.status, "Distance: 6 cells (120 px), flight 0.42s \xE2\x80\x94 same as in game");
    // Both figures on one cell give a distance of 0, the smallest there is.
    place(40.5f, 30.5f, 40.5f, 30.5f);
    updateFlightMetricsStatus(e);
    EXPECT_EQ(e.status.substr(0, 18), "Distance: 1 cells ");  // under 30 px still one cell
    selectPreset("spell_cast");
    updateFlightMetricsStatus(e);
    EXPECT_EQ(e.status, "Drag caster or target in preview (LMB)");
}

TEST_F(ParticlePreviewTest, AFireballsParticlesStartOnTheCastersFigure) {
    selectPreset("fireball");
    clickRect(toolbar().play);
    ASSERT_TRUE(e.playing);
    // No tick has run since the press, so Play itself must have created the first particles.
    ASSERT_FALSE(e.particles.empty());
    EXPECT_EQ(e.status.substr(0, 9), "Distance:");
    ASSERT_EQ(e.edited.combat_from, KivaCombatFrom::figure_center);
    // The flight starts at the caster's figure centre: its cell's centre, one cell up.
    const sf::Vector2f from = previewCasterPoint(e);
    EXPECT_FLOAT_EQ(from.x, 40.5f * 20.f);
    EXPECT_FLOAT_EQ(from.y, 30.5f * 20.f - 20.f);
    // A sitting caster's point is one cell lower than a standing one's, 610 instead of 590, level
    // with the cell's centre.
    e.casterSitting = true;
    EXPECT_FLOAT_EQ(previewCasterPoint(e).y, 30.5f * 20.f);
}

TEST_F(ParticleEditorTest, ABurstRestartsEveryBurstDurationWhilePlaying) {
    // 2.625 is 21 steps of 0.125, and both are exact in binary, so the sums below carry no
    // rounding error and the restart falls on a known tick.
    e.edited.burst_duration_sec = 2.625f;
    markEditedPresetModified(e);
    clickRect(toolbar().play);
    ASSERT_TRUE(e.playing);
    tickParticleEditorPreview(e, 0.f);
    // Neither zero nor negative time may move the preview, so elapsed is still 0 before the
    // counted ticks begin.
    tickParticleEditorPreview(e, -1.f);
    EXPECT_FLOAT_EQ(e.elapsed, 0.f);
    // 20 x 0.125 = 2.5, one step short of the end. The next tick reaches 2.625 and starts the
    // burst again at 0.
    for (int i = 0; i < 20; ++i) tickParticleEditorPreview(e, 0.125f);
    EXPECT_FLOAT_EQ(e.elapsed, 2.5f);
    tickParticleEditorPreview(e, 0.125f);
    EXPECT_FLOAT_EQ(e.elapsed, 0.f);  // a new burst
    EXPECT_TRUE(e.playing);
    // A full second round of 21 ticks ends at 0 again, so the restart happens each time and not
    // just once.
    for (int i = 0; i < 21; ++i) tickParticleEditorPreview(e, 0.125f);
    EXPECT_FLOAT_EQ(e.elapsed, 0.f);

    // Without enabled groups Play finds nothing to show.
    for (auto& g : e.edited.groups) g.enabled = false;
    // Pressed while the preview is still running, so Play has to stop the old one as well as
    // report that there is nothing to show.
    clickRect(toolbar().play);
    EXPECT_FALSE(e.playing);
    EXPECT_EQ(e.status, "No particles (enable groups?)");
}

TEST_F(ParticleEditorTest, SaveAsWritesANewFileOnceAndSelectsIt) {
    clickRect(toolbar().saveAs);
    ASSERT_EQ(e.modal, 2);
    EXPECT_EQ(e.editText.text, "spell_cast_copy");
    // The proposed name is selected, so the typed one replaces it. The box drops the space and
    // keeps "myfx".
    send(keyPress(sf::Keyboard::A, false, true));
    type("my fx");  // the space is refused by the name filter
    EXPECT_EQ(e.editText.text, "myfx");
    // The direct call goes past the box's filter, so here the space arrives and becomes an
    // underscore. It does not close the dialog, which is why Escape follows.
    EXPECT_TRUE(saveEditedPresetAs(e, "my fx"));
    EXPECT_EQ(e.status, "Saved as my_fx");
    send(keyPress(sf::Keyboard::Escape));
    EXPECT_EQ(e.modal, 0);
    EXPECT_EQ(readBack("my_fx"), e.edited);
    ASSERT_GE(e.selectedPreset, 0);
    EXPECT_EQ(e.presetNames[static_cast<std::size_t>(e.selectedPreset)], "my_fx");

    clickRect(toolbar().saveAs);
    send(keyPress(sf::Keyboard::A, false, true));
    type("my_fx");
    send(keyPress(sf::Keyboard::Enter));
    // The file was written a moment ago, so the same name is refused now, and the dialog stays for
    // another try.
    EXPECT_EQ(e.status, "Name already exists");
    EXPECT_EQ(e.modal, 2);  // the dialog stays open
    send(keyPress(sf::Keyboard::A, false, true));
    // An emptied box followed by Enter asks for a name, which is told apart from a name that is
    // taken.
    send(keyPress(sf::Keyboard::Delete));
    send(keyPress(sf::Keyboard::Enter));
    EXPECT_EQ(e.status, "Name required");
    send(keyPress(sf::Keyboard::Escape));
    EXPECT_EQ(e.modal, 0);
}

TEST_F(ParticleEditorTest, NewThenDiscardRestoresThePresetButSaveStillAsksForAName) {
    // Copied before the edit, as this is the state that Discard has to bring back, without the
    // 1.25 typed next.
    const KivaParticlePreset loaded = e.edited;
    typeInto(5, "1.25");
    clickRect(toolbar().newPreset);
    EXPECT_TRUE(e.isNew);
    EXPECT_EQ(e.status, "New preset (Save or Save As)");
    clickRect(toolbar().saveAs);
    // A new preset has no file name to build a copy's name from, so the dialog proposes a fixed
    // one.
    EXPECT_EQ(e.editText.text, "untitled");
    send(keyPress(sf::Keyboard::Escape));
    clickRect(toolbar().discard);
    EXPECT_EQ(e.edited, loaded);
    EXPECT_FALSE(e.modified);
    EXPECT_EQ(e.status, "Discarded changes");
    // Discard brought back the values but not the file name, so the editor still counts as having
    // no file and Save must ask.
    clickRect(toolbar().save);
    EXPECT_EQ(e.modal, 2);  // no file name: Save As
}

TEST_F(ParticleEditorTest, SavingFireballReloadsTheGamesCombatPresets) {
    selectPreset("fireball");
    typeInto(5, "1.75");
    clickRect(toolbar().save);
    EXPECT_EQ(e.status, "Saved fireball");
    ASSERT_TRUE(combat.presets.count("fireball"));
    // The fixture gave the editor a pointer to combat, so this reads the presets as the game would
    // hold them. The new value must be there without any call from the test.
    EXPECT_FLOAT_EQ(combat.presets.at("fireball").fade_in_sec, 1.75f);
}

TEST_F(ParticleEditorTest, AFailedWriteReportsAndChangesNothingElse) {
    typeInto(5, "1.5");
    const fs::path file = particlePresetDir(root.path()) / "spell_cast.particle";
    fs::remove(file);
    // The folder has a child, so it cannot be replaced or removed like an empty one, and the write
    // has to fail.
    fs::create_directories(file / "blocked");  // a folder where the file goes
    const std::vector<std::string> names = e.presetNames;
    clickRect(toolbar().save);
    EXPECT_EQ(e.status, "Save failed");
    // After a failed write the preset stays modified, so the change can still be saved another way
    // or is asked about on leaving.
    EXPECT_TRUE(e.modified);
    EXPECT_EQ(e.presetNames, names);

    // A name too long for the file system: nothing exists, nothing is written.
    EXPECT_FALSE(saveEditedPresetAs(e, std::string(250, 'a')));
    EXPECT_EQ(e.status, "Name too long: 250 characters, at most 64");
    EXPECT_EQ(e.fileName, "spell_cast");
    EXPECT_TRUE(e.modified);
}

TEST_F(ParticleEditorTest, MenuWithChangesAsksFirst) {
    clickRect(toolbar().menu);
    EXPECT_EQ(leaves, 0 + 1);  // no changes: leaves at once
    // The leave above closed the editor, so it is opened again for the part with unsaved changes.
    openParticleEditor(e, root.path(), [this] { ++leaves; });
    typeInto(5, "1.5");
    clickRect(toolbar().menu);
    ASSERT_EQ(e.modal, 1);
    const KivaParticleEditorDialogLayout prompt = unsavedPromptLayout(kSize);
    // The event is taken, so it does not reach anything behind the question, but the question
    // stays until one of its buttons is pressed.
    EXPECT_TRUE(send(keyPress(sf::Keyboard::Escape)));  // keys do nothing here
    EXPECT_EQ(e.modal, 1);
    clickRect(prompt.cancel);
    EXPECT_EQ(e.modal, 0);
    EXPECT_TRUE(e.modified);
    EXPECT_FLOAT_EQ(e.edited.fade_in_sec, 1.5f);
    clickRect(toolbar().menu);
    clickRect(prompt.discard);
    // Counts the first leave and this one. The cancelled question in between must not have added
    // to it.
    EXPECT_EQ(leaves, 2);
    EXPECT_FALSE(e.open);

    // A new preset's Save turns to Save As; a failed one keeps it open.
    openParticleEditor(e, root.path(), [this] { ++leaves; });
    clickRect(toolbar().newPreset);
    clickRect(toolbar().menu);
    // No file exists for the new preset, so Save opens the dialog for a name, and the editor stays
    // open until that is answered.
    clickRect(prompt.save);
    EXPECT_EQ(e.modal, 2);
    EXPECT_TRUE(e.open);
}

TEST_F(ParticleEditorTest, TheColourPickerListsEachUsedColourOnceAndSavesIntoItsGroup) {
    ASSERT_GE(e.edited.groups.size(), 2u);
    // Every group gets the same colour in both of its places, so all of them must shrink to one
    // entry in the picker's list.
    for (KivaParticleGroup& g : e.edited.groups) {
        g.color_r = 10, g.color_g = 20, g.color_b = 30;
        g.warm_color_r = 10, g.warm_color_g = 20, g.warm_color_b = 30;
    }
    const auto swatch = row([](const auto& h) { return h.colorKind == KivaParticleColourKind::warm; });
    ASSERT_TRUE(swatch);
    clickRect(swatch->rect);
    ASSERT_TRUE(e.colorPicker.open);
    EXPECT_EQ(e.pickerTarget, KivaParticleColourKind::warm);
    ASSERT_EQ(e.colorPicker.usedColors.size(), 1u);
    EXPECT_EQ(e.colorPicker.usedColors[0].color.b, 30);
    // The result is set on the picker directly, without pressing its controls: a colour, then
    // finishing with 1, then the step that carries it into the preset.
    e.colorPicker.color.color = KivaUiColor{200, 100, 50, true, 255};
    finishColorPicker(e.colorPicker, 1);
    applyColorPickerResult(e);
    const KivaParticleGroup& g = e.edited.groups[static_cast<std::size_t>(e.selectedGroup)];
    EXPECT_EQ(std::vector<int>({g.warm_color_r, g.warm_color_g, g.warm_color_b}), std::vector<int>({200, 100, 50}));
    // Only the warm colour was picked, so the group's main colour must still be the 10 set above.
    EXPECT_EQ(g.color_r, 10);
    EXPECT_TRUE(e.modified);
    EXPECT_EQ(e.pickerTarget, KivaParticleColourKind::none);
}

TEST_F(ParticleEditorTest, ToolbarButtonsKeepTheirMinimumWidthWithoutAFont) {
    const KivaParticleEditorToolbarLayout l = toolbar();
    EXPECT_FLOAT_EQ(l.menu.width, 48.f);  // 0.55 x 13 x 4 = 28.6 + 16 < 48
    EXPECT_FLOAT_EQ(l.menu.left, 8.f);
    // The menu button starts at 8 and is 48 wide, and a gap of 6 follows: 8 + 48 + 6 = 62.
    EXPECT_FLOAT_EQ(l.newPreset.left, 62.f);
    // The last button ends 8 px before the screen's right edge, 1600 - 8, the same margin as on
    // the left.
    EXPECT_FLOAT_EQ(l.targetPose.left + l.targetPose.width, 1592.f);
    // The buttons laid out from the left must end before help, or a press there could meet two
    // buttons.
    EXPECT_LT(l.stop.left + l.stop.width, l.help.left);
}

TEST_F(ParticleEditorTest, HelpTakesEveryEventUntilClosed) {
    clickRect(toolbar().help);
    ASSERT_TRUE(e.helpOpen);
    // A press far from the toolbar is taken and changes nothing; Escape is what closes the help.
    EXPECT_TRUE(send(mousePress(1500.f, 500.f)));
    EXPECT_TRUE(e.helpOpen);
    send(keyPress(sf::Keyboard::Escape));
    EXPECT_FALSE(e.helpOpen);
    // A backslash with n or t becomes a line break or a tab, and before any other letter, here x,
    // it stays in the text.
    EXPECT_EQ(unescapeHelpText("a\\nb\\tc\\x"), "a\nb\tc\\x");
}

}  // namespace
