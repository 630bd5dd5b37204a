#pragma once
// The machine's sound output, opened and kept by a thread of its own: a
// sound server that never answers must not hold the window, and without a
// device every sound object the library makes prints an error block, so the
// client makes none until the output is open. The device is opened once. The
// output's mixer is paused while nothing plays.

// A write into a pipe whose reader has gone fails instead of ending the
// process: the output may be a named pipe (the library's file driver), whose
// reader can leave at any time; the sound then ends, the client goes on.
// Process-wide; start-up calls it.
void failWritesIntoAbandonedPipes();

// Starts opening the output on its thread and returns at once (nothing when
// it is open or being opened). When the device fails, or has not answered
// within a few seconds, one line on the error stream says sound is off; a
// device that answers later says sound is on after all.
void openAudioOutput();

// True once the output is open; never waits.
bool audioOutputAvailable();

// A sound of `seconds` starts now: the mixer runs until it has ended.
void keepAudioOutputRunning(float seconds);

// Closes the output (its context and device) on its own thread and waits
// for it as long as for the device's answer. Every sound object must be gone
// before. A thread that does not finish (a device that never answered, or
// has stopped taking data) is left inside the library.
void closeAudioOutput();

// True once closeAudioOutput has left the output's thread inside the
// library: the process must then end without the library's teardown.
bool audioOutputLeftInLibrary();

// Waits up to `ms` for the device's answer; true when it opened.
bool waitForAudioOutput(int ms);
