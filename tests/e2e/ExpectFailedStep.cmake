# Runs pomkins-drive on a script in which exactly one step must fail (an item that must not be on screen),
# and passes only when that step, and no other, failed and the game did not crash.
#   cmake -DDRIVE=<pomkins-drive> -DEDITION=lite -DSCRIPT=<file> -DOUT=<dir> -DEXPECT=<step text> -P ExpectFailedStep.cmake
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${DRIVE}" --edition "${EDITION}" --script "${SCRIPT}" --out "${OUT}" --data "${OUT}/data"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "pomkins-drive ended with ${rc}; one failed step (exit 1) was expected")
endif()
file(STRINGS "${OUT}/log.txt" failed REGEX "driver > FAILED line")
list(LENGTH failed count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one failed step (${EXPECT}), got ${count}: ${failed}")
endif()
string(FIND "${failed}" "(${EXPECT})" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the failed step is not \"${EXPECT}\": ${failed}")
endif()
message(STATUS "as expected: ${failed}")
