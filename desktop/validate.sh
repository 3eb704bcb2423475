#!/usr/bin/env bash
# validate.sh SHARE_DIR APP_ID — checks the menu entry and the AppStream
# metadata as desktops and software centres do (strictly, no network), that
# every icon size is there, and that each screenshot the metadata names is
# one of the committed ones (desktop/screenshots).
set -euo pipefail
share=$1
id=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in desktop-file-validate appstreamcli appstream-util; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: install desktop-file-utils, appstream and appstream-util (scripts/install-deps.sh --dev)"; exit 1; }
done
metainfo=$share/metainfo/$id.metainfo.xml
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --strict --no-net "$metainfo"
appstream-util validate --nonet "$metainfo"
for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -s "$icon" ]] || { echo "missing icon $icon"; exit 1; }
done
shots=$(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's|</image>||; s|.*/||')
[[ -n "$shots" ]] || { echo "the metadata names no screenshot"; exit 1; }
for shot in $shots; do
    [[ -s "$here/screenshots/$shot" ]] || { echo "the metadata names screenshots/$shot, which is not in desktop/screenshots"; exit 1; }
done
echo "desktop files valid"
