// What the game's command installer hands the interface: the click sound of
// a pressed zone and the truth of an item key in a window that shows an item.
#include "game/commands/install_commands.hpp"
#include "game/items/install_items.hpp"
#include "game/game.hpp"
#include "render/status_feed.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "ui_runtime/runtime_fixture.hpp"
#include "world/item_catalog.hpp"
#include "world/item_instance.hpp"
#include "world/sound_bank.hpp"
#include "platform/audio_output.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

using namespace tavri::test;

namespace {

struct Installed {
    // The fixture is declared first and so is destroyed last, after the game and the draw objects
    // that are installed on its runtime.
    Fixture f;
    KivaGame game;
    KivaStatusFeed feed;
    KivaUiGameDrawHooks drawHooks;
    KivaUiTransientStore popups;
    KivaUiGameDrawContext drawContext;
    Installed() {
        installCommands(game, *f.rt, {feed, drawHooks, popups, drawContext});
        installItems(game, *f.rt);  // the item-key hook is the items installer's
    }
};

TEST(InterfaceHooks, APressOnAZoneWithTheClickSoundPlaysTheButtonSound) {
    Installed s;
    std::filesystem::create_directories(s.f.dir.path() / "sound");
    // 800 mono samples at 8000 a second make a tenth of a second of silence, enough for a playable
    // file.
    const std::vector<sf::Int16> samples(800, 0);
    sf::SoundBuffer tone;
    ASSERT_TRUE(tone.loadFromSamples(samples.data(), samples.size(), 1, 8000));
    ASSERT_TRUE(tone.saveToFile((s.f.dir.path() / "sound" / "button.wav").string()));
    // The sound file has to be on disk before the bank is given the folder.
    initSoundBank(s.f.dir.path());
    openAudioOutput();
    // Opening the output and its being ready are separate steps. Stopping here keeps a missing
    // output from showing up later as a wrong sound count.
    ASSERT_TRUE(waitForAudioOutput(30000));

    KivaUiProfile p;
    KivaUiWindowDefinition w = window("w", 300, 200);
    struct Case {
        const char* zone;
        bool sound;
    };
    const Case cases[] = {{"quiet", false}, {"loud", true}};
    float x = 10.f;
    for (const Case& c : cases) {
        KivaUiZoneDefinition z = zone(c.zone, x, 10, 40, 20);
        // The command carries the zone's name, so the dispatcher's list tells which zone was
        // pressed.
        KivaUiClickBinding b = binding(std::string("game:") + c.zone);
        b.click_sound = c.sound;
        z.clicks.push_back(b);
        w.zones.push_back(z);
        x += 100.f;
    }
    p.windows.push_back(w);
    s.f.load(p);
    ASSERT_TRUE(s.f.open("w"));
    s.f.put("w", 0, 0, 300, 200);
    // The zones start at 10 and 110, so presses at 20 and 120 land 10 inside each of them.
    x = 20.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // The count is read again before each press, so the check is on the difference and sounds
        // started earlier don't matter.
        const int before = soundStartCount(5);
        // Moving the fixture's clock on keeps the two presses a second apart.
        s.f.now += sf::seconds(1.f);
        EXPECT_TRUE(s.f.press(x, 15));
        s.f.release(x, 15);
        EXPECT_EQ(soundStartCount(5), before + (c.sound ? 1 : 0));
        x += 100.f;
    }
    // Both commands arrive in the order of the presses: the sound flag has no say in whether a
    // click is dispatched.
    EXPECT_EQ(s.f.dispatcher.commands, (std::vector<std::string>{"game:quiet", "game:loud"}));
    releaseSounds();
    closeAudioOutput();
}

TEST(InterfaceHooks, AnItemKeyHoldsForACataloguedItemWhoseFieldIsSet) {
    Installed s;
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    catalog->entries[57].index = 57;
    catalog->entries[57].rName = "Меч";
    // The runtime gets a plain pointer while the test keeps ownership, so the change of the loaded
    // flag in the loop reaches the same catalogue.
    s.f.rt->conditionItemCatalog = catalog.get();
    const KivaUiWindowDefinition viewer = window("viewer", 200, 100, KivaUiWindowType::item_viewer);

    KivaItemInstance sword;
    sword.StdIdx = 57;
    sword.Count = 1;
    sword.Durability = 5;
    // The copy differs from the sword in its durability alone, so the two durability cases turn on
    // that field and nothing else.
    KivaItemInstance worn = sword;
    worn.Durability = 0;
    // A default instance stands for the empty slot. The cases pass its address rather than null.
    KivaItemInstance none;
    struct Case {
        const char* what;
        const KivaItemInstance* item;
        const char* key;
        bool loaded;
        bool holds;
    };
    const Case cases[] = {
        {"durability above 0", &sword, "ItemInstance.Durability", true, true},
        {"durability 0", &worn, "ItemInstance.Durability", true, false},
        {"a name", &sword, "Item.RName", true, true},
        {"an unknown key", &sword, "Item.NoSuchField", true, false},
        {"no item in the slot", &none, "ItemInstance.Count", true, false},
        {"the catalogue not loaded", &sword, "ItemInstance.Durability", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is set before the context is made, so the case holds whether the flag is read
        // when the context is built or when the key is asked for.
        catalog->loaded = c.loaded;
        const KivaUiZoneConditionContext ctx = makeZoneConditionContext(*s.f.rt, viewer, c.item);
        ASSERT_TRUE(ctx.item_key_provider);
        // A durability of 5 holds and 0 does not. The same sword stops holding once the catalogue
        // is not loaded, and an unknown key is simply false.
        EXPECT_EQ(ctx.item_key_provider(c.key), c.holds);
    }
}

}  // namespace
