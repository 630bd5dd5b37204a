/*
 * Registers the rows through which the interface reads, edits and captions the admin values. Rows
 * keep a function that looks up the current values, not a pointer to them, and call it at each
 * use, so they can be registered before an admin context exists. While it answers null, plain rows
 * read nothing and refuse writes, and settings-backed rows go on working. Limits are applied as a
 * value is stored, and several depend on other fields, such as the set-stat position or the
 * punishment's fixed flags.
 */
#include "game/admin/admin_values.hpp"

#include "base/settings.hpp"
#include "game/admin/admin_setstat_captions.hpp"
#include "game/core/row_refusal.hpp"
#include "widgets/text_field.hpp"
#include "world/figures.hpp"

#include <algorithm>
#include <utility>

namespace {

using Values = std::function<KivaAdminValues*()>;

// An unknown race is replaced by the first known one, or by 0 when no races are known.
int raceRule(int v) {
    if (isKnownRace(v)) return v;
    const auto races = listKnownRaces();
    return races.empty() ? 0 : races.front();
}

int setstatPosRule(int v) {
    // The gap is handled after the range: -4 gives 0, 30 gives 24 and 23 gives 22.
    int p = std::max(v, 0);
    if (p > 24) p = 24;
    if (p == 23) p = 22;
    return p;
}

// The position chooses the range, so it must be set before the value. With the default maxima, 250
// becomes 200 at position 0 and 1500 becomes 999 at position 2; at position 24, 7 becomes 3. The
// inner maximum with 0 keeps the upper bound from falling below the lower one, which std::clamp
// does not allow.
void storeSetstatValue(KivaAdminValues& a, int v) {
    if (a.setstatPos == 0)
        a.setstatValue = std::clamp(v, 0, std::max(a.setstatLevelMax, 0));
    else if (a.setstatPos == 1)
        a.setstatValue = raceRule(v);
    else if (a.setstatPos == 24)
        a.setstatValue = std::clamp(v, 0, 3);
    else
        a.setstatValue = std::clamp(v, 0, std::max(a.setstatStatMax, 0));
}

void add(KivaUiEditableOwners& owners, KivaUiEditableRow row) {
    // Copied first because the row is moved away in the call that also needs the key for its
    // report.
    const std::string key = row.key;
    reportRefusedRow("editable value", key, "admin", addEditableRow(owners, "admin", std::move(row)));
}

// A number of the admin context: read as is, stored through `store`.
KivaUiEditableRow numberRow(std::string key, int chars, const Values& values, int KivaAdminValues::*member,
                            std::function<void(KivaAdminValues&, int)> store) {
    KivaUiEditableRow row;
    row.key = std::move(key);
    row.chars = chars;
    // The lookup function is captured by copy: the row outlives this call, and a reference to the
    // parameter could dangle.
    row.getNumber = [values, member]() -> std::optional<int> {
        const KivaAdminValues* a = values();
        return a ? std::optional<int>(a->*member) : std::nullopt;
    };
    row.setNumber = [values, store = std::move(store)](int v) {
        KivaAdminValues* a = values();
        if (!a) return false;
        store(*a, v);
        return true;
    };
    return row;
}

KivaUiEditableRow textRow(std::string key, int chars, const Values& values, std::string KivaAdminValues::*member) {
    KivaUiEditableRow row;
    row.key = std::move(key);
    row.text = true;
    row.chars = chars;
    row.getText = [values, member]() -> std::optional<std::string> {
        const KivaAdminValues* a = values();
        return a ? std::optional<std::string>(a->*member) : std::nullopt;
    };
    // The text is stored as given. A row that needs a limit puts its own setText in place of this
    // one, as the guild name does.
    row.setText = [values, member](std::string text) {
        KivaAdminValues* a = values();
        if (!a) return false;
        a->*member = std::move(text);
        return true;
    };
    return row;
}

// Stored in the settings too, so it reads back and stores without an admin
// context; the context takes the value as the settings clamped it.
KivaUiEditableRow settingsBackedRow(std::string key, const Values& values, int KivaAdminValues::*member, int (*read)(),
                                    void (*write)(int)) {
    KivaUiEditableRow row;
    row.key = std::move(key);
    row.effect = 1;
    row.getNumber = [values, member, read]() -> std::optional<int> {
        const KivaAdminValues* a = values();
        // A present context wins over the setting.
        return a ? a->*member : read();
    };
    row.setNumber = [values, member, read, write](int v) {
        // The write has to come before the read below, or the context would keep the old setting.
        // Without a context the edit still succeeds, as the setting has been stored.
        write(v);
        if (KivaAdminValues* a = values()) a->*member = read();
        return true;
    };
    return row;
}

void addSettingsBackedRows(KivaUiEditableOwners& owners, const Values& values) {
    add(owners, settingsBackedRow("Client.AdminAccessLevel", values, &KivaAdminValues::accessLevel, getAdminAccessLevel,
                                  setAdminAccessLevel));
    add(owners, settingsBackedRow("Client.Admin.ChatHistoryRadius", values, &KivaAdminValues::chatHistoryRadius,
                                  getAdminChatHistoryRadius, setAdminChatHistoryRadius));
}

void addSetstatRows(KivaUiEditableOwners& owners, const Values& values) {
    // Typing 23 stores 22 through setstatPosRule. Steps need their own rule: a step up from 22
    // gives 23, which the store rule alone would turn back into 22, so 24 could not be reached.
    // stepTarget sends it on to 24, and a step down from 24 to 22.
    KivaUiEditableRow position = numberRow("Client.Admin.SetstatPos", 6, values, &KivaAdminValues::setstatPos,
                                           [](KivaAdminValues& a, int v) { a.setstatPos = setstatPosRule(v); });
    // Position 23 does not exist: a step lands beyond it.
    position.stepTarget = [](long long n, int delta) -> long long { return n == 23 ? (delta < 0 ? 22 : 24) : n; };
    add(owners, std::move(position));
    KivaUiEditableRow value =
        numberRow("Client.Admin.SetstatValue", 9, values, &KivaAdminValues::setstatValue, storeSetstatValue);
    // Position 1 sets the race: its graphic zone shows the chosen race's figure.
    value.figureRace = [values]() -> std::optional<int> {
        const KivaAdminValues* a = values();
        // At other positions there is no race to draw, so the answer is empty.
        return a && a->setstatPos == 1 ? std::optional<int>(a->setstatValue) : std::nullopt;
    };
    add(owners, std::move(value));
    // Editing a race always prepares a race setstat.
    for (const char* key : {"Character.Race", "PlayerStats.Race"})
        add(owners, numberRow(key, 6, values, &KivaAdminValues::setstatValue, [](KivaAdminValues& a, int v) {
                // Both keys edit the same field as Client.Admin.SetstatValue, so the position has
                // to change with it; otherwise the race number would be read as the value of
                // another stat.
                a.setstatPos = 1;
                a.setstatValue = raceRule(v);
            }));
}

// The day and hour counts take edits only while a rule is chosen whose total is not fixed.
void addPunishmentRows(KivaUiEditableOwners& owners, const Values& values) {
    KivaUiEditableRow days =
        numberRow("Client.Admin.BanDays", 5, values, &KivaAdminValues::banDays, [](KivaAdminValues& a, int v) {
            // The fixed flag is checked here as well because setNumber does not ask editable. A
            // write to a fixed length changes nothing, yet the row still reports success.
            if (!a.banFixed) a.banDays = std::max(v, 1);
        });
    days.editable = [values] {
        const KivaAdminValues* a = values();
        return a && a->anyRuleSelected && !a->banFixed;
    };
    add(owners, std::move(days));
    KivaUiEditableRow hours = numberRow(
        "Client.Admin.SilenceHours", 5, values, &KivaAdminValues::silenceHours, [](KivaAdminValues& a, int v) {
            if (a.silenceFixed) return;
            const int h = std::max(v, 1);
            // With a range of 2 to 6, an entry of 10 becomes 6 and 1 becomes 2; when any length is
            // allowed, only the minimum of 1 holds. Should the high end lie below the low one, the
            // low end serves as both, which keeps the clamp's bounds in order.
            a.silenceHours = a.silenceAny ? h : std::clamp(h, a.silenceLow, std::max(a.silenceLow, a.silenceHigh));
        });
    hours.editable = [values] {
        const KivaAdminValues* a = values();
        return a && a->anyRuleSelected && !a->silenceFixed;
    };
    add(owners, std::move(hours));
    add(owners, textRow("Client.Admin.TargetName", 10, values, &KivaAdminValues::targetName));
    add(owners, textRow("Client.Admin.PunishmentDescription", 0, values, &KivaAdminValues::punishmentDescription));
}

// The guild form: a guild name within its configured length and the leader's name.
void addGuildRows(KivaUiEditableOwners& owners, const Values& values) {
    KivaUiEditableRow guild = textRow("Client.Admin.AddGuildName", 0, values, &KivaAdminValues::addGuildName);
    // Replaces only the setter that textRow made; reading stays as it was.
    guild.setText = [values](std::string text) {
        KivaAdminValues* a = values();
        if (!a) return false;
        a->addGuildName = clampedGuildName(std::move(text));
        return true;
    };
    add(owners, std::move(guild));
    add(owners, textRow("Client.Admin.AddGuildLeader", 10, values, &KivaAdminValues::addGuildLeader));
}

}  // namespace

std::string clampedGuildName(std::string name) {
    // Read at each call, so a changed setting applies from the next edit.
    const int limit = getAdminAddguildNameMax();
    std::size_t end = 0;
    // Moves on by whole characters, so the cut does not split a multi-byte one: with a limit of 3,
    // "Étoile" keeps "Éto", which is 4 bytes. A limit of 0 or less empties the name.
    for (int kept = 0; kept < limit && end < name.size(); ++kept) end = utf8NextBoundary(name, end);
    name.resize(end);
    return name;
}

void addAdminValueTexts(KivaUiEditableOwners& owners, std::function<const KivaAdminValues*()> values,
                        decltype(KivaUiValueTextRow::draw) drawChatHistory) {
    // Lets `fill` complete the row before it is moved into the registry. The callbacks run at
    // once, so they may capture this function's parameters by reference; the captions they store
    // outlive it and copy `values`.
    auto addText = [&owners](std::string key, auto fill) {
        KivaUiValueTextRow row;
        row.key = key;
        fill(row);
        reportRefusedRow("value text", key, "admin", addValueTextRow(owners, "admin", std::move(row)));
    };
    addText("Client.Admin.SetstatPos", [&values](KivaUiValueTextRow& row) {
        row.caption = [values] {
            const KivaAdminValues* a = values();
            // Without an admin context this shows the caption of position 0, the field's default.
            return setstatPosCaption(a ? a->setstatPos : 0);
        };
    });
    addText("Client.Admin.SetstatValue", [&values](KivaUiValueTextRow& row) {
        row.caption = [values] {
            const KivaAdminValues* a = values();
            return a ? setstatValueCaption(a->setstatValue, a->setstatPos) : setstatValueCaption(0, 0);
        };
    });
    // The row takes over the drawing function, so `drawChatHistory` must not be used after this.
    addText("Client.Admin.ChatHistoryPreview",
            [&drawChatHistory](KivaUiValueTextRow& row) { row.draw = std::move(drawChatHistory); });
    // A command longer than the server takes shows red.
    for (const char* key : {"Client.Admin.SilenceFullCommand", "Client.Admin.BanFullCommand"})
        addText(key, [](KivaUiValueTextRow& row) { row.charLimit = 180; });
    // These rows set nothing but their key: no caption, drawing function or character limit is
    // given here.
    for (const char* key : {"Client.Admin.NameCandidates", "Client.Admin.PunishmentRules",
                            "Client.Admin.SilenceTotalRange", "Client.Admin.BanTotalRange"})
        addText(key, [](KivaUiValueTextRow&) {});
}

void addAdminEditableRows(KivaUiEditableOwners& owners, std::function<KivaAdminValues*()> values) {
    addSettingsBackedRows(owners, values);
    addSetstatRows(owners, values);
    addPunishmentRows(owners, values);
    addGuildRows(owners, values);
}
