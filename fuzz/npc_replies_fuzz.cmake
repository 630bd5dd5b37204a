# The readers of the dialogue, shop and friends replies.
tavri_add_fuzzer(npc_replies_fuzz
  src/net/npc_requests.cpp
  src/net/action_requests.cpp
  src/net/request_line.cpp
  src/net/reply_parsers.cpp
  src/net/wire_reply.cpp
  src/net/game_session.cpp
  src/net/login.cpp
  src/net/framing.cpp
  src/net/lzari.cpp
  src/platform/tcp_socket.cpp
  src/platform/code_pages.cpp
  src/platform/cp1251.cpp
  src/game/features/friends_state.cpp
  src/base/colour_table.cpp
  fuzz/net_services_stub.cpp
  fuzz/npc_replies_stub.cpp)
target_link_libraries(npc_replies_fuzz PRIVATE sfml-graphics)
