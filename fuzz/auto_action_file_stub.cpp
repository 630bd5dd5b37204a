// What the auto-action file fuzzer's reader reaches beyond its file: the
// hotkey registry, the capture prompt and the requests, none of which run
// here.
#include "base/colour_table.hpp"
#include "base/logical_screen.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/macro_state.hpp"
#include "game/spells/hotkey_conflict_providers.hpp"
#include "widgets/list_box.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/widget_clock.hpp"
#include "world/figures.hpp"

#include <string>

void closeListBox(KivaListBox&) {}
// A fixed size, so nothing depends on a real window.
sf::Vector2u getLogicalSize() { return {1600, 900}; }
void openModalPrompt(KivaModalPrompt&, const KivaModalPromptRequest&) {}
void closeModalPrompt(KivaModalPrompt&) {}
// The callback is dropped on return, so a registered hotkey never fires here.
void registerExternalHotkey(KivaHotkeyBindingRegistry&, std::string_view, std::string, std::string,
                            std::function<void(const std::string&)>) {}
void clearExternalHotkeyConflicts(KivaHotkeyBindingRegistry&, std::string_view, std::string_view) {}
void addExternalHotkeyListener(KivaHotkeyBindingRegistry&, std::function<void(const std::string&)>) {}
// No key event matches, whatever combination the input file held.
bool keyEventMatchesCombo(std::string_view, const KivaInputEvent&) { return false; }
void showAssignHotkeyModal(const KivaControlBindings&, const KivaModalPrompt&, sf::RenderTarget&, const sf::FloatRect&,
                           const KivaDrawTextFn&) {}
KivaHotkeyConflictFn autoActionConflictCallback(KivaGame&, std::string) { return {}; }
bool handleAssignHotkeyModalEvent(KivaModalPrompt&, const KivaInputEvent&, const sf::FloatRect&) { return false; }
// The name comes back whole, with nothing cut from it.
std::string nameWithoutGuild(const std::string& text) { return text; }
void toggleAutoMining(KivaGame&, KivaGameSession*, int) {}
void toggleAutoFishing(KivaGame&, KivaGameSession*, int) {}
// The game's other parts are only made and dropped.
KivaMacroEditorState initMacroEditorState() { return {}; }
// The clock stands still at 0, so a run does not depend on when it happens and the same input
// repeats exactly as far as time goes.
std::int64_t widgetNowNs() { return 0; }
// A default sf::Color is opaque black, given for every name.
sf::Color kivaColour(KivaColourName) { return {}; }
