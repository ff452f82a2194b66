# Zips the default files the same way on every build: the entries are dated by the last commit of
# those files (unless the environment sets SOURCE_DATE_EPOCH itself), in UTC, so neither the times
# a checkout gives its files nor the build machine's time zone change a byte.
#   cmake -DTOOL=... -DOUTPUT=... "-DFILES=a;b" -DSOURCE_DIR=... -P zip_default_files.cmake
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C ${SOURCE_DIR} log -1 --format=%ct -- ${FILES}
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
endif()
set(ENV{TZ} UTC)
execute_process(COMMAND ${TOOL} ${OUTPUT} ${FILES} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zipping the default files failed")
endif()
