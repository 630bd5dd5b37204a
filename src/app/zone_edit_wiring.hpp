#pragma once
// The application's side of editing zone values in place: the one zone text
// edit and the pending value choice of enum buttons live in the application
// object; this starts them from the interface's built-in zone action, feeds
// them the window events before the interface, and ticks them each frame.

#include "ui/model/window_definition.hpp"
#include "ui/runtime/zone_text_edit.hpp"

struct KivaApplication;

// The pending value choice's links to the picker, the drop-gold amount and
// the commits that the routing's per-event refresh leaves alone.
void installZoneEditLinks(KivaApplication& app);
// The built-in action of the zone named by the command source ("game:ui_intrinsic",
// asked before the game's commands); true when it was an editable value or
// an enum button (the source is then forgotten).
bool runZoneIntrinsic(KivaApplication& app);

// The player's gold that caps the drop-gold amount: the online record's when
// connected, else the local walk record's.
int editablePlayerGold(const KivaApplication& app);

// What a commit of the edit owes: settings saved, item sprites redrawn, the
// edited window repainted.
KivaUiZoneEditHooks zoneEditHooks(KivaApplication& app);

// Ends the editing states whose window lost the focus or closed: the zone
// text edit is committed, the forge search lets the keys go, and a value
// choice is dropped.
void syncEditStatesWithFocus(KivaApplication& app);
// Per frame: the open edit gets its key repeat (run after the sync above).
void tickZoneTextEditFrame(KivaApplication& app);
// After the focus moved: an edit whose window is closed or focused is
// committed, the forge selection ends outside the forge, and a value choice
// whose window closed is dropped.
void keepEditsWithFocus(KivaApplication& app);

// The edit of a window's focus zone as it opens, the caret placed as a press
// at the point would.
void beginFocusZoneEdit(KivaApplication& app, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                        const sf::FloatRect& rect, sf::Vector2f point);
