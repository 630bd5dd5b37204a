#pragma once
// The macro player as the frame loop drives it.

#include "game/core/macro_step.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class KivaGameSession;
struct KivaGame;
namespace sf {
class Font;
class RenderWindow;
}  // namespace sf

// The 21 links of the macro player into the game, filled on the first frame.
struct KivaMacroHostCallbacks {
    std::function<void()> slots[21];
    // Those the game answers so far: the step executor, the hit points of
    // the target and the selection in the macro tables.
    std::function<KivaMacroRunResult(const KivaMacroStep&)> runStep;
    std::function<int()> targetHpPercent;
    std::function<bool(std::string_view)> windowHasMacroStepsTable;
    std::function<bool(std::string_view)> windowShowsMacroStepsTable;
    std::function<void(std::uint64_t)> selectMacroStepRow;
    std::function<bool()> macroStepsTableFound;
    std::function<std::string()> selectedMacroStepKey;
    std::function<std::string()> selectedMacroId;
    std::function<void(std::uint64_t, bool)> highlightPlayedStep;
};

void publishGameSession(KivaGame& game, KivaGameSession* session);
// Hands the macro player the links kept in the game's macroHost.
void setMacroHost(KivaGame& game, const KivaMacroHostCallbacks& callbacks);
void tickMacroPlayer(KivaGame& game);

// A macro editing dialog is open.
bool isMacroDialogOpen(const KivaGame& game);
// Draws the open macro dialogs over the interface.
void drawMacroDialogs(KivaGame& game, sf::RenderWindow& window, const sf::Font* font);
