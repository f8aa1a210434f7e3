# The HUD's font, DejaVu Sans (fonts-dejavu-core), is assembled into the core library so that the
# game reads no file at run time. A changed font file is embedded again.
set(VORTAN_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${VORTAN_FONT_FILE})
  message(FATAL_ERROR "${VORTAN_FONT_FILE} is missing: install fonts-dejavu-core (scripts/setup.sh)")
endif()
target_sources(vortan_core PRIVATE src/platform/EmbeddedFont.S)
set_source_files_properties(src/platform/EmbeddedFont.S PROPERTIES
  COMPILE_DEFINITIONS "VORTAN_FONT_FILE=\"${VORTAN_FONT_FILE}\""
  OBJECT_DEPENDS ${VORTAN_FONT_FILE})
