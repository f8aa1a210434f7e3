# The environment Debian's emscripten wants here; sourced by the web scripts.
# emcc straight on the system's Python, without the slow shim, and without its sanity check on
# every call.
export EMSDK_PYTHON=/usr/bin/python3
export EMCC_SKIP_SANITY_CHECK=1
# The optimiser's JavaScript tools find acorn among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
