# Runs the driver, then counts the lines of its log that hold TEXT: the play fails unless there are COUNT.
# Arguments (-D): DRIVER, EDITION, SCRIPT, OUT, DATA, TEXT, COUNT; optional ARGS, more driver options
# separated by "|".
foreach(arg DRIVER EDITION SCRIPT OUT DATA TEXT COUNT)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "expect_log_count.cmake needs -D${arg}=...")
  endif()
endforeach()
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND "${DRIVER}" --edition ${EDITION} --script "${SCRIPT}" --out "${OUT}" --data "${DATA}" ${args}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the driver failed (${rc}); see ${OUT}/log.txt")
endif()
file(STRINGS "${OUT}/log.txt" found REGEX "${TEXT}")
list(LENGTH found n)
if(NOT n EQUAL COUNT)
  message(FATAL_ERROR "${n} log lines hold \"${TEXT}\", ${COUNT} expected; see ${OUT}/log.txt")
endif()
