# Extracts the messages of every translation domain from its sources into
# <OUTPUT_DIR>/<domain>.pot.
#
#   cmake -DDOMAINS_FILE=<build>/po/domains.cmake -DOUTPUT_DIR=<dir> -P extract.cmake
include("${DOMAINS_FILE}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
foreach(domain IN LISTS DOMAINS)
    set(sources)
    foreach(dir IN LISTS ${domain}_DIRS)
        file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${dir}/*.cpp" "${dir}/*.h")
        list(APPEND sources ${found})
    endforeach()
    list(SORT sources)
    message(STATUS "Extracting the messages of ${domain}")
    execute_process(
        COMMAND "${XGETTEXT}" --c++ --from-code=UTF-8 --keyword= ${${domain}_KEYWORDS}
                --add-comments=i18n --package-name=${domain} --package-version=${VERSION}
                --sort-by-file -o "${OUTPUT_DIR}/${domain}.pot" ${sources}
        WORKING_DIRECTORY "${SOURCE_DIR}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "xgettext failed on the sources of ${domain}")
    endif()
endforeach()
