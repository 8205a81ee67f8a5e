#!/bin/sh
# `cmake --install` of a build puts the programs and their documentation where a Linux system
# looks for them. Usage: install_test.sh BUILD_DIR
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for file in bin/quorvane-calc share/man/man1/quorvane-calc.1 share/man/man1/quorvane.1; do
    [ -f "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
[ "$("$prefix/bin/quorvane-calc" H2O)" = "18.02" ] || { echo "installed program fails"; exit 1; }
# The pages render without a single warning from the formatter.
for page in quorvane-calc.1 quorvane.1; do
    warnings=$(groff -man -Tutf8 -ww "$prefix/share/man/man1/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
echo "installed and rendered"
