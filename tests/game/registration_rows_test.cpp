// The event, slash, control-action, key-consumer and table-source tables: a
// key has one owner. A second
// row for a held key is refused with the holder named, the first row keeps
// answering, and a refusal at start-up is told on the error stream.
#include "game/core/control_action_registry.hpp"
#include "game/core/event_registry.hpp"
#include "game/core/key_consumers.hpp"
#include "game/core/slash_registry.hpp"
#include "game/core/table_source_rows.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "platform/input_event.hpp"
#include "support/registration_owners.hpp"
#include "ui/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

int firstEventRuns = 0;
int secondEventRuns = 0;
// The event tests tell the two handlers apart by address, by comparing what the registry returns
// with `firstEvent` and `secondEvent`.
void firstEvent(KivaServerEventSinks&, const KivaServerEvent&, KivaEventDuplicateFilter&) { ++firstEventRuns; }
void secondEvent(KivaServerEventSinks&, const KivaServerEvent&, KivaEventDuplicateFilter&) { ++secondEventRuns; }

// The parser ignores its input and claims it with a fixed message, so the message shows which row
// answered. The text is captured by value because the row outlives this call.
KivaSlashRow slashRow(std::string answer) {
    return {[answer](std::string_view) {
        KivaSlashAnswer a;
        a.claimed = true;
        a.message = answer;
        return a;
    }};
}

// Five registries with different keys and rows are put through the same steps. Each case hides its
// registry behind two functions, one that adds a row and one that tells which row answers, so the
// loop at the end can state the rule once for all of them.
TEST(RegistrationRows, ASecondRowForAHeldKeyIsRefusedAndNamesTheHolder) {
    KivaEventRegistry events;
    KivaSlashRegistry slash;
    KivaControlActionRegistry actions;
    KivaKeyConsumerRegistry keys;
    KivaUiTableSources sources;
    KivaInputEvent keyEvent{};
    KivaSpellRuntimeContext spells;
    std::vector<std::string> keyRuns;
    std::vector<std::string> actionRuns;
    // The name is copied into the action, while the log is captured by reference and so must
    // outlive the registry's use of it.
    auto actionRow = [&actionRuns](std::string name) {
        return KivaControlActionRow{[&actionRuns, name] { actionRuns.push_back(name); }};
    };
    struct Case {
        const char* what;
        // Adds the key's row for the owner; the holder's name when refused.
        std::function<std::optional<std::string>(const std::string& owner, bool first)> add;
        // Which of the two rows answers for the key now: 1 or 2, 0 for none.
        std::function<int()> answering;
    };
    // The functions capture the registries and logs above by reference, so they work on the same
    // state through the whole test, and a row added by one call is there for the next.
    const std::vector<Case> cases = {
        {"event code 35",
         [&](const std::string& owner, bool first) {
             return registerEventRow(events, 35, owner, first ? firstEvent : secondEvent);
         },
         [&] {
             const KivaEventHandler run = eventHandler(events, 35);
             return run == firstEvent ? 1 : run == secondEvent ? 2 : 0;
         }},
        {"slash word /ban",
         [&](const std::string& owner, bool first) {
             return registerRow(slash, std::string("/ban"), owner, slashRow(first ? "first" : "second"));
         },
         [&] {
             const KivaSlashRow* row = findRow(slash, std::string("/ban"));
             if (!row) return 0;
             return row->parse("/ban x").message == "first" ? 1 : 2;
         }},
        {"control action sit",
         [&](const std::string& owner, bool first) {
             return registerRow(actions, KivaControlAction::sit, owner, actionRow(first ? "first" : "second"));
         },
         [&] {
             // The log is emptied before each run, so it holds only what this one call did. If
             // both rows had run, it would hold two names and not equal the list with "first"
             // alone.
             actionRuns.clear();
             if (!runControlActionRow(actions, KivaControlAction::sit)) return 0;
             return actionRuns == std::vector<std::string>{"first"} ? 1 : 2;
         }},
        {"key position escape",
         [&](const std::string& owner, bool first) {
             const std::string name = first ? "first" : "second";
             return registerRow(keys, KivaKeyChainPosition::escape, owner,
                                KivaKeyConsumerRow{[&keyRuns, name](const KivaGameKey&) {
                                    keyRuns.push_back(name);
                                    // Returning true takes the key, so `runKeyConsumers` gives
                                    // true when a row is there and false when the registry is
                                    // empty.
                                    return true;
                                }});
         },
         [&] {
             keyRuns.clear();
             if (!runKeyConsumers(keys, {keyEvent, spells})) return 0;
             return keyRuns == std::vector<std::string>{"first"} ? 1 : 2;
         }},
        {"table source 4",
         [&](const std::string& owner, bool first) {
             KivaUiTableSourceRow row;
             row.source = 4;
             row.owner = owner;
             const std::string name = first ? "first" : "second";
             // The row's name is used as the key of its only column, so the columns that come back
             // show which row supplied them.
             row.columns = [name] { return std::vector<KivaUiTableColumn>{{name, 0.f, {}, name, false, {}}}; };
             return fillTableSourceRow(sources, std::move(row));
         },
         [&] {
             const std::vector<KivaUiTableColumn> columns = defaultTableColumns(sources, 4);
             if (columns.empty()) return 0;
             return columns[0].key == "first" ? 1 : 2;
         }},
    };
    // The order of the checks matters: no row answers at first, the first add succeeds and gives
    // no holder, and both later adds name "features". The third shows that an owner cannot replace
    // its own row either. The last check proves that the refusals left the first row in place.
    for (const Case& c : cases) {
        EXPECT_EQ(c.answering(), 0) << c.what;
        EXPECT_EQ(c.add("features", true), std::nullopt) << c.what;
        EXPECT_EQ(c.add("spells", false), std::optional<std::string>("features")) << c.what;
        EXPECT_EQ(c.add("features", false), std::optional<std::string>("features")) << c.what << ": even its own";
        EXPECT_EQ(c.answering(), 1) << c.what;
    }
    EXPECT_EQ(rowOwner(events.rows, 35), "features");
    EXPECT_EQ(rowOwner(slash, "/ban"), "features");
    EXPECT_EQ(rowOwner(actions, KivaControlAction::sit), "features");
    EXPECT_EQ(rowOwner(keys, KivaKeyChainPosition::escape), "features");
    // ASSERT stops the test on a null row, which the next line would otherwise dereference.
    ASSERT_NE(findTableSourceRow(sources, 4), nullptr);
    EXPECT_EQ(findTableSourceRow(sources, 4)->owner, "features");
    // Only `sit` was registered, so an action without a row reports false.
    EXPECT_FALSE(runControlActionRow(actions, KivaControlAction::stats)) << "no row, nothing ran";
}

// The rows are added in an order that differs from the chain, so the log can match only if the
// position decides and not the time of adding. A row that returns false passes the key on, and the
// first that returns true ends the run.
TEST(RegistrationRows, AKeyGoesToTheConsumersInChainPositionsUntilOneTakesIt) {
    KivaKeyConsumerRegistry keys;
    std::vector<std::string> asked;
    // Each row logs its name before it answers, so rows that decline the key also appear in the
    // log.
    auto row = [&asked](std::string name, bool takes) {
        return [&asked, name, takes](const KivaGameKey&) {
            asked.push_back(name);
            return takes;
        };
    };
    // Added against chain order, as installers of higher ranks may come first.
    addKeyConsumerRow(keys, KivaKeyChainPosition::settings_window, "app", row("settings", true));
    addKeyConsumerRow(keys, KivaKeyChainPosition::escape, "app", row("escape", true));
    addKeyConsumerRow(keys, KivaKeyChainPosition::chat_macro_key, "chat", row("chat", false));
    addKeyConsumerRow(keys, KivaKeyChainPosition::spell_cast, "spells", row("cast", false));
    KivaInputEvent event{};
    KivaSpellRuntimeContext spells;
    EXPECT_TRUE(runKeyConsumers(keys, {event, spells}));
    EXPECT_EQ(asked, (std::vector<std::string>{"cast", "chat", "escape"})) << "the settings row was not asked";

    // When the only row declines, it has still been asked, but the run reports that nobody took
    // the key. The log is shared with the first part and is cleared before the second run.
    KivaKeyConsumerRegistry declining;
    addKeyConsumerRow(declining, KivaKeyChainPosition::value_edit, "app", row("edit", false));
    asked.clear();
    EXPECT_FALSE(runKeyConsumers(declining, {event, spells}));
    EXPECT_EQ(asked, std::vector<std::string>{"edit"});
}

// Codes run from 0 to 99. The values just outside, -1 and 100, are refused even though no row
// holds them, and looking them up gives null.
TEST(RegistrationRows, EventCodesHaveTwoDigitsAndTheirOwnSlot) {
    KivaEventRegistry events;
    for (int code : {-1, 100}) {
        EXPECT_TRUE(registerEventRow(events, code, "events", firstEvent).has_value()) << code;
        EXPECT_EQ(eventHandler(events, code), nullptr) << code;
    }
    EXPECT_EQ(registerEventRow(events, 0, "events", firstEvent), std::nullopt);
    EXPECT_EQ(registerEventRow(events, 99, "macros", secondEvent), std::nullopt);
    EXPECT_EQ(eventHandler(events, 0), firstEvent);
    EXPECT_EQ(eventHandler(events, 99), secondEvent);
    // Codes next to the filled ones and one in the middle stay empty, so a row fills only its own
    // slot.
    for (int code : {1, 42, 98}) EXPECT_EQ(eventHandler(events, code), nullptr) << code;
}

// The functions used here write a refusal to the error stream instead of returning the holder. The
// first rows go in before the capture starts, and the second ones, with the same keys but other
// owners, go in while it runs.
TEST(RegistrationRows, RefusalsAtStartUpAreToldWithBothNames) {
    KivaEventRegistry events;
    KivaSlashRegistry slash;
    KivaControlActionRegistry actions;
    addEventRows(events, "features", {{35, firstEvent}});
    addSlashRow(slash, "/addfriend", "features", slashRow("first").parse);
    addControlActionRow(actions, KivaControlAction::sit, "app", [] {});
    auto runtime = std::make_unique<KivaUiRuntime>();
    fillGameTableSourceRow(*runtime, "macro_steps", "macros", {});

    testing::internal::CaptureStderr();
    // One call brings a held code and a free one. The refusal of 35 must not stop the loop, so 36
    // is still expected to be added.
    addEventRows(events, "spells", {{35, secondEvent}, {36, secondEvent}});
    addSlashRow(slash, "/addfriend", "macros", slashRow("second").parse);
    addControlActionRow(actions, KivaControlAction::sit, "macros", [] {});
    fillGameTableSourceRow(*runtime, "macro_steps", "spells", {});
    // This ends the capture and returns the text, so nothing added after it would be checked.
    const std::string told = testing::internal::GetCapturedStderr();

    // The messages are searched as parts of the whole output, so their order and the text around
    // them do not matter. The part for the control action leaves out how the action itself is
    // written.
    for (const char* part :
         {"event code 35 of spells is held by features", "slash command /addfriend of macros is held by features",
          "of macros is held by app", "table source macro_steps of spells is held by macros"})
        EXPECT_NE(told.find(part), std::string::npos) << part << " in:\n" << told;
    EXPECT_EQ(eventHandler(events, 36), secondEvent) << "the free code of the same call is added";
    EXPECT_EQ(eventHandler(events, 35), firstEvent);
    ASSERT_NE(findTableSourceRow(runtime->tableSources, 5), nullptr) << "macro_steps is stored as 5";
    // The refused row left the owner as it was, so the table source still belongs to the one that
    // filled it first.
    EXPECT_EQ(findTableSourceRow(runtime->tableSources, 5)->owner, "macros");
}

}  // namespace
