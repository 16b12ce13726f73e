# Runs velluto with arguments and checks its exit status and that its output matches a pattern.
# -D VELLUTO=... -D ARGS=a;b;... -D STATUS=... -D PATTERN=...
execute_process(COMMAND ${VELLUTO} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "the output does not match: ${PATTERN}")
endif()
