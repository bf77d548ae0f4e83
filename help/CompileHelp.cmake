# cmake -DCHMCMD=... -DSTAGE=<folder with help.hhp> -DOUTPUT=<help.chm to write> -P CompileHelp.cmake
#
# Runs chmcmd quietly: its notes are hidden, its warnings shown, and an error, an exception,
# a failing exit or a missing output fails the build with everything it said.
file(REMOVE ${STAGE}/help.chm)
execute_process(
  COMMAND ${CHMCMD} --verbosity 1 help.hhp
  WORKING_DIRECTORY ${STAGE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

string(REGEX MATCHALL "[^\n]*(Error|error|exception|Warning)[^\n]*" problems "${output}")
string(REGEX MATCH "(^|\n)(Error|[^\n]*exception)" failed "${output}")
if(NOT result EQUAL 0 OR failed OR NOT EXISTS ${STAGE}/help.chm)
  string(REGEX REPLACE "(^|\n)Note:[^\n]*" "" said "${output}")
  string(REGEX REPLACE "\n\n+" "\n" said "${said}")
  message(FATAL_ERROR "chmcmd failed (exit ${result}); what it said, without its notes:\n${said}")
endif()
foreach(line IN LISTS problems)
  message(WARNING "chmcmd: ${line}")
endforeach()
file(COPY_FILE ${STAGE}/help.chm ${OUTPUT})
