# Builds the program's help file from the HTML pages of a folder with chmcmd (Debian: fp-utils).
#
#   include(cmake/Help.cmake)
#   bw_add_help(TARGET name PROJECT dir/file.hhp OUTPUT path/file.chm)
#
# The whole folder is copied into the build tree first, because chmcmd writes next to its project
# file and resolves pages from there; the help file is written under a temporary name and renamed
# once complete, so a failed run never leaves a truncated file that looks up to date.
# Run with -P, this file is that build step itself.

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DCHMCMD=... -DSOURCE_DIR=... -DWORK_DIR=... -DPROJECT_FILE=x.hhp -DOUTPUT=y.chm -P Help.cmake
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(COPY "${SOURCE_DIR}/" DESTINATION "${WORK_DIR}")
  file(STRINGS "${WORK_DIR}/${PROJECT_FILE}" compiled REGEX "^Compiled file=")
  string(REGEX REPLACE "^Compiled file=" "" compiled "${compiled}")
  execute_process(COMMAND "${CHMCMD}" "${PROJECT_FILE}" WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT result EQUAL 0 OR log MATCHES "Warning|Error" OR NOT EXISTS "${WORK_DIR}/${compiled}")
    message(FATAL_ERROR "chmcmd could not build ${compiled} from ${SOURCE_DIR}:\n${log}")
  endif()
  file(COPY_FILE "${WORK_DIR}/${compiled}" "${OUTPUT}.tmp")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

find_program(BW_CHMCMD chmcmd)
if(NOT BW_CHMCMD)
  message(FATAL_ERROR "chmcmd was not found; it builds the help file. Install the Debian package "
                      "fp-utils (scripts/deps.sh does).")
endif()

function(bw_add_help)
  cmake_parse_arguments(H "" "TARGET;PROJECT;OUTPUT" "" ${ARGN})
  get_filename_component(source_dir "${H_PROJECT}" DIRECTORY)
  get_filename_component(project_file "${H_PROJECT}" NAME)
  file(GLOB sources CONFIGURE_DEPENDS "${source_dir}/*")
  add_custom_command(
    OUTPUT "${H_OUTPUT}"
    COMMAND ${CMAKE_COMMAND} -DCHMCMD=${BW_CHMCMD} -DSOURCE_DIR=${source_dir}
            -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${H_TARGET} -DPROJECT_FILE=${project_file}
            -DOUTPUT=${H_OUTPUT} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${sources} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Building the help file ${H_OUTPUT}"
    VERBATIM)
  add_custom_target(${H_TARGET} ALL DEPENDS "${H_OUTPUT}")
endfunction()
