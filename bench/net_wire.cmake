# The wire benchmarks talk to the loopback test peer.
target_sources(net_wire_bench PRIVATE
  ${CMAKE_SOURCE_DIR}/tests/support/wire_peer.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/loopback_listener.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/lzari_encoder.cpp)
target_include_directories(net_wire_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
