# SPDX-License-Identifier: BSD-3-Clause
# Every test runs headless on a private session bus of its own, never the user's.
find_program(DBUS_RUN_SESSION dbus-run-session REQUIRED)

# vorlix_add_test(<name> SOURCES <files...> [LIBS <targets...>] [NEEDS_VIEWER])
# Builds a QtTest executable and registers it with CTest under a private bus.
function(vorlix_add_test name)
  cmake_parse_arguments(ARG "NEEDS_VIEWER" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  # The header-only helpers of tests/support/ serve every test.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VORLIX_BIN_DIR="${VORLIX_BIN_DIR}"
    VORLIX_SAMPLES_DIR="${VORLIX_SAMPLES_DIR}")
  add_test(NAME ${name}
           COMMAND ${DBUS_RUN_SESSION} -- $<TARGET_FILE:${name}>)
  set(test_home ${CMAKE_BINARY_DIR}/test-home/${name})
  file(MAKE_DIRECTORY ${test_home})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${test_home};XDG_CONFIG_HOME=${test_home}/.config;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 300)
  if(ARG_NEEDS_VIEWER)
    add_dependencies(${name} vorlix)
  endif()
endfunction()
