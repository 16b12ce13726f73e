# Runs `velluto --check-layout` on files and checks its exit status and that its report matches.
# -D VELLUTO=... -D RESOURCES=... -D FILES=a;b;... -D STATUS=... -D PATTERN=...
execute_process(COMMAND ${VELLUTO} --resources ${RESOURCES} --check-layout ${FILES}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(NOT "${out}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "the report does not match: ${PATTERN}")
endif()
