# Compiles one C file into an object unless the object is already there (cmake -P, with
# COMPILER, SOURCE, OBJECT and FLAGS, the flags separated by "|").
if(EXISTS "${OBJECT}")
  return()
endif()
string(REPLACE "|" ";" FLAG_LIST "${FLAGS}")
execute_process(COMMAND "${COMPILER}" ${FLAG_LIST} -c "${SOURCE}" -o "${OBJECT}.part" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OBJECT}.part")
  message(FATAL_ERROR "cannot compile ${SOURCE}")
endif()
file(RENAME "${OBJECT}.part" "${OBJECT}")
