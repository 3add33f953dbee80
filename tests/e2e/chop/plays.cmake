# Chopping the beanstalk: the whole play on every window of the matrix, and the replays around the completion.
set(chop_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(window ${chop_windows})
  add_test(NAME e2e_chop_play_${window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=14_chop_beanstalk_screen.xml
            -DSCRIPT=${game_dir}/chop_play.txt -DOUT=${e2e_out}/chop_play_${window} -DWINDOW=${window}
            -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_chop_play_${window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
endforeach()
add_test(NAME e2e_chop_replays
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=14_chop_beanstalk_screen.xml
          -DSCRIPT=${game_dir}/chop_replays.txt -DOUT=${e2e_out}/chop_replays -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_chop_replays PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
# From the full menu, the game unlocked by the driver.
pomkins_e2e(chop_from_menu full ${game_dir}/chop_from_menu.txt PROGRESS chop_beanstalk=unlocked)
