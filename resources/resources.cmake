# Packs every resource of the program into one blob that becomes the executable's resource section.
configure_file(${CMAKE_SOURCE_DIR}/resources/strings.txt.in ${CMAKE_BINARY_DIR}/generated/strings.txt @ONLY)

file(GLOB_RECURSE resource_lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.list)
file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
set(list_arguments)
foreach(list ${resource_lists})
  list(APPEND list_arguments --list ${list})
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/default_archive.cmake)

set(VELTRISK_RESOURCE_BLOB ${CMAKE_BINARY_DIR}/resources.bin)
add_custom_command(OUTPUT ${VELTRISK_RESOURCE_BLOB}
  COMMAND veltrisk-res pack ${VELTRISK_RESOURCE_BLOB}
          --strings ${CMAKE_BINARY_DIR}/generated/strings.txt
          --version ${CMAKE_SOURCE_DIR}/resources/version.txt
          ${list_arguments} ${VELTRISK_GENERATED_RESOURCES}
  DEPENDS veltrisk-res ${resource_files} ${CMAKE_BINARY_DIR}/generated/strings.txt
          ${VELTRISK_GENERATED_RESOURCE_FILES}
  COMMENT "Packing the program's resources")

# Makes `output` from the linked program of target `bare` with the resource section added. The
# section goes into a copy beside `output`, which is then renamed over it, so whoever reads
# `output` meanwhile (a test copying it while a build runs) gets the old program or the new one,
# whole, and never one without resources.
function(veltrisk_add_resource_section bare output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_OBJCOPY} --add-section .veltrisk_res=${VELTRISK_RESOURCE_BLOB}
            --set-section-flags .veltrisk_res=noload,readonly $<TARGET_FILE:${bare}> ${output}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.tmp ${output}
    DEPENDS ${bare} ${VELTRISK_RESOURCE_BLOB}
    COMMENT "Adding the resource section to ${output}")
endfunction()

