# Writes the page's service worker, FOLDER/sw.js, from TEMPLATE: the list of the page's files
# (every file at the top of the folder that a browser loads, the worker itself aside) and a hash of
# their names and contents, which with the page's address names their store, so that any change to
# any of them is a new worker that replaces the stored files.
#   cmake -DFOLDER=build-web/page -DTEMPLATE=web/page/sw.js -P web/ServiceWorker.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB files RELATIVE ${FOLDER} ${FOLDER}/*.html ${FOLDER}/*.js ${FOLDER}/*.wasm ${FOLDER}/*.css
     ${FOLDER}/*.png ${FOLDER}/*.webmanifest)
list(REMOVE_ITEM files sw.js)
if(NOT "index.html" IN_LIST files)
  message(FATAL_ERROR "no index.html in ${FOLDER}")
endif()
list(SORT files)
set(contents "")
set(FILES "")
foreach(name IN LISTS files)
  file(SHA256 ${FOLDER}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  list(APPEND FILES "'${name}'")
endforeach()
string(SHA256 BUILD "${contents}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
list(JOIN FILES ", " FILES)
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
