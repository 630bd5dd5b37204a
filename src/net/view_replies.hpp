#pragma once
// Records of the view requests and the grammars of their replies: lists of
// item texts and numbers separated by "#" and ":".

#include "net/wire_reply.hpp"
#include "world/open_container.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct KivaViewedPlayerReply : KivaWireReply {
    std::string name;
    int pkStatus = 0;
    std::string guild;
    int level = 0;
    int sex = 0;
    int hp = 0;
    int maxHp = 0;
    int profession = 0;
    std::vector<std::string> equipment;  // 9 when filled
    std::array<int, 3> tattooIds{};
};

struct KivaBagReply : KivaWireReply {
    std::vector<std::string> slots;  // 30 after an accepted, non-empty reply
};

struct KivaContainerReply : KivaWireReply {
    int rejectCode = -1;
    int kind = 0;  // 0 none, 1 ground, 2 player depot, 3 guild depot
    int tab = 0;
    std::vector<std::string> slots;  // 30, or 90 for the guild depot
    std::string name;                // ground only, UTF-8
};

struct KivaEquipmentReply : KivaWireReply {
    std::vector<std::string> slots;  // 9 when filled
    int attack = 0;
    int defence = 0;
    int range = 0;
    std::array<int, 3> tattooIds{};
};

// Item texts may hold "#" themselves: a field ends only at a "#" that is the
// last character or is followed by digits and ":" (the next item's id).
std::string_view splitItemFields(const char* text, std::size_t length, int count, std::vector<std::string>& outFields);
// Every "#" ends a field.
std::string_view splitSlotFields(const char* text, std::size_t length, int count, std::vector<std::string>& outFields);

bool parseViewedPlayerReply(const char* text, std::size_t length, KivaViewedPlayerReply& record);
bool parseBagReply(const char* text, std::size_t length, KivaBagReply& record);
bool parseContainerReply(const char* text, std::size_t length, KivaContainerReply& record);
bool parseEquipmentReply(const char* text, std::size_t length, KivaEquipmentReply& record);

// Fills `container` from a ground-loot or depot reply; the slot count is
// clamped to 1..90.
void parseContainerContents(const KivaContainerReply& reply, KivaOpenContainer& container, int slotCount);
