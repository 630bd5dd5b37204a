#pragma once
// The bag as the server holds it: the refresh most item operations end
// with, and the one-time fetch the interface asks for when a bag first shows.

struct KivaGame;

// Asks for the bag (VB) and shows it; false offline or when the server did
// not give it (a notice then).
bool refreshBag(KivaGame& game);
// Fetches the bag once per session; a call while its own refresh runs (a
// redraw from inside the request) starts no second request.
void requestBagOnce(KivaGame& game);
