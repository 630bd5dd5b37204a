# Fuzzers of the chat's readers: speaker lines, area-chat replies, cleaning.
tavri_add_fuzzer(chat_text_fuzz
  src/game/chat/chat_text_rules.cpp
  src/game/chat/chat_replies.cpp
  src/net/reply_parsers.cpp src/net/wire_reply.cpp src/platform/code_pages.cpp src/platform/cp1251.cpp
  src/net/game_session.cpp src/net/framing.cpp src/net/lzari.cpp src/net/login.cpp src/net/view_replies.cpp
  src/platform/tcp_socket.cpp src/world/item_instance.cpp fuzz/net_services_stub.cpp)
