# Freeing the chicken: the game played from its start to the lightbox and its next button on every window of the
# matrix, and its replays (settings panel, background, lightbox) on the default window.
# The scripts are written by make_plays.py beside them.
set(free_chicken_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(window ${free_chicken_windows})
  set(name free_chicken_play_${window})
  add_test(NAME e2e_${name}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=11_free_chicken_screen.xml
            -DWINDOW=${window} -DSCRIPT=${game_dir}/free_chicken_play.txt -DOUT=${e2e_out}/${name}
            -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_${name} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 1200)
endforeach()
add_test(NAME e2e_free_chicken_replay
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=11_free_chicken_screen.xml
          -DSCRIPT=${game_dir}/free_chicken_replay.txt -DOUT=${e2e_out}/free_chicken_replay
          -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_free_chicken_replay PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 1200)
