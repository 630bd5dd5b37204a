#include "world/sound_bank.hpp"

#include "base/settings_files.hpp"
#include "platform/audio_output.hpp"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <array>
#include <memory>

namespace {

struct SoundOption {
    const char* key;
    const char* altKey;
    const char* file;  // nullptr: no sound of its own
};

constexpr SoundOption kOptions[kSoundOptionCount] = {
    {"sound_master", "opt_sound_master", nullptr},
    {"sound_music", "opt_sound_music", nullptr},
    {"sound_swordhit", "opt_sound_swordhit", "swordhit.wav"},
    {"sound_bow", "opt_sound_bow", "bow.wav"},
    {"sound_dieplayer", "opt_sound_dieplayer", "dieplayer.wav"},
    {"sound_button", "opt_sound_button", "button.wav"},
    {"sound_readspell", "opt_sound_readspell", "readspell.wav"},
    {"sound_restore", "opt_sound_restore", "restore.wav"},
    {"sound_diemonster", "opt_sound_diemonster", "diemonster.wav"},
    {"sound_shot", "opt_sound_shot", "spell0.wav"},
    {"sound_spellcast", "opt_sound_spellcast", "spell1.wav"},
    {"sound_mass", "opt_sound_mass", "spell2.wav"},
    {"sound_fishing", "opt_sound_fishing", "bogl.wav"},
};

struct SoundSlot {
    // Made on the first play: the library complains once per buffer on a
    // machine without a sound device, so none is made there.
    std::unique_ptr<sf::SoundBuffer> buffer;
    std::unique_ptr<sf::Sound> sound;
    bool loaded = false;
    int starts = 0;
};

struct SoundBank {
    std::array<bool, kSoundOptionCount> enabled{};
    std::array<SoundSlot, kSoundOptionCount> slots;
    std::filesystem::path root;
    SoundBank() { enabled.fill(true); }
};

// Never destroyed: the audio device of the library may be gone by the time
// static destructors run; releaseSounds frees the sounds on the way out.
SoundBank& bank() {
    static SoundBank* b = new SoundBank;
    return *b;
}

bool validIndex(int i) { return i >= 0 && i < kSoundOptionCount; }

void start(int i) {
    SoundSlot& s = bank().slots[static_cast<std::size_t>(i)];
    if (!s.loaded || !s.sound) return;
    s.sound->stop();  // one sound object per option: restart, never overlap
    keepAudioOutputRunning(s.buffer->getDuration().asSeconds());
    s.sound->play();
    ++s.starts;
}

}  // namespace

void initSoundBank(const std::filesystem::path& dataRoot) {
    bank().root = dataRoot;
    bank().enabled.fill(true);
}

int soundOptionIndex(std::string_view name) {
    for (int i = 0; i < kSoundOptionCount; ++i)
        if (name == kOptions[i].key || name == kOptions[i].altKey) return i;
    return kSoundOptionCount;
}

std::string soundOptionName(int index) { return validIndex(index) ? kOptions[index].key : ""; }

bool isSoundEnabled(int index) { return validIndex(index) && bank().enabled[static_cast<std::size_t>(index)]; }

void setSoundEnabled(int index, bool on) {
    if (validIndex(index)) bank().enabled[static_cast<std::size_t>(index)] = on;
}

void loadSound(int index) {
    if (!validIndex(index) || !kOptions[index].file) return;
    SoundSlot& s = bank().slots[static_cast<std::size_t>(index)];
    if (s.loaded || bank().root.empty() || !audioOutputAvailable()) return;
    const std::filesystem::path path = bank().root / "sound" / kOptions[index].file;
    if (!s.buffer) s.buffer = std::make_unique<sf::SoundBuffer>();
    if (!s.buffer->loadFromFile(path.string())) return;
    s.sound = std::make_unique<sf::Sound>(*s.buffer);
    s.loaded = true;
}

void playSound(int index) {
    if (index < 2 || index >= kSoundOptionCount) return;
    if (!isSoundEnabled(0) || !isSoundEnabled(index)) return;
    loadSound(index);
    start(index);
}

void toggleSoundOption(int index, bool preview) {
    if (!validIndex(index)) return;
    const bool wasOn = isSoundEnabled(index);
    setSoundEnabled(index, !wasOn);
    if (!bank().root.empty()) saveSettings(bank().root);
    // The preview ignores the master switch: switching a sound on lets the
    // player hear it.
    if (preview && !wasOn && index >= 2) {
        loadSound(index);
        start(index);
    }
}

void releaseSounds() {
    // The buffers go too: the output closes only once its last sound object is gone.
    for (auto& s : bank().slots) {
        s.sound.reset();
        s.buffer.reset();
        s.loaded = false;
    }
}

bool isSoundLoaded(int index) { return validIndex(index) && bank().slots[static_cast<std::size_t>(index)].loaded; }

bool soundOutputOpenedAhead() { return waitForAudioOutput(30000); }

int soundStartCount(int index) { return validIndex(index) ? bank().slots[static_cast<std::size_t>(index)].starts : 0; }
