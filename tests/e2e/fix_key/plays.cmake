# The key game's plays, each started on its own description through run_game_first.cmake: the whole play to the
# lightbox's next button on every window of the stage matrix, replays from every stage of the ending (each
# counting its completions), and a play with the sound off.
set(fix_key_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(window ${fix_key_windows})
  add_test(NAME e2e_fix_key_play_${window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=8_fix_key_screen.xml -DWINDOW=${window}
            -DSCRIPT=${game_dir}/play.txt -DOUT=${e2e_out}/fix_key_play_${window} -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_fix_key_play_${window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 300)
endforeach()
# name, script, completions logged
set(fix_key_counted "replay_waits\;replay_waits.txt\;1" "replay_ending\;replay_ending.txt\;2"
    "replay_background\;replay_background.txt\;2" "muted\;muted.txt\;1")
foreach(play ${fix_key_counted})
  list(GET play 0 name)
  list(GET play 1 script)
  list(GET play 2 count)
  add_test(NAME e2e_fix_key_${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=8_fix_key_screen.xml
            -DSCRIPT=${game_dir}/${script} -DOUT=${e2e_out}/fix_key_${name} -DE2E=${e2e}
            "-DTEXT=Game Completed: fix_key" -DCOUNT=${count} -P ${game_dir}/count_log.cmake)
  set_tests_properties(e2e_fix_key_${name} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 300)
endforeach()
