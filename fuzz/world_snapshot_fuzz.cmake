# The motion table takes the slide facing from the move sender's direction
# index, which brings the session code along.
tavri_add_fuzzer(world_snapshot_fuzz
  src/world/world_snapshot.cpp
  src/world/remote_motion.cpp
  src/world/entity_id.cpp
  src/world/map_file.cpp
  src/platform/code_pages.cpp
  src/net/move_worker.cpp
  src/net/move_requests.cpp
  src/net/session_worker.cpp
  src/net/game_session.cpp
  src/net/wire_reply.cpp
  src/net/reply_parsers.cpp
  src/net/login.cpp
  src/net/framing.cpp
  src/net/lzari.cpp
  src/platform/cp1251.cpp
  src/platform/tcp_socket.cpp
  fuzz/net_services_stub.cpp)
# The map file's whole-map picture is a texture.
target_link_libraries(world_snapshot_fuzz PRIVATE sfml-graphics sfml-window sfml-system)
