/*
 * Maps the zone kinds that hold item cells to the class used for item cell lookups, one to one and
 * without state.
 */
#include "ui/runtime/item_zone_class.hpp"

KivaItemZoneClass itemZoneClassOf(KivaUiZoneKind kind) {
    using K = KivaUiZoneKind;
    using C = KivaItemZoneClass;
    switch (kind) {
        case K::table_content:
            return C::tableContent;
        case K::inventory_slot:
            return C::inventorySlot;
        case K::equip_slot:
            return C::equipSlot;
        case K::ground_items:
            return C::groundItems;
        case K::inventory_full:
            return C::inventoryFull;
        case K::inventory_quick:
            return C::inventoryQuick;
        case K::item_creation_bench:
            return C::itemCreationBench;
        case K::tattoo_slot:
            return C::tattooSlot;
        default:
            // Kinds without item cells land here, and so does a newly added kind until it gets its
            // own case.
            return C::other;
    }
}
