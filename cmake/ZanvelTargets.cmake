# Targets are made from the folders they own: adding a source or test file needs no CMake edit, only a
# run of the configure step (cmake -S . -B <build folder>), which globs the folders again. The globs are
# not checked on every build: that check started CMake on each build, even one with nothing to do.

# zanvel_library(NAME DIRS dir... LIBS lib... INCLUDES dir...)
# A static library of every .cpp/.c below DIRS; an interface library while the folders are empty.
function(zanvel_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;INCLUDES" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${ZANVEL_INCLUDE_ROOTS} ${ARG_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ZANVEL_INCLUDE_ROOTS} ${ARG_INCLUDES})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# Paths every test and tool can rely on.
function(zanvel_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    ZANVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZANVEL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ZANVEL_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata"
    ZANVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# One GoogleTest executable per folder under tests/ that holds .cpp files: tests/charts -> test_charts,
# tests/platform/audio -> test_platform_audio. tests/support is linked into all of them.
function(zanvel_tests)
  # The longest game test, four bots playing a real song, ran past 280 s beside other work on a 15-core
  # machine under a load of 75; it allows its game 900 s, and ctest a little more.
  set(ZANVEL_GAME_TEST_TIMEOUT 1200 CACHE STRING "Time limit of each test that starts the game executable, in seconds")
  # How many tests that start the game run at once (each is one to three games); ctest reads the slots
  # from the resource file written here when scripts/test passes it.
  set(ZANVEL_GAME_TEST_SLOTS 3 CACHE STRING "Tests that start the game executable run at most this many at once")
  file(WRITE ${PROJECT_BINARY_DIR}/game-test-slots.json
       "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"games\": [{\"id\": \"0\", \"slots\": ${ZANVEL_GAME_TEST_SLOTS}}]}]}\n")
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB support ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(testsupport STATIC ${support})
  target_link_libraries(testsupport PUBLIC game GTest::gtest GTest::gmock)
  zanvel_test_definitions(testsupport)
  target_compile_definitions(testsupport PUBLIC ZANVEL_EXECUTABLE="$<TARGET_FILE:zanvel>")

  file(GLOB_RECURSE test_sources ${PROJECT_SOURCE_DIR}/tests/*.cpp)
  set(dirs "")
  foreach(src IN LISTS test_sources)
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${dir})
    if(NOT rel MATCHES "^(support|fuzz|fixtures)(/|$)")
      list(APPEND dirs ${rel})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(rel IN LISTS dirs)
    string(REPLACE "/" "_" suffix ${rel})
    file(GLOB sources ${PROJECT_SOURCE_DIR}/tests/${rel}/*.cpp)
    add_executable(test_${suffix} ${sources})
    target_link_libraries(test_${suffix} PRIVATE testsupport)
    zanvel_test_definitions(test_${suffix})
    # Tests that start the real executable need it built first.
    add_dependencies(test_${suffix} zanvel)
    # Tests that start game executables (tests/app) are heavy: each runs whole games, some two at
    # once, whose software rendering and audio threads load every core. Each takes one of a few game
    # slots, so only that many run at once beside the light tests and a busy machine slows them without
    # starving them; their limit is a wide margin over the longest measured run.
    set(limits TIMEOUT 300)
    if(rel STREQUAL "app")
      set(limits TIMEOUT ${ZANVEL_GAME_TEST_TIMEOUT} RESOURCE_GROUPS games:1 LABELS game)
    endif()
    gtest_discover_tests(test_${suffix} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
                 ${limits})
  endforeach()
endfunction()

# tests/fuzz/fuzz_<name>.cpp -> a libFuzzer program, run by ctest for ZANVEL_FUZZ_SECONDS from the
# seeds in tests/fuzz/corpus/<name>/ (new inputs go to the build folder, never the source tree).
function(zanvel_fuzz_targets)
  set(ZANVEL_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz target runs under ctest")
  # A fixed seed makes a run repeatable, so a commit passes or fails the same way each time; 0 draws
  # a fresh seed, for longer hunts whose finds are added to the seeds.
  set(ZANVEL_FUZZ_SEED 1 CACHE STRING "libFuzzer seed for the ctest runs (0: random)")
  file(GLOB harnesses ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
  foreach(src IN LISTS harnesses)
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" short ${name})
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE game)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    zanvel_test_definitions(${name})
    set(work ${PROJECT_BINARY_DIR}/fuzz-corpus/${short})
    file(MAKE_DIRECTORY ${work})
    set(seeds ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${short})
    set(args -max_total_time=${ZANVEL_FUZZ_SECONDS} -seed=${ZANVEL_FUZZ_SEED} -rss_limit_mb=2048 -timeout=10 ${work})
    if(EXISTS ${seeds})
      list(APPEND args ${seeds})
    endif()
    add_test(NAME ${name} COMMAND ${name} ${args})
  endforeach()
endfunction()

# bench/bench_<area>.cpp -> bench_<area>.
function(zanvel_benchmarks)
  find_package(benchmark REQUIRED)
  file(GLOB benches ${PROJECT_SOURCE_DIR}/bench/bench_*.cpp)
  foreach(src IN LISTS benches)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE game benchmark::benchmark benchmark::benchmark_main)
    zanvel_test_definitions(${name})
  endforeach()
  # The time stretcher is judged against Rubber Band; only this benchmark links it (see scripts/setup).
  pkg_check_modules(RUBBERBAND REQUIRED IMPORTED_TARGET rubberband>=3.0)
  target_link_libraries(bench_audio_stretch PRIVATE PkgConfig::RUBBERBAND)
endfunction()
