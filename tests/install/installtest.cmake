# Run by CTest: install, check the installed files, build and run a consumer.
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Failed (${result}): ${ARGN}\n${out}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

# Libraries with their versioned SONAME.
foreach(library Scrivane6 TylFramework Lexicor)
    set(real "${prefix}/${LIBDIR}/lib${library}.so.${VERSION}")
    if(NOT EXISTS "${real}" OR NOT EXISTS "${prefix}/${LIBDIR}/lib${library}.so.${SOVERSION}"
       OR NOT EXISTS "${prefix}/${LIBDIR}/lib${library}.so")
        message(FATAL_ERROR "lib${library}.so, .so.${SOVERSION} or .so.${VERSION} not installed")
    endif()
    run(readelf -d "${real}")
    if(NOT run_output MATCHES "\\(SONAME\\)[^\n]*\\[lib${library}\\.so\\.${SOVERSION}\\]")
        message(FATAL_ERROR "lib${library} lacks the SONAME lib${library}.so.${SOVERSION}:\n${run_output}")
    endif()
endforeach()

# Headers: every forwarding header, and no private one.
set(include_root "${prefix}/${INCLUDEDIR}/Scrivane6")
file(GLOB_RECURSE private_headers "${include_root}/*_p.h")
if(private_headers)
    message(FATAL_ERROR "private headers installed: ${private_headers}")
endif()
file(GLOB_RECURSE installed RELATIVE "${include_root}" "${include_root}/*")
set(includes "")
set(count 0)
foreach(header IN LISTS installed)
    if(header MATCHES "^[^.]+$")
        string(APPEND includes "#include <${header}>\n")
        math(EXPR count "${count} + 1")
    endif()
endforeach()
foreach(required TylLocalizedString TylPluralHandlingSpinBox)
    if(NOT EXISTS "${include_root}/${required}")
        message(FATAL_ERROR "forwarding header ${required} not installed")
    endif()
endforeach()
file(WRITE "${WORK_DIR}/allheaders.h" "${includes}")
message(STATUS "Consumer includes ${count} forwarding headers")

# A consumer through the CMake package.
run(${CMAKE_COMMAND} -S "${APP_SOURCE_DIR}" -B "${WORK_DIR}/app"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
    -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
    -DALL_HEADERS=${WORK_DIR}/allheaders.h
    -DEXPECTED_PREFIX=${prefix})
run(${CMAKE_COMMAND} --build "${WORK_DIR}/app")
run("${WORK_DIR}/app/consumer")
message(STATUS "${run_output}")
# An installed catalogue is found next to the moved libraries.
file(COPY "${TEST_CATALOGUE}" DESTINATION "${prefix}/${LOCALEDIR}/xx/LC_MESSAGES")
run(${CMAKE_COMMAND} -E env --unset=TYL_LOCALEDIR LANGUAGE=xx "${WORK_DIR}/app/consumer" xx)
message(STATUS "${run_output}")

# The same through pkg-config.
set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
run(pkg-config --cflags --libs scrivane6)
string(STRIP "${run_output}" flags)
if(NOT flags MATCHES "-I[^ ]*/include/Scrivane6" OR NOT flags MATCHES "-lScrivane6")
    message(FATAL_ERROR "pkg-config gives unexpected flags: ${flags}")
endif()
separate_arguments(flag_list UNIX_COMMAND "${flags}")
separate_arguments(extra_list UNIX_COMMAND "${CXX_FLAGS}")
run(${CXX_COMPILER} -std=c++17 -fPIC ${extra_list} "${APP_SOURCE_DIR}/pkgconfig.cpp"
    -o "${WORK_DIR}/pkgconfig-consumer" ${flag_list} "-Wl,-rpath,${prefix}/${LIBDIR}")
run("${WORK_DIR}/pkgconfig-consumer")
