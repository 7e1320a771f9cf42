# Runs PROGRAM with --gtest_filter=FILTER and checks its exit status against STATUS and its
# output against TEXT (a regular expression; empty for any). STATUS "root" means 0 when run by
# root and 77 (skipped) otherwise.
#
#   cmake -DPROGRAM=... -DFILTER=... -DSTATUS=... [-DTEXT=...] -P expect_run.cmake
if(STATUS STREQUAL "root")
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0")
    set(STATUS 0)
  else()
    set(STATUS 77)
  endif()
endif()
execute_process(COMMAND ${PROGRAM} --gtest_filter=${FILTER}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "${FILTER}: exit status ${status}, expected ${STATUS}:\n${output}")
endif()
if(TEXT AND NOT output MATCHES "${TEXT}")
  message(FATAL_ERROR "${FILTER}: the output does not say \"${TEXT}\":\n${output}")
endif()
message(STATUS "${FILTER}: exit status ${status}, as expected")
