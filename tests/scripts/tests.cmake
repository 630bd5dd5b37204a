# The layer check against planted trees (needs bash, python3 and universal-ctags).
add_test(NAME check_layers_script
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_layers_test.sh ${CMAKE_SOURCE_DIR}/scripts/check_layers.sh)
set_tests_properties(check_layers_script PROPERTIES LABELS plain)
