// The macro recorder and player on a clock the test moves.
#include "base/settings.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_files.hpp"
#include "game/macros/macro_player.hpp"
#include "game/macros/macro_recorder.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Fills in what a step of the given op needs to pass the checks made before a run: words for 11, a
// window for 7 and 8, an au text for 20. Tests of those checks blank or spoil the field
// afterwards.
KivaMacroStep makeStep(int op) {
    KivaMacroStep s;
    s.op = op;
    s.slot = 0;
    if (op == 11) s.words = "ignis";
    if (op == 7 || op == 8) s.window = "bag";
    if (op == 20) s.au = "F1:K";
    return s;
}

// Time stands still unless a test moves now, so each pause can be measured exactly. The host's
// runStep does no game action; it only logs the step in ran.
struct MacroPlay : ::testing::Test {
    TempDir root;
    KivaMacroEditorState state = initMacroEditorState();
    std::uint64_t now = 1'000'000;
    std::vector<std::string> notices;
    std::vector<KivaMacroStep> ran;
    std::string selected;
    // -1 stands for a health that is not known.
    int hp = -1;
    bool runOk = true;

    void SetUp() override {
        // Settings outlive a test, and one test turns off the remembering of pauses, so they are
        // reset both before and after.
        resetSettingsToDefaults();
        state.clock = [this] { return now; };
        state.host.rootFolder = [this] { return root.path(); };
        state.host.characterName = [] { return std::string("Hero"); };
        state.host.notify = [this](const std::string& text) { notices.push_back(text); };
        state.host.stepTableVisible = [] { return true; };
        state.host.selectedStepRowKey = [this] { return selected; };
        state.host.runStep = [this](const KivaMacroStep& s) {
            ran.push_back(s);
            return KivaMacroRunResult{runOk, runOk ? "" : "no"};
        };
        // Only "heal" counts as kind 2, the healing side of the health rule; other words give 1.
        state.host.spellKind = [](std::string_view words) { return words == "heal" ? 2 : 1; };
        state.host.targetHpPercent = [this](const KivaMacroStep&) { return hp; };
        tickMacroPlayer(state);
        ASSERT_TRUE(createMacro(state, "M"));
    }
    void TearDown() override { resetSettingsToDefaults(); }
    KivaMacro& macro() { return state.macros[0]; }
    // Goes through the recorder's own insertion, which gives the step the id that row selection
    // needs.
    void add(KivaMacroStep s) { (void)insertRecordedStep(state, macro(), std::move(s)); }
    // One frame at `ms` after the current time.
    void frameAfter(std::uint64_t ms) {
        // The clock jumps first and the player ticks once, so it sees the whole span as a single
        // frame.
        now += ms;
        tickMacroPlayer(state);
    }
};

TEST_F(MacroPlay, RecordedPausesAreTheTimeToTheNextActionCappedAtTenMinutes) {
    add(makeStep(14));
    add(makeStep(14));
    add(makeStep(14));
    // Recording inserts after the selected row. With the second of three steps selected, new ones
    // land at indexes 2, 3 and 4, ahead of the old third.
    selected = "s:" + std::to_string(macro().steps[1].id);
    dispatchMacroCommand(state, "game:macro_record_start");
    ASSERT_TRUE(state.recording);
    macroRecordStep(state, makeStep(17));
    // A step's pause is known only when the next action arrives, so these 2500 ms go to the step
    // of op 17 recorded before them.
    now += 2500;
    macroRecordStep(state, makeStep(4));
    // 700000 ms is over the cap, so 600000 is stored.
    now += 700000;
    macroRecordStep(state, makeStep(6));
    EXPECT_EQ(macro().steps[2].op, 17);
    EXPECT_EQ(macro().steps[2].pauseMs, 2500);
    EXPECT_EQ(macro().steps[3].op, 4);
    EXPECT_EQ(macro().steps[3].pauseMs, 600000);
    // Switched off between two actions: the step already recorded gets the fixed 10 ms and not the
    // 3000 that passed.
    setMacroRememberPauses(false);
    now += 3000;
    macroRecordStep(state, makeStep(14));
    EXPECT_EQ(macro().steps[4].pauseMs, 10);
    dispatchMacroCommand(state, "game:macro_record_stop");
    EXPECT_FALSE(state.recording);
    EXPECT_EQ(notices.back(), "Запись остановлена");
}

TEST_F(MacroPlay, AStepRepeatedThreeTimesWaitsItsPauseAfterEachRun) {
    KivaMacroStep s = makeStep(14);
    s.repeat = 3;
    s.pauseMs = 500;
    add(s);
    add(makeStep(17));
    dispatchMacroCommand(state, "game:macro_run");
    std::vector<std::uint64_t> times;
    // The bound of 200 frames, ten seconds of test time, ends the loop even if the player does not
    // stop.
    for (int frame = 0; frame < 200 && state.player.playing; ++frame) {
        const std::size_t before = ran.size();
        frameAfter(50);
        // Notes the time only of frames that ran something. The frames are 50 ms apart and 500 is
        // a multiple of that, so the differences below can be exact.
        if (ran.size() != before) times.push_back(now);
    }
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[1] - times[0], 500u);
    EXPECT_EQ(times[2] - times[1], 500u);
    // The pause also follows the last repetition, before the next step starts.
    EXPECT_EQ(times[3] - times[2], 500u);
    EXPECT_EQ(notices.back(), "Макрос выполнен");
}

// Runs the same step twice in a row and measures the wait in between. For op 3 the kind decides: 1
// second for fish, 11 for ore, 4 for tree.
TEST_F(MacroPlay, GatesHoldAStepBackAfterTheSameKindOfAction) {
    struct Case {
        const char* kind;
        int op;
        std::uint64_t gate;
    };
    for (const Case c : {Case{"", 11, 2000}, Case{"fish", 3, 1000}, Case{"ore", 3, 11000}, Case{"tree", 3, 4000},
                         Case{"", 19, 11000}}) {
        SCOPED_TRACE(c.gate);
        macro().steps.clear();
        ran.clear();
        KivaMacroStep s = makeStep(c.op);
        s.kind = c.kind;
        add(s);
        add(s);
        dispatchMacroCommand(state, "game:macro_run");
        // A frame without time passing is enough for the first step, which has nothing to wait
        // for.
        frameAfter(0);
        ASSERT_EQ(ran.size(), 1u);
        // From here the clock goes in steps of 10 ms, a divisor of each gate, so the second run
        // falls exactly on it. The loop gives up after 20 seconds.
        const std::uint64_t first = now;
        while (ran.size() < 2 && now - first < 20000) frameAfter(10);
        EXPECT_EQ(now - first, c.gate);
        // Longer than the longest gate of 11 seconds, so the next case is not held back by this
        // one.
        frameAfter(20000);
    }
}

TEST_F(MacroPlay, AnAutoStepWithoutAnswerGoesOnAfterThreeSeconds) {
    add(makeStep(20));
    add(makeStep(14));
    dispatchMacroCommand(state, "game:macro_run");
    frameAfter(0);
    // One millisecond short of the limit the player still waits, and the second step has not run.
    frameAfter(2999);
    EXPECT_EQ(ran.size(), 1u);
    // Completes the 3000 ms. The player reports the missing answer but keeps going, and the next
    // frame runs the following step.
    frameAfter(1);
    EXPECT_EQ(notices.back(), "Нет ответа автодобычи");
    frameAfter(0);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(MacroPlay, ChecksNameTheRowAmongStepsThatAreNotPending) {
    add(makeStep(14));
    KivaMacroStep pending = makeStep(20);
    pending.pending = true;
    add(pending);
    add(makeStep(17));
    KivaMacroStep noWindow = makeStep(7);
    noWindow.window.clear();
    add(noWindow);
    dispatchMacroCommand(state, "game:macro_run");
    // The checks come before the first step, so one bad row keeps the whole macro from starting.
    EXPECT_FALSE(state.player.playing);
    // The faulty step is the fourth in the list, but the pending one is not counted, which makes
    // it row 3.
    EXPECT_EQ(notices.back(), "Строка 3: нет такого окна");
    macro().steps.clear();
    KivaMacroStep anyBody = makeStep(20);
    // A line break inside the au text makes the step's data invalid.
    anyBody.au = "F1:K\r\nSA";
    add(anyBody);
    dispatchMacroCommand(state, "game:macro_run");
    EXPECT_EQ(notices.back(), "Строка 1: неверные данные");
    macro().steps.clear();
    // A macro holding nothing but a pending step counts as empty.
    add(pending);
    dispatchMacroCommand(state, "game:macro_run");
    EXPECT_EQ(notices.back(), "В макросе нет шагов");
}

TEST_F(MacroPlay, TheHpRuleSkipsAttackSpellsBelowAndHealingAboveTheThreshold) {
    struct Case {
        const char* words;
        int hp;
        bool runs;
    };
    // The threshold is 50 and belongs to both sides: an attack runs at 50 and not at 49, healing
    // at 50 and not at 51. An unknown health of -1 skips nothing.
    for (const Case c : {Case{"ignis", 49, false}, Case{"ignis", 50, true}, Case{"heal", 50, true},
                         Case{"heal", 51, false}, Case{"heal", -1, true}}) {
        SCOPED_TRACE(std::string(c.words) + " " + std::to_string(c.hp));
        macro().steps.clear();
        ran.clear();
        KivaMacroStep s = makeStep(11);
        s.words = c.words;
        s.hpPercent = 50;
        add(s);
        hp = c.hp;
        dispatchMacroCommand(state, "game:macro_run");
        frameAfter(5000);
        EXPECT_EQ(ran.size(), c.runs ? 1u : 0u);
        // Outlasts the 2 second gate of op 11, so a cast here cannot delay the next case.
        frameAfter(5000);
    }
}

TEST_F(MacroPlay, WalkingStopsAPlayingMacroWithAMessageAndNothingOtherwise) {
    KivaMacroStep s = makeStep(14);
    // A long pause keeps the macro playing after its first step, so there is something to stop.
    s.pauseMs = 5000;
    add(s);
    add(s);
    // With nothing playing, the call must stay silent about the stop.
    stopMacroPlayback(state, 0, true);
    EXPECT_TRUE(notices.empty() || notices.back() != "Макрос остановлен: шаг");
    dispatchMacroCommand(state, "game:macro_run");
    frameAfter(0);
    stopMacroPlayback(state, 0, true);
    EXPECT_FALSE(state.player.playing);
    EXPECT_EQ(notices.back(), "Макрос остановлен: шаг");
}

TEST_F(MacroPlay, AnAcceptedAutoRequestIsPendingUntilTheServerAnswers) {
    add(makeStep(14));
    dispatchMacroCommand(state, "game:macro_record_start");
    // The step is added at once but marked pending, as the answer has not come yet.
    recordAutoActionStep(state, "F1:K");
    ASSERT_EQ(macro().steps.size(), 2u);
    EXPECT_TRUE(macro().steps[1].pending);
    // An accepting answer clears the mark and the step stays.
    onAutoActionEvent(state, true, true, 0);
    EXPECT_FALSE(macro().steps[1].pending);
    recordAutoActionStep(state, "M1:K:15");
    // A refusal takes the pending step out again, which brings the count back from three to two.
    onAutoActionEvent(state, false, true, 2);
    EXPECT_EQ(macro().steps.size(), 2u);
}

}  // namespace

namespace {

// Every frame asks for a redraw only when something the macro zones show
// changed: the open macro's steps, any macro's name or step count.
// Save with no macro open asks for one instead of doing nothing unseen.
TEST_F(MacroPlay, SaveWithNoMacroOpenAsksForOne) {
    // SetUp left its macro open, so the test closes it. Clearing the notices lets the check ask
    // for exactly one message.
    state.openIndex = -1;
    notices.clear();
    dispatchMacroCommand(state, "game:macro_save");
    EXPECT_EQ(notices, std::vector<std::string>{"Сначала откройте макрос"});
}

TEST_F(MacroPlay, TheFrameRedrawsTheZonesWhenWhatTheyShowChanged) {
    int refreshes = 0;
    state.host.refreshUi = [&refreshes] { ++refreshes; };
    add(makeStep(14));
    state.changed = false;
    ASSERT_TRUE(createMacro(state, "N"));
    ASSERT_EQ(state.macros.size(), 2u);
    // Creating a macro opens it, so "the open macro" in the cases is index 1 until the last case
    // switches to 0.
    ASSERT_EQ(state.openIndex, 1);
    (void)insertRecordedStep(state, state.macros[1], makeStep(17));
    // Takes in the changes made while setting up, so the first case starts with nothing left to
    // redraw.
    tickMacroPlayer(state);
    struct Case {
        const char* what;
        std::function<void()> change;
        int redraws;
    };
    // The changes are written straight into the state and raise no signal, so the frame has to
    // find them by itself. They build on one another, as nothing is undone between cases.
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"a pause of the open macro", [this] { state.macros[1].steps[0].pauseMs = 700; }, 1},
        {"a window of the open macro", [this] { state.macros[1].steps[0].window = "bag"; }, 1},
        {"a step of the other macro", [this] { state.macros[0].steps.push_back(makeStep(4)); }, 1},
        {"the other macro's name", [this] { state.macros[0].name = "M2"; }, 1},
        {"the open macro", [this] { state.openIndex = 0; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refreshes = 0;
        c.change();
        // Two frames for each change: the first must redraw and the second must not, so a count of
        // 2 would mean the change was not remembered as shown.
        tickMacroPlayer(state);
        tickMacroPlayer(state);
        EXPECT_EQ(refreshes, c.redraws);
    }
}

}  // namespace
