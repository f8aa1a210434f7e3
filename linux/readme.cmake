# Writes the download's README.txt: HEAD, then each licence text in LICENCES (paths separated by
# "|") under its file name, with Unix line ends.
file(READ ${HEAD} text)
string(REPLACE "|" ";" licences "${LICENCES}")
foreach(licence ${licences})
  get_filename_component(name ${licence} NAME)
  file(READ ${licence} body)
  string(APPEND text "\n\n==== ${name} ====\n\n${body}")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
