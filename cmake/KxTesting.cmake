# kx_add_test(NAME SOURCES ... [LIBS ...] [PAYLOADS] [TIMEOUT s])
# One GoogleTest program; each of its tests becomes a ctest test that runs under
# wine64 in the session that tests/harness/run-tests.sh prepared (prefix, display,
# code page 936). Every run has a time limit: some GDI+ calls abort under Wine.
# SERIAL tests run alone: they drive the display's one mouse cursor.
function(kx_add_test name)
    cmake_parse_arguments(T "PAYLOADS;SERIAL" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kx_test_support)
    if(T_PAYLOADS)
        kx_embed_payloads(${name})
    endif()
    set(serial FALSE)
    if(T_SERIAL)
        set(serial TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "LANG=zh_CN.UTF-8" RUN_SERIAL ${serial})
endfunction()

# kx_add_bench(NAME SOURCES ... [LIBS ...] [PAYLOADS]): a benchmark program in build/<arch>/bench/.
function(kx_add_bench name)
    cmake_parse_arguments(B "PAYLOADS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    if(B_PAYLOADS)
        kx_embed_payloads(${name})
    endif()
endfunction()
