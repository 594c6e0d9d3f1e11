# The engine is one object library built from every source file under it, so
# adding a file never needs an edit here. Object libraries, not static ones:
# components register themselves from static initialisers, which a static
# library would drop. Executables therefore link the engine (and the game) directly.
function(luminata_room name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest binary per folder of tests/unit/.
function(luminata_test_folder name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    LUMINATA_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    LUMINATA_CONTENT_DIR="${LUMINATA_CONTENT_DIR}")
  include(GoogleTest)
  # Parameterised cases are named by index: printed values of structs would put
  # raw bytes (and addresses) into the test names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
