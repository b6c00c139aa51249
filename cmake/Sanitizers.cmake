# BW_SANITIZE=address,undefined or BW_SANITIZE=thread builds everything with those sanitizers.
set(BW_SANITIZE "" CACHE STRING "Sanitizers to build with (e.g. address,undefined or thread)")
if(BW_SANITIZE)
  add_compile_options(-fsanitize=${BW_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${BW_SANITIZE})
endif()
