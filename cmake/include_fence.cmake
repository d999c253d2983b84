# The include fence: a library reads no header of what it does not link. Right after its
# sources compiled, before it is archived, the dependency files the compiler wrote beside
# each object (<object>.d, naming every header the object read) are searched for a path
# through one of the forbidden folders; one found fails the build and names the object.
#
#   vantrel_include_fence(<target> <folder>...)   e.g. QtWidgets xcb
#
# The check itself runs as `cmake -P` of this file with OBJECTS and FOLDERS set.

if(CMAKE_SCRIPT_MODE_FILE)
    string(REPLACE ";" "|" folders "${FOLDERS}")
    foreach(object IN LISTS OBJECTS)
        if(NOT EXISTS "${object}.d")
            message(FATAL_ERROR "include fence: no dependency file ${object}.d to check")
        endif()
        file(READ "${object}.d" dependencies)
        string(REGEX MATCH "[^ \n]*/(${folders})/[^ \n]*" header "${dependencies}")
        if(header)
            message(FATAL_ERROR "include fence: ${object} reads ${header}, "
                                "which this library does not link")
        endif()
    endforeach()
    return()
endif()

function(vantrel_include_fence target)
    add_custom_command(TARGET ${target} PRE_LINK
        COMMAND ${CMAKE_COMMAND} "-DOBJECTS=$<TARGET_OBJECTS:${target}>" "-DFOLDERS=${ARGN}"
                -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        VERBATIM)
endfunction()
