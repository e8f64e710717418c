# Build conventions shared by every folder.
include_guard(GLOBAL)

option(TW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TW_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)
option(TW_BENCH "Build the benchmarks under bench/" OFF)

# Deliverables go to build/bin under the names the machine knows them by.
set(TW_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(TW_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${TW_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${TW_BIN_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The Windows API is full of unused parameters by contract.
  add_compile_options(-Wno-unused-parameter)
  # Before 13, GCC reports -Wrestrict inside libstdc++'s own string code
  # when it inlines at -O2 and above: false positives, none in our code.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-restrict)
  endif()
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # The framework's control classes give Create the signatures of their kind,
  # hiding the window's own, as the framework has always done.
  add_compile_options(-Wno-unused-parameter -Wno-overloaded-virtual)
endif()

if(TW_FUZZ)
  # Every library a fuzz target links is instrumented too, so the fuzzer sees
  # coverage and the sanitizers see faults inside the code under test.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TW_SANITIZE)
  add_compile_options(-O1)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

find_package(Threads REQUIRED)
# The dynamic loader's library as a target, for every link item is one.
add_library(tw::dl INTERFACE IMPORTED GLOBAL)
set_property(TARGET tw::dl PROPERTY INTERFACE_LINK_LIBRARIES ${CMAKE_DL_LIBS})
find_package(GTest REQUIRED)
include(GoogleTest)
# tw_add_resources(target script.rc): compiles a module's resources into it.
include(${CMAKE_CURRENT_LIST_DIR}/Resources.cmake)

# tw_add_subdirectories(dir...): adds each folder, in order.
function(tw_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# tw_windows_library(target NAME file.dll SOURCES ...): a shared object that the
# machine loads under its Windows name (timelay.dll, recstore.dll).
function(tw_windows_library target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  string(REGEX REPLACE "\\.[^.]*$" "" base ${ARG_NAME})
  string(REGEX MATCH "\\.[^.]*$" ext ${ARG_NAME})
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${base} SUFFIX ${ext})
  if(ARG_LIBS)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# tw_add_test(name SOURCES ... LIBS ... [LABELS ...]): one GoogleTest binary,
# registered with ctest case by case.
function(tw_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TW_TEST_BIN_DIR})
  target_compile_definitions(${name} PRIVATE
    TW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TW_BINARY_DIR="${CMAKE_BINARY_DIR}" TW_BIN_DIR="${TW_BIN_DIR}")
  # Tests never open a real window, even on a desktop with a display.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "TIDEWICK_HEADLESS=1" DISCOVERY_TIMEOUT 60)
endfunction()

# tw_add_fuzzer(name SOURCES ... LIBS ... CORPUS dir): a libFuzzer target under
# TW_FUZZ; otherwise a replay program that ctest runs over the corpus, so every
# kept crash input stays a regression test.
function(tw_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(TW_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    add_test(NAME ${name}.replay COMMAND ${name} ${ARG_CORPUS})
    set_tests_properties(${name}.replay PROPERTIES LABELS fuzz)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY TW_FUZZERS "${name}|${ARG_CORPUS}")
endfunction()

# tw_write_link_table(file): one line a library link between the tree's own
# targets, "TARGET-FOLDER|LINKED-FOLDER|TARGET|LINKED", folders relative to
# the source tree, for the layering check. Run once all folders are added.
function(tw_write_link_table file)
  set(dirs ${CMAKE_SOURCE_DIR})
  set(targets)
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(sub DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    get_property(own DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND dirs ${sub})
    list(APPEND targets ${own})
  endwhile()
  set(lines)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(from ${target} SOURCE_DIR)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(linked IN LISTS links interface)
      if(NOT TARGET "${linked}")
        continue()
      endif()
      get_target_property(aliased ${linked} ALIASED_TARGET)
      if(aliased)
        set(linked ${aliased})
      endif()
      get_target_property(imported ${linked} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(to ${linked} SOURCE_DIR)
      file(RELATIVE_PATH from_rel ${CMAKE_SOURCE_DIR} ${from})
      file(RELATIVE_PATH to_rel ${CMAKE_SOURCE_DIR} ${to})
      list(APPEND lines "${from_rel}|${to_rel}|${target}|${linked}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES lines)
  string(REPLACE ";" "\n" text "${lines}")
  file(WRITE ${file} "${text}\n")
endfunction()
