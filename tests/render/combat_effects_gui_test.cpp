// Combat effects drawn into a real render texture: lightning only in the
// bolt phase, from the top of the view down to its target, red or blue by
// its attack; a fireball's anchors fixed at its start or followed live.
#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/combat_effects.hpp"
#include "render/effect_anchors.hpp"
#include "render/playfield_frame.hpp"
#include "support/temp_dir.hpp"
#include "world/local_walk_state.hpp"
#include "world/remote_motion.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

namespace {

using tavri::test::TempDir;

// Draws combat effects into a 420 by 420 render texture and judges them by the pixels read back.
// The fixture owns the world, motion, walk and camera that the draw context points at, so a change
// to a member is seen by the next draw. An effect is started, aged by an update and drawn in one
// of two phases; the image is then searched or averaged over rectangles in view pixels. Settings
// are shared state, so they are reset before and after each test.
class BoltDraw : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        setVisSizeX(10);
        // 420 pixels hold 21 cells of 20 pixels, ten on each side of the middle one, so one world
        // pixel is one image pixel.
        setVisSizeY(10);
        ASSERT_TRUE(target.create(420, 420));
        camera.originX = 80;  // the view's top-left: world pixel (1600, 1100)
        camera.originY = 55;
        target.setView(sf::View(cameraViewRect(camera, getVisSizeX(), getVisSizeY())));
        KivaVrEntity monster;
        monster.id = 5;
        monster.tileX = 90;  // its cell centre lies at (210, 170) in the view
        // The cell centre comes from (90 - 80) * 20 + 10 = 210 and (63 - 55) * 20 + 10 = 170.
        monster.tileY = 63;
        snapshot.entities.push_back(monster);
        walk.drawX = 86.5f;
        walk.drawY = 63.5f;
        context.target = &target;
        context.camera = &camera;
        context.world = &snapshot;
        context.motion = &motion;
        context.localWalk = &walk;
        context.localPlayerId = 1000;
        initCombatEffects(effects, root.path());
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // The frame after an attack of the type on the monster, drawn in one phase.
    sf::Image drawn(int attackType, bool boltPhase) {
        // Without this the effect of an earlier call would still be drawn into the new image.
        clearCombatEffects(effects);
        // No position context is passed, so no anchor is fixed and the target is looked up through
        // the draw context.
        startCombatEffectForAttack(effects, 1000, 5, attackType, nullptr);
        // Particles are made on the first update above zero; 0.1 s still lies inside a bolt's
        // flight of 0.55 s.
        updateCombatEffects(effects, 0.1f);
        target.clear(sf::Color::Black);
        if (boltPhase)
            drawProjectiles(effects, target, context);
        else
            drawCombatEffects(effects, target, context);
        target.display();
        return target.getTexture().copyToImage();
    }

    TempDir root;
    sf::RenderTexture target;
    KivaCamera camera;
    KivaWorldSnapshot snapshot;
    KivaMotionTable motion;
    KivaLocalWalkState walk;
    KivaPlayfieldDrawContext context;
    KivaCombatEffects effects;
};

// True once a pixel's channels sum to more than 60, so an almost black remainder does not count.
// Both corners belong to the rectangle and must lie inside the image.
bool litIn(const sf::Image& image, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.r + c.g + c.b > 60) return true;
        }
    return false;
}

// Averages each channel over the rectangle, edges included. It must hold at least one pixel,
// because the sums are divided by the count.
sf::Color meanIn(const sf::Image& image, int left, int top, int right, int bottom) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x, ++n) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return sf::Color(static_cast<sf::Uint8>(r / n), static_cast<sf::Uint8>(g / n), static_cast<sf::Uint8>(b / n));
}

TEST_F(BoltDraw, LightningDrawsOnlyInTheBoltPhaseFromTheViewTopOntoItsTarget) {
    const sf::Image flightPhase = drawn(7, false);
    EXPECT_FALSE(litIn(flightPhase, 0, 0, 419, 419));

    const sf::Image red = drawn(7, true);
    const sf::Image blue = drawn(5, true);
    for (const sf::Image* bolt : {&red, &blue}) {
        EXPECT_TRUE(litIn(*bolt, 185, 0, 235, 3));   // reaches the view's top
        EXPECT_FALSE(litIn(*bolt, 0, 0, 120, 419));  // and stays a column over the target
        const sf::Color centre = bolt->getPixel(210, 170);
        EXPECT_GT(centre.r + centre.g + centre.b, 600);  // a white-hot impact
    }
}

TEST_F(BoltDraw, TheImpactGlowTakesTheBoltsColour) {
    // The bolt's own lines and glows, without its particle clouds.
    auto glowBeside = [&](bool red) {
        target.clear(sf::Color::Black);
        // World (1810, 1270) is (210, 170) in the view, and the start at y 1100 lies on the view's
        // top edge.
        drawLightningBolt(effects, target, effects.presets.at("lightning"), KivaParticleList(), {1810.f, 1100.f},
                          {1810.f, 1270.f}, 0.1f, red);
        target.display();
        // The sample starts 8 pixels right of the impact, beside its white centre, where the
        // glow's own colour can be measured.
        return meanIn(target.getTexture().copyToImage(), 218, 165, 245, 175);
    };
    const sf::Color red = glowBeside(true);
    const sf::Color blue = glowBeside(false);
    EXPECT_GT(red.r, red.b + 20);
    EXPECT_GT(blue.b, blue.r + 20);
}

TEST_F(BoltDraw, AFixedFlightOutlivesItsTargetWhileALiveOneVanishesWithIt) {
    const KivaEffectPositionContext position{&snapshot, &motion, &walk, 1000, nullptr};
    // A copy, because each run below empties the snapshot and the next one needs the monster back.
    const std::vector<KivaVrEntity> withTarget = snapshot.entities;
    auto afterTargetLeft = [&](const KivaEffectPositionContext* atStart) {
        snapshot.entities = withTarget;
        clearCombatEffects(effects);
        startCombatEffectForAttack(effects, 1000, 5, 3, atStart);
        updateCombatEffects(effects, 0.2f);
        // The target leaves after the start and the update but before the draw. At 0.2 s of a 0.42
        // s flight the fireball would otherwise still be visible.
        snapshot.entities.clear();
        target.clear(sf::Color::Black);
        drawCombatEffects(effects, target, context);
        target.display();
        return litIn(target.getTexture().copyToImage(), 0, 0, 419, 419);
    };
    EXPECT_TRUE(afterTargetLeft(&position));
    EXPECT_FALSE(afterTargetLeft(nullptr));
}

}  // namespace
