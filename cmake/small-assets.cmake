# The waves and the font in fewer bytes, for the builds whose download is counted in bytes (the
# web page, the Windows zip). Included after the rooms, with `root` naming the source tree.
# The waves are made at build time by our own encoder built for this machine: the 16-bit sound
# effects as IMA ADPCM, the streamed menu music as mu-law (the mixer's music reader takes no
# ADPCM). The assembler finds them before the originals, which the 8-bit wave and the pictures
# still come from.
set(VORTAN_SMALL_ASSETS ON)  # the unit tests then expect the smaller forms
find_program(host_cxx NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(host ${CMAKE_CURRENT_BINARY_DIR}/host)
set(encoder_sources ${root}/tools/webwaves/WaveEncoding.cpp ${root}/tools/webwaves/WebWaves.cpp)
add_custom_command(OUTPUT ${host}/webwaves
  COMMAND ${CMAKE_COMMAND} -E make_directory ${host}
  COMMAND ${host_cxx} -std=c++20 -O2 -I${root}/tools ${encoder_sources} -o ${host}/webwaves
  DEPENDS ${encoder_sources} ${root}/tools/webwaves/WaveEncoding.h
  COMMENT "Building the wave encoder for this machine")
set(small_waves_dir ${CMAKE_CURRENT_BINARY_DIR}/waves)
set(small_waves)
foreach(wave biplanedown:adpcm biplanexpl:adpcm biplansound:adpcm bombsound:adpcm expl:adpcm
             load:adpcm menumusic:mulaw)
  string(REPLACE ":" ";" wave ${wave})
  list(GET wave 0 name)
  list(GET wave 1 encoding)
  add_custom_command(OUTPUT ${small_waves_dir}/${name}.wav
    COMMAND ${CMAKE_COMMAND} -E make_directory ${small_waves_dir}
    COMMAND ${host}/webwaves ${encoding} ${root}/src/data/assets/${name}.wav
            ${small_waves_dir}/${name}.wav
    DEPENDS ${host}/webwaves ${root}/src/data/assets/${name}.wav
    COMMENT "Encoding ${name}.wav smaller (${encoding})")
  list(APPEND small_waves ${small_waves_dir}/${name}.wav)
endforeach()
add_custom_target(small_waves DEPENDS ${small_waves})
add_dependencies(vortan_data small_waves)
get_source_file_property(assets_options ${root}/src/data/Assets.S DIRECTORY ${root}/src/data
  COMPILE_OPTIONS)
set_source_files_properties(${root}/src/data/Assets.S DIRECTORY ${root}/src/data PROPERTIES
  COMPILE_OPTIONS "-Wa,-I${small_waves_dir};${assets_options}")
set_property(SOURCE ${root}/src/data/Assets.S DIRECTORY ${root}/src/data APPEND PROPERTY
  OBJECT_DEPENDS ${small_waves})

# The HUD's font with only the glyphs of printable ASCII, which is all the game writes: 26 KB in
# place of 740 KB, hinted as the whole font is.
set(font_file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(small_font ${CMAKE_CURRENT_BINARY_DIR}/font/DejaVuSans-ascii.ttf)
add_custom_command(OUTPUT ${small_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/font
  COMMAND /usr/bin/python3 -m fontTools.subset ${font_file} --unicodes=U+0020-007E
          --output-file=${small_font} 2>/dev/null
  DEPENDS ${font_file}
  COMMENT "Keeping the font's ASCII glyphs")
add_custom_target(small_font DEPENDS ${small_font})
add_dependencies(vortan_sdl small_font)
set_source_files_properties(${root}/src/platform/sdl/EmbeddedFont.S
  DIRECTORY ${root}/src/platform/sdl PROPERTIES
  COMPILE_DEFINITIONS "VORTAN_FONT_FILE=\"${small_font}\""
  OBJECT_DEPENDS ${small_font})

