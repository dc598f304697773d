# The build for the browser (the web preset): the core compiled to WebAssembly by emscripten.
# Emscripten's libraries come prebuilt; its ports (SDL and the like) cannot be fetched, so the
# page is reached through library_velmira.js alone.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The toolchain looks only inside emscripten's own system folder; stb's headers are Debian's.
find_path(STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Debian's GoogleTest sources, compiled like the core.
if(VELMIRA_BUILD_TESTS AND NOT TARGET GTest::gtest)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(library gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endif()

# Programs of the desktop build that neither the page nor the tests need.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL
               set_target_properties velmira-soak velmira-replay PROPERTIES EXCLUDE_FROM_ALL TRUE)
# The programs that read the source tree's files (the golden frames, the replay fixtures) see
# the real file system under Node; the others keep emscripten's own, in which a test can catch
# what the game writes to stderr. The embed step is built for the build machine.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL
               set_property TARGET draw_golden_tests replay_tests
               APPEND PROPERTY LINK_OPTIONS -sNODERAWFS=1)
