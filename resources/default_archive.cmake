# The archive of default files that the program carries as resource ZIP 269: the default
# settings file and the uninstall shortcut's icon, zipped at build time by our own tool. Included
# from resources.cmake, so the archive is made in the scope that packs it.
set(default_files
  ${CMAKE_CURRENT_LIST_DIR}/install/systemset.ini
  ${CMAKE_CURRENT_LIST_DIR}/install/uninstall.ico)
set(default_archive ${CMAKE_BINARY_DIR}/generated/default-files.zip)
add_custom_command(OUTPUT ${default_archive}
  COMMAND veltrisk-default-archive ${default_archive} ${default_files}
  DEPENDS veltrisk-default-archive ${default_files}
  COMMENT "Zipping the default files")

list(APPEND VELTRISK_GENERATED_RESOURCES --add zip 269 ${default_archive})
list(APPEND VELTRISK_GENERATED_RESOURCE_FILES ${default_archive})
