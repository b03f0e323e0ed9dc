#!/usr/bin/env bash
# The house rules a tool can check, one check a call, over the whole tree:
#
#   tests/lint/house_rules.sh cpp-format|shell|python|js [ESLINT]
#
# cpp-format: every C++ (and C) file as .clang-format has it; shell: the
# scripts through shellcheck at warning level, which follows what they
# source (.shellcheckrc); python: pyflakes, and no script that changes
# sys.path; js: ESLINT (tests/web's npm eslint) with eslint.config.js. The
# files are the ones git tracks and the new ones it does not ignore, so
# that a file is checked before its first commit.
set -euo pipefail
cd "$(dirname "$0")/../.."

# files [PATTERN...]: the tree's files that match, NUL-separated; outside a
# git checkout (an unpacked source archive), every file but the builds'.
files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- "$@"
    return
  fi
  local names=() pattern
  for pattern in "${@:-*}"; do names+=(-o -name "$pattern"); done
  find . \( -path ./build -o -name node_modules -o -name .git \) -prune -o \
    -type f \( "${names[@]:1}" \) -printf '%P\0'
}

# scripts_of REGEX: the files without an ending whose first line matches.
scripts_of() {
  local file
  files | while IFS= read -r -d '' file; do
    case ${file##*/} in *.*) continue ;; esac
    [ -f "$file" ] && head -n1 "$file" | grep -qE "$1" && printf '%s\0' "$file"
  done
  true
}

case "${1:-}" in
  cpp-format)
    files '*.cpp' '*.h' '*.c' | xargs -0 -r clang-format --dry-run --Werror
    ;;
  shell)
    { files '*.sh'; scripts_of '^#!.*\b(ba)?sh\b'; } | xargs -0 -r shellcheck -S warning
    ;;
  python)
    { files '*.py'; scripts_of '^#!.*python'; } | xargs -0 -r /usr/bin/python3 -m pyflakes
    # A helper two folders share is a module of testkit/, which CTest or the
    # starting script puts on PYTHONPATH; a script's own path is not changed.
    path_changes=$({ files '*.py'; scripts_of '^#!.*python'; } |
      xargs -0 -r grep -HnE '\bsys\.path\b' || true)
    if [ -n "$path_changes" ]; then
      printf '%s\n' "$path_changes" >&2
      echo "house_rules.sh: sys.path changed; import the helper from testkit/ on PYTHONPATH" >&2
      exit 1
    fi
    ;;
  js)
    # eslint.config.js says which files are what (the page's, the worker,
    # node's); build/ and node_modules/ are left out.
    "$2" --max-warnings 0 .
    ;;
  *)
    echo "usage: tests/lint/house_rules.sh cpp-format|shell|python|js [ESLINT]" >&2
    exit 2
    ;;
esac
