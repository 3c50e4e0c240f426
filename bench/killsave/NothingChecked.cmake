# Runs the kill program PROGRAM with no run at all and fails unless it fails
# too, saying that nothing was checked: runs that check nothing must not pass.
execute_process(COMMAND ${PROGRAM} 0 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} passed with no run")
endif()
if(NOT out MATCHES "FAILED: no [a-zA-Z ]+ was checked")
  message(FATAL_ERROR "${PROGRAM} did not say that nothing was checked")
endif()
