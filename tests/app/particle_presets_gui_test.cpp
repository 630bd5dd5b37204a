// The running client on a data root without particle presets writes the
// twelve built-in effect presets at start-up and leaves edited ones alone.
#include "app_script.hpp"

#include "render/particle_preset.hpp"

#include <fstream>

namespace {

using tavri::test::DemoRootAppTest;
using tavri::test::runAppScript;

class ParticlePresetsApp : public DemoRootAppTest {};

TEST_F(ParticlePresetsApp, StartingOnAnEmptyPresetFolderWritesTheTwelvePresets) {
    const std::filesystem::path dir = particlePresetDir(root->path());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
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
    const std::vector<std::string> expected = {"fire_gaze", "fire_storm",    "fireball",   "iceball",
                                               "lightning", "magicshot",     "mob_11",     "mob_12",
                                               "mob_13",    "red_lightning", "spell_cast", "spell_cast2"};
    EXPECT_EQ(listed, expected);
    const auto edited = loadParticlePresetByName(root->path(), "mob_12");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->emission_rate, 7.f);
    const auto fireball = loadParticlePresetByName(root->path(), "fireball");
    ASSERT_TRUE(fireball);
    EXPECT_EQ(fireball->motion_trail_steps, 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(root->path() / "tga" / "particles" / "particles.png"));
}

}  // namespace
