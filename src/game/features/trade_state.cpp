#include "game/features/trade_state.hpp"

namespace {
KivaTradeState gTradeState;
}

KivaTradeState& tradeState() { return gTradeState; }
