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

