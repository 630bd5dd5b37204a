#pragma once
// The item zone class a zone kind has for the item cell lookups below the
// interface.

#include "ui/model/zone_definition.hpp"
#include "world/item_zone_cells.hpp"

KivaItemZoneClass itemZoneClassOf(KivaUiZoneKind kind);
