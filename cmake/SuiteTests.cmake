# Run by CTest before the tests (valdora_suite_tests in Valdora.cmake): lists the test program's tests and
# writes one CTest test per test suite, all of the suite's tests run in one process. A process per test
# started the program's libraries and a Qt application about 3,000 times, most of the test run's time.
# Included with EXE (the program), NAME (its target, or the name of a second run of it), OUT (the file to
# write), PROPS (the tests' properties), LONG (the suites to start first, or "*") and ONLY (the suites to
# run, all when empty) set. A test is named after the program and the
# suite (test_counter:VendaBalcaoTest): two programs may have a suite of one name.
execute_process(COMMAND "${EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
endif()

set(props "")
foreach(p IN LISTS PROPS)
    string(APPEND props " [==[${p}]==]")
endforeach()
set(script "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    # A suite's line starts at the first column: "Suite." or "Prefix/Suite/0.  # TypeParam = ...".
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        set(wanted TRUE)
        if(ONLY)
            list(FIND ONLY "${suite}" found)
            if(found EQUAL -1)
                set(wanted FALSE)
            endif()
        endif()
        if(wanted AND NOT suite MATCHES "^DISABLED_|/DISABLED_")
            string(APPEND script
                "add_test([==[${NAME}:${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n")
            set(suite_props "${props}")
            list(FIND LONG "${suite}" long)
            if(LONG STREQUAL "*" OR long GREATER -1)
                string(APPEND suite_props " COST 1000")
            endif()
            if(suite_props)
                string(APPEND script
                    "set_tests_properties([==[${NAME}:${suite}]==] PROPERTIES${suite_props})\n")
            endif()
        endif()
    endif()
endforeach()
file(WRITE "${OUT}" "${script}")
