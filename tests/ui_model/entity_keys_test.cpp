// The registry of bindable value keys.
#include "ui/model/entity_keys.hpp"

#include <gtest/gtest.h>

TEST(EntityKeys, Lookup) {
    // The total is pinned, so adding or removing a key means changing this number along with the
    // table.
    EXPECT_EQ(entityKeyTable().count, 168u);
    const KivaEntityKeyInfo* dirty = findEntityKeyInfo("Macro.Dirty");
    ASSERT_NE(dirty, nullptr);
    EXPECT_EQ(dirty->kind, entity_key_toggle);
    // A name outside the table and an empty name both give null.
    EXPECT_EQ(findEntityKeyInfo("playerstats.hp"), nullptr);
    EXPECT_EQ(findEntityKeyInfo(""), nullptr);
    EXPECT_EQ(findEntityKeyInfo("Character.MaxHp")->kind, entity_key_current);
    // Here "max_hp" is a maximum though "Character.MaxHp" above is a current value: the kind can't
    // be told from the name.
    EXPECT_EQ(findEntityKeyInfo("max_hp")->kind, entity_key_maximum);
    EXPECT_EQ(findEntityKeyInfo("max_mana")->kind, entity_key_maximum);
    EXPECT_EQ(findEntityKeyInfo("basepoints")->flags, kEntityKeyFlagPoints);
    EXPECT_EQ(findEntityKeyInfo("Character.Race")->flags, kEntityKeyFlagRacePreview);
    EXPECT_STREQ(findEntityKeyInfo("ui_scale")->display_name, "Interface scale");
}
