# Run by ctest once the tests are discovered: gives each GUI test its display
# lock. TAVRI_GUI_TEST_TARGETS names the executables whose tests need a
# display, TAVRI_ACCOUNT_PORT_TARGETS those of them that also bind the
# account service's port.
#
# By default one display serves the whole run and every GUI test holds the
# lock "display", so they take turns. With TAVRI_TEST_DISPLAYS in the
# environment (X displays separated by blanks, e.g. ":1 :2"; scripts/test.sh
# starts one per job), the GUI tests are dealt out over those displays in
# turn: each runs on its own display and holds that display's lock, so tests
# on different displays run side by side while a display's pointer and focus
# still serve one test at a time.
# ctest reads this file with the oldest policies.
cmake_policy(VERSION 3.20)
separate_arguments(tavri_displays UNIX_COMMAND "$ENV{TAVRI_TEST_DISPLAYS}")
list(LENGTH tavri_displays tavri_display_count)
set(tavri_next 0)
foreach(tavri_target IN LISTS TAVRI_GUI_TEST_TARGETS)
  foreach(tavri_test IN LISTS ${tavri_target}_TESTS)
    if(tavri_display_count EQUAL 0)
      set_tests_properties("${tavri_test}" PROPERTIES RESOURCE_LOCK display)
      continue()
    endif()
    math(EXPR tavri_index "${tavri_next} % ${tavri_display_count}")
    list(GET tavri_displays ${tavri_index} tavri_display)
    set(tavri_locks "display_${tavri_index}")
    # The account port stays behind the shared lock, which the account
    # call's tests hold too.
    if(tavri_target IN_LIST TAVRI_ACCOUNT_PORT_TARGETS)
      list(APPEND tavri_locks display)
    endif()
    set_tests_properties("${tavri_test}" PROPERTIES RESOURCE_LOCK "${tavri_locks}"
      ENVIRONMENT_MODIFICATION "DISPLAY=set:${tavri_display}")
    math(EXPR tavri_next "${tavri_next} + 1")
  endforeach()
endforeach()
