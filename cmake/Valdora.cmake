# One static library per source folder; sources are picked up from the folder itself.
set(VALDORA_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(VALDORA_PCH <QString> <QStringList> <QVariant> <QList> <QHash> <QDate> <QDateTime> <memory> <functional>)

function(valdora_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${VALDORA_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${VALDORA_PCH})
endfunction()

# One test executable per library, registered with CTest test by test.
function(valdora_test name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    add_executable(${name} ${srcs})
    target_compile_options(${name} PRIVATE ${VALDORA_WARNINGS})
    target_link_libraries(${name} PRIVATE valdora_testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
    target_precompile_headers(${name} PRIVATE ${VALDORA_PCH} <gtest/gtest.h>)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
