# Build helpers shared by every folder.
#
# A folder's library globs its own *.cpp, so adding a source file needs no
# CMake edit. Includes are written from the project root
# ("image/DataDefine.h"), so the root is the one include directory.

# veltro_library(<target> [EXCLUDE <program main files...>] [DEPS <targets...>])
# One folder, one library: it takes every *.cpp of the folder but the
# program's own main file.
function(veltro_library target)
    cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(file ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    # Headers join their sources so that Qt's moc sees every Q_OBJECT class.
    set(headers)
    foreach(source ${sources})
        string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
        if(EXISTS ${header})
            list(APPEND headers ${header})
        endif()
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()
