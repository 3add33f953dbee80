# Revealing the castle, started first on a copy of the full edition: the whole play on every window of the matrix.
set(rc_first 6_reveal_castle_screen.xml)
foreach(win 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
  add_test(NAME e2e_reveal_castle_play_${win}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=${rc_first} -DWINDOW=${win}
            -DSCRIPT=${game_dir}/play.txt -DOUT=${e2e_out}/reveal_castle_play_${win} -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_reveal_castle_play_${win} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 180)
endforeach()

# Wrong moves and replays at every stage of the game, with the counts of what happened.
add_test(NAME e2e_reveal_castle_replays
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=${rc_first} -DE2E=${e2e}
          -DSCRIPT=${game_dir}/replay.txt -DOUT=${e2e_out}/reveal_castle_replays
          "-DCOUNTS=Castle revealed!=4|onReplay - RevealCastleScreen=4|endScreen=2|Game Completed: reveal_castle=2|driver > shot=7"
          -P ${game_dir}/run_and_count.cmake)
set_tests_properties(e2e_reveal_castle_replays PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 180)
