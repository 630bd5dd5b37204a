/*
 * Remembers the last account and its last character in two small text files, and finds that
 * character again in an account's list. Names are trimmed or stripped of their guild both when
 * saved and when read, so hand-edited files still match. The character counts only for the account
 * stored beside it.
 */
#include "net/last_account.hpp"

#include "platform/atomic_file.hpp"
#include "platform/code_pages.hpp"
#include "platform/text_trim.hpp"
#include "world/figures.hpp"

#include <fstream>

namespace {

// First `count` lines of a text file, without their line ends (LF or CR LF).
bool readLines(const std::filesystem::path& path, int count, std::vector<std::string>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    for (int i = 0; i < count && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return true;
}

}  // namespace

void readLastAccount(const std::filesystem::path& root, std::string& out) {
    std::vector<std::string> lines;
    if (!readLines(root / kLastAccountFileName, 1, lines)) return;
    // An existing but empty file clears the name, unlike one that cannot be opened.
    out = lines.empty() ? std::string() : std::string(trimmedView(lines[0]));
}

void saveLastAccount(const std::filesystem::path& root, const std::string& accountName) {
    const std::string name(trimmedView(accountName));
    if (name.empty()) return;
    writeFileAtomic(root / kLastAccountFileName, name);
}

void readLastCharacter(const std::filesystem::path& root, const std::string& accountName,
                       std::string& outCharacterName) {
    // Cleared first, so a missing file, a short file or another account's record all give an empty
    // name.
    outCharacterName.clear();
    std::vector<std::string> lines;
    if (!readLines(root / kLastCharacterFileName, 2, lines) || lines.size() < 2) return;
    // Apart from the trimming, the account must match exactly, letter case included.
    if (trimmedView(lines[0]) != trimmedView(accountName)) return;
    outCharacterName = nameWithoutGuild(std::string(trimmedView(lines[1])));
}

void saveLastCharacter(const std::filesystem::path& root, const std::string& accountName,
                       const std::string& characterName) {
    const std::string account(trimmedView(accountName));
    const std::string name = nameWithoutGuild(characterName);
    if (account.empty() || name.empty()) return;
    // Names that hold a line break would add lines the reader mistakes for others.
    if (account.find_first_of("\r\n") != std::string::npos || name.find_first_of("\r\n") != std::string::npos) return;
    writeFileAtomic(root / kLastCharacterFileName, account + "\n" + name + "\n");
}

int findCharacterIndex(const std::vector<KivaAccountCharacter>& characters, const std::string& name) {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < characters.size(); ++i)
        if (sameCharacterName(cp1251ToUtf8(characters[i].name.data(), characters[i].name.size()), name))
            return static_cast<int>(i);
    return -1;
}
