# shellcheck shell=bash
# as_root COMMAND...: runs the command as root, through sudo where this
# shell is not root; ends the script where neither is possible.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "${0##*/}: need root or sudo to run: $*" >&2
    exit 1
  fi
}
