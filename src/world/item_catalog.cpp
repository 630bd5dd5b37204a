/*
 * Reads fixed-size item records from a file into a table of 1000 entries and answers lookups on
 * it. Loading finds the file, reads at most the table's worth of bytes and passes them to
 * readItemCatalogRecords, which decodes them and fills what the file lacks from a zero record. The
 * lookups expect the table to be filled first; an entry counts as existing when it has a name in
 * either language.
 */
#include "world/item_catalog.hpp"

#include "platform/code_pages.hpp"

#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A field filled to its last byte has no terminator, so the search stops at n and the whole field
// is taken.
std::string fixedText(const char* field, std::size_t n) {
    const void* nul = std::memchr(field, 0, n);
    return std::string(field, nul ? static_cast<const char*>(nul) - field : n);
}

// The caller must supply kItemRecordSize readable bytes: the texts of 40 + 40 + 256 + 256 bytes
// end at 592, and 73 two-byte fields end at 738.
void readRecord(KivaItemCatalogEntry& e, const unsigned char* r) {
    const char* c = reinterpret_cast<const char*>(r);
    const std::string rName = fixedText(c, 40);
    const std::string eName = fixedText(c + 40, 40);
    const std::string rManual = fixedText(c + 80, 256);
    const std::string eManual = fixedText(c + 336, 256);
    e.rName = cp1251ToUtf8Trimmed(rName.data(), rName.size());
    e.eName = cp1251ToUtf8Trimmed(eName.data(), eName.size());
    e.rManual = cp1251ToUtf8(rManual.data(), rManual.size());
    e.eManual = cp1251ToUtf8(eManual.data(), eManual.size());
    // The seven groups lie back to back from offset 592.
    for (int f = 0; f < kItemFieldCount; ++f) {
        const unsigned char* p = r + 592 + 2 * f;
        // Low byte first, whatever the host's byte order: bytes 2C 01 give 300.
        e.fields[f] = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
}

}  // namespace

fs::path resolveItemsDataFile(const fs::path& root, std::initializer_list<const char*> names) {
    for (const fs::path& folder : {root / "tga" / "items", root / "items"}) {
        for (const char* name : names) {
            // The error_code overload turns a file system error into a plain no instead of an
            // exception, so the search goes on.
            std::error_code ec;
            const fs::path candidate = folder / name;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

fs::path openItemsDataFile(const fs::path& root, std::initializer_list<const char*> names, std::string_view reader,
                           bool reportMissing, std::ifstream& in) {
    const fs::path path = resolveItemsDataFile(root, names);
    if (path.empty()) {
        if (reportMissing)
            std::cerr << reader << ": " << *names.begin() << " not found in " << (root / "tga" / "items").string()
                      << " or " << (root / "items").string() << "\n";
        return {};
    }
    in.open(path, std::ios::binary);
    if (!in) {
        std::cerr << reader << ": cannot open " << path.string() << "\n";
        return {};
    }
    return path;
}

void readItemCatalogRecords(KivaItemCatalog& catalog, const char* data, std::size_t size) {
    // Records past the data read as zero bytes: decoded once, then copied.
    static const KivaItemCatalogEntry zeroRecord = [] {
        const std::vector<unsigned char> zeros(kItemRecordSize, 0);
        KivaItemCatalogEntry e;
        readRecord(e, zeros.data());
        return e;
    }();
    std::vector<unsigned char> record(kItemRecordSize);
    for (int i = 0; i < kItemCatalogSize; ++i) {
        const std::size_t offset = static_cast<std::size_t>(i) * kItemRecordSize;
        KivaItemCatalogEntry& e = catalog.entries[i];
        // This test also keeps size - offset from wrapping. With 1000 bytes, record 0 is complete,
        // record 1 gets 262 bytes followed by zeros, and the records from 2 on are copies of the
        // zero record.
        if (offset < size) {
            std::fill(record.begin(), record.end(), 0);
            std::memcpy(record.data(), data + offset, std::min(kItemRecordSize, size - offset));
            readRecord(e, record.data());
        } else {
            e = zeroRecord;
        }
        // Set last, because copying the zero record also copies its index 0.
        e.index = i;
    }
}

bool loadItemCatalog(KivaItemCatalog& catalog, const fs::path& root) {
    catalog.loaded = false;
    catalog.entries.fill(KivaItemCatalogEntry{});
    std::ifstream in;
    if (openItemsDataFile(root, {"ITEMS.DAT", "items.dat"}, "KivaItemCatalog", true, in).empty()) return false;
    // Only the first 1000 records matter; never read more than they hold.
    std::vector<char> bytes(static_cast<std::size_t>(kItemCatalogSize) * kItemRecordSize);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    // Reaching the end of a short file sets eof and fail but not bad, so such a file still loads.
    // After a real read error the records that arrived are kept, with loaded left false.
    if (in.bad()) {
        readItemCatalogRecords(catalog, bytes.data(), got);
        std::cerr << "KivaItemCatalog: read error in ITEMS.DAT\n";
        return false;
    }
    readItemCatalogRecords(catalog, bytes.data(), got);
    catalog.loaded = true;
    return true;
}

const KivaItemCatalogEntry& itemCatalogEntry(const KivaItemCatalog& catalog, int index) {
    static const KivaItemCatalogEntry empty{};
    if (index < 0 || index >= kItemCatalogSize) return empty;
    return catalog.entries[static_cast<std::size_t>(index)];
}

const KivaItemCatalogEntry* itemCatalogGet(const KivaItemCatalog& catalog, int index) {
    if (index < 0 || index >= kItemCatalogSize) return nullptr;
    const KivaItemCatalogEntry& e = catalog.entries[static_cast<std::size_t>(index)];
    return itemCatalogEntryExists(e) ? &e : nullptr;
}

bool itemCatalogEntryExists(const KivaItemCatalogEntry& entry) { return !entry.rName.empty() || !entry.eName.empty(); }

int findCatalogItemByOnMan(const KivaItemCatalog& catalog, int slot, int skillType, bool matchSkill) {
    for (int i = 0; i < kItemCatalogSize; ++i) {
        const KivaItemCatalogEntry& e = catalog.entries[i];
        // Zero-filled records decode with slot 0, not the default 99, so without this test a
        // search for slot 0 could return a nameless entry.
        if (!itemCatalogEntryExists(e)) continue;
        if (e.fields[kItemOnMan] != slot) continue;
        if (matchSkill && e.fields[kItemSkillType] != skillType) continue;
        return i;
    }
    // A match at index 0 gives the same answer, so a caller that must tell the two apart has to
    // check entry 0 itself.
    return 0;
}
