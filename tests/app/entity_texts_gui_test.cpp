// The race names and the item tooltip's stat labels that the running client
// shows come from the demo root's language tables, in either language.
#include "base/localisation.hpp"
#include "world/figures.hpp"
#include "world/item_instance.hpp"
#include "world/item_values.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

class EntityTextsTest : public tavri::test::DemoRootAppTest {};

TEST_F(EntityTextsTest, RaceNamesAndTooltipStatLabelsFollowTheInterfaceLanguage) {
    struct Case {
        int language;
        const char* race;
        const char* strength;
        const char* requirement;
    };
    const Case cases[] = {{0, "Человек", "Сила 5", "Интеллект 7"}, {1, "Human", "Strength 5", "Intellect 7"}};
    bool done = false;
    const int status = runAppScript({[&](KivaApplication& app) {
                                        // Another test of this run may have filled the tables from its own root.
                                        reloadLanguages(app.dataRoot);
                                        const int weapon = app.playerItems.bag[0].StdIdx;
                                        EXPECT_GT(weapon, 0);
                                        // A strength bonus of 5 and an intellect requirement of 7 on the item.
                                        KivaItemInstance item;
                                        EXPECT_TRUE(parseItemInstance(std::to_string(weapon) + ":30:5:29:7", item));
                                        for (const Case& c : cases) {
                                            setUiLanguage(c.language);
                                            EXPECT_EQ(raceDisplayName(1), c.race);
                                            const std::string tooltip =
                                                buildItemTooltip(item, *app.itemCatalog, false, false, 0, false);
                                            EXPECT_NE(tooltip.find(c.strength), std::string::npos) << tooltip;
                                            EXPECT_NE(tooltip.find(c.requirement), std::string::npos) << tooltip;
                                        }
                                        setUiLanguage(0);
                                        return true;
                                    }},
                                    20, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

}  // namespace
