#!/usr/bin/env bash
# Fetches dlmalloc.c (2.8.6) from Debian's frama-c-base package into the folder given.
set -euo pipefail
dest=${1:?destination folder}
mkdir -p "$dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get download frama-c-base >/dev/null 2>&1 || { apt-get update >/dev/null && apt-get download frama-c-base >/dev/null; }
dpkg-deb --fsys-tarfile frama-c-base_*.deb | tar -x ./usr/share/frama-c/e-acsl/contrib/libdlmalloc/dlmalloc.c
cp usr/share/frama-c/e-acsl/contrib/libdlmalloc/dlmalloc.c "$dest/dlmalloc.c"
grep -q "Version 2.8.6" "$dest/dlmalloc.c"
