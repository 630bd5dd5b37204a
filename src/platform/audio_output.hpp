#pragma once
// The machine's sound output, opened and kept by a thread of its own: a
// sound server that never answers must not hold the window, and without a
// device every sound object the library makes prints an error block, so the
// client makes none until the output is open. The output's mixer is paused
// while nothing plays.

// Starts opening the output on its thread and returns at once (nothing when
// it is open or being opened). When the device fails, or has not answered
// within a few seconds, one line on the error stream says sound is off.
void openAudioOutput();

// True once the output is open; never waits.
bool audioOutputAvailable();

// A sound of `seconds` starts now: the mixer runs until it has ended.
void keepAudioOutputRunning(float seconds);

// Closes the output (its context and device) on its own thread and joins
// it. Every sound object must be gone before. A thread still waiting for a
// device that never answered is left to the end of the process.
void closeAudioOutput();

// Waits up to `ms` for the device's answer; true when it opened.
bool waitForAudioOutput(int ms);
