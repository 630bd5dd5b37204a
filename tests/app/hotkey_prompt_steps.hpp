#pragma once
// The "Assign hotkey" prompt in the running client, used as a player does.

#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "widgets/modal_prompt.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tavri::test {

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
