#pragma once
// The game's layers of the game screen's interface: what its draw context
// asks of the game, the feature overlays drawn over the windows, and the
// game's dialogs over everything.

#include "widgets/draw_text_fn.hpp"

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf
struct KivaGame;
struct KivaMap;
struct KivaUiFontSet;
struct KivaUiGameDrawContext;
struct KivaUiGameFrameInputs;
struct KivaUiProfile;

// True while a game dialog keeps the interface from the player: the macro
// editor, the punishment confirmation, the busy spell HUD, the hotkey prompt.
bool gameInterfaceBlocked(const KivaGame& game);
// The game's texts, callbacks and map panels; the game's texts go before
// the text provider the context already has.
void fillGameDrawContext(KivaGame& game, const KivaMap* map, KivaUiGameDrawContext& ctx);
// The overlays drawn with the interface: the magic eye, the spell and buff
// panels, the spell HUD's overlays, the forge and table tooltips.
void fillGameFrameOverlays(KivaGame& game, const KivaMap* map, const KivaUiGameDrawContext& ctx,
                           KivaUiGameFrameInputs& in);
// The macro dialogs, drawn below the hotkey prompt and the confirmations.
void drawGameDialogs(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText, const sf::Font* font);
// The punishment confirmation, drawn over everything while it is open.
void drawGameConfirmations(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                           const KivaUiFontSet* fonts, const KivaUiProfile& profile);
