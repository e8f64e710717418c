# Checks that no library of a platform layer includes a header of a higher
# layer. Run as: cmake -DROOT=<platform dir> -P check_layers.cmake
#
# Each entry: layer folder = rank. Layers beside the window manager (shell,
# toolhelp) share its rank, and <windows.h> is for the system's code only.
set(layers
  "base=0" "machine=1" "kernel=2" "resources=3" "version=4" "framework/core=5"
  "gdi=6" "user=7" "shell=8" "commdlg=8" "dde=8" "ole=8" "dos=8" "toolhelp=8" "framework/windows=9" "presenter=10" "umbrella=99")

set(header_rank)
foreach(entry IN LISTS layers)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_of_${folder} ${rank})
  file(GLOB_RECURSE headers RELATIVE ${ROOT}/${folder}/include ${ROOT}/${folder}/include/*.h)
  # The kernel's profile and registry folders publish headers of their own.
  if(folder STREQUAL "kernel")
    foreach(part profile registry)
      file(GLOB_RECURSE more RELATIVE ${ROOT}/kernel/${part}/include ${ROOT}/kernel/${part}/include/*.h)
      list(APPEND headers ${more})
    endforeach()
  endif()
  foreach(h IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${h} id)
    set(header_${id} ${rank})
    set(header_${id}_layer ${folder})
  endforeach()
endforeach()

set(faults 0)
foreach(entry IN LISTS layers)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    # Tests may use any layer; so may the folder's own build helpers.
    if(source MATCHES "/tests/")
      continue()
    endif()
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
      string(MAKE_C_IDENTIFIER ${name} id)
      if(DEFINED header_${id} AND header_${id} GREATER rank)
        message(SEND_ERROR "${source}: includes <${name}> of the higher layer ${header_${id}_layer}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes reach a higher layer")
endif()
message(STATUS "layers: every include stays at its layer or below")
