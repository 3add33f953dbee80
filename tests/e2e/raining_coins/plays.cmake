# The rain of coins, started first on a copy of the full edition: a play to the final lightbox and its next
# button on every window of the matrix.
function(raining_coins_play name script)
  cmake_parse_arguments(P "" "WINDOW" "" ${ARGN})
  set(extra)
  if(P_WINDOW)
    list(APPEND extra -DWINDOW=${P_WINDOW})
  endif()
  add_test(NAME e2e_raining_coins_${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=15_raining_coins_screen.xml
            -DSCRIPT=${game_dir}/${script} -DOUT=${e2e_out}/raining_coins_${name} ${extra}
            -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_raining_coins_${name} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
endfunction()

raining_coins_play(play raining_play.txt)
foreach(window 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
  raining_coins_play(play_${window} raining_play.txt WINDOW ${window})
endforeach()

# Replays from the settings panel and from the background mid-game, then from the lightbox; two completions
# after the first one.
add_test(NAME e2e_raining_coins_replay
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=15_raining_coins_screen.xml
          -DSCRIPT=${game_dir}/raining_replay.txt -DOUT=${e2e_out}/raining_coins_replay
          -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_raining_coins_replay PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)

# The parade-only screen on a fixture description of type TempScreen (no shipped description names it).
add_test(NAME e2e_raining_coins_parade_only
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=parade_only.xml
          -DOVERLAY=${game_dir}/fixtures -DSCRIPT=${game_dir}/parade_only.txt
          -DOUT=${e2e_out}/raining_coins_parade_only -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_raining_coins_parade_only PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)

# From the map (games 1-14 played) to the end of the tale and back to the map, every game played, on every
# window of the matrix; the lightbox shows a score that the sweeps earned (never "0").
pomkins_e2e(raining_coins_from_menu full "${game_dir}/raining_from_menu.txt" PROGRESS raining_coins=unlocked
            LOG "score shown: 0$" COUNT 0)
foreach(window 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
  pomkins_e2e(raining_coins_from_menu_${window} full "${game_dir}/raining_from_menu.txt"
              PROGRESS raining_coins=unlocked WINDOW ${window} LOG "score shown: 0$" COUNT 0)
endforeach()

# The same play twice gives the same log, on a wide phone and on a 4X tablet (drops, fireworks and the parade
# follow the seeded draws and the frame clock).
foreach(window 2436x1125 2048x1536)
  add_test(NAME e2e_raining_coins_same_log_${window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full -DWINDOW=${window}
            -DSCRIPT=${game_dir}/raining_from_menu.txt "-DARGS=--progress|raining_coins=unlocked"
            -DOUT=${e2e_out}/raining_coins_same_log_${window} -P ${e2e}/expect_same_log.cmake)
  set_tests_properties(e2e_raining_coins_same_log_${window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
endforeach()
