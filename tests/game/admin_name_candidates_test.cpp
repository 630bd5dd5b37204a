// The admin's name candidates: rebuilt from both lists every time, trailing
// blanks and tabs dropped, empty names left out, each name once, in byte
// order, and joined by line feeds.
#include "game/admin/admin_context.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(AdminNameCandidates, BothListsGiveDistinctTrimmedNamesInByteOrder) {
    KivaAdminContext admin;
    setAdminNameCandidates(admin, {"Bob \t", "", "Ärne", "  Cid"}, {"Bob", "anna", "Anna", "\t"});
    // Leading blanks stay; "Ä" (0xC3...) sorts after every ASCII letter.
    EXPECT_EQ(admin.nameCandidates, (std::vector<std::string>{"  Cid", "Anna", "Bob", "anna", "Ärne"}));
    EXPECT_EQ(admin.nameCandidatesText, "  Cid\nAnna\nBob\nanna\nÄrne");

    // A second call replaces the list instead of adding to it.
    setAdminNameCandidates(admin, {"Zed"}, {});
    EXPECT_EQ(admin.nameCandidates, (std::vector<std::string>{"Zed"}));
    EXPECT_EQ(admin.nameCandidatesText, "Zed");
    setAdminNameCandidates(admin, {}, {});
    EXPECT_TRUE(admin.nameCandidates.empty());
    EXPECT_EQ(admin.nameCandidatesText, "");
}
