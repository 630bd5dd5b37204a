// What the player features' zones ask every frame: the bound texts of the
// game for each of their keys, the layout of a dialogue page's answers and
// of the admin's punishment rules list.
#include "game/commands/text_variable.hpp"
#include "game/core/world_view.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/punishment_rules.hpp"
#include "game/admin/punishment_rules_list.hpp"
#include "game/game.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/npc_talk_layout.hpp"
#include "world/character_items.hpp"

#include <SFML/Graphics/Font.hpp>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Every key the game answers, in the order it looks them up.
const char* const kKeys[] = {"Macro.Name",
                             "Client.AutoFish",
                             "Client.DropGoldAmount",
                             "Client.Admin.TargetName",
                             "Friends.AddName",
                             "Trade.SellerName",
                             "Trade.List.Price",
                             "Trade.Buy.Price",
                             "Friends.NameCandidates",
                             "Friends.List",
                             "Client.Admin.BanFullCommand",
                             "Forge.Chance",
                             "NpcTalk.Name",
                             "NpcTalk.Text",
                             "Shop.BuyPriceGp",
                             "Shop.SellPrice",
                             "Map.NameRu",
                             "Map.SignText",
                             "Item.StackSplit.Total",
                             "Equip.Attack",
                             "GroundLoot.CorpseLabel",
                             "vissize_x",
                             "magic_eye_timeout_sec",
                             "No.Such.Key"};

struct BenchGame {
    KivaGame game;
    KivaWorldView world;
    KivaCharacterItems items;
    BenchGame() {
        world.stats = KivaPlayerStats{};
        game.world = &world;
        game.appLinks.playerItems = &items;
        parseFriendsList(game.friends, "+Boris/Anna/Clara");
        game.npcTalk.npcName = "Кузнец";
        game.npcTalk.textLines = {"Чего надо?", "Говори быстрее."};
        game.npcTalk.sellSlot = 3;
        game.npcTalk.sellPrice = 12;
    }
};

// One frame's lookups: every key once, as the zones bound to them ask.
void BM_TextVariableAllKeys(benchmark::State& state) {
    BenchGame b;
    for (auto _ : state)
        for (const char* key : kKeys) benchmark::DoNotOptimize(textVariable(b.game, key));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(std::size(kKeys)));
}
BENCHMARK(BM_TextVariableAllKeys)->Repetitions(5)->ReportAggregatesOnly(true);

// 50 answers of one to three lines' length, laid out for a 450-pixel zone
// with the width rule of fonts (no font file is read by a benchmark).
void BM_LayoutFiftyNpcAnswers(benchmark::State& state) {
    std::vector<KivaNpcDialogueAnswer> answers;
    for (int i = 0; i < 50; ++i)
        answers.push_back({std::string(static_cast<std::size_t>(20 + (i % 3) * 40), 'a' + static_cast<char>(i % 26)) +
                               " ответ номер " + std::to_string(i),
                           i % 5});
    KivaUiZoneDefinition zone;
    zone.answer_list_style = 1;
    for (auto _ : state) benchmark::DoNotOptimize(layoutNpcTalkAnswers(answers, zone, 450.f, nullptr));
}
BENCHMARK(BM_LayoutFiftyNpcAnswers)->Repetitions(5)->ReportAggregatesOnly(true);

// 100 rules with a title and a two-paragraph body, ten of them chosen, laid
// out for a 600-pixel list as the zone does each frame it is drawn.
void BM_LayoutHundredPunishmentRules(benchmark::State& state) {
    KivaAdminContext admin;
    for (int i = 0; i < 100; ++i) {
        KivaPunishmentRule rule;
        rule.id = std::to_string(i + 1);
        rule.titleRu = "Правило номер " + std::to_string(i + 1);
        rule.bodyRu = "Первый абзац о том, что нельзя делать в игре.\nВторой абзац с наказанием.";
        rule.banMinDays = 1;
        rule.banMaxDays = 30;
        admin.punishmentRules.push_back(rule);
    }
    for (int i = 0; i < 100; i += 10) togglePunishmentRule(admin, std::to_string(i + 1));
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::punishment_rules_list;
    KivaUiWindowDefinition window;
    const auto rules = banRules(admin);
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutPunishmentRules(zone, window, 600.f, nullptr, true, rules, admin));
}
BENCHMARK(BM_LayoutHundredPunishmentRules)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
