#pragma once
// Which click bindings move items, and which open window each accepts.

#include "ui/model/profile.hpp"

struct KivaUiRuntime;

bool isTransferBinding(const KivaUiClickBinding& binding, const KivaUiRuntime& rt);
bool transferBindingAccepts(const KivaUiClickBinding& binding, const KivaUiWindowDefinition& target,
                            const KivaUiRuntime& rt);
