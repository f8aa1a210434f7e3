# libFuzzer targets for the decoders that read our embedded data: bitmaps, JPEG pictures and
# waves. They are built only in a clang tree of their own (tools/fuzz.sh makes it), from the
# decoder sources alone, so that the rest of the game need not build with clang.
option(VORTAN_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(VORTAN_FUZZ)
  set(fuzz_decoders
    ${CMAKE_SOURCE_DIR}/src/platform/PictureDecoder.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/SdlMixerDevice.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/WaveFormat.cpp)
  foreach(kind IN ITEMS Bmp Jpeg Wav)
    string(TOLOWER ${kind} name)
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/${kind}Fuzz.cpp ${fuzz_decoders})
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${name} PRIVATE PkgConfig::SDL2 JPEG::JPEG)
  endforeach()
endif()
