// Where a monster's particles are drawn: on its tile centre when it is made
// of particles, at its upper body (lower when sitting) for an aura.
#include "render/monster_effects.hpp"
#include "support/temp_dir.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <optional>

namespace {

using tavri::test::TempDir;

// The centre of the red pixels, or none.
std::optional<sf::Vector2f> redCentre(const sf::Image& image) {
    float sx = 0.f, sy = 0.f;
    int n = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color p = image.getPixel(x, y);
            if (p.r < 150 || p.g > 40 || p.b > 40) continue;
            sx += static_cast<float>(x) + 0.5f;
            sy += static_cast<float>(y) + 0.5f;
            ++n;
        }
    if (n == 0) return std::nullopt;
    return sf::Vector2f(sx / static_cast<float>(n), sy / static_cast<float>(n));
}

TEST(MonsterEffectDraw, TileCentreForParticlesAloneAndTheUpperBodyForAnAura) {
    TempDir root;
    KivaMonsterEffects fx;
    initMonsterEffects(fx, root.path());
    // One red dot at the origin for ten seconds; no atlas, so a circle.
    KivaParticlePreset p = initParticlePreset();
    p.name = "mob_40";
    p.atlas = "tga/particles/none.png";
    p.blend = "alpha";
    p.burst_duration_sec = 10.f;
    KivaParticleGroup dot;
    dot.emit = KivaParticleEmit::core_glow;
    dot.grow_sec = 0.1f;
    dot.fade_out_sec = 20.f;
    dot.fade_out_sec_range = 0.f;
    dot.size_at_birth = dot.size_at_peak = 0.5f;
    dot.color_r = 255;
    dot.color_g = dot.color_b = 0;
    p.groups = {dot};
    ASSERT_TRUE(writeParticlePreset(particlePresetDir(root.path()) / "mob_40.particle", p));

    struct Case {
        std::int32_t effect;
        int sitting;
        std::optional<sf::Vector2f> centre;
    };
    // The tile (4, 4): its centre is (90, 90); an aura hangs 28 higher, 8
    // when sitting.
    const Case cases[] = {{3, 0, sf::Vector2f(90.f, 90.f)},
                          {2, 0, sf::Vector2f(90.f, 62.f)},
                          {2, 1, sf::Vector2f(90.f, 82.f)},
                          {1, 0, std::nullopt}};
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(180, 180));
    for (const Case& c : cases) {
        KivaWorldSnapshot world;
        KivaVrEntity e;
        e.id = 21;
        e.effect = c.effect == 1 ? 2 : c.effect;  // an effect runs; effect 1 asks to draw it all the same
        e.particle = 40;
        world.entities = {e};
        syncMonsterEffects(fx, &world);
        updateMonsterEffects(fx, 0.5f);
        target.clear(sf::Color::Black);
        drawMonsterEffect(fx, target, 21, c.effect, 40, 4.f, 4.f, c.sitting);
        drawMonsterEffect(fx, target, 22, 3, 40, 1.f, 1.f, 0);  // no effect runs for 22
        target.display();
        const auto found = redCentre(target.getTexture().copyToImage());
        ASSERT_EQ(found.has_value(), c.centre.has_value()) << c.effect << " " << c.sitting;
        if (!found) continue;
        EXPECT_NEAR(found->x, c.centre->x, 0.6f) << c.effect << " " << c.sitting;
        EXPECT_NEAR(found->y, c.centre->y, 0.6f) << c.effect << " " << c.sitting;
    }
}

}  // namespace
