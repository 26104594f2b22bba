# One static library per source folder; sources are picked up from the folder itself.
# Unity builds cut a cold build (CI builds cold on two cores); day-to-day builds keep one file per unit.
option(VALDORA_UNITY "Compile each folder in a few unity batches" OFF)
set(VALDORA_UNITY_BATCH 8)
set(VALDORA_TEST_UNITY_BATCH 8)

set(VALDORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Test code is built to build fast, not to run fast: most of a cold build is the tests' templates, and
# light optimisation without debug information halves it. Set "-O0;-g" to step through a test.
set(VALDORA_TEST_OPTIONS -O1 -g0 CACHE STRING "Compiler options of the test programs")
set(VALDORA_PCH <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QObject> <memory>
    <functional> <vector>)
# Every target links the same Qt modules, so that all the tests can share one precompiled header: a header
# precompiled per target costs more than the rest of a small target's build.
set(VALDORA_QT Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network)

# The program's own targets read those headers first, as text, not precompiled: side by side, a library's
# unity batch took a quarter to a half less CPU without the precompiled header, and a source compiled on
# its own, syntax only, about a third less (loading it cost more than parsing what it holds). The tests keep
# theirs, which holds gtest as well and saved a little.
list(TRANSFORM VALDORA_PCH PREPEND "#include " OUTPUT_VARIABLE common_includes)
list(JOIN common_includes "\n" common_includes)
set(VALDORA_COMMON_HEADER ${CMAKE_BINARY_DIR}/valdora_common.h)
file(GENERATE OUTPUT ${VALDORA_COMMON_HEADER} CONTENT "#pragma GCC system_header\n${common_includes}\n")
function(valdora_common_headers target)
    target_compile_options(${target} PRIVATE "SHELL:-include \"${VALDORA_COMMON_HEADER}\"")
endfunction()

function(valdora_library name dir)
    cmake_parse_arguments(ARG "NO_UNITY" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    if(NOT srcs)
        # A folder whose first unit is still to come keeps the build whole.
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${VALDORA_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${VALDORA_QT})
    valdora_common_headers(${name})
    if(VALDORA_UNITY AND NOT ARG_NO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VALDORA_UNITY_BATCH})
    endif()
endfunction()

# One test executable per library, registered with CTest suite by suite. LONG names the suites (or "*": all
# of them) that take a minute or so: CTest starts them first, as a long one started last is the run's tail
# on two cores (a fresh build folder has no timings of an earlier run to order by).
function(valdora_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES;LONG" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    if(NOT srcs)
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    endif()
    add_executable(${name} ${srcs})
    target_compile_options(${name} PRIVATE ${VALDORA_WARNINGS} ${VALDORA_TEST_OPTIONS})
    target_link_libraries(${name} PRIVATE valdora_testsupport ${ARG_DEPS} ${VALDORA_QT} Qt6::Test GTest::gtest
        GTest::gmock)
    target_precompile_headers(${name} REUSE_FROM valdora_testpch)
    # A test source's compile is nearly all the fixture's, gtest's and Qt's templates instantiated again:
    # eight in a batch took 60 % less CPU than eight objects (scripts/includes.sh checks each on its own).
    if(VALDORA_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${VALDORA_TEST_UNITY_BATCH})
        # In a batch every source but the first is read as an included file, and a test's fixture in an
        # anonymous namespace is then reported as if a header held it.
        target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    # No test header needs moc, so the target's moc file is empty: loading the precompiled header cost more
    # than the rest of it (a header that needs moc later still compiles there, only without the header).
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(NOT ARG_PROPERTIES)
        set(ARG_PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    set(VALDORA_LONG_SUITES "${ARG_LONG}")
    valdora_suite_tests(${name} ${ARG_PROPERTIES})
endfunction()

# One CTest test per test suite of a test program (cmake/SuiteTests.cmake), listed when CTest starts and
# again whenever the program was built anew; `ctest -R Suite` runs a suite, and the program itself
# (--gtest_filter) one test.
function(valdora_suite_tests name)
    valdora_suite_tests_as(${name} ${name} "" ${ARGN})
endfunction()

# The same, the tests named `alias`:Suite, only the suites in `only` (all when empty).
function(valdora_suite_tests_as name alias only)
    set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${alias}_suites.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${alias}_include.cmake)
    set(script ${PROJECT_SOURCE_DIR}/cmake/SuiteTests.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS \"$<TARGET_FILE:${name}>\")
    if(NOT EXISTS \"${tests_file}\" OR NOT \"${tests_file}\" IS_NEWER_THAN \"$<TARGET_FILE:${name}>\"
       OR NOT \"${tests_file}\" IS_NEWER_THAN \"${script}\"
       OR NOT \"${tests_file}\" IS_NEWER_THAN \"${include_file}\")
        set(EXE [==[$<TARGET_FILE:${name}>]==])
        set(NAME ${alias})
        set(OUT [==[${tests_file}]==])
        set(PROPS [==[${ARGN}]==])
        set(LONG [==[${VALDORA_LONG_SUITES}]==])
        set(ONLY [==[${only}]==])
        include(\"${script}\")
    endif()
    include(\"${tests_file}\")
else()
    add_test(${alias}_NOT_BUILT ${alias}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
