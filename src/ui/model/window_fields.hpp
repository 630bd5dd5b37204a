#pragma once
// The keys of a [window] section, one row each, in written order.

#include "ui/model/definition_fields.hpp"
#include "ui/model/window_definition.hpp"

using KivaUiWindowField = KivaUiDefinitionField<KivaUiWindowDefinition>;

const KivaUiFieldTable<KivaUiWindowDefinition>& windowFieldTable();
