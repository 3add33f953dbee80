# Assembling an edition's asset folder from assets/common plus assets/<edition> (an edition file replaces the
# common file of the same relative path):
#   gfx/<atlas path>/*.svg       -> gfx/<atlas path>.png/.xml, @2x and @4x (pomkins-atlas)
#   font/<name>.font.json        -> font/<name>.png + font/<name>.fnt (pomkins-font)
#   audio/<file>.json            -> audio/<file> when <file> ends .ogg, .wav, .caf or .aif (pomkins-sound)
#   audio/<file>.soundlib.json   -> audio/<file> (pomkins-soundlib, when that tool exists; the sounds it names
#                                   are found beside it in the assembled folder, made or copied)
#   animation/<name>.skel.json   -> animation/<name>.png, @2x, @4x (pomkins-skeleton, when that tool exists);
#                                   its parts in animation/<name>/ are inputs, not copied
#   anything else                -> copied as it is (screen_xml/, settings.json, loose pictures ...)
# Every product is made by its own build step that depends on its sources and its tool, so only what changed
# is made again. What comes from assets/common alone is made once and copied into each edition's folder.

# Script mode (run by each asset target after its steps): removes from the folder what no source makes any more.
if(CMAKE_SCRIPT_MODE_FILE AND POMKINS_PRUNE_DEST)
  cmake_minimum_required(VERSION 3.25)
  if(NOT EXISTS "${POMKINS_PRUNE_LIST}")
    message(STATUS "assets: no list of ${POMKINS_PRUNE_DEST}; nothing removed (configure again)")
    return()
  endif()
  file(STRINGS "${POMKINS_PRUNE_LIST}" keep)
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${POMKINS_PRUNE_DEST}" "${POMKINS_PRUNE_DEST}/*")
  foreach(rel ${present})
    if(NOT rel IN_LIST keep)
      file(REMOVE "${POMKINS_PRUNE_DEST}/${rel}")
      message(STATUS "assets: removed ${rel}: no source makes it any more")
    endif()
  endforeach()
  file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${POMKINS_PRUNE_DEST}/*")
  list(SORT dirs ORDER DESCENDING)   # deeper folders first
  foreach(d ${dirs})
    if(IS_DIRECTORY "${d}")
      file(GLOB children "${d}/*")
      if(NOT children)
        file(REMOVE_RECURSE "${d}")
      endif()
    endif()
  endforeach()
  return()
endif()

include(GNUInstallDirs)

set(POMKINS_SOUND_EXTENSIONS ogg wav caf aif)

# One making step, defined once per product set (shared by the editions when its sources are all common).
function(_pomkins_asset_step scope first_output)
  cmake_parse_arguments(S "" "" "OUTPUTS;COMMAND;DEPENDS;COMMENT" ${ARGN})
  get_property(done GLOBAL PROPERTY "POMKINS_ASSET_STEP_${scope}/${first_output}")
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY "POMKINS_ASSET_STEP_${scope}/${first_output}" TRUE)
  if(scope STREQUAL "common")
    set_property(GLOBAL APPEND PROPERTY POMKINS_COMMON_OUTPUTS ${S_OUTPUTS})
  endif()
  add_custom_command(OUTPUT ${S_OUTPUTS}
    COMMAND ${S_COMMAND}
    DEPENDS ${S_DEPENDS}
    COMMENT "${S_COMMENT}"
    VERBATIM)
endfunction()

# pomkins_edition_assets(EDITION <name> FOLDER <asset folder name> DEST <dir>)
# Defines the target assets_<name> (built by default) that fills DEST; the global properties
# POMKINS_ASSETS_DIR_<name> and POMKINS_ASSETS_FOLDER_<name> give its path and folder name to the apps.
function(pomkins_edition_assets)
  cmake_parse_arguments(A "" "EDITION;FOLDER;DEST" "" ${ARGN})
  if(NOT A_EDITION OR NOT A_FOLDER OR NOT A_DEST)
    message(FATAL_ERROR "pomkins_edition_assets needs EDITION, FOLDER and DEST")
  endif()
  set(src_root "${PROJECT_SOURCE_DIR}/assets")
  set(made_root "${CMAKE_BINARY_DIR}/assets_made")

  # The merged file list: relative path -> source file and the scope it comes from.
  set(rels "")
  foreach(layer common ${A_EDITION})
    if(NOT IS_DIRECTORY "${src_root}/${layer}")
      continue()
    endif()
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${src_root}/${layer}" CONFIGURE_DEPENDS
      "${src_root}/${layer}/*")
    foreach(rel ${found})
      get_filename_component(fname "${rel}" NAME)
      if(rel MATCHES "(^|/)\\." OR fname STREQUAL "README.md")
        continue()
      endif()
      list(APPEND rels "${rel}")
      set("src_${rel}" "${src_root}/${layer}/${rel}")
      set("scope_${rel}" "${layer}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES rels)
  list(SORT rels)

  set(atlas_dirs "")
  set(skeletons "")
  set(plain "")
  set(fonts "")
  set(sounds "")
  set(soundlibs "")
  foreach(rel ${rels})
    if(rel MATCHES "^gfx/(.+)/[^/]+\\.svg$")
      set(dir "${CMAKE_MATCH_1}")
      list(APPEND atlas_dirs "${dir}")
      list(APPEND "atlas_${dir}" "${rel}")
    elseif(rel MATCHES "^gfx/[^/]+\\.svg$")
      message(WARNING "assets: ${src_${rel}} lies directly in gfx/; put it in an atlas folder (gfx/<atlas>/)")
    elseif(rel MATCHES "^font/.+\\.font\\.json$")
      list(APPEND fonts "${rel}")
    elseif(rel MATCHES "^audio/.+\\.soundlib\\.json$")
      list(APPEND soundlibs "${rel}")
    elseif(rel MATCHES "^audio/.+\\.([a-z0-9]+)\\.json$" AND CMAKE_MATCH_1 IN_LIST POMKINS_SOUND_EXTENSIONS)
      list(APPEND sounds "${rel}")
    elseif(rel MATCHES "^animation/[^/]+\\.skel\\.json$")
      list(APPEND skeletons "${rel}")
    else()
      list(APPEND plain "${rel}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES atlas_dirs)

  set(made "")   # pairs "<made file>|<relative path in the asset folder>"

  # Atlases: a scope of "common" when no picture of the folder comes from the edition.
  foreach(dir ${atlas_dirs})
    set(scope common)
    set(svgs "")
    foreach(rel ${atlas_${dir}})
      list(APPEND svgs "${src_${rel}}")
      if(NOT scope_${rel} STREQUAL "common")
        set(scope "${A_EDITION}")
      endif()
    endforeach()
    set(prefix "${made_root}/${scope}/gfx/${dir}")
    set(outs "")
    foreach(suffix "" "@2x" "@4x")
      foreach(ext png xml)
        list(APPEND outs "${prefix}${suffix}.${ext}")
        list(APPEND made "${prefix}${suffix}.${ext}|gfx/${dir}${suffix}.${ext}")
      endforeach()
    endforeach()
    _pomkins_asset_step(${scope} "gfx/${dir}.png"
      OUTPUTS ${outs}
      COMMAND $<TARGET_FILE:pomkins-atlas> --out "${prefix}" ${svgs}
      DEPENDS ${svgs} pomkins-atlas
      COMMENT "Atlas gfx/${dir} (${scope})")
  endforeach()

  foreach(rel ${fonts})
    string(REGEX REPLACE "\\.font\\.json$" "" stem "${rel}")
    set(scope "${scope_${rel}}")
    set(prefix "${made_root}/${scope}/${stem}")
    set(deps "${src_${rel}}" pomkins-font)
    # The font file the recipe names, so a changed font remakes the bitmap font.
    file(READ "${src_${rel}}" recipe_text)
    string(JSON font_file ERROR_VARIABLE json_error GET "${recipe_text}" font)
    if(NOT json_error)
      if(NOT IS_ABSOLUTE "${font_file}")
        get_filename_component(recipe_dir "${src_${rel}}" DIRECTORY)
        set(font_file "${recipe_dir}/${font_file}")
      endif()
      if(EXISTS "${font_file}")
        list(APPEND deps "${font_file}")
      endif()
    endif()
    _pomkins_asset_step(${scope} "${stem}.png"
      OUTPUTS "${prefix}.png" "${prefix}.fnt"
      COMMAND $<TARGET_FILE:pomkins-font> "${src_${rel}}" --out "${prefix}"
      DEPENDS ${deps}
      COMMENT "Bitmap font ${stem} (${scope})")
    list(APPEND made "${prefix}.png|${stem}.png" "${prefix}.fnt|${stem}.fnt")
  endforeach()

  foreach(rel ${sounds})
    string(REGEX REPLACE "\\.json$" "" target_rel "${rel}")
    set(scope "${scope_${rel}}")
    set(out "${made_root}/${scope}/${target_rel}")
    _pomkins_asset_step(${scope} "${target_rel}"
      OUTPUTS "${out}"
      COMMAND $<TARGET_FILE:pomkins-sound> "${src_${rel}}" --out "${out}"
      DEPENDS "${src_${rel}}" pomkins-sound
      COMMENT "Sound ${target_rel} (${scope})")
    list(APPEND made "${out}|${target_rel}")
  endforeach()

  # Skeletons: the recipe and its parts folder animation/<name>/.
  set(part_files "")
  foreach(rel ${skeletons})
    string(REGEX REPLACE "\\.skel\\.json$" "" stem "${rel}")
    set(scope "${scope_${rel}}")
    set(parts "")
    foreach(p ${plain})
      string(FIND "${p}" "${stem}/" at)
      if(at EQUAL 0)
        list(APPEND parts "${src_${p}}")
        list(APPEND part_files "${p}")
        if(NOT scope_${p} STREQUAL "common")
          set(scope "${A_EDITION}")
        endif()
      endif()
    endforeach()
    if(NOT TARGET pomkins-skeleton)
      message(STATUS "assets: ${rel} waits for the pomkins-skeleton tool")
      continue()
    endif()
    set(prefix "${made_root}/${scope}/${stem}")
    set(outs "")
    foreach(suffix "" "@2x" "@4x")
      list(APPEND outs "${prefix}${suffix}.png")
      list(APPEND made "${prefix}${suffix}.png|${stem}${suffix}.png")
    endforeach()
    _pomkins_asset_step(${scope} "${stem}.png"
      OUTPUTS ${outs}
      COMMAND $<TARGET_FILE:pomkins-skeleton> "${src_${rel}}" --out "${prefix}"
      DEPENDS "${src_${rel}}" ${parts} pomkins-skeleton
      COMMENT "Skeleton ${stem} (${scope})")
  endforeach()
  if(part_files)
    list(REMOVE_ITEM plain ${part_files})
  endif()

  # Descriptions filled in from the game table (assets/games.txt): the manifest's games, each game's
  # "next_screen" and the menu's buttons follow the games this edition ships.
  set(table "${src_root}/games.txt")
  if(EXISTS "${table}")
    include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GameTable.cmake")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    pomkins_read_game_table("${table}" G)
    pomkins_shipped_games(G "${A_EDITION}" shipped)
    set(filled "screen_xml/_screen_manifest.xml" "screen_xml/main_menu.xml")
    foreach(id ${shipped})
      set(rel "screen_xml/${G_${id}_DESCRIPTION}")
      if(NOT rel IN_LIST plain)
        message(FATAL_ERROR "game table: ${id} ships in the ${A_EDITION} edition, but no source makes ${rel}")
      endif()
      list(APPEND filled "${rel}")
    endforeach()
    foreach(rel ${filled})
      if(NOT rel IN_LIST plain)
        continue()
      endif()
      list(REMOVE_ITEM plain "${rel}")
      set(out "${made_root}/${A_EDITION}/${rel}")
      add_custom_command(OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DEDITION=${A_EDITION} -DSRC=${src_${rel}} -DOUT=${out}
          -DSHARED=${src_root}/shared_items.xml -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EditionDescription.cmake"
        DEPENDS "${src_${rel}}" "${table}" "${src_root}/shared_items.xml"
          "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EditionDescription.cmake"
          "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GameTable.cmake"
        COMMENT "Description ${rel} (${A_EDITION})"
        VERBATIM)
      list(APPEND made "${out}|${rel}")
    endforeach()
  endif()

  # Into the edition's folder: made products, then plain files (a made product wins over a plain file).
  set(outputs "")
  set(taken "")
  foreach(pair ${made})
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 from)
    list(GET parts 1 rel)
    list(APPEND taken "${rel}")
    add_custom_command(OUTPUT "${A_DEST}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${from}" "${A_DEST}/${rel}"
      DEPENDS "${from}"
      VERBATIM)
    list(APPEND outputs "${A_DEST}/${rel}")
  endforeach()
  foreach(rel ${plain})
    if(rel IN_LIST taken)
      message(WARNING "assets: ${src_${rel}} is replaced by a product of the same name in ${A_FOLDER}/")
      continue()
    endif()
    add_custom_command(OUTPUT "${A_DEST}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${src_${rel}}" "${A_DEST}/${rel}"
      DEPENDS "${src_${rel}}"
      VERBATIM)
    list(APPEND outputs "${A_DEST}/${rel}")
  endforeach()

  # Sound libraries: the recipe names its sounds relative to itself, so it is read from inside the assembled
  # folder, where the synthesised and the copied sounds already are.
  set(audio_outputs "")
  foreach(out ${outputs})
    if(out MATCHES "^${A_DEST}/audio/")
      list(APPEND audio_outputs "${out}")
    endif()
  endforeach()
  foreach(rel ${soundlibs})
    string(REGEX REPLACE "\\.soundlib\\.json$" "" target_rel "${rel}")
    if(NOT TARGET pomkins-soundlib)
      message(STATUS "assets: ${rel} waits for the pomkins-soundlib tool")
      continue()
    endif()
    get_filename_component(rel_dir "${rel}" DIRECTORY)
    get_filename_component(rel_name "${rel}" NAME)
    set(inside "${A_DEST}/${rel_dir}/.${rel_name}")
    set(out "${made_root}/${A_EDITION}/${target_rel}")
    add_custom_command(OUTPUT "${out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${made_root}/${A_EDITION}/${rel_dir}" "${A_DEST}/${rel_dir}"
      COMMAND ${CMAKE_COMMAND} -E copy "${src_${rel}}" "${inside}"
      COMMAND $<TARGET_FILE:pomkins-soundlib> "${inside}" "${out}"
      COMMAND ${CMAKE_COMMAND} -E remove "${inside}"
      DEPENDS "${src_${rel}}" pomkins-soundlib ${audio_outputs}
      COMMENT "Sound library ${target_rel} (${A_EDITION})"
      VERBATIM)
    add_custom_command(OUTPUT "${A_DEST}/${target_rel}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${out}" "${A_DEST}/${target_rel}"
      DEPENDS "${out}"
      VERBATIM)
    list(APPEND outputs "${A_DEST}/${target_rel}")
  endforeach()

  set(keep_list "${CMAKE_CURRENT_BINARY_DIR}/assets_${A_EDITION}.files")
  set(keep_text "")
  foreach(out ${outputs})
    file(RELATIVE_PATH rel "${A_DEST}" "${out}")
    string(APPEND keep_text "${rel}\n")
  endforeach()
  file(WRITE "${keep_list}" "${keep_text}")
  add_custom_target(assets_${A_EDITION} ALL
    COMMAND ${CMAKE_COMMAND} -DPOMKINS_PRUNE_DEST=${A_DEST} -DPOMKINS_PRUNE_LIST=${keep_list}
      -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
    DEPENDS ${outputs}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY POMKINS_EDITIONS ${A_EDITION})
  set_property(GLOBAL PROPERTY POMKINS_ASSETS_DIR_${A_EDITION} "${A_DEST}")
  set_property(GLOBAL PROPERTY POMKINS_ASSETS_FOLDER_${A_EDITION} "${A_FOLDER}")
  install(DIRECTORY "${A_DEST}/" DESTINATION "${CMAKE_INSTALL_BINDIR}/${A_FOLDER}")
endfunction()

# pomkins_common_assets(): after every edition: the target assets_common makes what the editions share, once;
# each edition's target waits for it, so no generator runs one of its steps twice at the same time.
function(pomkins_common_assets)
  get_property(outputs GLOBAL PROPERTY POMKINS_COMMON_OUTPUTS)
  add_custom_target(assets_common DEPENDS ${outputs})
  get_property(editions GLOBAL PROPERTY POMKINS_EDITIONS)
  foreach(edition ${editions})
    add_dependencies(assets_${edition} assets_common)
  endforeach()
endfunction()

# pomkins_app_assets(<target> EDITION <name>)
# For an edition's executable: builds its asset folder first, puts the executable beside the folder (so it finds
# it in the build tree as it does when installed) and passes the folder name as POMKINS_ASSET_FOLDER.
function(pomkins_app_assets target)
  cmake_parse_arguments(A "" "EDITION" "" ${ARGN})
  get_property(dest GLOBAL PROPERTY POMKINS_ASSETS_DIR_${A_EDITION})
  get_property(folder GLOBAL PROPERTY POMKINS_ASSETS_FOLDER_${A_EDITION})
  if(NOT dest)
    message(FATAL_ERROR "pomkins_app_assets: no assets for the edition \"${A_EDITION}\"")
  endif()
  get_filename_component(beside "${dest}" DIRECTORY)
  add_dependencies(${target} assets_${A_EDITION})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${beside}")
  target_compile_definitions(${target} PRIVATE POMKINS_ASSET_FOLDER="${folder}")
endfunction()
