# Brings the checkout's asset tree up to date: configures it with the assets preset the first
# time, then draws whatever changed since. Run by every build that takes its pictures from it.
#   cmake -DSOURCE_DIR=... -DASSET_TREE=... -P cmake/draw_shared_resources.cmake
if(NOT EXISTS ${ASSET_TREE}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} --preset assets WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_QUIET RESULT_VARIABLE configured)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the asset tree ${ASSET_TREE} could not be configured (cmake --preset assets)")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${ASSET_TREE} --target resources RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "the pictures and sounds could not be drawn in ${ASSET_TREE}")
endif()
