# The archive of default files that the program carries as resource ZIP 269: the default
# settings file and the uninstall shortcut's icon, zipped at build time by our own tool. Included
# from resources.cmake, so the archive is made in the scope that packs it.
set(default_files
  ${CMAKE_CURRENT_LIST_DIR}/install/systemset.ini
  ${CMAKE_CURRENT_LIST_DIR}/install/uninstall.ico)
set(default_archive ${CMAKE_BINARY_DIR}/generated/default-files.zip)
add_custom_command(OUTPUT ${default_archive}
  COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:veltrisk-default-archive> -DOUTPUT=${default_archive}
          "-DFILES=$<JOIN:${default_files},$<SEMICOLON>>" -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/zip_default_files.cmake
  DEPENDS veltrisk-default-archive ${default_files} ${CMAKE_CURRENT_LIST_DIR}/zip_default_files.cmake
  COMMENT "Zipping the default files"
  VERBATIM)

list(APPEND VELTRISK_GENERATED_RESOURCES --add zip 269 ${default_archive})
list(APPEND VELTRISK_GENERATED_RESOURCE_FILES ${default_archive})
