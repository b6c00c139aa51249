# What an install (and so the Debian package) holds besides the rules kept with their targets: the
# program folder's shared libraries and plug-ins. Test-only variants and benchmarks stay out.
install(TARGETS bwvdrive wnaspi32 bw_codec_bladeenc bw_codec_lame_enc bw_codec_vorb_enc bw_codec_macdll
                bw_plugin_flac bw_plugin_opus
        LIBRARY DESTINATION ${BW_INSTALL_PROGRAM_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/output/cmdline.ini DESTINATION ${BW_INSTALL_PROGRAM_DIR})
