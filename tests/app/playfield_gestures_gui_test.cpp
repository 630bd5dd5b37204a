// Mouse gestures on the playfield through the client's own event routing:
// what lies under the pointer, the attack and magic targets, another
// player's equipment, the player's own cell offline, what a press around
// the player means online, and where a plain left press walks.
#include "app/event_routing.hpp"
#include "app/install.hpp"
#include "base/localisation.hpp"
#include "game/commands/playfield_gestures.hpp"
#include "game/controls/control_settings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/macros/macro_services.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/window_stack.hpp"

#include "online_app_fixture.hpp"

#include <SFML/Window/Event.hpp>

using namespace tavri::test;

namespace {

// The player stands on (86, 63) in the middle of the 1600 x 900 screen.
sf::Vector2i mapCell(int x, int y) { return {(x - 86) * 20 + 800, (y - 63) * 20 + 450}; }

// Sets only the id, the name and the cell; the other fields keep their defaults.
KivaVrEntity entity(int id, const char* name, int x, int y) {
    KivaVrEntity e;
    e.id = id;
    e.name = name;
    e.tileX = x;
    e.tileY = y;
    return e;
}

// Feeds made-up mouse events through the client's own translation and routing, with a peer on the
// other end of the connection. The tests then look at the app's state and at the lines the peer
// received.
struct GestureFixture : OnlineAppFixture {
    KivaUiModifiers modifiers;

    void SetUp() override {
        OnlineAppFixture::SetUp();
        app->inGame = true;
        openScreenWindow();
        KivaUiRuntime& rt = app->runtime;
        // The client asks for the modifier keys through this hook, so a test holds Ctrl or Alt by
        // setting the field before a press.
        rt.input.modifierKeys = [this] { return modifiers; };
        KivaUiWindowDefinition equipment;
        equipment.system_name = "rival_equipment";
        equipment.type = KivaUiWindowType::equip_view;
        equipment.width = 200;
        equipment.height = 200;
        // The profile holds just this one window, which leaves the cells under test uncovered
        // until a test shows it over them.
        rt.profile.windows = {equipment};
        rebuildRuntimeWindows(rt);
        resetWindowStates(rt, false);
        installSubsystems(*app);
        installRuntimeCallbacks(*app);
        // Wolf stands two cells east of the player, Rival three cells south. The player's own
        // figure, id 1001, is in the list as well.
        app->world.snapshot.entities = {entity(1001, "Hero", 86, 63), entity(5, "Wolf", 88, 63),
                                        entity(1500, "Rival", 86, 66)};
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the subsystems go while the app they were
        // installed on still exists.
        uninstallSubsystems();
        OnlineAppFixture::TearDown();
    }
    std::string lastNotice() const {
        return app->statusFeed.lines.empty() ? std::string() : app->statusFeed.lines.back().text;
    }
    // A full click. The same event serves for press and release, so both carry the same button and
    // position, and what a test sees is the state after the release.
    void press(sf::Vector2i p, sf::Mouse::Button b) {
        sf::Event e;
        e.type = sf::Event::MouseButtonPressed;
        e.mouseButton.button = b;
        e.mouseButton.x = p.x;
        e.mouseButton.y = p.y;
        KivaInputEvent input;
        if (translateSfmlEvent(e, input)) routeWindowEvent(*app, input);
        e.type = sf::Event::MouseButtonReleased;
        if (translateSfmlEvent(e, input)) routeWindowEvent(*app, input);
    }
    // One notch up, with the pointer's place in the wheel's own fields, not in those of the
    // buttons.
    void wheelUp(sf::Vector2i p) {
        sf::Event e;
        e.type = sf::Event::MouseWheelScrolled;
        e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
        e.mouseWheelScroll.delta = 1.f;
        e.mouseWheelScroll.x = p.x;
        e.mouseWheelScroll.y = p.y;
        KivaInputEvent input;
        if (translateSfmlEvent(e, input)) routeWindowEvent(*app, input);
    }
    // A macro open for recording.
    void recordMacro() {
        // Recording needs a macro to write to: one empty macro, opened by its index 0.
        app->game.macros.macros = {KivaMacro{}};
        app->game.macros.openIndex = 0;
        app->game.macros.recording = true;
    }
    // Valid only after recordMacro, as front() needs a macro in the list.
    const std::vector<KivaMacroStep>& recordedSteps() const { return app->game.macros.macros.front().steps; }
};

TEST_F(GestureFixture, APressOnAMonsterSelectsItAsAttackTargetAndASecondDropsIt) {
    press(mapCell(88, 63), sf::Mouse::Right);
    EXPECT_EQ(app->world.attackTargetId, 5);
    EXPECT_EQ(app->game.targets.magicTargetId, -1);
    // The command is SA followed by the monster's id.
    EXPECT_EQ(count("SA5"), 1u);

    press(mapCell(88, 63), sf::Mouse::Right);
    // The second press on the same monster sends FT and sets the id back to -1, which means no
    // target.
    EXPECT_EQ(count("FT"), 1u);
    EXPECT_EQ(app->world.attackTargetId, -1);
}

TEST_F(GestureFixture, ARejectedSelectionShowsTheTargetErrorAndClearsTheTarget) {
    peer.setReply("SA", PeerReply::ofText("-ERR\r\n"));
    // An earlier target is set so the check can tell clearing from leaving things as they were:
    // the refusal must end at -1, not at 1500.
    app->world.attackTargetId = 1500;
    press(mapCell(88, 63), sf::Mouse::Right);
    EXPECT_EQ(lastNotice(), tr("game.msg.target_error", "Не удалось выбрать цель"));
    EXPECT_EQ(app->world.attackTargetId, -1);
}

TEST_F(GestureFixture, TheEquipmentGestureOnAnotherPlayerOpensTheEquipmentView) {
    modifiers.alt = true;
    press(mapCell(86, 66), sf::Mouse::Left);
    ASSERT_TRUE(app->game.itemViews.viewedPlayer.has_value());
    EXPECT_EQ(*app->game.itemViews.viewedPlayer, 1500);
    EXPECT_TRUE(isWindowTypeOpen(app->runtime, KivaUiWindowType::equip_view));
    // The click is used up by the gesture and must not start a walk to the other player as well.
    EXPECT_FALSE(app->routing.holdWalk);
}

TEST_F(GestureFixture, WhileAMacroIsRecordedTheEquipmentGestureSaysItCannotBeRecorded) {
    const std::string unusable = tr("game.macro.msg.unusable", "Это действие нельзя записать");
    // Makes sure the notice is not there beforehand, so finding it later is the gesture's doing.
    EXPECT_NE(lastNotice(), unusable);
    app->game.macros.recording = true;
    modifiers.alt = true;
    press(mapCell(86, 66), sf::Mouse::Left);
    EXPECT_TRUE(app->game.itemViews.viewedPlayer.has_value());  // the action still runs
    EXPECT_EQ(lastNotice(), unusable);
}

TEST_F(GestureFixture, TheMagicTargetTogglesAndNamesAnotherPlayer) {
    modifiers.ctrl = true;
    press(mapCell(86, 66), sf::Mouse::Left);
    EXPECT_EQ(app->game.targets.magicTargetId, 1500);
    EXPECT_EQ(app->game.targets.shownName, "Rival");
    // The team invitation reads its name through this hook and must agree with the target shown.
    EXPECT_EQ(app->uiDrawHooks.teamInviteTargetName(), "Rival");
    EXPECT_EQ(count("FT"), 1u);  // the attack target is dropped on the server
    press(mapCell(86, 66), sf::Mouse::Left);
    EXPECT_EQ(app->game.targets.magicTargetId, -1);
}

TEST_F(GestureFixture, OfflineAPressWithin24PixelsOfThePlayersCellCentreTargetsThePlayer) {
    stopSessionAndJobs(*app);
    // With the id at 0 the player's own target is 0 too. So 0 is a real target here, and only -1
    // stands for none.
    app->world.loginFields.playerId = 0;
    app->world.snapshot.entities.clear();
    // World pixels: the cell (86, 63) spans 1720..1740 across.
    const struct {
        int dx, dy;
        int id;
        bool self;
    } cases[] = {{0, 0, 0, true}, {23, -23, 0, true}, {-23, 10, 0, true}, {25, 0, -1, false}, {0, -25, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // The centre of the cell is (1730, 1270) in world pixels. With dx 23 the point is 1753,
        // already inside the next cell, and must still pick the player.
        const KivaGesturePick pick = pickGestureTarget(app->game, 86 * 20 + 10.f + c.dx, 63 * 20 + 10.f + c.dy);
        EXPECT_EQ(pick.id, c.id);
        EXPECT_EQ(pick.targets.self, c.self);
    }
    modifiers.ctrl = true;
    // 20 pixels right of the centre: the next cell, still the player's reach.
    press({800 + 20, 450 + 10}, sf::Mouse::Left);
    EXPECT_EQ(app->game.targets.magicTargetId, 0);
}

// A press around the player online, in pixels from the centre of his cell:
// within 28 pixels of where he is drawn it means him, beyond it walks to the
// cell pressed, alike on every side.
struct AroundThePlayer {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int dx, dy;
    // Directions run clockwise from 0 for north: 2 is east, 4 south, 6 west, and the odd numbers
    // are the diagonals.
    int step;  // the step direction sent, -1 when the press means the player
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const AroundThePlayer& c, std::ostream* os) { *os << c.name; }

struct PressAroundThePlayer : GestureFixture, ::testing::WithParamInterface<AroundThePlayer> {
    // Counts the step lines whatever their direction. A length of 4 is the D, one digit from 0 to
    // 7 and a line end of two characters, so a longer command starting with D is left out.
    std::size_t stepsSent() const {
        const auto lines = linesAfterEntry();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.size() == 4 && l[0] == 'D' && l[1] >= '0' && l[1] <= '7';
        }));
    }
};

// Presses the same pixel twice, first with Ctrl for the magic target, then plainly for the walk;
// both must agree on whether it means the player. The 28 pixels hold on each axis: (20, 20) is
// just over 28 away in a straight line and still means him.
TEST_P(PressAroundThePlayer, MeansHimWithin28PixelsOfWhereHeIsDrawnAndWalksBeyond) {
    const AroundThePlayer& c = GetParam();
    app->world.snapshot.entities.clear();  // the world's reply names him apart from the others
    const sf::Vector2i at{800 + c.dx, 450 + c.dy};
    const bool self = c.step < 0;

    modifiers.ctrl = true;
    press(at, sf::Mouse::Left);
    // Beyond the reach there is only bare ground, so no target is set and no FT goes out.
    EXPECT_EQ(app->game.targets.magicTargetId, self ? 1001 : -1);
    EXPECT_EQ(count("FT"), self ? 1u : 0u);

    modifiers.ctrl = false;
    press(at, sf::Mouse::Left);
    if (self) {
        // Ten frames, a sixth of a second, give a walk begun by mistake the time to send its step.
        for (int i = 0; i < 10; ++i) stepWorld(*app, 1.f / 60.f);
        EXPECT_EQ(stepsSent(), 0u);
        EXPECT_EQ(app->world.walk.walkToX, 86);
        EXPECT_EQ(app->world.walk.walkToY, 63);
    } else {
        // A step goes out only as the world runs on, so the test waits for the first one before it
        // looks at its direction.
        ASSERT_TRUE(runUntil([&] { return stepsSent() > 0; }));
        EXPECT_EQ(count("D" + std::to_string(c.step)), 1u);
        // The comparisons count as 0 or 1: dx 29 gives 87, dx -29 gives 85 and dx 0 leaves 86. The
        // rows work alike, with north at 62.
        EXPECT_EQ(app->world.walk.walkToX, 86 + (c.dx > 0) - (c.dx < 0));
        EXPECT_EQ(app->world.walk.walkToY, 63 + (c.dy > 0) - (c.dy < 0));
    }
}

// The next cell spans 10 to 30 pixels from the centre on its axis.
INSTANTIATE_TEST_SUITE_P(
    EverySide, PressAroundThePlayer,
    ::testing::Values(AroundThePlayer{"OwnCentre", 0, 0, -1}, AroundThePlayer{"OwnCorner", -9, 9, -1},
                      AroundThePlayer{"NorthCentre", 0, -20, -1}, AroundThePlayer{"NorthEastCentre", 20, -20, -1},
                      AroundThePlayer{"EastCentre", 20, 0, -1}, AroundThePlayer{"SouthEastCentre", 20, 20, -1},
                      AroundThePlayer{"SouthCentre", 0, 20, -1}, AroundThePlayer{"SouthWestCentre", -20, 20, -1},
                      AroundThePlayer{"WestCentre", -20, 0, -1}, AroundThePlayer{"NorthWestCentre", -20, -20, -1},
                      AroundThePlayer{"NorthEdge", 0, -29, 0}, AroundThePlayer{"NorthEastEdge", 29, -29, 1},
                      AroundThePlayer{"EastEdge", 29, 0, 2}, AroundThePlayer{"SouthEastEdge", 29, 29, 3},
                      AroundThePlayer{"SouthEdge", 0, 29, 4}, AroundThePlayer{"SouthWestEdge", -29, 29, 5},
                      AroundThePlayer{"WestEdge", -29, 0, 6}, AroundThePlayer{"NorthWestEdge", -29, -29, 7}),
    [](const ::testing::TestParamInfo<AroundThePlayer>& info) { return std::string(info.param.name); });

TEST_F(GestureFixture, TogglingTheMagicTargetTwiceOnAMonsterRecordsItsChoiceThenItsClearing) {
    recordMacro();
    modifiers.ctrl = true;
    press(mapCell(88, 63), sf::Mouse::Left);
    EXPECT_EQ(app->game.targets.magicTargetId, 5);
    press(mapCell(88, 63), sf::Mouse::Left);
    EXPECT_EQ(app->game.targets.magicTargetId, -1);
    const std::vector<KivaMacroStep>& steps = recordedSteps();
    // Stops the test when the count is wrong, as the lines below index both steps.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].op, 16);  // magic_set_name
    // The step keeps the monster's name, although a monster gets no shown name as a target.
    EXPECT_EQ(steps[0].targetName, "Wolf");
    EXPECT_EQ(steps[1].op, 17);  // magic_clear
}

TEST_F(GestureFixture, OnlyPlayerIdsGetAShownName) {
    // Id 2500 can be targeted like Rival's 1500, but its name must not be shown.
    app->world.snapshot.entities.push_back(entity(2500, "Stranger", 90, 63));
    modifiers.ctrl = true;
    press(mapCell(90, 63), sf::Mouse::Left);
    EXPECT_EQ(app->game.targets.magicTargetId, 2500);
    EXPECT_EQ(app->game.targets.shownName, "");
}

TEST_F(GestureFixture, APlainLeftPressWalksOnlyWhereTheWalkGestureIsBound) {
    // The custom scheme takes a combination the player set in the controls
    // table; "" unbinds it.
    const struct {
        const char* name;
        int scheme;
        // Null and "" differ: null skips the edit below, while "" is written into the slot and
        // unbinds it.
        const char* walkSlot1;  // null: left as the scheme has it
        sf::Vector2i at;
        bool walks;
    } cases[] = {
        {"default scheme, empty ground", 1, nullptr, mapCell(90, 60), true},
        {"default scheme, own figure", 1, nullptr, mapCell(86, 63), false},
        {"classic scheme, own figure", 0, nullptr, mapCell(86, 63), false},
        {"custom scheme, walk on LMB", 2, "LMB", mapCell(90, 60), true},
        {"custom scheme, walk unbound", 2, "", mapCell(90, 60), false},
        {"custom scheme, walk on Shift+LMB", 2, "Shift+LMB", mapCell(90, 60), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bindings are not reset between the cases. The built-in schemes therefore come before
        // any edit, and each custom case sets the slot itself.
        KivaControlBindings& controls = app->game.controls;
        setTargetScheme(controls, c.scheme);
        if (c.walkSlot1) setBindingCell(controls, "walk", "slot1", c.walkSlot1);
        // Both flags are put back for each case, to the opposite of what a walk leaves, so a walk
        // from an earlier case cannot pass for a new one.
        app->world.walk.sitting = true;
        app->routing.holdWalk = false;
        press(c.at, sf::Mouse::Left);
        // A walk stands the player up and holds the walk toward the pointer.
        EXPECT_EQ(app->routing.holdWalk, c.walks);
        EXPECT_EQ(app->world.walk.sitting, !c.walks);
    }
}

TEST_F(GestureFixture, TheRepeatedSpellNamesTheMagicTargetAndAWheelOverAWindowCastsNothing) {
    modifiers.ctrl = true;
    press(mapCell(86, 66), sf::Mouse::Left);
    ASSERT_EQ(app->game.targets.magicTargetId, 1500);
    // Ctrl was needed only to choose the target; the wheel must turn without a modifier.
    modifiers.ctrl = false;
    app->game.repeatSpellWords = "ignis";

    // A window over the monster's cell takes the wheel.
    setWindowVisible(app->runtime, "rival_equipment", true, false);
    // The window covers 780 to 980 across and 430 to 630 down, and the monster's cell is at (840,
    // 450), inside it. at() throws on a bad index instead of writing elsewhere.
    app->runtime.windows.at(static_cast<std::size_t>(findWindowIndex(app->runtime, "rival_equipment"))).rect = {
        780, 430, 200, 200};
    wheelUp(mapCell(88, 63));
    // Neither form may go out: not the one with the target's id, nor the one with zeros for it.
    EXPECT_EQ(count("ACignis1500"), 0u);
    EXPECT_EQ(count("ACignis0000"), 0u);

    setWindowVisible(app->runtime, "rival_equipment", false, false);
    // The same notch at the same pixel, now on open ground, casts once. The pointer is over Wolf,
    // yet the line names 1500: the spell follows the magic target and not the figure under the
    // pointer.
    wheelUp(mapCell(88, 63));
    EXPECT_EQ(count("ACignis1500"), 1u);
    EXPECT_EQ(count("ACignis0000"), 0u);
}

}  // namespace
