#pragma once
// What the event routing and the game's key handling share: the session
// when connected, the spell context, the command dispatcher, the pointer.

#include "game/spells/spell_runtime_context.hpp"
#include "ui/runtime/values/enum_button_choice.hpp"
#include "ui/runtime/hit_test.hpp"

#include <SFML/System/Vector2.hpp>

#include <string>

struct KivaInputEvent;
struct KivaApplication;

// The session when its socket is open, else null.
KivaGameSession* connectedSession(KivaApplication& app);
// A spell context for one event: session, runtime, data root, logical size,
// notices, items and chat, then completed by the game interface.
KivaSpellRuntimeContext buildSpellContext(KivaApplication& app);
// A "game:" command through the runtime's dispatcher (the game's own
// dispatcher when none is set); true when handled.
bool dispatchCommand(KivaApplication& app, const std::string& command);
// The event's own point for pointer events, else the last noted pointer.
sf::Vector2f routingPointer(const KivaApplication& app, const KivaInputEvent& event);
bool isPointerEvent(const KivaInputEvent& event);
// The interface editor or the particle editor is open.
bool editorOpen(const KivaApplication& app);
// A zone text is being edited in place.
bool zoneTextEdited(const KivaApplication& app);
// The edited zone's font, else the default font.
const sf::Font* zoneTextEditFont(const KivaApplication& app);
// The enum drop-down or the reference picker of a button_enum zone is open.
bool enumPopupOpen(KivaApplication& app);
// The popups' input context: the pending value choice, its links to the
// application's live state refreshed for one event at the pointer.
KivaUiPendingValueChoice& buildPopupInputContext(KivaApplication& app, sf::Vector2f pointer);
// What lies over the windows for the pointer's hit test: the open popups.
KivaUiPointerEnv gamePointerEnv(KivaApplication& app);
// The game's reference picker sized to the logical screen.
void prepareReferencePicker(KivaApplication& app);
// The popup list rebuilt for this frame: the registered sources, the
// installers' extra popups and the runtime's open text-field menus.
void refreshGamePopups(KivaApplication& app);
