# Read by cpack as it makes the package (CPACK_PROJECT_CONFIG_FILE): every time in the package is
# the last commit's, so that the same commit gives the same package whenever it is made. A time
# given in SOURCE_DATE_EPOCH is kept; a copy of the sources without their history keeps cpack's.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_VORTAN_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
