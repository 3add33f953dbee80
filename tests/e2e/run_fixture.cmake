# Runs the driver on a copy of an edition whose screen descriptions are replaced by a fixture's, so a script
# can check the framework on screens of its own without touching the shipped folder. Arguments (-D): DRIVER,
# ASSETS (the edition's asset folder), FIXTURE (a folder of descriptions with their manifest), SCRIPT, OUT.
foreach(arg DRIVER ASSETS FIXTURE SCRIPT OUT)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "run_fixture.cmake needs -D${arg}=...")
  endif()
endforeach()
get_filename_component(folder_name "${ASSETS}" NAME)
set(root "${OUT}/install")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${root}/${folder_name}/screen_xml")
file(COPY "${DRIVER}" DESTINATION "${root}")
file(GLOB entries RELATIVE "${ASSETS}" "${ASSETS}/*")
foreach(entry ${entries})
  if(NOT entry STREQUAL "screen_xml")
    file(CREATE_LINK "${ASSETS}/${entry}" "${root}/${folder_name}/${entry}" SYMBOLIC)
  endif()
endforeach()
file(GLOB descriptions "${FIXTURE}/*.xml")
file(COPY ${descriptions} DESTINATION "${root}/${folder_name}/screen_xml")
get_filename_component(driver_name "${DRIVER}" NAME)
execute_process(COMMAND "${root}/${driver_name}" --edition lite --script "${SCRIPT}" --out "${OUT}"
                        --data "${OUT}/data"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the driver failed (${rc}); see ${OUT}/log.txt")
endif()
