# bw_add_test(NAME test_x SOURCES a.cpp ... LIBS bw_x ... [LABELS core threads])
# Label "core" runs the test again under AddressSanitizer + UBSan in CI, "threads" under
# ThreadSanitizer. Tests find their fixtures and the program folder through the BW_*_DIR macros.
function(bw_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BW_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BW_PROGRAM_DIR="${BW_PROGRAM_DIR}"
    BW_CORPUS_DIR="${PROJECT_SOURCE_DIR}/tests/corpus")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${T_NAME} TEST_LIST ${T_NAME}_TESTS DISCOVERY_TIMEOUT 120)
  # Labels are set once the tests are known: a list of labels handed through PROPERTIES above
  # would arrive split into separate properties ("core threads" lost "threads").
  set(_labels ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_labels.cmake)
  file(WRITE ${_labels} "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_labels})
  bw_test_target_labels(${T_NAME} ${T_LABELS})
endfunction()

# bw_test_target_labels(TARGET label...): `ninja tests_<label>` builds every program the label's
# tests run, so the sanitizer builds compile only what they test.
function(bw_test_target_labels TARGET)
  foreach(label ${ARGN})
    if(NOT TARGET tests_${label})
      add_custom_target(tests_${label})
    endif()
    add_dependencies(tests_${label} ${TARGET})
  endforeach()
endfunction()
