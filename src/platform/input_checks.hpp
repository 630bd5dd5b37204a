#pragma once
// Small tests on an input event that every layer asks.

struct KivaInputEvent;

// A press or a release of the left mouse button.
bool isLeftPress(const KivaInputEvent& event);
bool isLeftRelease(const KivaInputEvent& event);
// A press of the given sf::Keyboard key.
bool isKeyPress(const KivaInputEvent& event, int key);
// A key press or typed text.
bool isKeyOrText(const KivaInputEvent& event);
