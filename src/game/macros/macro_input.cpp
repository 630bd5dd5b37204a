/*
 * Connects the game's input and command routing to the macro dialogs and the auto fishing and
 * mining code. The event functions pass straight through, while commands are matched against fixed
 * names and, for a zone command, split into an option name and an index. A dispatched command
 * first stores the data folder and character name in the shared auto-action context, then toggles,
 * stops or changes an option.
 */
#include "game/macros/macro_input.hpp"

#include "game/game.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/auto_action_zones.hpp"
#include "game/macros/macro_dialogs.hpp"

#include <algorithm>
#include <charconv>

namespace {

// "name:index" after the prefix; the index is -1 unless all digits.
bool splitZoneCommand(std::string_view rest, std::string_view& name, int& index) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return false;
    name = rest.substr(0, colon);
    const std::string_view digits = rest.substr(colon + 1);
    index = -1;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars would take a minus sign and stop quietly at trailing text, so the whole string
    // must be digits as well. "fish:2" gives 2; "fish:-5", "fish:2x", "fish:" and a number too
    // large for int all leave -1.
    if (!digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        index = value;
    return true;
}

void runZoneCommand(KivaGame& game, KivaGameSession* session, std::string_view rest, const sf::FloatRect* zoneRect,
                    double rowHeight, double screenBottom) {
    std::string_view name;
    int i = -1;
    if (!splitZoneCommand(rest, name, i)) return;
    const auto row = static_cast<float>(rowHeight);
    const auto bottom = static_cast<float>(screenBottom);
    if (name == "fish" || name == "fishpick") {
        if (i >= 0 && i <= 2) openFishDropdown(game, i, name == "fishpick", zoneRect, row, bottom);
    } else if (name == "fishkey") {
        if (i >= 0 && i <= 1) beginAutoActionHotkeyCapture(game, i);
    } else if (name == "minekey") {
        // The four hotkeys share one numbering: fishing takes 0 and 1, mining 2 and 3, so
        // "minekey:1" captures hotkey 3.
        if (i >= 0 && i <= 1) beginAutoActionHotkeyCapture(game, i + 2);
    } else {
        // Other names go on as mine options, even with an index of -1.
        changeMineOption(game, session, name, i);
    }
}

}  // namespace

bool handleMacroEditorEvent(KivaGame& game, const KivaInputEvent& event, sf::Vector2f pointer, sf::Vector2u logicalSize,
                            const sf::Font* font) {
    return handleMacroEditorEvent(game.macros, event, pointer, logicalSize, font);
}

bool applyAutoActionHotkeyCapture(KivaGame& game, const KivaInputEvent& event, const sf::FloatRect&) {
    return applyAutoActionHotkeyCapture(game, event);
}

bool runAutoActionHotkey(KivaGame& game, const KivaInputEvent& key, KivaGameSession* session,
                         const std::filesystem::path& dataRoot, const std::string& characterName) {
    return handleAutoActionHotkey(game, key, session, dataRoot, characterName);
}

bool dispatchAutoActionCommand(KivaGame& game, std::string_view command, KivaGameSession* session,
                               const std::filesystem::path& dataRoot, const std::string& characterName,
                               const sf::FloatRect* zoneRect, double rowHeight, double screenBottom) {
    KivaAutoActionContext& c = game.autoActionContext;
    c.rootFolder = dataRoot;
    c.characterName = characterName;
    const KivaAutoActionState& s = game.autoActions;
    if (command == "game:auto_fish_plain")
        toggleAutoFishing(game, session, 0);
    else if (command == "game:auto_fish_filter")
        toggleAutoFishing(game, session, 1);
    else if (command == "game:auto_mine_plain")
        toggleAutoMining(game, session, 0);
    else if (command == "game:auto_mine_filter")
        toggleAutoMining(game, session, 1);
    else if (command == "game:auto_action_stop") {
        // One stop request goes out, with fishing checked first. With neither running the command
        // still counts as handled.
        if (s.fishingOn)
            (void)sendAutoAction(game, session, "F0");
        else if (s.miningOn)
            (void)sendAutoAction(game, session, "M0");
    } else if (command.starts_with("game:auto_zone:")) {
        // 15 is the length of "game:auto_zone:", so the prefix and this number must change
        // together.
        runZoneCommand(game, session, command.substr(15), zoneRect, rowHeight, screenBottom);
    } else {
        // False is returned for unknown names alone; a malformed zone command does nothing yet
        // returns true.
        return false;
    }
    return true;
}
