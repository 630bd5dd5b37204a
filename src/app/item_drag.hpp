#pragma once
// The records the item actions work on, lent by the application: the
// item drags and the playfield presses run in the game with them.

struct KivaApplication;
struct KivaItemActionContext;

KivaItemActionContext itemActionContext(KivaApplication& app);
