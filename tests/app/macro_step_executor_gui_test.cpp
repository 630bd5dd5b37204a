// Replayed macro steps against the current world: reach, the item in the
// slot, targets, and what a step that no longer fits reports.
#include "app/application.hpp"
#include "app/install.hpp"
#include "game/macros/macro_step_executor.hpp"
#include "world/item_catalog.hpp"

#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace tavri::test;

namespace {

// Catalogue indexes, which are also the item numbers a step carries in std.
constexpr int kRod = 10, kPick = 11, kHelmet = 12, kBread = 13;

// Fills the one entry the steps look up. The index must lie inside the catalogue's entries, and
// the two fields are stored as 16-bit values.
void catalogue(KivaItemCatalog& catalog, int index, const char* name, int toolKind, int wearSlot = kItemNotWearable) {
    KivaItemCatalogEntry& e = catalog.entries[static_cast<std::size_t>(index)];
    e.index = index;
    e.rName = name;
    e.fields[kItemInstrument] = static_cast<std::uint16_t>(toolKind);
    e.fields[kItemOnMan] = static_cast<std::uint16_t>(wearSlot);
}

KivaItemInstance itemOf(int index) {
    KivaItemInstance item;
    item.StdIdx = index;
    item.Count = 1;
    return item;
}

// The default cell is the one the offline player stands on, so a step that names no cell cannot
// fail for distance.
KivaMacroStep step(int op, int slot = -1, int std = 0, int x = 86, int y = 63) {
    KivaMacroStep s;
    s.op = op;
    s.slot = slot;
    s.std = std;
    s.x = x;
    s.y = y;
    return s;
}

// An offline player on (86, 63) with a fishing rod, a pick and bread in the
// bag and a helmet worn.
struct OfflinePlayer {
    std::unique_ptr<KivaApplication> app = std::make_unique<KivaApplication>();
    OfflinePlayer() {
        app->itemCatalog = std::make_unique<KivaItemCatalog>();
        app->itemCatalog->loaded = true;
        catalogue(*app->itemCatalog, kRod, "Удочка", 3);
        catalogue(*app->itemCatalog, kPick, "Кирка", 1);
        // Wear slot 2 matches the equipment slot that the helmet is put into below.
        catalogue(*app->itemCatalog, kHelmet, "Шлем", 0, 2);
        catalogue(*app->itemCatalog, kBread, "Хлеб", 0);
        // Bag slots 0 to 2 are filled, which makes slot 3 the first free one; the unequip test
        // depends on that.
        app->playerItems.bag[0] = itemOf(kRod);
        app->playerItems.bag[1] = itemOf(kPick);
        app->playerItems.bag[2] = itemOf(kBread);
        app->playerItems.equipment[2] = itemOf(kHelmet);
        app->world.walk.tileX = 86;
        app->world.walk.tileY = 63;
        app->world.loginFields.playerId = 1001;
        app->signIn.characterName = "Hero";
        installRuntimeCallbacks(*app);  // the game's links into the application, as start-up makes them
    }
    KivaMacroRunResult run(const KivaMacroStep& s) { return runMacroStep(app->game, s); }
};

// The executor reports its refusals as Russian text, and the tests compare it exactly to tell one
// refusal from another.
const std::string kTooFar = "Слишком далеко";
const std::string kEmpty = "Пустая ячейка";
const std::string kWrong = "В ячейке другая вещь";

}  // namespace

TEST(MacroStepExecutor, AToolReachesEightCellsForFishingAndThreeForOre) {
    OfflinePlayer p;
    // The reach follows the tool kind in the catalogue: kind 3 gives 8 cells, kind 1 gives 3 and
    // the bread, which is no tool, gives 2. Each is tried at its limit and one cell past it.
    const struct {
        int slot, std, cells;
        bool tooFar;
    } cases[] = {{0, kRod, 8, false}, {0, kRod, 9, true},    {1, kPick, 3, false},
                 {1, kPick, 4, true}, {2, kBread, 2, false}, {2, kBread, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.std) + " at " + std::to_string(c.cells));
        // Diagonal and straight distances count alike: the larger axis.
        for (const KivaMacroStep& s :
             {step(3, c.slot, c.std, 86 + c.cells, 63), step(3, c.slot, c.std, 86 - c.cells, 63 + c.cells)}) {
            const KivaMacroRunResult r = p.run(s);
            EXPECT_FALSE(r.ok);  // offline the tool use itself is refused
            // As both outcomes are failures offline, the message is what separates a step out of
            // reach from one that got as far as using the tool. Eight cells off diagonally, at
            // (78, 71), still counts as 8.
            EXPECT_EQ(r.message == kTooFar, c.tooFar) << r.message;
        }
    }
    EXPECT_EQ(toolReachCells(p.app->game, 999), 2);  // no catalog entry
}

TEST(MacroStepExecutor, SlotsOutsideTheBagOrTheEquipmentAreEmptyOnBothSides) {
    OfflinePlayer p;
    // Covers negative slots, slots past the end and free slots, for bag and equipment alike. A
    // filled slot with another item gives a different message: slot 2 holds bread where the step
    // expects the rod. Operations 0 and 23 are not known to the executor and are refused as bad
    // data.
    const struct {
        KivaMacroStep step;
        std::string message;
    } cases[] = {
        {step(1, -1), kEmpty},
        {step(1, 30), kEmpty},
        {step(1, 5), kEmpty},
        {step(1, 2, kRod), kWrong},
        {step(9, -3, kHelmet), kEmpty},
        {step(3, -2, kRod, 87, 63), kEmpty},
        {step(10, -1), kEmpty},
        {step(10, 9), kEmpty},
        {step(10, 0), kEmpty},
        {step(10, 2, kPick), kWrong},
        {step(0), "неверные данные"},
        {step(23), "неверные данные"},
        {step(5, -1, 0, 87, 63), kEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step.op) + "/" + std::to_string(c.step.slot));
        const KivaMacroRunResult r = p.run(c.step);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(p.app->playerItems.equipment[2].StdIdx, kHelmet);  // nothing was taken off
}

TEST(MacroStepExecutor, AnUnequipStepOfflineTakesTheItemOffIntoTheFirstFreeBagSlot) {
    OfflinePlayer p;
    const KivaMacroRunResult r = p.run(step(10, 2, kHelmet));
    EXPECT_TRUE(r.ok) << r.message;
    // A StdIdx of 0 marks an empty slot, so the helmet was moved and not copied.
    EXPECT_EQ(p.app->playerItems.equipment[2].StdIdx, 0);
    EXPECT_EQ(p.app->playerItems.bag[3].StdIdx, kHelmet);
}

TEST(MacroStepExecutor, TargetStepsFindTheirEntityByCellOrNameWithinTenCells) {
    OfflinePlayer p;
    KivaVrEntity wolf;
    wolf.id = 5;
    wolf.name = "Wolf";
    wolf.tileX = 90;
    wolf.tileY = 63;
    // Starts as a copy of the wolf and stands at 97, which is 11 cells from the player and one
    // beyond the limit.
    KivaVrEntity far = wolf;
    far.id = 7;
    far.name = "Bear";
    far.tileX = 97;
    p.app->world.snapshot.entities = {wolf, far};

    KivaMacroStep byName = step(16);
    // The character's own name resolves to the player's id, although the player is not among the
    // snapshot's entities.
    byName.targetName = "Hero";
    p.app->world.walk.tileX = 86;
    EXPECT_TRUE(p.run(byName).ok);
    EXPECT_EQ(p.app->game.targets.magicTargetId, 1001);

    EXPECT_EQ(p.run(step(12, -1, 0, 87, 63)).message, "Нет цели");
    // The bear does stand on this cell, so the answer shows that distance is judged before a
    // missing target would be reported.
    EXPECT_EQ(p.run(step(12, -1, 0, 97, 63)).message, kTooFar);
    EXPECT_TRUE(p.run(step(12, -1, 0, 90, 63)).ok);
    EXPECT_EQ(p.app->world.attackTargetId, 5);
    // The two kinds of target exclude each other: choosing one to attack drops the magic target,
    // and the magic step below drops the attack target in turn.
    EXPECT_EQ(p.app->game.targets.magicTargetId, -1);

    byName.targetName = "Wolf";
    EXPECT_TRUE(p.run(byName).ok);
    EXPECT_EQ(p.app->game.targets.magicTargetId, 5);
    EXPECT_EQ(p.app->world.attackTargetId, -1);
    // This operation clears the magic target and needs neither a name nor a cell.
    EXPECT_TRUE(p.run(step(17)).ok);
    EXPECT_EQ(p.app->game.targets.magicTargetId, -1);
}

TEST(MacroStepExecutor, AForgeSelectStepChoosesARecipeOfTheForgeOpenAtItsCell) {
    OfflinePlayer p;
    KivaForgeState& forge = p.app->game.forge;
    forge.open = true;
    forge.forgeCellX = 86;
    forge.forgeCellY = 64;
    // Both products are on offer, so the refusals below come from a product outside this list,
    // from another cell, or from the forge being closed.
    forge.recipes = {kHelmet, kRod};
    const std::string unavailable = "Ковка недоступна";
    const struct {
        KivaMacroStep step;
        bool ok;
    } cases[] = {
        {step(18, -1, kBread, 86, 64), false},   // the forge does not offer it
        {step(18, -1, kHelmet, 87, 64), false},  // another forge
        {step(18, -1, kHelmet, 86, 64), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step.std) + " at " + std::to_string(c.step.x));
        const KivaMacroRunResult r = p.run(c.step);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.message, c.ok ? "" : unavailable);
    }
    EXPECT_EQ(forge.selectedProduct, kHelmet);
    // Offline nothing can be forged, and a closed forge offers nothing.
    EXPECT_EQ(p.run(step(19, -1, kHelmet, 86, 64)).message, unavailable);
    forge.open = false;
    // The rod is on offer and the cell is right, which leaves the closed forge as the reason.
    EXPECT_EQ(p.run(step(18, -1, kRod, 86, 64)).message, unavailable);
}

TEST(MacroStepExecutor, HitPointPercentIsClampedAndUnknownWithoutAMaximum) {
    // 50 of 200 is 25 percent, and a maximum of zero or less gives -1 for unknown. Values outside
    // the range are clamped, so 300 of 100 is 100 and -5 is 0. The last case would overflow 32
    // bits when multiplied by 100, so the product needs a wider type to end at 100.
    const struct {
        int hp, max, percent;
    } cases[] = {{50, 200, 25}, {0, 0, -1}, {5, -1, -1}, {300, 100, 100}, {-5, 100, 0}, {2147483647, 3, 100}};
    for (const auto& c : cases) EXPECT_EQ(macroHpPercent(c.hp, c.max), c.percent) << c.hp << "/" << c.max;
}

namespace {

// The game reaches the session and the world through the links start-up makes.
struct OnlineSteps : OnlineAppFixture {
    void SetUp() override {
        // The base fixture has to run first, because the links below are made into the application
        // it prepares.
        OnlineAppFixture::SetUp();
        installRuntimeCallbacks(*app);
    }
};

}  // namespace

TEST_F(OnlineSteps, AnAttackStepSetsTheTargetOnTheServerAndARefusalClearsIt) {
    KivaVrEntity wolf;
    wolf.id = 5;
    wolf.tileX = 88;
    wolf.tileY = 63;
    app->world.snapshot.entities = {wolf};
    EXPECT_TRUE(runMacroStep(app->game, step(12, -1, 0, 88, 63)).ok);
    // The command is the code followed by the entity id, sent once for the step.
    EXPECT_EQ(count("SA5"), 1u);
    EXPECT_EQ(app->world.attackTargetId, 5);

    // The target is still set from the accepted step, so the -1 below shows that a refusal removes
    // it and does not merely leave it unset.
    peer.setReply("SA", PeerReply::ofText("-ERR\r\n"));
    const KivaMacroRunResult r = runMacroStep(app->game, step(12, -1, 0, 88, 63));
    EXPECT_EQ(r.message, "Сервер отклонил действие");
    EXPECT_EQ(app->world.attackTargetId, -1);
}

TEST_F(OnlineSteps, AForgeBeginStepForgesWhenTheMaterialsAreInTheBag) {
    constexpr int kOre = 20, kSword = 21;
    app->itemCatalog = std::make_unique<KivaItemCatalog>();
    app->itemCatalog->loaded = true;
    catalogue(*app->itemCatalog, kOre, "Руда", 0);
    catalogue(*app->itemCatalog, kSword, "Меч", 0);
    KivaItemCatalogEntry& sword = app->itemCatalog->entries[kSword];
    // One sword takes two pieces of ore; the bag is filled below to just under and then exactly
    // that amount.
    sword.fields[kItemCreateReqFirst] = kOre;
    sword.fields[kItemCreateCountFirst] = 2;
    // The catalogue was created after SetUp made the links, so the game has to be pointed at it
    // here. This is a plain pointer, and the application keeps ownership.
    app->game.appLinks.itemCatalog = app->itemCatalog.get();  // as start-up links it
    KivaForgeState& forge = app->game.forge;
    forge.open = true;
    forge.forgeCellX = 87;
    forge.forgeCellY = 63;
    forge.recipes = {kSword};

    app->playerItems.bag[4] = itemOf(kOre);  // one ore of the two
    EXPECT_EQ(runMacroStep(app->game, step(19, -1, kSword, 87, 63)).message, "Ковка недоступна");
    // Missing materials are noticed before anything is sent, so the server sees no request.
    EXPECT_EQ(count("BF87:63:21"), 0u);

    app->playerItems.bag[4].Count = 2;
    EXPECT_TRUE(runMacroStep(app->game, step(19, -1, kSword, 87, 63)).ok);
    // The request carries the forge's cell and then the product's index, 21 for the sword.
    EXPECT_EQ(count("BF87:63:21"), 1u);

    peer.setReply("BF", PeerReply::ofText("-ERR\r\n"));
    // The message differs from the one for missing ore: the step passed the local checks again and
    // was turned down by the server.
    EXPECT_EQ(runMacroStep(app->game, step(19, -1, kSword, 87, 63)).message, "Сервер отклонил действие");
}
