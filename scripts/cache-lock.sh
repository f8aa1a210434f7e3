# Sourced by the scripts that fill a library cache outside the build trees (web.sh, windows.sh).

# Runs a command holding the lock of the cache folder ROOT: one build of its libraries at a time,
# so that a second checkout waits for the first to finish, then finds them in the cache rather than
# deleting them half-built. NAME starts the message said while waiting.
with_cache_lock() {
  local root=$1 name=$2
  shift 2
  mkdir -p "$root"
  (
    flock -n 9 ||
      { echo "$name: waiting for another build of the libraries in $root" >&2; flock 9; }
    "$@"
  ) 9>"$root/lock"
}
