/*
 * Keeps a table of per-item pickup rarities in step with a text file named after the character.
 * Reading empties the table and sends each accepted line through setAutolootRarity, the gate the
 * bag seeding also uses, so what enters here is 1..10. The fileKept flag ties reading to writing:
 * a file that may exist but could not be read sets it, and saving then leaves that file alone. A
 * character's rules must therefore be read before they are written.
 */
#include "game/features/autoloot_rules.hpp"

#include "base/lenient_int.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "game/core/character_file_name.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "game/features/team_state.hpp"
#include "platform/atomic_file.hpp"
#include "world/item_instance.hpp"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr int kItemPropAutolootRarity = 81;
// A rule per standard item: far more than the catalogue holds.
constexpr std::uintmax_t kAutolootFileCap = 256u * 1024u;
constexpr std::size_t kAutolootRuleLimit = 10000;
constexpr const char* kHeader = "# autoloot rarity_loot per item stdId (0 = default / omit)\n";

void readRuleLine(KivaAutolootTable& table, std::string_view line) {
    // Splitting at the newline leaves a carriage return on files with CRLF ends, so the trim has
    // to cover it as well.
    line = trimmedView(line, " \t", "\r\n \t");
    if (line.empty() || line.front() == '#') return;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return;
    const std::int32_t id = lenientInt(line.substr(0, eq));
    if (id <= 0) return;
    // A full table takes no new id, but an id it holds still passes, so the last line wins: "7=3"
    // followed by "7=0" leaves item 7 without a rule.
    if (table.rarityByItem.size() >= kAutolootRuleLimit && !table.rarityByItem.count(id)) return;
    setAutolootRarity(table, id, lenientInt(line.substr(eq + 1)));
}

}  // namespace

std::filesystem::path autolootPath(const std::filesystem::path& root, std::string_view character) {
    return root / "autoloot" / std::filesystem::path(sanitizeCharacterFileName(character) + ".cfg");
}

bool readAutolootFile(KivaAutolootTable& table, const std::filesystem::path& root, std::string_view character) {
    table.rarityByItem.clear();
    // Cleared before the read, so one character's unreadable file does not block saving for the
    // next.
    table.fileKept = false;
    const std::filesystem::path path = autolootPath(root, character);
    std::string text;
    if (!readFileToString(path, text, kAutolootFileCap)) {
        // A file that is simply missing leaves the flag false, which lets the first save create
        // it.
        table.fileKept = pathMayExist(path);
        return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline; the minimum then turns npos into the text's size, and
        // start steps past it to end the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        readRuleLine(table, std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool writeAutolootFile(const KivaAutolootTable& table, const std::filesystem::path& root, std::string_view character) {
    if (table.fileKept) return false;
    std::string text = kHeader;
    for (const auto& [id, rarity] : table.rarityByItem)
        if (id >= 1 && rarity >= 1) text += std::to_string(id) + "=" + std::to_string(std::min(rarity, 10)) + "\n";
    // Every bag reply asks for the file; one that already holds these rules
    // is left alone, so the frame that shows the reply does not wait for a
    // file written to disk.
    const std::filesystem::path path = autolootPath(root, character);
    std::string held;
    // The whole text is compared, so a remark added by hand counts as a difference and is lost in
    // the rewrite.
    if (readFileToString(path, held, kAutolootFileCap) && held == text) return true;
    std::error_code ec;
    std::filesystem::create_directories(root / "autoloot", ec);
    if (ec) return false;
    return writeFileAtomic(path, text);
}

void loadAutolootRules(KivaGame& game, const std::filesystem::path& root, std::string_view character) {
    // A missing file also reads as false but is no failure, hence the second condition that keeps
    // it silent.
    if (readAutolootFile(game.autoloot, root, character) || !game.autoloot.fileKept) return;
    pushNotice(game, tr("game.autoloot.file_unreadable",
                        "Файл правил автосбора не прочитан; он останется как есть, изменения не сохранятся"));
}

void saveAutolootRules(KivaGame& game, const std::filesystem::path& root, std::string_view character) {
    // Without the fileKept test here, the refused write would raise the failure notice at every
    // save.
    if (character.empty() || game.autoloot.fileKept) return;
    if (!writeAutolootFile(game.autoloot, root, character))
        pushNotice(game, tr("game.autoloot.save_failed", "Не удалось сохранить правила автосбора"));
}

void setAutolootRarity(KivaAutolootTable& table, std::int32_t stdId, std::int32_t rarity) {
    if (stdId < 1) return;
    // Clamping first makes a negative rarity 0, which removes the rule instead of storing it.
    rarity = std::clamp(rarity, 0, 10);
    if (rarity == 0)
        table.rarityByItem.erase(stdId);
    else
        table.rarityByItem[stdId] = rarity;
}

std::int32_t autolootRarityFor(const KivaAutolootTable& table, std::int32_t stdId) {
    if (stdId < 1) return 0;
    const auto found = table.rarityByItem.find(stdId);
    return found == table.rarityByItem.end() ? 0 : std::clamp(found->second, 0, 10);
}

// Items without the property leave their rule as it was, while a property of 0 removes it. When
// two slots hold the same item, the later slot decides.
void seedAutolootFromBag(KivaAutolootTable& table, const std::array<KivaItemInstance, 30>& bag) {
    for (const KivaItemInstance& item : bag)
        if (item.StdIdx > 0 && item.present[kItemPropAutolootRarity])
            setAutolootRarity(table, item.StdIdx, std::clamp(item.properties[kItemPropAutolootRarity], 0, 10));
}

void resetAutoloot(KivaAutolootTable& table) { table = KivaAutolootTable{}; }
