# Revealing the castle, started first on a copy of the full edition: the whole play on every window of the matrix.
set(rc_first 6_reveal_castle_screen.xml)
foreach(win 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
  add_test(NAME e2e_reveal_castle_play_${win}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=${rc_first} -DWINDOW=${win}
            -DSCRIPT=${game_dir}/play.txt -DOUT=${e2e_out}/reveal_castle_play_${win} -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_reveal_castle_play_${win} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 180)
endforeach()
