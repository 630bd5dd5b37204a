#pragma once
// One registration table: rows keyed by a command, an event code, a slash
// word or an action id, each row owned by the feature that registered it.
// A second row for a held key is refused and names the holder, so two
// features can never both answer the same input.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

template <class Key, class Row>
struct KivaRegistry {
    struct Entry {
        Key key;
        std::string owner;  // the feature whose installer added the row
        Row row;
    };
    std::vector<Entry> entries;
};

// Adds the row, or refuses it when the key is held: the answer then names
// the feature holding it.
template <class Key, class Row>
[[nodiscard]] std::optional<std::string> registerRow(KivaRegistry<Key, Row>& registry, Key key, std::string owner,
                                                     Row row) {
    for (const auto& entry : registry.entries)
        if (entry.key == key) return entry.owner;
    registry.entries.push_back({std::move(key), std::move(owner), std::move(row)});
    return std::nullopt;
}

template <class Key, class Row, class Probe>
const Row* findRow(const KivaRegistry<Key, Row>& registry, const Probe& key) {
    const auto it = std::find_if(registry.entries.begin(), registry.entries.end(),
                                 [&](const auto& entry) { return entry.key == key; });
    return it == registry.entries.end() ? nullptr : &it->row;
}
