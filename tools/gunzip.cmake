# Unpacks the gzip file INPUT into OUTPUT (run with cmake -P at build time).
execute_process(COMMAND ${GZIP} -dc ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${INPUT}")
endif()
