# The installation engine: destinations, file groups, sources and diskettes,
# the file installer, the uninstall log, shared-DLL counts and file types,
# and the error report (whose profile exception the readers throw).
# A static library that the setup program links; its resources
# (engine_resources.rc) go into the program's own script.
set(tw_setup_engine_sources
  destination.cpp
  error_report.cpp
  file_group.cpp
  file_installer.cpp
  file_type.cpp
  insert_diskette_dialog.cpp
  install_engine.cpp
  removal_guard.cpp
  shared_dll.cpp
  source_item.cpp
  uninstall_log.cpp
)
list(TRANSFORM tw_setup_engine_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
add_library(tw_setup_engine STATIC ${tw_setup_engine_sources})
add_library(tw::setup_engine ALIAS tw_setup_engine)
target_include_directories(tw_setup_engine PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tw_setup_engine PUBLIC tw::support tw::profile tw::afx)

# Each tests/engine_*_test.cpp is one test program carrying the engine's and
# the support library's strings and dialog; the other tests/engine_*.cpp files
# are helpers linked into each.
file(GLOB tw_setup_engine_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests/*_test.cpp)
list(FILTER tw_setup_engine_tests INCLUDE REGEX "/(destination|file_group|source_item|file_installer|uninstall_log|removal_guard|shared_dll|file_type|install_engine)[a-z_]*_test\\.cpp$")
set(tw_setup_engine_test_helpers ${CMAKE_CURRENT_LIST_DIR}/tests/engine_testing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/file_holder.cpp)
foreach(test IN LISTS tw_setup_engine_tests)
  get_filename_component(name ${test} NAME_WE)
  tw_add_test(setup_${name} SOURCES ${test} ${tw_setup_engine_test_helpers} LIBS tw_setup_engine tw_support_testing)
  target_include_directories(setup_${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests)
  tw_add_resources(setup_${name} tests/engine_test.rc)
endforeach()

# A second process that holds a file open, for the replacement at the next start.
add_executable(setup_hold_file ${CMAKE_CURRENT_LIST_DIR}/tests/programs/hold_file.cpp)
target_link_libraries(setup_hold_file PRIVATE tw::windows tw::kernel)
set_target_properties(setup_hold_file PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TW_TEST_BIN_DIR})
foreach(test IN LISTS tw_setup_engine_tests)
  get_filename_component(name ${test} NAME_WE)
  add_dependencies(setup_${name} setup_hold_file tw-reboot tw-reg)
  target_compile_definitions(setup_${name} PRIVATE TW_HOLD_FILE="$<TARGET_FILE:setup_hold_file>")
endforeach()

# The product's four self-registering libraries, as the tests need them.
foreach(lib asfltr imfltr imgservr proxy)
  tw_windows_library(setup_selfreg_${lib} NAME ${lib}.dll SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/programs/self_registering.cpp)
  target_compile_definitions(setup_selfreg_${lib} PRIVATE TW_LIBRARY_NAME="${lib}")
  set_target_properties(setup_selfreg_${lib} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/setup/selfreg)
  add_dependencies(setup_file_type_test setup_selfreg_${lib})
endforeach()
target_compile_definitions(setup_file_type_test PRIVATE TW_SELFREG_DIR="${CMAKE_BINARY_DIR}/setup/selfreg")
