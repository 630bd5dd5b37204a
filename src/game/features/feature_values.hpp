#pragma once
// The trade list's price and note and the friends window's pending name as
// editable values; each owner answers null while its value is gone.

#include "ui/runtime/values/editable_values.hpp"

#include <functional>
#include <string>

void addTradeListRows(KivaUiEditableOwners& owners, std::function<int*()> price, std::function<std::string*()> note);
void addFriendsAddNameRow(KivaUiEditableOwners& owners, std::function<std::string*()> name);
