# vemra_install_man_page(<page> [LANGUAGE <ll>])
#
# Compresses a manual page (gzip -9n: no name or time stamp, so that two builds
# of the package give the same bytes) and installs it under the section its
# name ends with (vemra-cli.1 -> man1), in the folder of LANGUAGE when given.
# The source may carry the language before the section (vemra-cli.ru.1); the
# installed page is named without it.
function(vemra_install_man_page page)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LANGUAGE" "")
    if(WIN32)
        return()
    endif()
    get_filename_component(file_name "${page}" NAME)
    string(REGEX MATCH "[0-9]$" section "${file_name}")
    string(REGEX REPLACE "(\\.[a-z][a-z])?\\.[0-9]$" "" title "${file_name}")
    set(destination "${CMAKE_INSTALL_MANDIR}")
    set(output_dir "${CMAKE_CURRENT_BINARY_DIR}/man")
    if(arg_LANGUAGE)
        string(APPEND destination "/${arg_LANGUAGE}")
        string(APPEND output_dir "/${arg_LANGUAGE}")
    endif()
    set(source "${CMAKE_CURRENT_SOURCE_DIR}/${page}")
    set(compressed "${output_dir}/${title}.${section}.gz")
    add_custom_command(
        OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${output_dir}"
        COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" "${source}" "${compressed}"
        DEPENDS "${source}"
        COMMENT "Compressing the manual page ${file_name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "man_${file_name}" target)
    add_custom_target(${target} ALL DEPENDS "${compressed}")
    install(FILES "${compressed}" DESTINATION "${destination}/man${section}")
endfunction()
