#!/bin/sh
# Puts Vortan into this user's menu, from the folder this script is in: the menu entry, the icon
# and the .replay file type, under ${XDG_DATA_HOME:-~/.local/share} alone, without root; then
# refreshes the desktop's caches where their tools are. "install.sh --remove" takes away what it
# added, with the folders and caches it made when they hold nothing else.
#
# What one install makes (folders, caches) is kept in the menu entry itself (the X-Vortan-* keys),
# so that --remove needs no file of its own and knows to leave a folder the player had before. The
# entry is written first, with the folders still to be made, so that an install stopped part way
# is known too; an entry without these keys is someone else's (a menu editor's, say), and is left.
set -eu

id=example.owl.vortan

usage() {
  cat <<'EOF'
usage: ./install.sh           put Vortan into your menu: the entry (starting the game from this
                              folder), its icon, and .replay files opening with it; for you
                              alone, in ~/.local/share (or $XDG_DATA_HOME), no root needed
       ./install.sh --remove  take away all of that again
Run it again after moving this folder, and the entry follows.
EOF
}

mode=put_in_menu
case $# in
  0) ;;
  1)
    case $1 in
      --remove) mode=take_out_of_menu ;;
      --help | -h) usage; exit 0 ;;
      *) usage >&2; exit 2 ;;
    esac
    ;;
  *) usage >&2; exit 2 ;;
esac

die() {
  printf 'install.sh: %s\n' "$*" >&2
  exit 1
}

# This script's folder, whatever its name holds: the trailing "." keeps a name that ends in a
# newline from losing it to the command substitution.
case $0 in
  */*) folder=${0%/*} ;;
  *) folder=. ;;
esac
[ -n "$folder" ] || folder=/
here=$(CDPATH='' cd -P -- "$folder" && pwd -P && echo .) || die "cannot enter $folder"
here=${here%??}

# The data folder as the desktop looks it up: XDG_DATA_HOME when it is an absolute path (a
# relative one is to be ignored), else ~/.local/share.
data=${XDG_DATA_HOME:-}
case $data in
  /*) ;;
  *)
    case ${HOME:-} in
      /*) data=$HOME/.local/share ;;
      *) die "HOME is not set to a folder: there is no ~/.local/share to install into" ;;
    esac
    ;;
esac
while :; do
  case $data in
    ?*/) data=${data%/} ;;
    *) break ;;
  esac
done

entry=$data/applications/$id.desktop
mime_file=$data/mime/packages/$id.xml

# Ours: a file carrying the record of what an install made.
ours() {
  [ -f "$1" ] && [ ! -L "$1" ] &&
    [ -n "$(sed -n '/^X-Vortan-Made-Folders=/p' "$1" | head -n 1)" ]
}

# What earlier installs recorded, in the entry and in any half-written one; each value is checked,
# as --remove deletes by it.
recorded() {
  # Half-written entries of installs that were stopped, each by its process's own name.
  for path in "$entry" "$data/applications/.$id.desktop."*partial; do
    ours "$path" && sed -n "s/^X-Vortan-$1=//p" "$path" | head -n 1
  done
}
safe_list() {
  case $1 in
    *[!A-Za-z0-9._/+\;-]* | *..*) printf '' ;;
    *) printf '%s' "$1" ;;
  esac
}
has() {
  case ";$1" in
    *";$2;"*) return 0 ;;
    *) return 1 ;;
  esac
}

# The names of LIST (";"-ended) joined to those of the lists recorded under KEY, each once.
joined() {
  list=$1
  old_ifs=$IFS
  IFS='
;'
  for name in $(recorded "$2"); do
    name=$(safe_list "$name")
    if [ -n "$name" ] && ! has "$list" "$name"; then list="$list$name;"; fi
  done
  IFS=$old_ifs
  printf '%s' "$list"
}
# The largest of LEVEL and the recorded ones.
highest_above() {
  level=$1
  for above in $(recorded Made-Above); do
    case $above in
      '' | *[!0-9]*) ;;
      *) [ "$above" -gt "$level" ] && level=$above ;;
    esac
  done
  printf '%s' "$level"
}
made_folders=$(joined '' Made-Folders)
made_caches=$(joined '' Made-Caches)
made_above=$(highest_above 0)

parent_of() {
  case $1 in
    /*/*) printf '%s' "${1%/*}" ;;
    *) printf / ;;
  esac
}

# Folders under the data folder this install will make: recorded before they are made.
plan_folder() {
  [ -d "$data/$1" ] || has "$made_folders" "$1" || made_folders="$made_folders$1;"
}

# The names of the files a cache tool leaves in FOLDER, with the plain names these tools give.
plain_names() {
  names=
  for path in "$data/$1"/*; do
    [ -e "$path" ] || continue
    name=${path##*/}
    case $name in
      *[!A-Za-z0-9._+-]*) ;;
      *) names="$names$name;" ;;
    esac
  done
  printf '%s' "$names"
}

# Runs a cache tool on FOLDER (under the data folder) if it is installed; what it made that was
# not there is recorded. Its absence or failure is no error: the desktop reads the sources.
refresh() {
  cache_folder=$1
  shift
  command -v "$1" >/dev/null 2>&1 || return 0
  [ -d "$data/$cache_folder" ] || return 0
  before=$(plain_names "$cache_folder")
  "$@" "$data/$cache_folder" >/dev/null 2>&1 || true
  [ "$mode" = put_in_menu ] || return 0
  old_ifs=$IFS
  IFS=';'
  for name in $(plain_names "$cache_folder"); do
    if ! has "$before" "$name" && ! has "$made_caches" "$cache_folder/$name"; then
      made_caches="$made_caches$cache_folder/$name;"
    fi
  done
  IFS=$old_ifs
}

# The value escaped for a desktop entry: as a string (backslash, newline, tab, return), and for
# "exec" first as one quoted argument of the Exec line, % doubled.
escape() {
  VALUE=$2 LC_ALL=C awk -v how="$1" 'BEGIN {
    s = ENVIRON["VALUE"]
    if (how == "exec") {
      t = "\""
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\"" || c == "`" || c == "$" || c == "\\") c = "\\" c
        else if (c == "%") c = "%%"
        t = t c
      }
      s = t "\""
    }
    out = ""
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c == "\\") c = "\\\\"
      else if (c == "\n") c = "\\n"
      else if (c == "\t") c = "\\t"
      else if (c == "\r") c = "\\r"
      out = out c
    }
    printf "%s", out
  }'
}

# A PNG's width and height from its header, if it is a square PNG ("32x32"), else nothing.
square_png_size() {
  # shellcheck disable=SC2046 # the bytes, one word each
  set -- $(od -An -tu1 -N24 -- "$1")
  [ $# -eq 24 ] || return 0
  [ "$1 $2 $3 $4 $5 $6 $7 $8" = "137 80 78 71 13 10 26 10" ] || return 0
  width=$(((${17} << 24) + (${18} << 16) + (${19} << 8) + ${20}))
  height=$(((${21} << 24) + (${22} << 16) + (${23} << 8) + ${24}))
  [ "$width" -eq "$height" ] && [ "$width" -gt 0 ] && printf '%sx%s' "$width" "$height"
  return 0
}

# Takes away the files recorded as made by the caches in FOLDER.
drop_caches() {
  old_ifs=$IFS
  IFS=';'
  for cache in $made_caches; do
    case $cache in
      "$1"/*) rm -rf -- "${data:?}/$cache" ;;
    esac
  done
  IFS=$old_ifs
}

# Whether FOLDER (under the data folder) still holds sources of a cache (FIND-TESTS...): others'
# files, ours being gone by then.
holds_others() {
  folder=$1
  shift
  [ -d "$data/$folder" ] || return 1
  [ -n "$(find "$data/$folder" -type f \( "$@" \) -print | head -n 1)" ]
}

# The folders an install made, deepest first, each only if it is empty.
remove_made_folders() {
  old_ifs=$IFS
  IFS=';'
  deepest_first=
  for made in $made_folders; do deepest_first="$made;$deepest_first"; done
  for made in $deepest_first; do rmdir -- "${data:?}/$made" 2>/dev/null || true; done
  IFS=$old_ifs
}

# The folders above the data folder that an install made, each only if it is empty.
remove_made_above() {
  level=0
  above=$data
  while [ "$level" -lt "$made_above" ]; do
    rmdir -- "$above" 2>/dev/null || break
    above=$(parent_of "$above")
    level=$((level + 1))
  done
}

take_out_of_menu() {
  was_installed=no
  if [ -e "$entry" ] || [ -L "$entry" ]; then
    if ours "$entry"; then
      rm -f -- "$entry"
      was_installed=yes
    else
      printf 'install.sh: %s is not the one install.sh wrote (a menu editor'"'"'s, or your own): left as it is\n' \
        "$entry" >&2
    fi
  fi
  # An install killed while it wrote its entry left its lock.
  rmdir -- "$data/applications/.$id.desktop.lock" 2>/dev/null && was_installed=yes
  for path in "$mime_file" "$data"/icons/hicolor/*/apps/"$id".png \
    "$data/applications/.$id.desktop."*partial; do
    if [ -e "$path" ] || [ -L "$path" ]; then
      rm -f -- "$path"
      was_installed=yes
    fi
  done
  if [ "$was_installed" = no ]; then
    printf 'Vortan was not in your menu (nothing of it in %s)\n' "$data"
    return 0
  fi
  # The caches this install made go, whatever else is there now: the desktop reads the sources
  # without them, as it did before. Those the player had are refreshed, once the folders this
  # install made are gone (the icon cache lists folders too).
  # The MIME database is the one exception: the desktop reads the types only through it, so
  # while another program's types are there (added after ours, its tool rebuilding the whole
  # database), it is rebuilt rather than taken away.
  if holds_others mime/packages -name '*.xml'; then
    command -v update-mime-database >/dev/null 2>&1 || drop_caches mime
  else
    drop_caches mime
  fi
  drop_caches applications
  drop_caches icons/hicolor
  # The folders this install made, deepest first, while they are empty; then the data folder and
  # those above it that it made.
  remove_made_folders
  [ -f "$data/mime/mime.cache" ] && refresh mime update-mime-database
  [ -f "$data/applications/mimeinfo.cache" ] && refresh applications update-desktop-database -q
  [ -f "$data/icons/hicolor/icon-theme.cache" ] && refresh icons/hicolor gtk-update-icon-cache -f -q
  remove_made_above
  printf 'Vortan is out of your menu: its entry, icon and .replay type are gone from %s\n' "$data"
}

# When an install stops: its half-written entry goes, and if the entry does not hold the record
# yet, so do the folders it made.
undo_unrecorded() {
  rm -f -- "$partial"
  rmdir -- "$lock" 2>/dev/null || true
  ours "$entry" && return 0
  remove_made_folders
  remove_made_above
}

put_in_menu() {
  game=$here/vortan
  { [ -f "$game" ] && [ -x "$game" ]; } ||
    die "no game beside install.sh in $here: run the install.sh of the unpacked vortan folder"
  for source in "$here/$id.desktop" "$here/$id.mime.xml"; do
    [ -f "$source" ] || die "$source is missing: unpack the whole archive again"
  done
  # The desktop entry is UTF-8 text: a folder whose name is not cannot be written into it.
  if command -v iconv >/dev/null 2>&1 &&
    ! printf '%s' "$here" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    die "the folder's name is not UTF-8 text, which a menu entry cannot hold: rename or move it"
  fi
  # An entry of this name that install.sh did not write is someone's own: never written over.
  if { [ -e "$entry" ] || [ -L "$entry" ]; } && ! ours "$entry"; then
    die "$entry is there and is not the one install.sh writes (a menu editor's, or your own): nothing installed; move it away to install"
  fi

  # The data folder, and those above it, as far as they are missing.
  missing=0
  above=$data
  while [ ! -d "$above" ]; do
    missing=$((missing + 1))
    above=$(parent_of "$above")
  done
  [ "$missing" -gt "$made_above" ] && made_above=$missing

  # The archive's icons, wherever it keeps them, each at the size its header gives.
  pngs=
  for png in "$here"/*.png "$here"/icons/*.png "$here"/icons/*/*.png; do
    [ -f "$png" ] || continue
    size=$(square_png_size "$png")
    [ -n "$size" ] || continue
    pngs="$pngs$size "
  done
  # Every folder to make is recorded first, in the entry written before anything else.
  for folder in applications mime mime/packages; do plan_folder "$folder"; done
  for size in $pngs; do
    for folder in icons icons/hicolor "icons/hicolor/$size" "icons/hicolor/$size/apps"; do
      plan_folder "$folder"
    done
  done

  # GLib checks that an entry's program is there before it expands the %% in the line, and so
  # takes a folder with a % in its name for a missing one: env runs the game for it then.
  case $game in
    *%*) exec_line="Exec=env $(escape exec "$game") %f" ;;
    *) exec_line="Exec=$(escape exec "$game") %f" ;;
  esac
  try_line="TryExec=$(escape string "$game")"
  icon_line=
  icons=
  [ -n "$pngs" ] && icon_line="Icon=$id"
  for size in $pngs; do icons="$icons icons/hicolor/$size/apps/$id.png"; done

  partial=$data/applications/.$id.desktop.$$.partial
  lock=$data/applications/.$id.desktop.lock
  trap undo_unrecorded EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap 'exit 129' HUP
  mkdir -p -- "$data/applications"
  write_entry

  mkdir -p -- "$data/mime/packages"
  for png in "$here"/*.png "$here"/icons/*.png "$here"/icons/*/*.png; do
    [ -f "$png" ] || continue
    size=$(square_png_size "$png")
    [ -n "$size" ] || continue
    mkdir -p -- "$data/icons/hicolor/$size/apps"
    cp -- "$png" "$data/icons/hicolor/$size/apps/$id.png"
    chmod 644 "$data/icons/hicolor/$size/apps/$id.png"
  done
  cp -- "$here/$id.mime.xml" "$mime_file"
  chmod 644 "$mime_file"

  refresh mime update-mime-database
  refresh applications update-desktop-database -q
  # Forced: the tool takes a cache written in the same second as the icon's folder for one that
  # is up to date.
  refresh icons/hicolor gtk-update-icon-cache -f -q
  # Again, with what the caches made.
  write_entry
  trap - EXIT INT TERM HUP

  printf 'Vortan is in your menu now, starting %s\n' "$game"
  printf 'Added in %s:\n  applications/%s.desktop (the menu entry)\n' "$data" "$id"
  for icon in $icons; do printf '  %s (the icon)\n' "$icon"; done
  printf '  mime/packages/%s.xml (.replay files open with Vortan)\n' "$id"
  printf 'To take them away: install.sh --remove\n'
}

# The archive's entry with this folder's game, the installed icon's name and the record of what
# was made, written beside the old one under this process's own name and then put in its place.
# Another install running at the same time may have recorded folders or caches this one found
# already there: its record is kept.
write_entry() {
  # One install at a time reads the record and puts its entry in place, so that neither loses
  # what the other recorded; a lock left by an install killed in between is taken after a while.
  waited=0
  while ! mkdir -- "$lock" 2>/dev/null; do
    [ "$waited" -ge 10 ] && break
    sleep 1
    waited=$((waited + 1))
  done
  made_folders=$(joined "$made_folders" Made-Folders)
  made_caches=$(joined "$made_caches" Made-Caches)
  made_above=$(highest_above "$made_above")
  EXEC_LINE=$exec_line TRY_LINE=$try_line ICON_LINE=$icon_line \
    MADE="X-Vortan-Made-Folders=$made_folders
X-Vortan-Made-Caches=$made_caches
X-Vortan-Made-Above=$made_above" \
    awk '
      function finish() {
        if (group != "[Desktop Entry]") return
        if (ENVIRON["ICON_LINE"] != "" && !icon) print ENVIRON["ICON_LINE"]
        print ENVIRON["MADE"]
        group = ""
      }
      /^\[/ { finish(); group = $0; print; next }
      group == "[Desktop Entry]" && /^Exec=/ {
        print ENVIRON["EXEC_LINE"]; print ENVIRON["TRY_LINE"]; next
      }
      group == "[Desktop Entry]" && (/^TryExec=/ || /^X-Vortan-Made-/) { next }
      group == "[Desktop Entry]" && /^Icon=/ {
        if (ENVIRON["ICON_LINE"] != "") print ENVIRON["ICON_LINE"]
        icon = 1
        next
      }
      { print }
      END { finish() }
    ' "$here/$id.desktop" >"$partial"
  chmod 644 "$partial"
  mv -f -- "$partial" "$entry"
  rmdir -- "$lock" 2>/dev/null || true
}

"$mode"
