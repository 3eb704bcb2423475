#!/usr/bin/env bash
# validate.sh SHARE_DIR APP_ID — checks the menu entry and the AppStream
# metadata as desktops and software centres do (no network), and that every
# icon size is there.
set -euo pipefail
share=$1
id=$2
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: install desktop-file-utils and appstream (scripts/apt-packages.txt)"; exit 1; }
done
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -s "$icon" ]] || { echo "missing icon $icon"; exit 1; }
done
echo "desktop files valid"
