// The captions of bound values whose text keys the client builds from a
// number or a name (sexes, professions, set-stat positions): the demo's
// language files name each of them, so the Russian interface shows no
// English default.
#include "base/localisation.hpp"
#include "game/admin/admin_setstat_captions.hpp"
#include "support/demo_root.hpp"
#include "ui/runtime/values/entity_value_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Caption {
    std::string english;  // the client's default text
    std::string shown;
};

std::vector<Caption> captionsNow() {
    std::vector<Caption> out;
    const char* sexes[] = {"Male", "Female", "Undead"};
    for (int s = 0; s < 3; ++s) out.push_back({sexes[s], sexCaption(s)});
    const char* professions[] = {"Warrior", "Mage", "Archer", "Blacksmith"};
    for (int p = 0; p < 4; ++p) out.push_back({professions[p], professionCaption(p)});
    const char* positions[] = {"Level",  "Race",         "Strength",  "Endurance",   "Wisdom",     "Luck",
                               "Mystic", "Agility",      "Intellect", "Sword",       "Spear",      "Axe",
                               "Bow",    "Hammer",       "Shield",    "Blacksmith",  "Pickpocket", "Doctor",
                               "Mining", "Magic resist", "Magic",     "Write runes", "Fishing",    "Profession"};
    const std::vector<KivaEnumChoice> choices = setstatPosOptions();
    EXPECT_EQ(choices.size(), 24u);
    for (std::size_t i = 0; i < choices.size() && i < 24; ++i) out.push_back({positions[i], choices[i].label});
    return out;
}

TEST(ValueCaptions, TheDemoLanguagesNameEverySexProfessionAndSetstatPosition) {
    const auto root = tavri::test::makeDemoRoot();
    reloadLanguages(root->path());
    setUiLanguage(0);
    for (const Caption& c : captionsNow()) {
        EXPECT_FALSE(c.shown.empty()) << c.english;
        EXPECT_NE(c.shown, c.english) << "the Russian interface shows the English default";
    }
    setUiLanguage(1);
    for (const Caption& c : captionsNow()) EXPECT_EQ(c.shown, c.english);
    setUiLanguage(0);
}

}  // namespace
