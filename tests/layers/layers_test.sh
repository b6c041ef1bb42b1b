#!/usr/bin/env bash
# Checks every include of every source file against the rule table in layers.txt: both forms
# ("" and <>), each path normalised ("marble/../arena/state.h" is arena/state.h), in every
# subfolder. A quoted path is looked up beside the including file first, as the compiler does.
# Also checks that the README shows the table as it is.
# Usage: layers_test.sh [TREE]   (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# The display, sound and picture libraries, which only "any" folders may include.
host_libraries='^(n?curses|ncursesw/|SDL|chafa|png|X11/|GL/|EGL/|wayland)'

folders=()
declare -A system_of entries_of group
while read -r name entries; do
  group[$name]=$entries
done < <(grep -E '^@' layers.txt)
while read -r folder system entries; do
  folders+=("$folder")
  system_of[$folder]=$system
  read -ra listed <<<"$entries"
  for entry in "${listed[@]}"; do
    if [[ $entry == @* ]]; then
      [ -n "${group[$entry]:-}" ] || { echo "layers.txt: no group $entry" >&2; exit 1; }
      entry=${group[$entry]}
    fi
    entries_of[$folder]+="$entry "
  done
done < <(grep -E '^[a-z]' layers.txt)

failures=0
broken() {
  echo "layer rule broken: $1" >&2
  failures=$((failures + 1))
}

# The README shows the table: each group and rule line must appear there as it is.
while IFS= read -r rule; do
  grep -qxF "    $rule" README.md || broken "README.md does not show the rule line: $rule"
done < <(grep -E '^[a-z@]' layers.txt)

# Lexical normalisation of a relative path into REPLY; "^" when it climbs out of the tree.
# (Results go through REPLY: a command substitution per include would take seconds.)
normalise() {
  local IFS=/ part
  local -a parts out=()
  read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    case $part in
      '' | .) ;;
      ..)
        if [ ${#out[@]} -eq 0 ]; then
          REPLY="^"
          return
        fi
        unset 'out[-1]'
        ;;
      *) out+=("$part") ;;
    esac
  done
  REPLY="${out[*]}"
}

# The rule folder that holds `file`, into REPLY: the longest folder of the table that holds it.
rule_of() {
  local folder
  REPLY=''
  for folder in "${folders[@]}"; do
    if [[ $1 == "$folder"/* && ${#folder} -gt ${#REPLY} ]]; then REPLY=$folder; fi
  done
}

allowed_header() {  # folder header
  local entry
  local -a entries
  read -ra entries <<<"${entries_of[$1]}"
  for entry in "${entries[@]}"; do
    if [ "$entry" = '*' ] || [ "$entry" = "$2" ]; then return 0; fi
    if [[ $entry == */ && $2 == "$entry"* ]]; then return 0; fi
  done
  return 1
}

allowed_system() {  # folder header
  case ${system_of[$1]} in
    std) [[ $2 =~ ^[a-z_]+$ ]] ;;
    os) ! [[ $2 =~ $host_libraries ]] ;;
    any) return 0 ;;
    *) return 1 ;;
  esac
}

check_include() {  # file form path
  local file=$1 form=$2 path=$3 folder header='' shown
  rule_of "$file"
  folder=$REPLY
  if [ "$form" = '"' ]; then shown="\"$path\""; else shown="<$path>"; fi
  [ -n "$folder" ] || return 0
  if [ "$form" = '"' ]; then
    normalise "${file%/*}/$path"
    header=$REPLY
    [ "$header" != '^' ] && [ -f "$header" ] || header=''
  fi
  if [ -z "$header" ]; then
    normalise "$path"
    header=$REPLY
    if [ "$header" = '^' ]; then
      broken "$file includes $shown, a path out of the tree (rule for $folder/)"
      return
    fi
    [ -f "$header" ] || header=''
  fi
  if [ -n "$header" ]; then
    allowed_header "$folder" "$header" ||
      broken "$file includes $header as $shown (rule for $folder/)"
  else
    if ! allowed_system "$folder" "$path"; then
      if [ "${system_of[$folder]}" = std ]; then
        broken "$file includes $shown, not of the C++ standard library (rule for $folder/)"
      else
        broken "$file includes $shown, a display, sound or picture library (rule for $folder/)"
      fi
    fi
  fi
}

top_folders=()
for folder in "${folders[@]}"; do
  top=${folder%%/*}
  [[ " ${top_folders[*]} " == *" $top "* ]] || top_folders+=("$top")
done
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
files=0
while IFS= read -r -d '' file; do
  file=${file#./}
  files=$((files + 1))
  while IFS= read -r line; do
    if [[ $line =~ $include_line ]]; then
      check_include "$file" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "${top_folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

if [ "$files" -eq 0 ]; then
  echo "no source files found under ${top_folders[*]}" >&2
  exit 1
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures include(s) run the wrong way" >&2
  exit 1
fi
echo "layers: every include of $files files runs the right way"
