// The running client on a data root without particle presets writes the
// twelve built-in effect presets at start-up and leaves edited ones alone;
// a preset of thousands of groups loads capped, with a line on the error
// stream.
#include "app_script.hpp"

#include "render/combat_effects.hpp"
#include "render/particle_preset.hpp"

#include <fstream>

namespace {

using tavri::test::DemoRootAppTest;
using tavri::test::runAppScript;

// Prepares the preset folder on disk, starts the client on it for a one-step script, and compares
// what the client listed or loaded with what was written. The folder has to be complete before the
// run, because the presets are handled at start-up. Results leave the step through captured locals
// and are checked after the client has ended.
class ParticlePresetsApp : public DemoRootAppTest {};

TEST_F(ParticlePresetsApp, StartingOnAnEmptyPresetFolderWritesTheTwelvePresets) {
    const std::filesystem::path dir = particlePresetDir(root->path());
    // Clears presets the demo root may already hold, so that those found later come from this run
    // or from the next line.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The rate of 7 marks this file as edited. The unnamed stream closes at the end of the
    // statement, so the text is on disk before the client starts.
    std::ofstream(dir / "mob_12.particle") << "name=mob_12\nemission_rate=7\n[group]\n";

    std::vector<std::string> listed;
    bool finished = false;
    const int status = runAppScript({[&](KivaApplication& app) -> bool {
                                        listed = listParticlePresets(app.dataRoot);
                                        return true;
                                    }},
                                    20, &finished);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
    // Compared in order, so the listing must be sorted; '_' sorts before 'b', which puts fire_gaze
    // ahead of fireball. Eleven are written by the client and mob_12 was there before.
    const std::vector<std::string> expected = {"fire_gaze", "fire_storm",    "fireball",   "iceball",
                                               "lightning", "magicshot",     "mob_11",     "mob_12",
                                               "mob_13",    "red_lightning", "spell_cast", "spell_cast2"};
    EXPECT_EQ(listed, expected);
    const auto edited = loadParticlePresetByName(root->path(), "mob_12");
    ASSERT_TRUE(edited);
    // Still 7, so start-up did not overwrite the existing file.
    EXPECT_EQ(edited->emission_rate, 7.f);
    const auto fireball = loadParticlePresetByName(root->path(), "fireball");
    ASSERT_TRUE(fireball);
    // No fireball file existed before the run, so this value comes from the built-in preset.
    EXPECT_EQ(fireball->motion_trail_steps, 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(root->path() / "tga" / "particles" / "particles.png"));
}

TEST_F(ParticlePresetsApp, APresetOfThousandsOfGroupsLoadsCappedWithALine) {
    const std::filesystem::path dir = particlePresetDir(root->path());
    std::filesystem::create_directories(dir);
    {
        // Replaces any existing fireball preset; the enclosing block closes the stream before the
        // client reads it.
        std::ofstream out(dir / "fireball.particle");
        out << "name=fireball\n";
        for (int i = 0; i < 5000; ++i) out << "[group]\n";
    }
    // Stays 0 if the preset is not found, which then fails the comparison with the cap.
    std::size_t groups = 0;
    bool finished = false;
    // Capturing has to begin before the run, since the line is printed while the presets load.
    testing::internal::CaptureStderr();
    const int status = runAppScript({[&](KivaApplication& app) -> bool {
                                        const auto it = app.combatEffects.presets.find("fireball");
                                        if (it != app.combatEffects.presets.end()) groups = it->second.groups.size();
                                        return true;
                                    }},
                                    20, &finished);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
    // Of the 5000 groups the first 64 are kept and 4936 dropped; the preset itself still loads.
    EXPECT_EQ(groups, kMaxParticleGroups);
    EXPECT_NE(err.find("particle preset fireball.particle: more than 64 groups; the rest are skipped"),
              std::string::npos);
}

}  // namespace
