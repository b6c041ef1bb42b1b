# until_true LIMIT COMMAND...: polls COMMAND until it succeeds, at most LIMIT seconds; false then.
# Sourced by the terminal's and the window's script helpers.
until_true() {
  local limit=$1 began=$SECONDS
  shift
  until "$@"; do
    ((SECONDS - began < limit)) || return 1
    sleep 0.05
  done
}
