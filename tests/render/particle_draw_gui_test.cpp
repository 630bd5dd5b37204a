// Particles drawn into a real render texture: colours and fades at the
// origin, circles when the atlas is missing or points outside the data
// root, and the counts the frame timing receives in both draw ways.
#include "base/settings.hpp"
#include "render/frame_timing.hpp"
#include "render/particle_system.hpp"
#include "support/temp_dir.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using tavri::test::TempDir;

// The fixture draws one preset into a 200 x 200 texture and hands back its pixels. SetUp writes a
// white atlas under a temporary data root and points the emitter at it; draw() then sets the
// preset, spawns, ages and draws around (100, 100). Emitter, list and timing live for a whole
// test, so a failed atlas carries over from one draw() to the next.
class ParticleDraw : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        ASSERT_TRUE(target.create(200, 200));
        // A solid white cell: what the texture shows is the particle colour.
        sf::Image atlas;
        atlas.create(32, 32, sf::Color::White);
        fs::create_directories(root.path() / "tga" / "particles");
        ASSERT_TRUE(atlas.saveToFile((root.path() / "tga" / "particles" / "white.png").string()));
        setEmitterDataRoot(emitter, root.path());
        timing.active = true;
        // The emitter gets a pointer, so the counts land in the fixture's own object, where the
        // last test clears and reads them.
        emitter.frameTiming = &timing;
    }
    // Settings are shared by the whole process; without this a test's particle_burst_batch would
    // leak into the next one.
    void TearDown() override { resetSettingsToDefaults(); }

    // One core particle fully grown and held; at elapsed 0 the burst's
    // whole-effect fade is still 1.
    KivaParticlePreset preset(const std::string& atlas, sf::Color colour) {
        KivaParticlePreset p;
        p.atlas = atlas;
        p.atlas_row = 0;
        // Alpha blending over the black background makes a white pixel's value the particle's
        // opacity, which the fade test reads directly.
        p.blend = "alpha";
        KivaParticleGroup g;
        g.emit = KivaParticleEmit::core_glow;
        g.count = 1;
        g.grow_sec = 0.1f;
        g.fade_out_sec = 5.f;
        g.fade_out_sec_range = 0.f;
        // Equal sizes keep the square at 32 px whatever the growth, so it spans 84 to 116 on both
        // axes.
        g.size_at_birth = g.size_at_peak = 1.f;
        g.color_r = colour.r;
        g.color_g = colour.g;
        g.color_b = colour.b;
        p.groups = {g};
        return p;
    }

    sf::Image draw(const KivaParticlePreset& p, float elapsed, int mode = kParticlesAll) {
        setEmitterPreset(emitter, p);
        // The spawn replaces the list, so repeated draws in one test don't pile up particles.
        spawnParticleBurst(emitter, particles);
        // An age of 0.3 s lies past the 0.1 s growth set in preset().
        for (KivaParticle& q : particles) q.age = 0.3f;
        target.clear(sf::Color::Black);
        drawParticles(emitter, target, particles, elapsed, {100.f, 100.f}, mode);
        // display() has to come before the texture is read; it finishes what was drawn to the
        // target.
        target.display();
        return target.getTexture().copyToImage();
    }

    TempDir root;
    sf::RenderTexture target;
    KivaParticleEmitter emitter;
    KivaParticleList particles;
    KivaFrameTiming timing;
};

TEST_F(ParticleDraw, ACoreParticleShowsItsColourAtTheOriginInBothDrawWays) {
    for (const char* batch : {"1", "0"}) {
        applySetting("particle_burst_batch", batch);
        const sf::Image shot = draw(preset("tga/particles/white.png", sf::Color(200, 60, 30)), 0.f);
        // The circle fallback has the same colour at the centre, so this tells the two ways of
        // drawing apart.
        EXPECT_FALSE(emitter.atlasFailed);
        EXPECT_EQ(shot.getPixel(100, 100), sf::Color(200, 60, 30)) << batch;
        // The textured square reaches its corners (size 32 px).
        EXPECT_EQ(shot.getPixel(86, 86), sf::Color(200, 60, 30)) << batch;
        EXPECT_EQ(shot.getPixel(120, 100), sf::Color::Black) << batch;
    }
}

TEST_F(ParticleDraw, WithoutAUsableAtlasParticlesAreCircles) {
    // The file is a readable image beside the data root, so only its place can make the atlas
    // fail.
    const fs::path outside = root.path().parent_path() / "outside.png";
    sf::Image img;
    img.create(32, 32, sf::Color::White);
    ASSERT_TRUE(img.saveToFile(outside.string()));
    for (const std::string& atlas :
         {std::string("tga/particles/missing.png"), outside.string(), "../" + outside.filename().string(),
          std::string("tga/../../") + outside.filename().string()}) {
        KivaParticleEmitter fresh;
        setEmitterDataRoot(fresh, root.path());
        // A new emitter for each path keeps an earlier failure from deciding the next case.
        std::swap(fresh, emitter);
        const sf::Image shot = draw(preset(atlas, sf::Color(0, 255, 0)), 0.f);
        EXPECT_TRUE(emitter.atlasFailed) << atlas;
        EXPECT_EQ(shot.getPixel(100, 100), sf::Color(0, 255, 0)) << atlas;
        // Radius 32 x 0.35 = 11.2: the square's corner stays dark.
        EXPECT_EQ(shot.getPixel(110, 100), sf::Color(0, 255, 0)) << atlas;
        // This pixel is about 16 px from the centre: inside the 32 px square, outside the circle.
        EXPECT_EQ(shot.getPixel(88, 88), sf::Color::Black) << atlas;
    }
    // The image is not under the root folder, so the test removes it itself.
    fs::remove(outside);
    // A failed atlas is not tried again until the data root changes.
    const fs::path late = root.path() / "tga" / "particles" / "missing.png";
    // The emitter last failed on another path, and this file now exists; a dark corner below shows
    // that the failure outlasts a change of preset.
    fs::copy_file(root.path() / "tga" / "particles" / "white.png", late);
    const KivaParticlePreset p = preset("tga/particles/missing.png", sf::Color(0, 255, 0));
    EXPECT_EQ(draw(p, 0.f).getPixel(88, 88), sf::Color::Black);
    // The added "." names the same folder through a different path value, which is enough to count
    // as a change.
    setEmitterDataRoot(emitter, root.path() / ".");
    EXPECT_EQ(draw(p, 0.f).getPixel(88, 88), sf::Color(0, 255, 0));
}

TEST_F(ParticleDraw, ABurstFadesAsAWholeAndStopsAtItsDuration) {
    KivaParticlePreset p = preset("tga/particles/white.png", sf::Color::White);
    // The expected values fit G = 1 - elapsed / 2 and T = time left / 0.5, at most 1. At 1.75 s
    // that is 0.125 x 0.5 x 255 = 15.9, cut to 15.
    p.burst_duration_sec = 2.f;
    p.tail_fade_sec = 0.5f;
    EXPECT_EQ(draw(p, 1.f).getPixel(100, 100).r, 127);   // G 0.5, T 1
    EXPECT_EQ(draw(p, 1.75f).getPixel(100, 100).r, 15);  // G 0.125, T 0.5
    EXPECT_EQ(draw(p, 2.f).getPixel(100, 100).r, 0);
    p.continuous = true;  // no whole-effect fade
    EXPECT_EQ(draw(p, 50.f).getPixel(100, 100).r, 255);
}

TEST_F(ParticleDraw, TheFrameTimingCountsParticlesAndDrawCalls) {
    KivaParticlePreset p = preset("tga/particles/white.png", sf::Color::White);
    p.groups[0].count = 5;
    KivaParticleGroup outer = p.groups[0];
    outer.emit = KivaParticleEmit::random;
    outer.radius_min_px = outer.radius_max_px = 20.f;
    p.groups.push_back(outer);
    // The outer particles sit at 20 px, well before the far fade starts.
    p.far_fade_start_px = 100.f;
    p.far_fade_end_px = 200.f;
    struct Case {
        const char* batch;
        int mode, particles, draws;
    };
    // Batched, each layer costs one draw call, so core and outer give 2; unbatched, each particle
    // costs one, so 5 + 5 give 10.
    for (const Case& c : {Case{"1", kParticlesAll, 10, 2}, Case{"0", kParticlesAll, 10, 10},
                          Case{"1", kParticlesCore, 5, 1}, Case{"0", kParticlesOuter, 5, 5}}) {
        applySetting("particle_burst_batch", c.batch);
        // Cleared for each case, or the counts of the earlier ones would add up.
        timing.current = {};
        (void)draw(p, 0.3f, c.mode);
        EXPECT_EQ(timing.current.bursts, 1) << c.batch << c.mode;
        EXPECT_EQ(timing.current.particles, c.particles) << c.batch << c.mode;
        EXPECT_EQ(timing.current.draws, c.draws) << c.batch << c.mode;
    }
}

}  // namespace
