/*
 * Reads the replies to view requests into records. The parsers with a record share one course:
 * reset the record, keep the text, sort out a refusal, then cut the rest into fields. Two
 * splitters do most of the cutting and differ in which "#" ends a field. Slots stay raw text here;
 * parseContainerContents later turns those of a container reply into items.
 */
#include "net/view_replies.hpp"

#include "net/reply_parsers.hpp"
#include "platform/ascii_text.hpp"
#include "platform/code_pages.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>

namespace {

// Position of the "#" that ends an item field, searching from `from`.
std::size_t itemSeparator(std::string_view t, std::size_t from) {
    // In "5:a#b#7:c#" the first "#" is followed by a letter and belongs to the item text. The
    // second is followed by "7:" and ends the field, the third is the last character, so the
    // fields are "5:a#b" and "7:c".
    for (std::size_t p = t.find('#', from); p != std::string_view::npos; p = t.find('#', p + 1)) {
        if (p + 1 == t.size()) return p;
        std::size_t q = p + 1;
        while (q < t.size() && isAsciiDigit(t[q])) ++q;
        if (q > p + 1 && q < t.size() && t[q] == ':') return p;
    }
    return std::string_view::npos;
}

template <typename FindSeparator>
std::string_view splitFields(std::string_view t, int count, std::vector<std::string>& out, FindSeparator find) {
    // `out` has `count` entries whatever the text holds. When a separator is missing, the current
    // field takes all that is left, the later ones stay empty and the returned rest is empty too.
    out.assign(count > 0 ? static_cast<std::size_t>(count) : 0, std::string());
    std::size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t sep = find(t, start);
        if (sep == std::string_view::npos) {
            out[static_cast<std::size_t>(i)].assign(t.substr(start));
            return std::string_view();
        }
        out[static_cast<std::size_t>(i)].assign(t.substr(start, sep - start));
        start = sep + 1;
    }
    return t.substr(start);
}

// Starts `record` afresh on the reply text; false when the server refused.
template <class Reply>
bool takeReplyText(Reply& record, std::string_view text) {
    // The reset wipes the old reply text, so `text` must not point into `record`. It also drops
    // the error and byte data left by the send.
    record = Reply{};
    record.reply.assign(text);
    return !classifyRejectReply(record);
}

int fieldNumber(const std::string& field) {
    int value = 0;
    return leadingInt(field, value) ? value : 0;
}

}  // namespace

std::string_view splitItemFields(const char* text, std::size_t length, int count, std::vector<std::string>& outFields) {
    return splitFields(wireText(text, length), count, outFields, itemSeparator);
}

std::string_view splitSlotFields(const char* text, std::size_t length, int count, std::vector<std::string>& outFields) {
    return splitFields(wireText(text, length), count, outFields,
                       [](std::string_view t, std::size_t from) { return t.find('#', from); });
}

bool parseViewedPlayerReply(const char* text, std::size_t length, KivaViewedPlayerReply& record) {
    const std::string_view t = wireText(text, length);
    if (!takeReplyText(record, t)) return false;
    record.ok = true;
    if (t.empty()) return true;
    std::string fields[20];
    std::size_t start = 0;
    for (int i = 0; i < 20; ++i) {
        // The separator that ends a field depends on its index: "#" after fields 8 to 16, the nine
        // equipment texts, and ":" after the others. Equipment texts may thus hold ":" but not
        // "#". If a separator is missing, the rest goes into the current field, and numbers in
        // later fields read as 0.
        const char separator = (i >= 8 && i <= 16) ? '#' : ':';
        const std::size_t sep = t.find(separator, start);
        if (sep == std::string_view::npos) {
            fields[i].assign(t.substr(start));
            break;
        }
        fields[i].assign(t.substr(start, sep - start));
        start = sep + 1;
    }
    record.name = fields[0];
    record.pkStatus = fieldNumber(fields[1]);
    record.guild = fields[2];
    record.level = fieldNumber(fields[3]);
    record.sex = fieldNumber(fields[4]);
    record.hp = fieldNumber(fields[5]);
    record.maxHp = fieldNumber(fields[6]);
    record.profession = fieldNumber(fields[7]);
    record.equipment.assign(fields + 8, fields + 17);
    for (int i = 0; i < 3; ++i) record.tattooIds[static_cast<std::size_t>(i)] = fieldNumber(fields[17 + i]);
    return true;
}

bool parseBagReply(const char* text, std::size_t length, KivaBagReply& record) {
    const std::string_view t = wireText(text, length);
    if (!takeReplyText(record, t)) return false;
    // An empty reply is accepted but leaves `slots` empty, not filled with 30 blank entries, so
    // check the size before indexing.
    if (!t.empty()) splitItemFields(t.data(), t.size(), 30, record.slots);
    record.ok = true;
    return true;
}

bool parseEquipmentReply(const char* text, std::size_t length, KivaEquipmentReply& record) {
    const std::string_view t = wireText(text, length);
    if (!takeReplyText(record, t)) return false;
    if (!t.empty()) {
        std::string_view rest = splitItemFields(t.data(), t.size(), 9, record.slots);
        // The numbers after the nine items are read in this order. The first one missing ends the
        // reading, and the targets after it keep their 0.
        int* targets[6] = {&record.attack,       &record.defence,      &record.range,
                           &record.tattooIds[0], &record.tattooIds[1], &record.tattooIds[2]};
        for (int* target : targets)
            if (!nextIntToken(rest, *target)) break;
    }
    record.ok = true;
    return true;
}

bool parseContainerReply(const char* text, std::size_t length, KivaContainerReply& record) {
    record = KivaContainerReply{};
    const std::string_view t = wireText(text, length);
    record.reply.assign(t);
    // "-ERR2" gives code 2, and a character other than a digit gives 0. The record's default of -1
    // thus remains the sign that no code was read.
    if (t.size() >= 5 && t.starts_with("-ERR")) {
        record.ok = false;
        record.rejected = true;
        record.rejectCode = isAsciiDigit(t[4]) ? t[4] - '0' : 0;
        return false;
    }
    if (t.empty()) {
        record.ok = true;
        return true;
    }
    int slotCount = 0;
    std::size_t skip = 0;
    if (t.starts_with("0#")) {
        record.kind = 1;
        skip = 2;
        slotCount = 30;
    } else if (t.size() >= 3 && (t.starts_with("1#") || t.starts_with("2#"))) {
        // "2#4" at the start means kind 3, tab 4, with the slots beginning at the fourth
        // character. The size check above makes reading t[2] valid.
        record.kind = t[0] == '1' ? 2 : 3;
        record.tab = isAsciiDigit(t[2]) ? t[2] - '0' : 0;
        skip = 3;
        slotCount = record.kind == 3 ? 90 : 30;
    } else {
        record.ok = false;
        return false;
    }
    const std::string_view body = t.substr(skip);
    // `rest` is a view into the caller's text, which must outlive the reading of the name below.
    std::string_view rest = splitSlotFields(body.data(), body.size(), slotCount, record.slots);
    if (record.kind == 1) {
        rest = trimmedView(rest, ": ", {});
        if (!rest.empty()) {
            const std::string_view raw = rest.substr(0, rest.find(':'));
            record.name = cp1251ToUtf8(raw.data(), raw.size());
        }
    }
    record.ok = true;
    return true;
}

void parseContainerContents(const KivaContainerReply& reply, KivaOpenContainer& container, int slotCount) {
    // The container gets exactly this many items: slots beyond it are ignored, and those missing
    // or empty in the reply become blank items.
    const int count = std::clamp(slotCount, 1, 90);
    container.kind = reply.kind;
    container.id = reply.tab;
    container.name = reply.name;
    container.items.assign(static_cast<std::size_t>(count), KivaItemInstance{});
    for (std::size_t i = 0; i < container.items.size() && i < reply.slots.size(); ++i) {
        container.items[i] = KivaItemInstance{};
        if (!reply.slots[i].empty()) parseItemInstance(reply.slots[i], container.items[i]);
    }
}
