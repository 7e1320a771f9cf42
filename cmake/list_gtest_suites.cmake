# Writes OUTPUT, the CTest file of the suites of the test program PROGRAM. CTest includes this
# from the files that tintaro_add_gtest_suites (GTestSuites.cmake) writes, with PREFIX, LABELS,
# SLOW, ENVIRONMENT and FIXTURES_REQUIRED set as described there.
#
# The program lists its tests as JSON, which carries any name safely.
#
# A suite whose name ends in AsRootTest holds cases that need root (tests/support/test_run.h):
# its test gets the label "root", and run by another user it ends with the skip code 77, which
# CTest reports as skipped, neither passed nor failed.
set(listing ${OUTPUT}.json)
file(REMOVE ${listing})
execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_output=json:${listing}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
if(NOT result EQUAL 0 OR NOT EXISTS ${listing})
  message(FATAL_ERROR "${PROGRAM} could not list its tests (${result}):\n${output}")
endif()
file(READ ${listing} json)
string(JSON suite_count LENGTH "${json}" testsuites)

set(content "")
if(suite_count GREATER 0)
  math(EXPR last "${suite_count} - 1")
  foreach(index RANGE ${last})
    string(JSON suite GET "${json}" testsuites ${index} name)
    set(name "${PREFIX}.${suite}")
    set(labels ${LABELS})
    # The slow ones go first, so that they do not hold up the end of a parallel run.
    set(cost 0)
    list(FIND SLOW "${suite}" slow_index)
    if(slow_index GREATER -1)
      list(APPEND labels slow)
      set(cost 1000)
      list(REMOVE_ITEM SLOW "${suite}")
    endif()
    set(skip_code "")
    if(suite MATCHES "AsRootTest$")
      list(APPEND labels root)
      set(skip_code " SKIP_RETURN_CODE 77")
    endif()
    string(APPEND content
      "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${labels}]==] "
      "COST ${cost} ENVIRONMENT [==[${ENVIRONMENT}]==]${skip_code}")
    if(FIXTURES_REQUIRED)
      string(APPEND content " FIXTURES_REQUIRED [==[${FIXTURES_REQUIRED}]==]")
    endif()
    string(APPEND content ")\n")
  endforeach()
endif()
# A slow suite that was renamed or removed would silently lose its label.
if(SLOW)
  message(FATAL_ERROR "${PROGRAM} has no suite named ${SLOW}, which is listed as slow")
endif()
file(WRITE ${OUTPUT} "${content}")
