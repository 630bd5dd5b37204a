// The particle editor's whole frame drawn into a real window over the demo
// map: what a designer sees from the first frame on.
#include "tools/particle_editor/particle_editor_services.hpp"

#include "base/settings.hpp"
#include "render/camera.hpp"
#include "render/figure_frames.hpp"
#include "render/layer_cache.hpp"
#include "world/local_walk_state.hpp"
#include "world/map_art.hpp"
#include "world/map_file.hpp"
#include "world/remote_motion.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include "support/demo_root.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <memory>

using namespace tavri::test;

namespace {

class ParticleEditorFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        root = makeDemoRoot();
        initTextureStore(textures, root->path());
        loadGroupsCatalog(root->path());
        ASSERT_TRUE(loadMap(root->path(), 50, map));
        ASSERT_TRUE(font.loadFromFile((root->path() / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf").string()));
        fillPlayerFrameTable(players);
        fillMonsterFrameTable(monsters);
        walk.tileX = 64;
        walk.tileY = 48;
        walk.drawX = 64.5f;
        walk.drawY = 48.5f;
        walk.facing = 2;
        window.create(sf::VideoMode(1600, 900), "particle editor frame", sf::Style::None);
        openParticleEditor(e, root->path(), {});
        e.map = &map;
        e.textures = &textures;
        e.walk = &walk;
        e.camera = &camera;
        e.figureFrames = players.data();
        e.world = &world;
        e.motion = &motion;
        e.monsterFrames = monsters.data();
        e.layerCaches = &caches;
        e.clockSeconds = 3.f;
    }
    void TearDown() override { resetSettingsToDefaults(); }

    sf::Image frame() {
        const KivaDrawTextFn drawText = [this](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                               const char*) {
            sf::Text t(sf::String::fromUtf8(text.begin(), text.end()), font, size);
            t.setPosition(x, y);
            t.setFillColor(colour);
            window.draw(t);
        };
        window.clear(sf::Color(30, 30, 36));
        drawParticleEditor(e, window, drawText, &font);
        sf::Texture shot;
        shot.create(1600, 900);
        shot.update(window);
        return shot.copyToImage();
    }

    std::unique_ptr<TempDir> root;
    KivaTextureStore textures;
    KivaMap map;
    KivaWorldSnapshot world;
    KivaMotionTable motion;
    KivaPlayerFrameTable players;
    KivaMonsterFrameTable monsters;
    KivaLocalWalkState walk;
    KivaCamera camera;
    KivaLayerCaches caches;
    sf::Font font;
    sf::RenderWindow window;
    KivaParticleEditorState e;
};

int differingPixels(const sf::Image& a, const sf::Image& b) {
    int n = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x) n += a.getPixel(x, y) != b.getPixel(x, y);
    return n;
}

TEST_F(ParticleEditorFrameTest, TheFirstFrameShowsTheCastersViewAsTheNextDoes) {
    for (const bool mapOn : {true, false}) {
        SCOPED_TRACE(mapOn ? "map on" : "map off");
        e.mapOn = mapOn;
        e.placedFromPlayer = false;
        e.casterX = e.casterY = e.targetX = e.targetY = 0.f;
        camera = KivaCamera{};
        const sf::Image first = frame();
        const KivaCamera after = camera;
        const sf::Image second = frame();
        EXPECT_EQ(differingPixels(first, second), 0);
        EXPECT_EQ(after.originX, camera.originX);
        EXPECT_EQ(after.originY, camera.originY);
        // The caster's cell is the view's centre.
        const sf::Vector2f centre = cameraCentreTiles(camera);
        EXPECT_NEAR(centre.x, 64.5f, 0.01f);
        EXPECT_NEAR(centre.y, 48.5f, 0.01f);
    }
}

}  // namespace
