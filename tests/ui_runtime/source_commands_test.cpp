// The commands that read where they were pressed: the runtime's own and the
// rows features add, which record the press as the command source.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime_fixture.hpp"
#include "ui/runtime/source_commands.hpp"

using namespace tavri::test;

namespace {

TEST(UiSourceCommands, ARowIsRefusedForTheRuntimesOwnCommandsAndForAHeldOne) {
    KivaUiSourceCommandTable table;
    EXPECT_EQ(addSourceCommandRow(table, {"game:use_item", "items", std::nullopt}), "runtime");
    EXPECT_EQ(addSourceCommandRow(table, {"game:pick", "features", KivaUiWindowType::npc_shop}), std::nullopt);
    EXPECT_EQ(addSourceCommandRow(table, {"game:pick", "spells", std::nullopt}), "features");
    const KivaUiSourceCommandRow* row = findSourceCommandRow(table, "game:pick");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->owner, "features");
    EXPECT_EQ(row->transferInto, KivaUiWindowType::npc_shop);
    EXPECT_TRUE(isSourceCommand(table, "game:use_item"));
    EXPECT_TRUE(isSourceCommand(table, "game:pick"));
    EXPECT_FALSE(isSourceCommand(table, "game:pick_more"));
}

// A press of a registered command leaves its source for the handler; an
// unregistered one clears what an earlier press left.
TEST(UiSourceCommands, APressOfARegisteredCommandRecordsItsZone) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 200, 100);
    auto picked = zone("picked", 0, 0, 40, 20);
    picked.clicks = {binding("game:pick")};
    auto plain = zone("plain", 100, 0, 40, 20);
    plain.clicks = {binding("game:plain")};
    w.zones = {picked, plain};
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 200, 100);
    ASSERT_EQ(addSourceCommandRow(f.rt->sourceCommands, {"game:pick", "features", std::nullopt}), std::nullopt);

    std::string seenZone;
    f.dispatcher.onCommand = [&](const std::string&) {
        const KivaUiCommandSource* source = currentCommandSource(*f.rt);
        seenZone = source && source->zone ? source->zone->system_name : std::string("none");
        return true;
    };
    EXPECT_TRUE(f.press(5, 5));
    EXPECT_EQ(seenZone, "picked");
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(105, 5));
    EXPECT_EQ(seenZone, "none");
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:pick", "game:plain"}));
}

}  // namespace
