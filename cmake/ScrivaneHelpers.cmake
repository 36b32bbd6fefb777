# scrivane_forwarding_header(<target> <name> <header> [NAMESPACE <ns>])
#
# Generates the CamelCase forwarding header include/Scrivane6[/<ns>]/<name>,
# which includes <header>, and installs it.
function(scrivane_forwarding_header target name header)
    cmake_parse_arguments(arg "" "NAMESPACE" "" ${ARGN})
    set(fwd_dir "${CMAKE_BINARY_DIR}/forwarding/${target}")
    set(fwd_dest "${SCRIVANE_INCLUDE_INSTALL_DIR}")
    if(arg_NAMESPACE)
        string(APPEND fwd_dir "/${arg_NAMESPACE}")
        string(APPEND fwd_dest "/${arg_NAMESPACE}")
    endif()
    file(CONFIGURE OUTPUT "${fwd_dir}/${name}" CONTENT "#include \"${header}\"\n")
    install(FILES "${fwd_dir}/${name}" DESTINATION "${fwd_dest}")
endfunction()

# scrivane_public_classes(<target> [SUBDIR <dir>] [NAMESPACE <ns>] CLASSES <Class>...)
#
# Installs the public header of every class (the class name in lower case,
# under SUBDIR when given) into include/Scrivane6, together with a generated
# CamelCase forwarding header (include/Scrivane6[/<ns>]/<Class>).
function(scrivane_public_classes target)
    cmake_parse_arguments(arg "" "SUBDIR;NAMESPACE" "CLASSES" ${ARGN})
    foreach(class IN LISTS arg_CLASSES)
        string(TOLOWER "${class}" lower)
        if(arg_SUBDIR)
            set(header "${arg_SUBDIR}/${lower}.h")
        else()
            set(header "${lower}.h")
        endif()
        set(source "${CMAKE_CURRENT_SOURCE_DIR}/${lower}.h")
        if(NOT EXISTS "${source}")
            message(FATAL_ERROR "${target}: public header ${source} is missing")
        endif()
        install(FILES "${source}" DESTINATION "${SCRIVANE_INCLUDE_INSTALL_DIR}/${arg_SUBDIR}")
        # The reference documentation covers exactly the installed headers.
        set_property(GLOBAL APPEND PROPERTY SCRIVANE_PUBLIC_HEADERS "${source}")
        scrivane_forwarding_header(${target} ${class} "${header}" NAMESPACE "${arg_NAMESPACE}")
    endforeach()
endfunction()

# scrivane_add_library(<target> EXPORT_HEADER <file> BASE_NAME <macro base>
#                      [INCLUDE_DIRS <dir>...] [PRIVATE_INCLUDE_DIRS <dir>...])
#
# A shared library with the project's version, SONAME, hidden visibility and
# generated export header, installed into the Scrivane6 export set. Its users
# in the build tree see INCLUDE_DIRS, installed ones the installed headers;
# only the library itself sees PRIVATE_INCLUDE_DIRS.
function(scrivane_add_library target)
    cmake_parse_arguments(arg "" "EXPORT_HEADER;BASE_NAME;EXPORT_DIR"
                          "INCLUDE_DIRS;PRIVATE_INCLUDE_DIRS" ${ARGN})
    add_library(${target} SHARED)
    add_library(Scrivane6::${target} ALIAS ${target})
    set_target_properties(${target} PROPERTIES
        VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${target}
        # The libraries find each other next to themselves wherever they are installed.
        INSTALL_RPATH "$ORIGIN")
    if(NOT arg_EXPORT_DIR)
        set(arg_EXPORT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    endif()
    generate_export_header(${target}
        BASE_NAME ${arg_BASE_NAME}
        EXPORT_FILE_NAME "${arg_EXPORT_DIR}/${arg_EXPORT_HEADER}")
    list(TRANSFORM arg_INCLUDE_DIRS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
    list(TRANSFORM arg_PRIVATE_INCLUDE_DIRS PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" REGEX "^[^/]")
    target_include_directories(${target}
        PUBLIC
            "$<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR};${arg_INCLUDE_DIRS}>"
            $<INSTALL_INTERFACE:${SCRIVANE_INCLUDE_INSTALL_DIR}>
        PRIVATE ${arg_PRIVATE_INCLUDE_DIRS})
    target_link_libraries(${target} PUBLIC $<BUILD_INTERFACE:ScrivaneBuildFlags>)
    install(FILES "${arg_EXPORT_DIR}/${arg_EXPORT_HEADER}"
            DESTINATION "${SCRIVANE_INCLUDE_INSTALL_DIR}")
    install(TARGETS ${target} EXPORT Scrivane6Targets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# scrivane_pkgconfig_paths()
#
# Sets pc_prefix, pc_libdir and pc_includedir for scrivane6.pc. Inside the
# prefix the paths are relative to the file itself, however deep the libdir
# (lib, lib64, lib/x86_64-linux-gnu), so that an install moved elsewhere or
# into a DESTDIR still finds itself; a directory given outside the prefix
# stays absolute.
macro(scrivane_pkgconfig_paths)
    cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_FULL_LIBDIR}" NORMALIZE pc_relocatable)
    if(pc_relocatable)
        file(RELATIVE_PATH pc_up "${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig" "${CMAKE_INSTALL_PREFIX}")
        string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
        set(pc_prefix "\${pcfiledir}/${pc_up}")
    else()
        set(pc_prefix "${CMAKE_INSTALL_PREFIX}")
    endif()
    foreach(pc_dir libdir includedir)
        string(TOUPPER "${pc_dir}" pc_upper)
        set(pc_full "${CMAKE_INSTALL_FULL_${pc_upper}}")
        cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${pc_full}" NORMALIZE pc_inside)
        if(pc_relocatable AND pc_inside)
            file(RELATIVE_PATH pc_relative "${CMAKE_INSTALL_PREFIX}" "${pc_full}")
            set(pc_${pc_dir} "\${prefix}/${pc_relative}")
        else()
            set(pc_${pc_dir} "${pc_full}")
        endif()
    endforeach()
endmacro()
