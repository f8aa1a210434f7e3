# Writes a download's README.txt: HEAD, then each licence text in LICENCES (paths separated by
# "|") under its file name. Unix line ends, or with WINDOWS_LINE_ENDS set Windows ones, so that
# Notepad on any Windows shows it well.
file(READ ${HEAD} text)
string(REPLACE "|" ";" licences "${LICENCES}")
foreach(licence ${licences})
  get_filename_component(name ${licence} NAME)
  file(READ ${licence} body)
  string(APPEND text "\n\n==== ${name} ====\n\n${body}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
if(WINDOWS_LINE_ENDS)
  string(REPLACE "\n" "\r\n" text "${text}")
endif()
file(WRITE ${OUTPUT} "${text}")
