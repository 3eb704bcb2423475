#!/usr/bin/env bash
# install-deps.sh [--dev] — installs the missing Debian packages of
# apt-packages.txt (as root, or through sudo): the players' list, what
# building and playing need; with --dev the developers' list as well.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=(players)
case "${1:-}" in
  "") ;;
  --dev) lists+=(developers) ;;
  *) echo "usage: install-deps.sh [--dev]" >&2; exit 2 ;;
esac
# The lines of the named lists: "[name]" starts a list, "#" a comment.
list_packages() {
  awk -v want=" $* " '
    /^[[:space:]]*(#|$)/ { next }
    /^\[.*\]$/ { name = substr($0, 2, length($0) - 2); next }
    index(want, " " name " ") { print $1 }' "$here/apt-packages.txt"
}
mapfile -t pkgs < <(list_packages "${lists[@]}")
missing=()
# What installed packages provide counts too (a node package that brings
# its own npm, say): asking apt for the package itself would clash with it.
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null | awk '/^ii/ {$1=""; print}' | tr ',' '\n' | awk '{print $1}')
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' && continue
  grep -qxF "$p" <<<"$provided" && continue
  missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
