# Run by CTest: builds the libraries in a tree of their own with Debian's
# layout (prefix /usr, libdir lib/x86_64-linux-gnu), installs them into a
# DESTDIR, checks the installed files, then builds and runs a consumer through
# the CMake package and another through pkg-config.
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Failed (${result}): ${ARGN}\n${out}")
    endif()
    set(run_output "${out}" PARENT_SCOPE)
endfunction()

# build_consumer(<source dir> <build dir> [<cache option>...]): configures and
# builds a consumer project against the installed package only.
function(build_consumer source binary)
    run(${CMAKE_COMMAND} -S "${source}" -B "${binary}" -G "${GENERATOR}"
        -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
        "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
        "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
        -DCMAKE_PREFIX_PATH=${prefix}
        -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
        ${ARGN})
    run(${CMAKE_COMMAND} --build "${binary}")
endfunction()

set(libdir lib/x86_64-linux-gnu)
set(build "${WORK_DIR}/build")
set(destdir "${WORK_DIR}/root")
set(prefix "${destdir}/usr")

# The library tree is kept between runs, so that a second run only rebuilds what changed.
run(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=${libdir}
    -DSCRIVANE_BUILD_TESTS=OFF -DSCRIVANE_BUILD_EXAMPLES=OFF -DSCRIVANE_BUILD_BENCHMARKS=OFF
    -DSCRIVANE_SANITIZE=${SANITIZE})
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
    set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
    # nproc, unlike CMake's processor count, obeys the CPU affinity the suite runs under.
    execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(jobs GREATER 6)
        set(jobs 6)
    endif()
endif()
run(${CMAKE_COMMAND} --build "${build}" -j ${jobs})
file(REMOVE_RECURSE "${destdir}" "${WORK_DIR}/app" "${WORK_DIR}/pkgconfig-consumer")
run(${CMAKE_COMMAND} -E env DESTDIR=${destdir} ${CMAKE_COMMAND} --install "${build}")

# Libraries with their versioned SONAME.
foreach(library Scrivane6 TylFramework Lexicor)
    set(real "${prefix}/${libdir}/lib${library}.so.${VERSION}")
    if(NOT EXISTS "${real}" OR NOT EXISTS "${prefix}/${libdir}/lib${library}.so.${SOVERSION}"
       OR NOT EXISTS "${prefix}/${libdir}/lib${library}.so")
        message(FATAL_ERROR "lib${library}.so, .so.${SOVERSION} or .so.${VERSION} not installed")
    endif()
    run(readelf -d "${real}")
    if(NOT run_output MATCHES "\\(SONAME\\)[^\n]*\\[lib${library}\\.so\\.${SOVERSION}\\]")
        message(FATAL_ERROR "lib${library} lacks the SONAME lib${library}.so.${SOVERSION}:\n${run_output}")
    endif()
endforeach()

# Headers: every forwarding header, and no private one.
set(include_root "${prefix}/include/Scrivane6")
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
foreach(required TylLocalizedString TylPluralHandlingSpinBox Scrivane6Version TylRichTextEdit)
    if(NOT EXISTS "${include_root}/${required}")
        message(FATAL_ERROR "forwarding header ${required} not installed")
    endif()
endforeach()
file(WRITE "${WORK_DIR}/allheaders.h" "${includes}")
message(STATUS "Consumer includes ${count} forwarding headers")

# A consumer through the CMake package. It includes no speech header, so the
# package must not ask for Qt's speech development files.
build_consumer("${APP_SOURCE_DIR}" "${WORK_DIR}/app"
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6TextToSpeech=ON
    -DALL_HEADERS=${WORK_DIR}/allheaders.h
    -DEXPECTED_PREFIX=${prefix})
run("${WORK_DIR}/app/consumer")
message(STATUS "${run_output}")
# Installed catalogues, the framework's and Lexicor's, are found next to the moved libraries.
file(COPY "${TEST_CATALOGUE}" "${LEXICOR_TEST_CATALOGUE}"
     DESTINATION "${prefix}/share/locale/xx/LC_MESSAGES")
run(${CMAKE_COMMAND} -E env --unset=TYL_LOCALEDIR --unset=LEXICOR_LOCALEDIR LANGUAGE=xx
    LEXICOR_NO_SYSTEM_DICTIONARIES=1 "${WORK_DIR}/app/consumer" xx)
message(STATUS "${run_output}")

# The same through pkg-config, with speech among the private requirements only.
set(ENV{PKG_CONFIG_PATH} "${prefix}/${libdir}/pkgconfig")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
run(pkg-config --print-requires scrivane6)
if(run_output MATCHES "TextToSpeech" OR NOT run_output MATCHES "Qt6Widgets")
    message(FATAL_ERROR "scrivane6.pc requires: ${run_output}")
endif()
run(pkg-config --print-requires-private scrivane6)
if(NOT run_output MATCHES "Qt6TextToSpeech")
    message(FATAL_ERROR "scrivane6.pc lacks Qt6TextToSpeech among its private requirements")
endif()
run(pkg-config --modversion scrivane6)
string(STRIP "${run_output}" pc_version)
run(pkg-config --cflags --libs scrivane6)
string(STRIP "${run_output}" flags)
separate_arguments(flag_list UNIX_COMMAND "${flags}")
separate_arguments(extra_list UNIX_COMMAND "${CXX_FLAGS} ${LINK_FLAGS}")
run(${CXX_COMPILER} -std=c++17 -fPIC ${extra_list} "-DEXPECTED_VERSION=\"${pc_version}\""
    "${APP_SOURCE_DIR}/pkgconfig.cpp" -o "${WORK_DIR}/pkgconfig-consumer" ${flag_list}
    "-Wl,-rpath,${prefix}/${libdir}")
run("${WORK_DIR}/pkgconfig-consumer")

# A form made in Designer, compiled by uic, and the installed Designer plugin.
if(FORM_SOURCE_DIR)
    set(plugin "${prefix}/${DESIGNER_PLUGIN}")
    if(NOT EXISTS "${plugin}")
        message(FATAL_ERROR "Designer plugin not installed at ${plugin}")
    endif()
    # Designer has not loaded the library: the plugin must find it in the prefix itself.
    run(ldd "${plugin}")
    if(NOT run_output MATCHES "libScrivane6\\.so\\.${SOVERSION} => ${prefix}/")
        message(FATAL_ERROR "the Designer plugin does not find the installed library:\n${run_output}")
    endif()
    file(REMOVE_RECURSE "${WORK_DIR}/form")
    build_consumer("${FORM_SOURCE_DIR}" "${WORK_DIR}/form" -DDESIGNER_PLUGIN=${plugin})
    run("${WORK_DIR}/form/formconsumer")
    message(STATUS "${run_output}")
endif()
