#pragma once
// Which click bindings move items, and which open window each accepts.

#include "ui/model/profile.hpp"

bool isTransferBinding(const KivaUiClickBinding& binding, const KivaUiProfile& profile);
bool transferBindingAccepts(const KivaUiClickBinding& binding, const KivaUiWindowDefinition& target,
                            const KivaUiProfile& profile);
