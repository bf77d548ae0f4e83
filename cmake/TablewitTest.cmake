# tablewit_add_test(<name> [BUILD_ONLY] SOURCES <files...> [LIBRARIES <targets...>] [ENVIRONMENT <VAR=value...>]
#                   [LABELS <labels...>])
#
# Builds the test executable <name> and registers one run of it, also named <name>. Every test
# runs headless on the offscreen platform with a pinned locale, so a bare `ctest` in the build
# tree behaves the same as the scripted run. With BUILD_ONLY no run is registered: the runs
# come from tablewit_add_test_run, for an executable run more than once in different settings.
function(tablewit_add_test name)
  cmake_parse_arguments(T "BUILD_ONLY" "" "SOURCES;LIBRARIES;ENVIRONMENT;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBRARIES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(NOT T_BUILD_ONLY)
    tablewit_add_test_run(${name} ${name} ENVIRONMENT ${T_ENVIRONMENT} LABELS ${T_LABELS})
  endif()
endfunction()

# tablewit_add_test_run(<name> <executable> [ARGS <arguments...>] [ENVIRONMENT <VAR=value...>]
#                       [LABELS <labels...>])
#
# Registers a run named <name> of a test executable built by tablewit_add_test, under the same
# headless platform and pinned locale; ENVIRONMENT is applied on top of them.
function(tablewit_add_test_run name executable)
  cmake_parse_arguments(T "" "" "ARGS;ENVIRONMENT;LABELS" ${ARGN})
  add_test(NAME ${name} COMMAND ${executable} ${T_ARGS})
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 "QT_LOGGING_RULES=qt.qpa.*=false"
    ${TABLEWIT_TEST_ENVIRONMENT} ${T_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
