# scrivane_public_classes(<target> [SUBDIR <dir>] [NAMESPACE <ns>] CLASSES <Class>...)
#
# Installs the public header of every class (the class name in lower case,
# under SUBDIR when given) into include/Scrivane6, together with a generated
# CamelCase forwarding header (include/Scrivane6[/<ns>]/<Class>).
function(scrivane_public_classes target)
    cmake_parse_arguments(arg "" "SUBDIR;NAMESPACE" "CLASSES" ${ARGN})
    set(fwd_dir "${CMAKE_BINARY_DIR}/forwarding/${target}")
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
        if(arg_NAMESPACE)
            set(fwd "${fwd_dir}/${arg_NAMESPACE}/${class}")
            set(fwd_dest "${SCRIVANE_INCLUDE_INSTALL_DIR}/${arg_NAMESPACE}")
        else()
            set(fwd "${fwd_dir}/${class}")
            set(fwd_dest "${SCRIVANE_INCLUDE_INSTALL_DIR}")
        endif()
        file(CONFIGURE OUTPUT "${fwd}" CONTENT "#include \"${header}\"\n")
        install(FILES "${source}" DESTINATION "${SCRIVANE_INCLUDE_INSTALL_DIR}/${arg_SUBDIR}")
        install(FILES "${fwd}" DESTINATION "${fwd_dest}")
    endforeach()
endfunction()

# scrivane_add_library(<target> EXPORT_HEADER <file> BASE_NAME <macro base>)
#
# A shared library with the project's version, SONAME, hidden visibility and
# generated export header, installed into the Scrivane6 export set.
function(scrivane_add_library target)
    cmake_parse_arguments(arg "" "EXPORT_HEADER;BASE_NAME;EXPORT_DIR" "" ${ARGN})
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
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>
        $<INSTALL_INTERFACE:${SCRIVANE_INCLUDE_INSTALL_DIR}>)
    install(FILES "${arg_EXPORT_DIR}/${arg_EXPORT_HEADER}"
            DESTINATION "${SCRIVANE_INCLUDE_INSTALL_DIR}")
    install(TARGETS ${target} EXPORT Scrivane6Targets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
