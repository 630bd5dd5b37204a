#pragma once
// The game screen's own confirmations (controls reset, layout reset, admin
// punishment): where they sit and how they take input. While one is open it
// takes every event; the drawing uses the same geometry.

#include "widgets/dialog_frame.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct KivaInputEvent;
struct KivaApplication;

enum class KivaConfirmDialogKind { ControlsReset, LayoutReset, AdminPunish };

// The panel, centred on the logical screen.
sf::FloatRect confirmDialogRect(KivaConfirmDialogKind kind, sf::Vector2u logicalSize);
// OK and Cancel along the panel's bottom.
KivaButtonRow confirmDialogButtons(KivaConfirmDialogKind kind, sf::Vector2u logicalSize);

// The open confirmation takes the event; false when none is open. Events
// reach the controls-reset dialog before the key latches, the other two
// after them, so each is asked at its own place in the chain.
bool routeControlsResetConfirm(KivaApplication& app, const KivaInputEvent& event);
bool routeLayoutResetConfirm(KivaApplication& app, const KivaInputEvent& event);
bool routeAdminPunishConfirm(KivaApplication& app, const KivaInputEvent& event);
