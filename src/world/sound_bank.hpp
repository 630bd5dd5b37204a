#pragma once
// The client's short sound effects and the 13 sound options (0 master,
// 1 music, 2..12 one sound each). A sound is loaded from <root>/sound on its
// first play. One process-wide bank, main thread only.

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr int kSoundOptionCount = 13;  // also "no such option"

void initSoundBank(const std::filesystem::path& dataRoot);
int soundOptionIndex(std::string_view name);
std::string soundOptionName(int index);
bool isSoundEnabled(int index);
void setSoundEnabled(int index, bool on);
void toggleSoundOption(int index, bool preview);
void playSound(int index);
void loadSound(int index);
// Frees the sound objects (the sound output closes only after them).
void releaseSounds();

// For tests: whether a slot holds a loaded sound, and how often it was started;
// whether the sound output opened (waits for the device's answer).
bool isSoundLoaded(int index);
bool soundOutputOpenedAhead();
int soundStartCount(int index);
