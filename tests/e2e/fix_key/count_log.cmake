# Plays a game through run_game_first.cmake (same arguments), then counts the lines of the play's log that
# hold TEXT: the play fails unless there are COUNT.
foreach(arg TEXT COUNT E2E)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "count_log.cmake needs -D${arg}=...")
  endif()
endforeach()
include("${E2E}/run_game_first.cmake")
file(STRINGS "${OUT}/log.txt" found REGEX "${TEXT}")
list(LENGTH found n)
if(NOT n EQUAL COUNT)
  message(FATAL_ERROR "${n} log lines hold \"${TEXT}\", ${COUNT} expected; see ${OUT}/log.txt")
endif()
