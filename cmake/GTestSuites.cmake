# tintaro_add_gtest_suites(TARGET PREFIX name [LABELS ...] [SLOW suite...] [ENVIRONMENT ...]
#                          [FIXTURES_REQUIRED ...])
#
# Registers one CTest test per GoogleTest suite of TARGET, named PREFIX.SUITE, that runs that
# suite's cases in one process. gtest_discover_tests would start a process per case instead:
# with over a thousand cases, each paying the sanitizers' start and leak check, that costs more
# than most of the cases themselves. A failing test's output names the failing cases.
#
# CTest asks the program for its suites when it is newer than the last list, or when the
# arguments here or the listing script changed, so a new suite needs no change here. Suites
# named in SLOW also get the label "slow" and are started first; suites whose names end in
# AsRootTest get the label "root" and report themselves skipped to another user
# (cmake/list_gtest_suites.cmake).
function(tintaro_add_gtest_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX" "LABELS;SLOW;ENVIRONMENT;FIXTURES_REQUIRED")
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${arg_PREFIX}_suites.cmake)
  # Written only when its text changes, so its time says when the arguments last changed.
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${arg_PREFIX}_suites_include.cmake CONTENT
"set(PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(OUTPUT [==[${tests_file}]==])
if(NOT EXISTS \"\${PROGRAM}\")
  add_test(${arg_PREFIX}_NOT_BUILT ${arg_PREFIX}_NOT_BUILT)
else()
  if(NOT EXISTS \"\${OUTPUT}\" OR NOT \"\${OUTPUT}\" IS_NEWER_THAN \"\${PROGRAM}\" OR
     NOT \"\${OUTPUT}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\" OR
     NOT \"\${OUTPUT}\" IS_NEWER_THAN [==[${PROJECT_SOURCE_DIR}/cmake/list_gtest_suites.cmake]==])
    set(PREFIX [==[${arg_PREFIX}]==])
    set(LABELS [==[${arg_LABELS}]==])
    set(SLOW [==[${arg_SLOW}]==])
    set(ENVIRONMENT [==[${arg_ENVIRONMENT}]==])
    set(FIXTURES_REQUIRED [==[${arg_FIXTURES_REQUIRED}]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/list_gtest_suites.cmake]==])
  endif()
  include(\"\${OUTPUT}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
    ${CMAKE_CURRENT_BINARY_DIR}/${arg_PREFIX}_suites_include.cmake)
endfunction()
