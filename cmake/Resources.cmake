# tw_add_resources(target script.rc [INCLUDES dir...] [CODEPAGE n] [DEPENDS file...])
#
# Compiles a module's resource script with windres into a .res stream at build
# time, turns the stream into a generated C++ source holding its bytes, and adds
# that source to the target, which then carries its own resources: at load time
# the stream is registered under the module's handle, so FindResource and
# LoadString on that handle find it. The bytes also sit in the ELF section
# ".tw_resources", where the version functions read them from the file.
#
# Use it once per module (program or shared library) target. The script is read
# as UTF-8 unless CODEPAGE says otherwise; headers it includes are looked up in
# the script's folder, the INCLUDES folders and the target's include folders, and
# are preprocessed as C with RC_INVOKED defined. Files the script names (bitmaps,
# icons, cursors) are found relative to the script's folder; those of that folder
# are dependencies, DEPENDS adds others.
include_guard(GLOBAL)

find_program(TW_WINDRES x86_64-w64-mingw32-windres)
find_program(TW_RC_PREPROCESSOR cpp)

# The windres command line that preprocesses with the host's cpp (binutils
# alone has no preprocessor of its own).
set(TW_WINDRES_COMMAND ${TW_WINDRES}
  --preprocessor=${TW_RC_PREPROCESSOR}
  --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)

function(tw_add_resources target script)
  cmake_parse_arguments(ARG "" "CODEPAGE" "INCLUDES;DEPENDS" ${ARGN})
  if(NOT TW_WINDRES OR NOT TW_RC_PREPROCESSOR)
    message(FATAL_ERROR "tw_add_resources: needs x86_64-w64-mingw32-windres (binutils-mingw-w64-x86-64) and cpp")
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE" AND NOT type STREQUAL "SHARED_LIBRARY" AND NOT type STREQUAL "MODULE_LIBRARY")
    # A static library's generated object would be dropped by the linker, as
    # nothing refers to it, and the resources would belong to no module.
    message(FATAL_ERROR "tw_add_resources: ${target} is no program or shared library; resources belong to a module")
  endif()
  get_target_property(already ${target} TW_RESOURCE_SCRIPT)
  if(already)
    message(FATAL_ERROR "tw_add_resources: ${target} already carries ${already}; a module has one script")
  endif()
  set_target_properties(${target} PROPERTIES TW_RESOURCE_SCRIPT ${script})
  if(NOT ARG_CODEPAGE)
    set(ARG_CODEPAGE 65001)
  endif()

  get_filename_component(script_path ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(script_dir ${script_path} DIRECTORY)
  get_filename_component(name ${script_path} NAME_WE)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.resources)
  set(res ${out_dir}/${name}.res)
  set(source ${out_dir}/${name}.res.cpp)

  set(include_flags -I${script_dir})
  foreach(dir IN LISTS ARG_INCLUDES)
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND include_flags -I${dir})
  endforeach()
  set(target_includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")

  file(GLOB script_files CONFIGURE_DEPENDS
    ${script_dir}/*.bmp ${script_dir}/*.ico ${script_dir}/*.cur ${script_dir}/*.dlg)

  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(OUTPUT ${res}
    COMMAND ${TW_WINDRES_COMMAND}
      --preprocessor-arg=-MD --preprocessor-arg=-MF --preprocessor-arg=${res}.d
      --preprocessor-arg=-MT --preprocessor-arg=${res}
      -c ${ARG_CODEPAGE} ${include_flags}
      "$<$<BOOL:${target_includes}>:-I$<JOIN:${target_includes},;-I>>"
      -O res -i ${script_path} -o ${res}
    DEPENDS ${script_path} ${script_files} ${ARG_DEPENDS}
    DEPFILE ${res}.d
    WORKING_DIRECTORY ${script_dir}
    COMMAND_EXPAND_LISTS
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  add_custom_command(OUTPUT ${source}
    COMMAND tw_res_embed ${res} ${source}
    DEPENDS ${res} tw_res_embed
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  target_link_libraries(${target} PRIVATE tw_resources)
endfunction()
