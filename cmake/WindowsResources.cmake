# The Windows resources of a program: icon, version texts and manifest.
#
#   vemra_windows_resources(<target> DESCRIPTION <text> MANIFEST <console|window>)
#
# The icon is res/icons/vemra.ico; until that file exists, a plain one is
# drawn at build time with ImageMagick.
set(VEMRA_ICON_SOURCE ${PROJECT_SOURCE_DIR}/res/icons/vemra.ico)
if(EXISTS ${VEMRA_ICON_SOURCE})
    set(VEMRA_ICON ${VEMRA_ICON_SOURCE})
else()
    find_program(VEMRA_MAGICK NAMES convert REQUIRED)
    set(VEMRA_ICON ${CMAKE_BINARY_DIR}/res/vemra.ico)
    # A theodolite traverse on a blue square: five stations joined by legs.
    add_custom_command(
        OUTPUT ${VEMRA_ICON}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/res
        COMMAND ${VEMRA_MAGICK} -size 256x256 xc:none -fill "#1f5f8b"
                -draw "roundrectangle 8,8 247,247 40,40" -fill none -stroke white -strokewidth 14
                -draw "polyline 48,200 96,120 150,150 208,64" -fill white -stroke white
                -draw "circle 48,200 48,186" -draw "circle 96,120 96,106"
                -draw "circle 150,150 150,136" -draw "circle 208,64 208,50"
                -define icon:auto-resize=256,48,32,16 ${VEMRA_ICON}
        VERBATIM)
endif()
add_custom_target(vemra_icon DEPENDS ${VEMRA_ICON})
# For the installer (scripts/windows.sh).
file(WRITE ${CMAKE_BINARY_DIR}/icon-path.txt ${VEMRA_ICON})

function(vemra_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION;MANIFEST" "")
    set(VEMRA_RC_FILE_NAME ${target})
    set(VEMRA_RC_DESCRIPTION ${ARG_DESCRIPTION})
    set(VEMRA_RC_ICON ${VEMRA_ICON})
    set(VEMRA_RC_MANIFEST ${PROJECT_SOURCE_DIR}/res/windows/${ARG_MANIFEST}.manifest)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/res/windows/VersionInfo.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS
                                "${VEMRA_ICON};${VEMRA_RC_MANIFEST}")
    add_dependencies(${target} vemra_icon)
endfunction()
