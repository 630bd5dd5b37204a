#pragma once
// What a press on the playfield may start besides walking: the sign window,
// the dialogue with a non-player character and the mouse-gesture bindings.
// The armed tool's use on a cell lives with the tool use.

class KivaGameSession;
struct KivaGame;

// Gesture 1 left press, 2 right press, 3 middle press, 4 wheel forward,
// 5 wheel back. The action code of the binding that ran: 0 none, 1 and 2
// movement, anything else an action that used the press.
int handleGameMouseGesture(KivaGame& game, int gesture, float x, float y);
// Opens the sign window with the text of the sign on the cell.
bool openSignWindow(KivaGame& game, int cellX, int cellY);
bool openNpcDialogue(KivaGame& game, KivaGameSession* session, int cellX, int cellY);
