#include "game/commands/playfield_actions.hpp"

// Minimal until the game interface is built: no sign window yet.
bool openSignWindow(int, int) { return false; }
// Minimal until the game interface is built: no dialogue window yet.
bool openNpcDialogue(KivaGame&, KivaGameSession*, int, int) { return false; }
// Minimal until the game interface is built: no forge window yet.
bool beginForge(KivaGame&, KivaGameSession*, int, int, int) { return false; }
