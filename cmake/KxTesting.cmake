# kx_add_test(NAME SOURCES ... [LIBS ...] [PAYLOADS] [TIMEOUT s] [RESOURCE_LOCK name] [ENV VAR=value])
# One GoogleTest program; each of its tests becomes a ctest test that runs under
# wine64 in the session that tests/harness/run-tests.sh prepared (prefix, display,
# code page 936). Every run has a time limit: some GDI+ calls abort under Wine.
# RESOURCE_LOCK keeps tests that share one resource of the prefix (e.g. the system
# folder's files) from running at the same time as each other. SERIAL tests run alone:
# they drive the display's one mouse cursor.
function(kx_add_test name)
    cmake_parse_arguments(T "PAYLOADS;SERIAL" "TIMEOUT;RESOURCE_LOCK;ENV" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kx_test_support)
    if(T_PAYLOADS)
        kx_embed_payloads(${name})
    endif()
    set(props TIMEOUT ${T_TIMEOUT} ENVIRONMENT "LANG=zh_CN.UTF-8")
    if(T_ENV)
        # One more variable; a second ENVIRONMENT entry would not survive test discovery.
        string(FIND "${T_ENV}" "=" eq)
        string(SUBSTRING "${T_ENV}" 0 ${eq} env_name)
        math(EXPR eq "${eq} + 1")
        string(SUBSTRING "${T_ENV}" ${eq} -1 env_value)
        list(APPEND props ENVIRONMENT_MODIFICATION "${env_name}=set:${env_value}")
    endif()
    if(T_RESOURCE_LOCK)
        list(APPEND props RESOURCE_LOCK ${T_RESOURCE_LOCK})
    endif()
    if(T_SERIAL)
        list(APPEND props RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${props})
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
