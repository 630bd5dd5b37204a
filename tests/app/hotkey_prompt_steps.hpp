#pragma once
// The "Assign hotkey" prompt in the running client, used as a player does.

#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "base/logical_screen.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/modal_prompt.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tavri::test {

// Selects a cell of a table of the controls window and runs the assignment
// command from that table, as its click binding does.
inline void assignCell(KivaApplication& app, const std::string& table, const std::string& row,
                       const std::string& column) {
    KivaUiListZoneScrollState& state = listScrollStateFor(*app.runtime.listScrollStates, "controls/" + table);
    state.selectedRowKey = row;
    state.selectedColumnKey = column;
    KivaUiCommandSource source;
    source.window = findWindowDefinition(app.runtime, "controls");
    for (const KivaUiZoneDefinition& z : source.window->zones)
        if (z.system_name == table) source.zone = &z;
    app.runtime.commandSource = source;
    (void)dispatchCommand(app, "game:controls_assign");
}

// Checks that the prompt holds `combination` with OK offered, notes the
// clashes it lists, then presses its OK button.
inline void acceptHotkeyPrompt(KivaApplication& app, const KivaModalPrompt& prompt, std::string_view combination,
                               std::vector<std::string>& conflicts) {
    EXPECT_EQ(prompt.input, combination);
    EXPECT_TRUE(prompt.okEnabled);
    conflicts = prompt.conflicts;
    const sf::Vector2u size = getLogicalSize();
    const KivaHotkeyPromptLayout layout =
        hotkeyPromptLayout({0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)});
    pressAt(app, static_cast<int>(layout.ok.left + 10), static_cast<int>(layout.ok.top + 10));
}

}  // namespace tavri::test
