/*
 * Plays, toggles and saves sound options against a temporary data root that holds just the demo
 * sound files. The fixture points the sound bank at that root, opens the audio output and waits
 * for it; the tests then check whether a file was loaded, how often a sound started or what the
 * settings file says. Settings, hooks, sound bank and output are shared by the whole process, so
 * they are reset around each fixture test. The last test stands outside the fixture and runs
 * without a device, with stderr sent to a file.
 */
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "base/settings_schema.hpp"
#include "app/settings_wiring.hpp"
#include "platform/atomic_file.hpp"
#include "platform/audio_output.hpp"
#include "demo/demo_registry.hpp"
#include "support/temp_dir.hpp"
#include "world/sound_bank.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Only the sound files of the demo root: the full root takes a second to write.
std::unique_ptr<tavri::test::TempDir> makeSoundRoot() {
    auto dir = std::make_unique<tavri::test::TempDir>();
    for (const auto& w : tavri::demo::demoWriters()) {
        std::string error;
        if (std::string_view(w.name) == "sounds") {
            EXPECT_TRUE(w.fn(dir->path(), error)) << error;
        }
    }
    return dir;
}

class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the hooks are installed, and the root is set before the output
        // opens. If the output never gets ready, the assertion keeps the test body from running.
        releaseSounds();
        resetSettingsToDefaults();
        installSettingsHooks();
        initSoundBank(root->path());
        openAudioOutput();
        ASSERT_TRUE(waitForAudioOutput(30000));
    }
    void TearDown() override {
        // Sounds are released while the output is still open; the empty root and hooks then keep
        // the next test from using this fixture's directory.
        releaseSounds();
        closeAudioOutput();
        initSoundBank({});
        setSettingsHooks({});
    }
    std::unique_ptr<tavri::test::TempDir> root = makeSoundRoot();
};

TEST_F(SoundBankTest, OptionNamesInBothSpellingsAndExactCase) {
    EXPECT_EQ(soundOptionIndex("opt_sound_fishing"), 12);
    EXPECT_EQ(soundOptionIndex("sound_fishing"), 12);
    // A name that is not found gives 13, for which soundOptionName has only the empty name.
    EXPECT_EQ(soundOptionIndex("Sound_Fishing"), 13);
    EXPECT_EQ(soundOptionIndex("sound_master"), 0);
    EXPECT_EQ(soundOptionName(9), "sound_shot");
    EXPECT_EQ(soundOptionName(13), "");
    EXPECT_EQ(soundOptionName(-1), "");
}

TEST_F(SoundBankTest, MasterSwitchSilencesPlayButNotThePreview) {
    setSoundEnabled(0, false);
    playSound(2);
    EXPECT_FALSE(isSoundLoaded(2));
    EXPECT_EQ(soundStartCount(2), 0);

    // Switched off first, so that the toggle below goes from off to on, the one direction that
    // previews.
    setSoundEnabled(3, false);
    toggleSoundOption(3, true);  // off -> on with preview: heard despite the master switch
    EXPECT_TRUE(isSoundEnabled(3));
    EXPECT_TRUE(isSoundLoaded(3));
    EXPECT_EQ(soundStartCount(3), 1);
    toggleSoundOption(3, true);  // on -> off never plays
    EXPECT_EQ(soundStartCount(3), 1);
}

TEST_F(SoundBankTest, MasterAndMusicNeverPlayAndASoundRestartsInsteadOfDoubling) {
    playSound(0);
    playSound(1);
    EXPECT_FALSE(isSoundLoaded(0));
    EXPECT_FALSE(isSoundLoaded(1));
    playSound(5);
    int before = soundStartCount(5);
    playSound(5);
    EXPECT_TRUE(isSoundLoaded(5));
    EXPECT_EQ(soundStartCount(5), before + 1);
    releaseSounds();
    EXPECT_FALSE(isSoundLoaded(5));
}

TEST_F(SoundBankTest, AMissingFileIsTriedAgainOnTheNextPlay) {
    fs::remove(root->path() / "sound" / "bow.wav");
    playSound(3);
    EXPECT_FALSE(isSoundLoaded(3));
    // The failed load must not be remembered: another sound's file under the missing name is
    // enough for the next play to find it.
    fs::copy_file(root->path() / "sound" / "button.wav", root->path() / "sound" / "bow.wav");
    playSound(3);
    EXPECT_TRUE(isSoundLoaded(3));
}

TEST_F(SoundBankTest, WithoutARootNothingLoadsAndTogglingDoesNotSave) {
    tavri::test::TempDir cwdRoot;
    initSoundBank({});
    playSound(4);
    EXPECT_FALSE(isSoundLoaded(4));
    toggleSoundOption(4, true);
    EXPECT_FALSE(isSoundLoaded(4));
    EXPECT_FALSE(fs::exists(root->path() / "client_settings.cfg"));
}

TEST_F(SoundBankTest, OptionsTravelThroughTheSettingsFile) {
    ASSERT_TRUE(writeFileAtomic(root->path() / "client_settings.cfg", "opt_sound_fishing=0\nsound_bow=0\n"));
    initSoundBank(root->path());
    loadSettings(root->path());
    EXPECT_FALSE(isSoundEnabled(12));
    EXPECT_FALSE(isSoundEnabled(3));
    EXPECT_TRUE(isSoundEnabled(2));
    toggleSoundOption(2, false);  // saves at once
    std::string usr;
    readFileToString(root->path() / "client_settings.cfg", usr);
    EXPECT_NE(usr.find("\nsound_swordhit=0"), std::string::npos);
    // The newline pins the match to the start of a line, so opt_sound_fishing would not pass:
    // saving writes the short spelling even where the file had the long one.
    EXPECT_NE(usr.find("\nsound_fishing=0"), std::string::npos);
    EXPECT_NE(usr.find("\nsound_master=1"), std::string::npos);
    EXPECT_EQ(settingFileClass("opt_sound_bow"), 0);
}

}  // namespace

// A machine without a sound card: one line says sound is off, the library's
// error blocks never reach the terminal, and the game goes on silently.
TEST(SoundBankWithoutDevice, OneLineSaysSoundIsOff) {
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);  // before the library's first device
    const auto root = makeSoundRoot();
    initSoundBank(root->path());
    const fs::path log = root->path() / "stderr.txt";
    // Flushed before each switch of the descriptor, so that earlier text stays out of the log and
    // the tested text gets into it.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    openAudioOutput();
    const bool opened = waitForAudioOutput(30000);
    for (int i = 2; i < kSoundOptionCount; ++i) playSound(i);
    toggleSoundOption(3, true);
    toggleSoundOption(3, true);
    releaseSounds();
    closeAudioOutput();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    initSoundBank({});

    EXPECT_FALSE(opened);
    EXPECT_FALSE(isSoundLoaded(2));
    EXPECT_EQ(soundStartCount(2), 0);
    std::string text;
    ASSERT_TRUE(readFileToString(log, text));
    // Comparing the whole text also proves that the many plays above add no line of their own.
    EXPECT_EQ(text, "Sound is off: no audio output device could be opened.\n");
}
