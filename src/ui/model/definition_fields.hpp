#pragma once
// One row per key of a definition record's section in an interface file: the
// key, the label the editors show, the member it fills, that member's value
// in a new record, how the key's text is read and written, and when it
// applies and is written. Rows are kept in written order; reading finds a key
// among the rows (a family row takes every key that starts with its key and
// that its reader accepts, in row order, after the exact keys).

#include "base/localisation.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/profile_values.hpp"
#include "ui/model/ui_color.hpp"
#include "ui/model/zone_styles.hpp"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

// What the value of a row is, for an editor to pick its control.
enum class KivaUiFieldType : std::uint8_t { flag, integer, real, text, color, choice, texts, style, clicks, group };

// Where a record is written: the window a zone lies in.
struct KivaUiWriteContext {
    std::string_view window;
};

template <class Record>
using KivaUiFieldMember = std::variant<std::monostate, bool Record::*, int Record::*, float Record::*,
                                       std::string Record::*, KivaUiColor Record::*, KivaLocalizedText Record::*,
                                       KivaUiTextStyle Record::*, KivaUiClickList Record::*>;
using KivaUiFieldValue = std::variant<std::monostate, bool, int, float, std::string, KivaUiColor>;

template <class Record>
struct KivaUiDefinitionField;

template <class Record>
using KivaUiFieldReader = bool (*)(const KivaUiDefinitionField<Record>& row, std::string_view key,
                                   std::string_view value, Record& record);
template <class Record>
using KivaUiFieldWriter = void (*)(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& record,
                                   const KivaUiWriteContext& context);
template <class Record>
using KivaUiFieldTest = bool (*)(const KivaUiDefinitionField<Record>& row, const Record& record);

template <class Record>
struct KivaUiDefinitionField {
    std::string_view key;
    std::string label;  // made from the key when the rule gives none
    KivaUiFieldType type = KivaUiFieldType::text;
    KivaUiFieldMember<Record> member;  // empty for keys that fill several members
    KivaUiFieldValue default_value;    // the member in a new record
    bool family = false;
    KivaUiFieldReader<Record> read = nullptr;   // null: written, never read
    KivaUiFieldWriter<Record> write = nullptr;  // null: read, never written
    KivaUiFieldTest<Record> applies = nullptr;  // null: every record
    KivaUiFieldTest<Record> written = nullptr;  // null: whenever it applies
    int index = 0;                              // element of an array member
    float low = 0, high = 0;                    // bounds of a clamped number
};

// ---- Bounds of what a profile may ask for -----------------------------------
// A profile is a user's (maybe shared) file: every size, count and repeat
// value is held on read to what the interface can use, so no value drives
// glyph loading, layout or drawing without bound. A row's own low..high
// narrows these further.
inline constexpr int kUiFontPxMax = 256;      // font sizes in pixels
inline constexpr int kUiNumberMax = 16384;    // sizes, positions and gaps in pixels; counts of lines and characters
inline constexpr int kUiRepeatMsMax = 60000;  // delays of a held press's repeat

inline int clampUiInt(long long v, long long low, long long high) {
    return static_cast<int>(v < low ? low : (v > high ? high : v));
}
inline float clampUiReal(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }
inline float clampUiReal(float v) { return clampUiReal(v, -kUiNumberMax, kUiNumberMax); }
inline int clampUiFontPx(long long v) { return clampUiInt(v, 0, kUiFontPxMax); }

// What a row maker takes beyond key and member; null entries keep the
// maker's own.
template <class Record>
struct KivaUiFieldRule {
    KivaUiFieldReader<Record> read = nullptr;
    KivaUiFieldWriter<Record> write = nullptr;
    KivaUiFieldTest<Record> applies = nullptr;
    KivaUiFieldTest<Record> written = nullptr;
    std::string_view label = {};
    int index = 0;
    float low = 0, high = 0;
};

template <class Record>
struct KivaUiFieldTable {
    std::vector<KivaUiDefinitionField<Record>> rows;  // written order
    std::unordered_map<std::string_view, std::size_t> exact;
    std::vector<std::size_t> families;
    // Exact keys a later row also claimed: a mistake of the table; the
    // first row keeps the key.
    std::vector<std::string> clashes;
};

// "inventory_cols" -> "Inventory cols".
std::string labelFromKey(std::string_view key);

// Indexes the rows and labels those without a label.
template <class Record>
KivaUiFieldTable<Record> makeFieldTable(std::vector<KivaUiDefinitionField<Record>> rows) {
    KivaUiFieldTable<Record> table;
    table.rows = std::move(rows);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        auto& row = table.rows[i];
        if (row.label.empty()) row.label = labelFromKey(row.key);
        if (!row.read) continue;
        if (row.family)
            table.families.push_back(i);
        else if (!table.exact.emplace(row.key, i).second)
            table.clashes.emplace_back(row.key);
    }
    return table;
}

// The row that reads `key` and takes it; false when none does.
template <class Record>
bool readFieldKey(const KivaUiFieldTable<Record>& table, std::string_view key, std::string_view value, Record& record) {
    if (const auto it = table.exact.find(key); it != table.exact.end()) {
        const auto& row = table.rows[it->second];
        return row.read(row, key, value, record);
    }
    for (const std::size_t i : table.families) {
        const auto& row = table.rows[i];
        if (key.starts_with(row.key) && row.read(row, key, value, record)) return true;
    }
    return false;
}

template <class Record>
bool fieldApplies(const KivaUiDefinitionField<Record>& row, const Record& record) {
    return !row.applies || row.applies(row, record);
}

template <class Record>
void writeFields(const KivaUiFieldTable<Record>& table, std::ostream& out, const Record& record,
                 const KivaUiWriteContext& context = {}) {
    for (const auto& row : table.rows) {
        if (!row.write || !fieldApplies(row, record)) continue;
        if (row.written && !row.written(row, record)) continue;
        row.write(row, out, record, context);
    }
}

// ---- The common value forms -------------------------------------------------

template <class T, class Record>
T& fieldMember(const KivaUiDefinitionField<Record>& row, Record& record) {
    return record.*std::get<T Record::*>(row.member);
}
template <class T, class Record>
const T& fieldMember(const KivaUiDefinitionField<Record>& row, const Record& record) {
    return record.*std::get<T Record::*>(row.member);
}

// A boolean is false exactly when its text is "0"; written as 0 or 1.
template <class Record>
bool readFlagField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    fieldMember<bool>(row, r) = parseUiBool(value);
    return true;
}
template <class Record>
void writeFlagField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                    const KivaUiWriteContext&) {
    out << row.key << '=' << (fieldMember<bool>(row, r) ? 1 : 0) << '\n';
}
// Written only as "key=1", when set.
template <class Record>
void writeSetFlagField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                       const KivaUiWriteContext&) {
    if (fieldMember<bool>(row, r)) out << row.key << "=1\n";
}

template <class Record>
bool readTextField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    fieldMember<std::string>(row, r) = unescapeUiText(value);
    return true;
}
template <class Record>
void writeTextField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                    const KivaUiWriteContext&) {
    out << row.key << '=' << escapeUiText(fieldMember<std::string>(row, r)) << '\n';
}

// A row's bounds: its own low..high when it gives them, else the common ones.
template <class Record>
int fieldHigh(const KivaUiDefinitionField<Record>& row) {
    return row.high > row.low ? static_cast<int>(row.high) : kUiNumberMax;
}
template <class Record>
int fieldLow(const KivaUiDefinitionField<Record>& row) {
    return row.high > row.low ? static_cast<int>(row.low) : -kUiNumberMax;
}

// The leading integer within the row's bounds; a value without one keeps the member.
template <class Record>
bool readIntField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    int v = 0;
    if (readLeadingInt(value, v)) fieldMember<int>(row, r) = clampUiInt(v, fieldLow(row), fieldHigh(row));
    return true;
}
// The leading integer clamped to low..high; a value without one keeps the member.
template <class Record>
bool readClampedIntField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value,
                         Record& r) {
    int v = 0;
    if (!readLeadingInt(value, v)) return true;
    const int low = static_cast<int>(row.low), high = static_cast<int>(row.high);
    fieldMember<int>(row, r) = v < low ? low : (v > high ? high : v);
    return true;
}
// The leading integer, at least `low` and within the row's high; a value
// without one keeps the member.
template <class Record>
bool readIntAtLeastField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value,
                         Record& r) {
    int v = 0;
    if (readLeadingInt(value, v)) fieldMember<int>(row, r) = clampUiInt(v, static_cast<int>(row.low), fieldHigh(row));
    return true;
}
// The leading integer (0 without one); below 1 reads as 0.
template <class Record>
bool readCountField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    const int v = lenientInt(value);
    fieldMember<int>(row, r) = v < 1 ? 0 : clampUiInt(v, 0, fieldHigh(row));
    return true;
}
template <class Record>
void writeIntField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                   const KivaUiWriteContext&) {
    out << row.key << '=' << fieldMember<int>(row, r) << '\n';
}
// Font sizes and the like are written as unsigned numbers.
template <class Record>
void writeUnsignedField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                        const KivaUiWriteContext&) {
    out << row.key << '=' << static_cast<unsigned>(fieldMember<int>(row, r)) << '\n';
}

// The leading float within the row's bounds; a value without one keeps the member.
template <class Record>
bool readRealField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    float v = 0;
    if (readLeadingFloat(value, v)) fieldMember<float>(row, r) = clampUiReal(v, fieldLow(row), fieldHigh(row));
    return true;
}
// The leading float (0 without one), at least `low`.
template <class Record>
bool readRealAtLeastField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value,
                          Record& r) {
    const float v = lenientFloat(value);
    fieldMember<float>(row, r) = clampUiReal(v, row.low, fieldHigh(row));
    return true;
}
// The leading float (0 without one); below 0 reads as 0.
template <class Record>
bool readLimitField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    float v = 0;
    if (!readLeadingFloat(value, v)) v = 0;
    fieldMember<float>(row, r) = clampUiReal(v, 0, fieldHigh(row));
    return true;
}
template <class Record>
void writeRealField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                    const KivaUiWriteContext&) {
    out << row.key << '=' << formatUiFloat(fieldMember<float>(row, r)) << '\n';
}

template <class Record>
bool readColorField(const KivaUiDefinitionField<Record>& row, std::string_view, std::string_view value, Record& r) {
    parseColorValue(value, fieldMember<KivaUiColor>(row, r));
    return true;
}
// A colour never set is not written.
template <class Record>
void writeColorField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                     const KivaUiWriteContext&) {
    writeColorKey(out, row.key, fieldMember<KivaUiColor>(row, r));
}

// The language companions of a text: <key>_ru, <key>_en, <key>_i18n.<code>.
template <class Record>
bool readTextsField(const KivaUiDefinitionField<Record>& row, std::string_view key, std::string_view value, Record& r) {
    return readLocalizedCompanion(key.substr(row.key.size()), value, fieldMember<KivaLocalizedText>(row, r));
}
template <class Record>
void writeTextsField(const KivaUiDefinitionField<Record>& row, std::ostream& out, const Record& r,
                     const KivaUiWriteContext&) {
    writeLocalizedText(out, row.key, fieldMember<KivaLocalizedText>(row, r));
}

// ---- Row makers ---------------------------------------------------------------

// A new record, whose members are the rows' defaults.
template <class Record>
const Record& newRecord() {
    static const Record fresh{};
    return fresh;
}

template <class Record, class T>
KivaUiDefinitionField<Record> makeField(std::string_view key, KivaUiFieldType type, T Record::*member,
                                        KivaUiFieldReader<Record> read, KivaUiFieldWriter<Record> write,
                                        const KivaUiFieldRule<Record>& rule) {
    KivaUiDefinitionField<Record> row;
    row.key = key;
    row.label = rule.label;
    row.type = type;
    row.member = member;
    if constexpr (std::is_constructible_v<KivaUiFieldValue, T>)
        if (member) row.default_value = newRecord<Record>().*member;
    row.read = rule.read ? rule.read : read;
    row.write = rule.write ? rule.write : write;
    row.applies = rule.applies;
    row.written = rule.written;
    row.index = rule.index;
    row.low = rule.low;
    row.high = rule.high;
    return row;
}

template <class Record>
KivaUiDefinitionField<Record> flagField(std::string_view key, bool Record::*m, KivaUiFieldRule<Record> rule = {}) {
    return makeField(key, KivaUiFieldType::flag, m, &readFlagField<Record>, &writeFlagField<Record>, rule);
}
template <class Record>
KivaUiDefinitionField<Record> textField(std::string_view key, std::string Record::*m,
                                        KivaUiFieldRule<Record> rule = {}) {
    return makeField(key, KivaUiFieldType::text, m, &readTextField<Record>, &writeTextField<Record>, rule);
}
template <class Record>
KivaUiDefinitionField<Record> intField(std::string_view key, int Record::*m, KivaUiFieldRule<Record> rule = {}) {
    return makeField(key, KivaUiFieldType::integer, m, &readIntField<Record>, &writeIntField<Record>, rule);
}
// An int member written as a name.
template <class Record>
KivaUiDefinitionField<Record> choiceField(std::string_view key, int Record::*m, KivaUiFieldRule<Record> rule) {
    return makeField<Record, int>(key, KivaUiFieldType::choice, m, nullptr, nullptr, rule);
}
template <class Record>
KivaUiDefinitionField<Record> realField(std::string_view key, float Record::*m, KivaUiFieldRule<Record> rule = {}) {
    return makeField(key, KivaUiFieldType::real, m, &readRealField<Record>, &writeRealField<Record>, rule);
}
template <class Record>
KivaUiDefinitionField<Record> colorField(std::string_view key, KivaUiColor Record::*m,
                                         KivaUiFieldRule<Record> rule = {}) {
    return makeField(key, KivaUiFieldType::color, m, &readColorField<Record>, &writeColorField<Record>, rule);
}
// The language companions of the text row `key` (a family of keys).
template <class Record>
KivaUiDefinitionField<Record> textsField(std::string_view key, KivaLocalizedText Record::*m,
                                         KivaUiFieldRule<Record> rule = {}) {
    auto row = makeField(key, KivaUiFieldType::texts, m, &readTextsField<Record>, &writeTextsField<Record>, rule);
    row.family = true;
    return row;
}
// A key (or family of keys) that fills no single member.
template <class Record>
KivaUiDefinitionField<Record> customField(std::string_view key, KivaUiFieldType type, KivaUiFieldRule<Record> rule,
                                          bool family = false) {
    KivaUiDefinitionField<Record> row = makeField<Record, bool>(key, type, nullptr, nullptr, nullptr, rule);
    row.member = {};
    row.family = family;
    return row;
}

// ---- Common conditions ---------------------------------------------------------

template <class Record>
bool textNotEmpty(const KivaUiDefinitionField<Record>& row, const Record& r) {
    return !fieldMember<std::string>(row, r).empty();
}
template <class Record>
bool intPositive(const KivaUiDefinitionField<Record>& row, const Record& r) {
    return fieldMember<int>(row, r) > 0;
}
template <class Record>
bool realPositive(const KivaUiDefinitionField<Record>& row, const Record& r) {
    return fieldMember<float>(row, r) > 0;
}
