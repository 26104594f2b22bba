# One static library per source folder; sources are picked up from the folder itself.
# Unity builds cut a cold build (CI builds cold on two cores); day-to-day builds keep one file per unit.
option(VALDORA_UNITY "Compile each folder in a few unity batches" OFF)
set(VALDORA_UNITY_BATCH 8)

set(VALDORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# Test code is built to build fast, not to run fast: most of a cold build is the tests' templates, and
# light optimisation without debug information halves it. Set "-O0;-g" to step through a test.
set(VALDORA_TEST_OPTIONS -O1 -g0 CACHE STRING "Compiler options of the test programs")
set(VALDORA_PCH <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <QObject> <memory>
    <functional> <vector>)
# Every target links the same Qt modules, so that all of them can share one precompiled header: a header
# precompiled per target costs more than the rest of a small target's build.
set(VALDORA_QT Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network)

add_library(valdora_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(valdora_pch PUBLIC ${VALDORA_QT})
target_compile_options(valdora_pch PRIVATE ${VALDORA_WARNINGS})
target_precompile_headers(valdora_pch PRIVATE ${VALDORA_PCH})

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
    target_precompile_headers(${name} REUSE_FROM valdora_pch)
    if(VALDORA_UNITY AND NOT ARG_NO_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VALDORA_UNITY_BATCH})
    endif()
endfunction()

# One test executable per library, registered with CTest test by test.
function(valdora_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS;PROPERTIES" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    if(NOT srcs)
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    endif()
    add_executable(${name} ${srcs})
    target_compile_options(${name} PRIVATE ${VALDORA_WARNINGS} ${VALDORA_TEST_OPTIONS})
    target_link_libraries(${name} PRIVATE valdora_testsupport ${ARG_DEPS} ${VALDORA_QT} Qt6::Test GTest::gtest
        GTest::gmock)
    target_precompile_headers(${name} REUSE_FROM valdora_testpch)
    if(VALDORA_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VALDORA_UNITY_BATCH})
        # A test deriving from a file's own fixture reads, in a batch, like one declared in a header.
        target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    if(NOT ARG_PROPERTIES)
        set(ARG_PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
endfunction()
