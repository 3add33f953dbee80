# Opening the gate (the full edition), started from its own description: a play to the lightbox and its next
# button on every window of the matrix, and the replays at 1024 x 768.
set(_og_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(_og_window ${_og_windows})
  add_test(NAME e2e_open_gate_play_${_og_window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=7_open_gate_screen.xml
            -DSCRIPT=${game_dir}/open_gate_play.txt -DOUT=${e2e_out}/open_gate_play_${_og_window}
            -DWINDOW=${_og_window} -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_open_gate_play_${_og_window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
endforeach()
add_test(NAME e2e_open_gate_replay
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=7_open_gate_screen.xml
          -DSCRIPT=${game_dir}/open_gate_replay.txt -DOUT=${e2e_out}/open_gate_replay -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_open_gate_replay PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
# From the menu, the game unlocked by the driver's progress.
pomkins_e2e(open_gate_from_menu full ${game_dir}/open_gate_from_menu.txt PROGRESS open_gate=unlocked)
