// The punishment confirmation popup's input: the wheel over each scrolled
// area, the rules bar pressed, dragged and let go, and the profile zone
// whose look the popup borrows.
#include "game/admin/admin_confirm.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/punishment_rules.hpp"
#include "platform/input_event.hpp"
#include "ui/model/profile.hpp"

#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

const sf::Vector2f kScreen(1600.f, 900.f);

// Twenty chosen rules of two lines each: more than the rules area holds.
KivaAdminContext adminWithManyRules() {
    KivaAdminContext admin;
    admin.values.targetName = "Bob";
    for (int i = 1; i <= 20; ++i) {
        KivaPunishmentRule r;
        r.id = std::to_string(i);
        r.titleRu = "Title";
        r.bodyRu = "Body";
        admin.punishmentRules.push_back(r);
    }
    for (int i = 1; i <= 20; ++i) togglePunishmentRule(admin, std::to_string(i));
    return admin;
}

KivaInputEvent mouse(KivaInputKind kind, int x, int y) {
    KivaInputEvent e;
    e.kind = kind;
    e.button = sf::Mouse::Left;
    e.x = x;
    e.y = y;
    return e;
}

bool sendMouse(const KivaAdminContext& admin, KivaAdminConfirmScroll& scroll, const KivaInputEvent& e) {
    return adminConfirmPopupMouse(e, {static_cast<float>(e.x), static_cast<float>(e.y)}, admin, nullptr, scroll, true,
                                  kScreen, nullptr);
}

TEST(AdminConfirmPopup, TheWheelScrollsOnlyAnAreaThatOverflowsUnderThePointer) {
    const KivaAdminContext admin = adminWithManyRules();
    KivaAdminConfirmScroll scroll;
    struct Case {
        const char* name;
        sf::Vector2f pointer;
        bool handled;
        float rulesOffset;
    };
    const Case cases[] = {
        {"the one-line command text fits", {600.f, 320.f}, false, 0.f},
        {"outside both areas", {600.f, 600.f}, false, 0.f},
        {"over the rules", {600.f, 400.f}, true, 28.f},
        {"over the rules again", {600.f, 400.f}, true, 56.f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(adminConfirmPopupWheel(c.pointer, -2.f, admin, nullptr, scroll, true, kScreen, nullptr), c.handled)
            << c.name;
        EXPECT_FLOAT_EQ(scroll.rulesRange.offset, c.rulesOffset) << c.name;
        EXPECT_FLOAT_EQ(scroll.rulesBar.offset, c.rulesOffset) << c.name;
        EXPECT_FLOAT_EQ(scroll.textRange.offset, 0.f) << c.name;
    }
    // Far past the end the offset stops at the content's last view.
    EXPECT_TRUE(adminConfirmPopupWheel({600.f, 400.f}, -1000.f, admin, nullptr, scroll, true, kScreen, nullptr));
    EXPECT_FLOAT_EQ(scroll.rulesRange.offset, scroll.rulesRange.content - scroll.rulesRange.view);
}

TEST(AdminConfirmPopup, TheRulesBarIsPressedDraggedAndLetGo) {
    const KivaAdminContext admin = adminWithManyRules();
    KivaAdminConfirmScroll scroll;
    // A release or a move while nothing is dragged is not taken.
    EXPECT_FALSE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseButtonReleased, 1019, 400)));
    EXPECT_FALSE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseMoved, 1019, 400)));
    // A press beside the bar is not taken; on the bar's thumb it starts a drag.
    EXPECT_FALSE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseButtonPressed, 900, 365)));
    ASSERT_TRUE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseButtonPressed, 1019, 365)));
    EXPECT_EQ(scroll.dragMode, KivaAdminConfirmDrag::rules);
    EXPECT_TRUE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseMoved, 1019, 465)));
    EXPECT_GT(scroll.rulesRange.offset, 0.f);
    EXPECT_FLOAT_EQ(scroll.rulesRange.offset, scroll.rulesBar.offset);
    // Another button's press is not taken while dragging; the left release ends the drag.
    KivaInputEvent right = mouse(KivaInputKind::MouseButtonPressed, 1019, 465);
    right.button = sf::Mouse::Right;
    EXPECT_FALSE(sendMouse(admin, scroll, right));
    EXPECT_TRUE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseButtonReleased, 1019, 465)));
    EXPECT_EQ(scroll.dragMode, KivaAdminConfirmDrag::none);
    EXPECT_FALSE(scroll.rulesBar.dragging);
    EXPECT_FALSE(sendMouse(admin, scroll, mouse(KivaInputKind::MouseButtonReleased, 1019, 465)));
}

TEST(AdminConfirmPopup, TheStyleZoneIsInTheFirstWindowOfItsName) {
    const auto window = [](const char* name, std::vector<std::pair<KivaUiZoneKind, const char*>> zones) {
        KivaUiWindowDefinition w;
        w.system_name = name;
        for (const auto& [kind, mode] : zones) {
            KivaUiZoneDefinition z;
            z.kind = kind;
            z.punishment_mode = mode;
            z.system_name = std::string(name) + "/" + mode;
            w.zones.push_back(z);
        }
        return w;
    };
    constexpr auto list = KivaUiZoneKind::punishment_rules_list;
    KivaUiProfile profile;
    EXPECT_EQ(findPunishmentRulesZone(profile, true), nullptr);
    profile.windows = {window("admin_silence", {{list, "ban"}, {list, ""}}),
                       window("admin_ban", {{KivaUiZoneKind::string_list, ""}, {list, "silence"}, {list, "ban"}}),
                       window("admin_ban", {{list, ""}})};
    ASSERT_NE(findPunishmentRulesZone(profile, true), nullptr);
    EXPECT_EQ(findPunishmentRulesZone(profile, true)->system_name, "admin_ban/ban");
    ASSERT_NE(findPunishmentRulesZone(profile, false), nullptr);
    EXPECT_EQ(findPunishmentRulesZone(profile, false)->system_name, "admin_silence/");
    // Only the first window of the name is searched.
    profile.windows[1].zones.pop_back();
    EXPECT_EQ(findPunishmentRulesZone(profile, true), nullptr);
}

}  // namespace
