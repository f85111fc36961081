#!/usr/bin/env bash
# Formats the project's own C++ with clang-format 14 and the root .clang-format.
#
# Usage: tools/format.sh [--check]
#   --check  change nothing; list the files that differ from the format and
#            exit non-zero if there is any
# Environment: CLANG_FORMAT, the clang-format to run (default clang-format).
#
# The files come from git: tracked C++ sources, headers and included bodies,
# minus what the format must not touch. Generated sources (the resource
# lookups, the impulse banks, the artwork) live only in build trees and are
# never tracked; the exclusions keep it that way should one be added.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
clang_format=${CLANG_FORMAT:-clang-format}

check=0
case ${1:-} in
    "") ;;
    --check) check=1 ;;
    *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

# Other versions break and align some constructs differently, so the same
# tree would not pass --check with each of them.
if ! "$clang_format" --version | grep -q 'version 14\.'; then
    echo "$0: needs clang-format 14 ($("$clang_format" --version))" >&2
    exit 2
fi

cd "$repo"
sources=("*.cpp" "*.h" "*.inc")
exclusions=(":(exclude)build/**" ":(exclude)**/generated/**" ":(exclude)patches/**")
mapfile -t files < <(git ls-files -- "${sources[@]}" "${exclusions[@]}")

if (( check )); then
    # --dry-run --Werror reports every line that would change and fails.
    if ! report=$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1); then
        differing=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
        if [[ -n $differing ]]; then
            sed 's/^/not formatted: /' <<<"$differing" >&2
        else
            echo "$report" >&2
        fi
        exit 1
    fi
else
    "$clang_format" --style=file -i "${files[@]}"
fi
