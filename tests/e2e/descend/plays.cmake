# Climbing down the beanstalk: the whole play on every window of the matrix; a leaf out of reach where one is
# in view (a 512 x 384 stage).
set(descend_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(window ${descend_windows})
  add_test(NAME e2e_descend_play_${window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=13_descend_beanstalk_screen.xml
            -DSCRIPT=${game_dir}/descend_play.txt -DOUT=${e2e_out}/descend_play_${window} -DWINDOW=${window}
            -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_descend_play_${window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
endforeach()
add_test(NAME e2e_descend_out_of_reach
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=13_descend_beanstalk_screen.xml
          -DSCRIPT=${game_dir}/descend_out_of_reach.txt -DOUT=${e2e_out}/descend_out_of_reach -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_descend_out_of_reach PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
# From the full menu, the game unlocked by the driver.
pomkins_e2e(descend_from_menu full ${game_dir}/descend_from_menu.txt PROGRESS descend_beanstalk=unlocked)
