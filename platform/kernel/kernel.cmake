# tw_kernel: the kernel's own part (files, drives, modules, processes, time,
# memory, text and the C run-time rules). A shared library, so that the
# program and every library it loads share one handle table, one current
# directory, one clock and one random generator.
add_library(tw_kernel SHARED
  src/attributes.cpp
  src/clock.cpp
  src/crt.cpp
  src/directories.cpp
  src/drives.cpp
  src/errors.cpp
  src/files.cpp
  src/find.cpp
  src/handles.cpp
  src/memory.cpp
  src/memory_status.cpp
  src/modules.cpp
  src/open_file.cpp
  src/paths.cpp
  src/pending_renames.cpp
  src/processes.cpp
  src/security.cpp
  src/share_modes.cpp
  src/system_info.cpp
  src/text.cpp
  src/time.cpp
  src/wildcard.cpp
  src/win_path.cpp
  src/wsprintf.cpp
)
target_include_directories(tw_kernel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
target_link_libraries(tw_kernel PUBLIC tw::machine PRIVATE tw::dl)
add_library(tw::kernel ALIAS tw_kernel)

add_subdirectory(tests)
