// Click bindings: keys, choosing a binding for a press, merging and pruning.
#include "ui/model/click_binding.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui_model/ui_model_fixtures.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {
// Takes click bindings from profile keys to the actions of a press: keys are parsed into a list
// and written back, a press is matched by button, modifiers and toggle side, and lists are folded,
// pruned and merged. The helper sets the button, two modifiers and the command, leaving other
// fields at their defaults. Several tests change one zone or list step by step, so later checks
// depend on the state left by earlier lines.
KivaUiClickBinding binding(KivaUiMouseButton m, bool ctrl, bool shift, const char* cmd) {
    KivaUiClickBinding b;
    b.mouse = m;
    b.ctrl = ctrl;
    b.shift = shift;
    b.act.client_cmd = cmd;
    return b;
}
}  // namespace

// The return value tells whether the key was recognised, not whether its value was usable, so bad
// values for known keys still give true.
TEST(ClickBindings, KeyParsing) {
    KivaUiClickList list;
    EXPECT_TRUE(parseClickBindingKey("click_2_client_cmd", "game:x", list, ""));
    // Index 2 on an empty list grows it to three entries, with slots 0 and 1 left blank. The test
    // stops here on a wrong size because later lines index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(clickBindingHasContent(list[0]));
    EXPECT_FALSE(parseClickBindingKey("click_-1_mouse", "left", list, ""));
    EXPECT_FALSE(parseClickBindingKey("click_x_mouse", "left", list, ""));
    EXPECT_FALSE(parseClickBindingKey("click_1_colour", "red", list, ""));
    // A huge index is refused; otherwise the list would have to grow to two billion entries.
    EXPECT_FALSE(parseClickBindingKey("click_2000000000_mouse", "left", list, ""));
    EXPECT_TRUE(parseClickBindingKey("click_1_mouse", "Double_LEFT", list, ""));
    EXPECT_EQ(list[1].mouse, KivaUiMouseButton::dbl_left);
    // An interval of 0 is raised to 1, while the initial delay may be 0, so -5 below becomes 0.
    EXPECT_TRUE(parseClickBindingKey("click_1_repeat_interval_ms", "0", list, ""));
    EXPECT_EQ(list[1].repeat_interval_ms, 1);
    EXPECT_TRUE(parseClickBindingKey("click_1_repeat_initial_ms", "-5", list, ""));
    EXPECT_EQ(list[1].repeat_initial_ms, 0);
    EXPECT_TRUE(parseClickBindingKey("click_1_repeat_initial_ms", "soon", list, ""));
    EXPECT_EQ(list[1].repeat_initial_ms, 0);
    EXPECT_TRUE(parseClickBindingKey("click_1_action", "abc", list, ""));
    EXPECT_EQ(list[1].act.action, KivaUiStandardAction::none);
    // The prefix must be followed by an underscore, so onhotkey is not taken for prefix "on".
    EXPECT_TRUE(parseClickBindingKey("on_hotkey", "F5", list, "on"));
    EXPECT_FALSE(parseClickBindingKey("onhotkey", "F5", list, "on"));

    // Bare keys set the first left binding without modifiers; written back indexed.
    const KivaUiZoneDefinition z = readZone("hotkey=F3\nopen_window=bag\n");
    ASSERT_EQ(z.clicks.size(), 1u);
    EXPECT_EQ(z.clicks[0].hotkey, "F3");
    std::ostringstream out;
    writeClickBindings(out, z.clicks, "");
    EXPECT_NE(out.str().find("click_0_open_window=bag\n"), std::string::npos);
    EXPECT_NE(out.str().find("click_0_hotkey=F3\n"), std::string::npos);

    // The delay of 10 is set, yet the expected text has no line for it. The whole string is
    // compared, so an extra key would fail.
    KivaUiClickBinding delays;
    delays.act.client_cmd = "game:y";
    delays.repeat_initial_ms = 10;
    std::ostringstream out2;
    writeClickBindings(out2, {delays}, "enum_next");
    EXPECT_EQ(out2.str(),
              "enum_next_click_0_mouse=left\nenum_next_click_0_client_cmd=game:y\nenum_next_click_0_click_sound=0\n");
}

TEST(ClickBindings, ChoosingForAPress) {
    KivaUiZoneDefinition z;
    z.clicks = {binding(KivaUiMouseButton::left, false, false, "game:plain"),
                binding(KivaUiMouseButton::left, true, false, "game:ctrl")};
    // The first flag is ctrl and the third is shift. Ctrl+shift still finds the ctrl binding, but
    // shift alone finds nothing: the plain binding is no fallback for a held modifier.
    const KivaUiModifiers none{}, ctrl{true, false, false}, ctrlShift{true, false, true}, shift{false, false, true};
    EXPECT_EQ(findClickBinding(z.clicks, KivaUiMouseButton::left, none)->act.client_cmd, "game:plain");
    EXPECT_EQ(findClickBinding(z.clicks, KivaUiMouseButton::left, ctrlShift)->act.client_cmd, "game:ctrl");
    EXPECT_EQ(findClickBinding(z.clicks, KivaUiMouseButton::left, shift), nullptr);
    // Addresses are compared, not values: two presses without a matching binding get the same
    // fallback object, even with different buttons, modifiers and sides.
    EXPECT_EQ(&zoneClickBindingFor(z, KivaUiMouseButton::right, none, KivaUiToggleSide::off),
              &zoneClickBindingFor(z, KivaUiMouseButton::middle, ctrl, KivaUiToggleSide::on));
    // A double click falls back to left-click bindings.
    EXPECT_TRUE(zoneTakesPress(z, KivaUiMouseButton::dbl_left, none, KivaUiToggleSide::off));
    EXPECT_FALSE(zoneTakesPress(z, KivaUiMouseButton::right, none, KivaUiToggleSide::off));
    // Not being interactive blocks even the left press that has a binding. An interface_layout
    // zone then takes a right press although it is still not interactive and has no right binding.
    z.interactive = false;
    EXPECT_FALSE(zoneTakesPress(z, KivaUiMouseButton::left, none, KivaUiToggleSide::off));
    z.kind = KivaUiZoneKind::interface_layout;
    EXPECT_TRUE(zoneTakesPress(z, KivaUiMouseButton::right, none, KivaUiToggleSide::off));

    KivaUiZoneDefinition toggle;
    toggle.kind = KivaUiZoneKind::button_on_off;
    toggle.on.clicks = {binding(KivaUiMouseButton::left, false, false, "game:on")};
    // The ON list counts for side on and not for side off, whereas zoneHasClientCmd takes no side
    // and finds the command anyway.
    EXPECT_EQ(matchingClickActions(toggle, KivaUiMouseButton::left, none, KivaUiToggleSide::on).size(), 1u);
    EXPECT_TRUE(matchingClickActions(toggle, KivaUiMouseButton::left, none, KivaUiToggleSide::off).empty());
    EXPECT_TRUE(zoneHasClientCmd(toggle, "game:on"));

    KivaUiClickList rightOnly = {binding(KivaUiMouseButton::right, false, false, "game:r")};
    EXPECT_FALSE(clickListHasEffectiveLeftBinding(rightOnly));
}

TEST(ClickBindings, FoldPruneAndKindLists) {
    // An ON-list binding of a plain button ends up in the general list, same index.
    KivaUiZoneDefinition z = readZone("kind=button\non_click_1_client_cmd=game:on\nclick_1_open_window=w2\n");
    // Both keys use index 1, so slot 0 stays blank and the size is 2. They set different fields,
    // so folding keeps both in slot 1.
    ASSERT_EQ(z.clicks.size(), 2u);
    EXPECT_EQ(z.clicks[1].act.open_window, "w2");
    EXPECT_EQ(z.clicks[1].act.client_cmd, "game:on");
    EXPECT_TRUE(z.on.clicks.empty());

    KivaUiZoneDefinition toggle;
    toggle.kind = KivaUiZoneKind::button_on_off;
    toggle.clicks = {binding(KivaUiMouseButton::left, false, false, "game:general")};
    // Pruning drops the blank entry, so a binding's index may change.
    toggle.on.clicks = {KivaUiClickBinding{}, binding(KivaUiMouseButton::left, false, false, "game:on")};
    pruneClickListsForKind(toggle);
    EXPECT_EQ(toggle.on.clicks.size(), 1u);

    KivaUiZoneDefinition dropdown;
    dropdown.kind = KivaUiZoneKind::button_enum;
    // With enum_display at 1, normalizing removes enum_next bindings even when they carry a
    // command.
    dropdown.enum_display = 1;
    dropdown.enum_next = {binding(KivaUiMouseButton::left, false, false, "game:n")};
    normalizeZoneBindings(dropdown);
    EXPECT_TRUE(dropdown.enum_next.empty());

    KivaUiZoneDefinition hud;
    hud.kind = KivaUiZoneKind::auto_action_hud;
    hud.fit_content = true;
    normalizeZoneBindings(hud);
    EXPECT_TRUE(hud.fit_content);
    // The flag survived the first pass and is lost only now, because a label does not keep
    // fit_content.
    hud.kind = KivaUiZoneKind::label;
    normalizeZoneBindings(hud);
    EXPECT_FALSE(hud.fit_content);

    // Merging takes over the source's button and shift as well as its command, so the target then
    // answers to a different press.
    KivaUiClickBinding target = binding(KivaUiMouseButton::left, false, false, "");
    target.act.close_after = true;
    KivaUiClickBinding source = binding(KivaUiMouseButton::right, false, true, "game:s");
    mergeClickBinding(target, source);
    EXPECT_EQ(target.act.client_cmd, "game:s");
    EXPECT_TRUE(target.shift);
    EXPECT_EQ(target.mouse, KivaUiMouseButton::right);
    EXPECT_TRUE(clickBindingsEqual({target}, {target}));
    EXPECT_FALSE(clickBindingsEqual({target}, {KivaUiClickBinding{}}));
}

// The actions a press runs: the matching bindings that do something, in list
// order; a double click without double-click bindings takes the left-click ones.
TEST(ClickBindings, ActionsOfAPressInListOrder) {
    KivaUiZoneDefinition z;
    // The second entry matches a plain left press but does nothing, so that press yields only
    // game:one and game:two.
    z.clicks = {binding(KivaUiMouseButton::left, false, false, "game:one"),
                binding(KivaUiMouseButton::left, false, false, ""),
                binding(KivaUiMouseButton::right, false, false, "game:right"),
                binding(KivaUiMouseButton::left, true, false, "game:ctrl"),
                binding(KivaUiMouseButton::left, false, false, "game:two")};
    KivaUiZoneDefinition withDouble = z;
    withDouble.clicks.push_back(binding(KivaUiMouseButton::dbl_left, false, false, "game:double"));
    const KivaUiModifiers none{}, ctrl{true, false, false};
    struct Case {
        const char* what;
        // The zone is held by reference, so z and withDouble must outlive the table and stay
        // unchanged until the loop has run.
        const KivaUiZoneDefinition& zone;
        KivaUiMouseButton button;
        KivaUiModifiers mods;
        std::vector<std::string> commands;
    } cases[] = {
        {"left", z, KivaUiMouseButton::left, none, {"game:one", "game:two"}},
        {"ctrl left", z, KivaUiMouseButton::left, ctrl, {"game:ctrl"}},
        {"right", z, KivaUiMouseButton::right, none, {"game:right"}},
        {"double falls back", z, KivaUiMouseButton::dbl_left, none, {"game:one", "game:two"}},
        {"double of its own", withDouble, KivaUiMouseButton::dbl_left, none, {"game:double"}},
        {"middle", z, KivaUiMouseButton::middle, none, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& a : matchingClickActions(c.zone, c.button, c.mods, KivaUiToggleSide::off))
            got.push_back(a.client_cmd);
        EXPECT_EQ(got, c.commands) << c.what;
    }

    // Appending keeps what the list held and never falls back.
    std::vector<KivaUiClickAction> out(1);
    appendMatchingClickActions(z, KivaUiMouseButton::dbl_left, none, KivaUiToggleSide::off, out);
    EXPECT_EQ(out.size(), 1u);
    appendMatchingClickActions(z, KivaUiMouseButton::left, none, KivaUiToggleSide::off, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].client_cmd, "game:two");
}
