// What the macro file fuzzer's reader reaches beyond its files: the player,
// the recorder and the clock, none of which run here.
#include "base/colour_table.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_player.hpp"
#include "game/macros/macro_recorder.hpp"
#include "game/macros/macro_state.hpp"
#include "widgets/widget_clock.hpp"

#include <string>

void stopMacroPlayback(KivaMacroEditorState&, int, bool) {}
void closeRecordedPause(KivaMacroEditorState&, std::uint64_t, bool) {}
void openMacroByName(KivaMacroEditorState&, const std::string&) {}
void playMacroStep(KivaMacroEditorState&) {}
void publishPlayingStep(const KivaMacroEditorState&) {}
std::int64_t widgetNowNs() { return 0; }
sf::Color kivaColour(KivaColourName) { return {}; }
