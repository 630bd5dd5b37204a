#pragma once
// The client's short sound effects and the 13 sound options (0 master,
// 1 music, 2..12 one sound each). A sound is loaded from <root>/sound on its
// first play. One process-wide bank, main thread only.

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr int kSoundOptionCount = 13;  // also "no such option"

void initSoundBank(const std::filesystem::path& dataRoot);
// Opens the audio library's output on a thread of its own, once a device is
// there, and keeps it open for the run: opening it takes a good part of a
// second on some machines, which the first sound (a button's click) would
// otherwise hold its frame for. The check for a device stays on the calling
// thread (it silences the error stream while it runs).
void openSoundOutputAhead();
int soundOptionIndex(std::string_view name);
std::string soundOptionName(int index);
bool isSoundEnabled(int index);
void setSoundEnabled(int index, bool on);
void toggleSoundOption(int index, bool preview);
void playSound(int index);
void loadSound(int index);
// Also waits for the output's opening ahead to end.
void releaseSounds();

// For tests: whether a slot holds a loaded sound, and how often it was started;
// whether the output opened ahead is open (waits for the opening).
bool isSoundLoaded(int index);
bool soundOutputOpenedAhead();
int soundStartCount(int index);
