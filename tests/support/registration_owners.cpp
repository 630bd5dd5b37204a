/*
 * Looks up who filled one entry of a zone kind's row, answering empty past the owners' end.
 */
#include "support/registration_owners.hpp"

std::string_view zoneKindEntryOwner(const KivaUiZoneKindTable& table, KivaUiZoneKind kind, KivaUiZoneKindEntry entry) {
    const auto e = static_cast<std::size_t>(entry);
    const auto& owners = zoneKindRow(table, kind).owners;
    return e < owners.size() ? std::string_view(owners[e]) : std::string_view();
}
