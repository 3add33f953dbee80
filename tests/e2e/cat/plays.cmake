# Feeding the cat, started first on a copy of the full edition: the whole play to the lightbox and on, on every
# window of the matrix (stages of their own shapes, a scaled stage and SD stages), and the replays.
set(cat_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(window ${cat_windows})
  add_test(NAME e2e_cat_play_${window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=9_feed_cat_screen.xml -DWINDOW=${window}
            -DSCRIPT=${game_dir}/feed_cat.txt -DOUT=${e2e_out}/cat_play_${window} -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_cat_play_${window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 180)
endforeach()
add_test(NAME e2e_cat_replay
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=9_feed_cat_screen.xml
          -DSCRIPT=${game_dir}/feed_cat_replay.txt -DOUT=${e2e_out}/cat_replay -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_cat_replay PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 180)
