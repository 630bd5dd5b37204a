#pragma once
// The commands that features send with a ready argument text, by value.

#include "net/wire_reply.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

class KivaGameSession;

enum class KivaClientCommand : std::uint16_t {
    PC = 0,
    AC = 1,
    RF = 2,
    ST = 3,
    VW = 4,
    ID = 5,
    VB = 6,
    VG = 7,
    GI = 8,
    DR = 9,
    DG = 10,
    RS = 11,
    DP = 12,
    DI = 13,
    VM = 14,
    FP = 15,
    UI = 16,
    SI = 17,
    PR = 18,
    VA = 19,
    BI = 20,
    AM = 21,
    MB = 22,
    CI = 23,
    SM = 24,
    VP = 25,
    CL = 26,
    UP = 27,
    GP = 28,
    GS = 29,
    GH = 30,
    TI = 31,
    SA = 32,
    FT = 33,
    GT = 34,
    KS = 35,
    VR = 36,
    SS = 37,
    SD = 38,
    QR = 39,
    UM = 40,
    BF = 41,
    BP = 42,
    UL = 43,
    AG = 44,
    BN = 45,
    UB = 46,
    ES = 47,
    AF = 48,
    DF = 49,
    FL = 50,
    GC = 51,
    AS = 52,
    RT = 53,
    VS = 54,
    BT = 55,
    CT = 56,
    IP = 57,
    LT = 58,
    CG = 59,
    BS = 60,
    Reserved61 = 61,
    NP = 62,
    AL = 63,
};

// The two-letter code; empty for values outside the table and for the
// reserved value 61.
std::string_view clientCommandCode(KivaClientCommand command);

// Sends the code followed directly by the argument text and reads the reply
// (AL goes out without one).
void sendClientCommand(KivaWireReply& outReply, KivaGameSession& session, KivaClientCommand command,
                       const char* argText, std::size_t argLength);

// The entry most features call: `sendClientCommand` on the given session.
void sendSessionCommand(KivaGameSession& session, KivaWireReply& outReply, KivaClientCommand command,
                        const char* argText, std::size_t argLength);
