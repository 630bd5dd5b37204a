// The replies a non-player character's server side sends (dialogue pages,
// shop lists, sell prices) and the friends list, as the server could send
// them: each reader keeps its bounds whatever the text.
#include "game/features/friends_state.hpp"
#include "net/npc_requests.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    KivaDialoguePageReply page;
    if (parseDialoguePageReply(text, page) && (page.textLines.size() != 5 || page.answers.size() > 32))
        __builtin_trap();
    KivaShopListReply list;
    (void)parseShopListReply(text, list);
    KivaSellPriceReply offer;
    (void)parseSellPriceReply(text, offer);

    KivaFriendsState friends;
    parseFriendsList(friends, text);
    for (std::size_t i = 1; i < friendCount(friends); ++i)
        if (compareFriends(friendAt(friends, i), friendAt(friends, i - 1))) __builtin_trap();
    const std::string shown = friendsListText(friends);
    if (shown.size() > size + friendCount(friends)) __builtin_trap();
    return 0;
}
