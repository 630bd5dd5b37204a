#pragma once
// What the text fields tell a screen that draws only when something changes:
// a field repeats a held key, and a caret blinks, only as the field is drawn.

// True while the key of the last repeat a field armed is held, whichever
// field armed it.
bool textFieldRepeatKeyHeld();

// Whether a field drew a blinking caret since the last forget: a screen
// drawn again only for a change needs the caret's turns only then.
void forgetBlinkingCaretDrawn();
bool blinkingCaretDrawn();
