#!/bin/bash
# The shipped content passes every content rule. Args: the game binary (the
# lint is built beside it) and the source folder.
set -u
lint="$(dirname "$1")/luminata-lint"
if [ ! -x "$lint" ]; then
  echo "lint_content: $lint was not built" >&2
  exit 1
fi
"$lint" "$2/content"
