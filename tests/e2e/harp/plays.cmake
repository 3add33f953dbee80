# The harp game's plays, started on the harp screen through a copy of the full edition, and one from the menu.
# harp_play: to the lightbox and its next button on every window of the matrix; harp_replay: replays mid-game,
# during the outro and during the pending completion, and a return from the background.
# The large windows draw every frame at up to 4x: they play the straight road (harp_play_large.txt).
set(harp_windows 1024x768 1920x1080 2436x1125 2048x1536 800x480 768x1024 640x480)
foreach(window ${harp_windows})
  set(script harp_play.txt)
  if(window MATCHES "^(1920x1080|2436x1125|2048x1536)$")
    set(script harp_play_large.txt)
  endif()
  add_test(NAME e2e_harp_play_${window}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
            -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=12_steal_harp_screen.xml -DWINDOW=${window}
            -DSCRIPT=${game_dir}/${script} -DOUT=${e2e_out}/harp_play_${window} -P ${e2e}/run_game_first.cmake)
  set_tests_properties(e2e_harp_play_${window} PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
endforeach()
add_test(NAME e2e_harp_replay
  COMMAND ${CMAKE_COMMAND} -DDRIVER=$<TARGET_FILE:pomkins-drive> -DEDITION=full
          -DASSETS=${PROJECT_BINARY_DIR}/apps/assets_android -DFIRST=12_steal_harp_screen.xml
          -DSCRIPT=${game_dir}/harp_replay.txt -DOUT=${e2e_out}/harp_replay -P ${e2e}/run_game_first.cmake)
set_tests_properties(e2e_harp_replay PROPERTIES ENVIRONMENT "${e2e_env}" TIMEOUT 900)
# From the full menu, the game unlocked by the driver.
pomkins_e2e(harp_from_menu full "${game_dir}/harp_from_menu.txt" PROGRESS steal_harp=unlocked)
