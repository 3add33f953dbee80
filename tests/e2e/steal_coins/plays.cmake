# Taking the giant's coin sack, started first on a copy of the full edition: a play to the lightbox and its next
# button on every window of the matrix, and replays (a coin held, the completion pending, a return from the
# background mid-game).
function(steal_coins_play name script)
  cmake_parse_arguments(P "" "WINDOW" "" ${ARGN})
  set(extra)
  if(P_WINDOW)
    list(APPEND extra -DWINDOW=${P_WINDOW})
  endif()
  add_test(NAME e2e_steal_coins_${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=10_coin_sack_screen.xml
            -DSCRIPT=${game_dir}/${script} -DOUT=${e2e_out}/steal_coins_${name} ${extra}
            -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_steal_coins_${name} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 240)
endfunction()

steal_coins_play(play coin_sack.txt)
foreach(window 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
  steal_coins_play(play_${window} coin_sack.txt WINDOW ${window})
endforeach()

# The replays, with the let-go after the held replay counting nothing: "coins in the sack: 1" once in each of
# the four play-throughs, and two of them complete.
add_test(NAME e2e_steal_coins_replay
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=10_coin_sack_screen.xml
          -DSCRIPT=${game_dir}/coin_sack_replay.txt -DOUT=${e2e_out}/steal_coins_replay
          "-DCOUNTS=4|coins in the sack: 1;2|coins in the sack: 2;2|ALL COINS COLLECTED!;3|onReplay - StealCoinScreen"
          -P ${game_dir}/run_counting.cmake)
set_tests_properties(e2e_steal_coins_replay PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 240)
