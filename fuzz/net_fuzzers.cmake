# Fuzzers of the wire protocol's decoders.
set(net_reply_sources
  src/net/reply_parsers.cpp src/net/wire_reply.cpp src/net/view_replies.cpp src/platform/code_pages.cpp
  src/net/login.cpp src/net/game_session.cpp src/net/framing.cpp src/net/lzari.cpp src/platform/cp1251.cpp
  src/platform/tcp_socket.cpp src/world/item_instance.cpp src/net/trade_replies.cpp fuzz/net_services_stub.cpp)

tavri_add_fuzzer(lzari_fuzz src/net/lzari.cpp)
tavri_add_fuzzer(net_replies_fuzz ${net_reply_sources})
