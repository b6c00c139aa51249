# Pictures of every window, in English and in the shipped translation, for looking at them:
# `ninja screenshots` writes build/screenshots/*.png (no display needed). A developer's tool, not
# part of the program; the demo run it sets up is also what the Qt tests start the program on.
# Included by ui/CMakeLists.txt, so that the desktop program's targets exist.
set(_shots ${CMAKE_CURRENT_LIST_DIR})
add_library(bw_ui_demo STATIC ${_shots}/demo_run.cpp)
target_link_libraries(bw_ui_demo PUBLIC bw_app)
add_executable(brindleworth-screenshots ${_shots}/main.cpp ${_shots}/freedb_shots.cpp ${_shots}/acm_shots.cpp
  ${_shots}/panels_shots.cpp ${_shots}/config_shots.cpp ${_shots}/progress_shots.cpp ${_shots}/loopback_server.cpp)
add_dependencies(brindleworth-screenshots bw_language_files)  # the German pictures need the current file
# The option panels' pictures, with the libraries of their modules.
add_dependencies(brindleworth-screenshots bw_codec_wmaudsdk bw_codec_macdll bw_codec_faac)
target_link_libraries(brindleworth-screenshots PRIVATE bw_ui bw_ui_demo bw_disc_maker)
target_compile_definitions(brindleworth-screenshots PRIVATE BW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:brindleworth-screenshots>
          ${CMAKE_BINARY_DIR}/screenshots ${CMAKE_BINARY_DIR}/demo/demo.cue
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:brindleworth-screenshots>
          ${CMAKE_BINARY_DIR}/screenshots ${CMAKE_BINARY_DIR}/demo/demo.cue deutsch.lng
  DEPENDS brindleworth-screenshots demo_disc
  COMMENT "Rendering the desktop program's windows into build/screenshots")
