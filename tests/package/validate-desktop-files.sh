#!/usr/bin/env bash
# The desktop entry and the metainfo as the desktop's own validators read them.
set -euo pipefail
folder=$1
desktop-file-validate "$folder/matchwright.desktop"
appstreamcli validate --no-net "$folder/io.github.matchwright.Matchwright.metainfo.xml"
