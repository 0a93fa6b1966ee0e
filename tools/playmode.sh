#!/usr/bin/env bash
# Sets the play mode of a server on this machine through its monitor port. Without a
# referee the server stays in BeforeKickOff, so this is how a game gets its kick-off:
#   tools/playmode.sh KickOff_Left [monitor port, default 3200]
set -euo pipefail
mode=${1-KickOff_Left}
port=${2-3200}
# A play mode is one word of the server's list, the longest of which is
# direct_free_kick_right (22 letters); nothing else may reach the command.
[[ $mode =~ ^[A-Za-z_]{1,22}$ ]] || { echo "playmode.sh: not a play mode: $mode" >&2; exit 2; }
[[ $port =~ ^[0-9]+$ ]] || { echo "playmode.sh: not a port: $port" >&2; exit 2; }
message="(playMode $mode)"
# Every message is a 4-byte big-endian length and the text.
length=${#message}
header=$(printf '\\%03o\\%03o\\%03o\\%03o' $((length >> 24 & 255)) $((length >> 16 & 255)) \
  $((length >> 8 & 255)) $((length & 255)))
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf "$header%s" "$message" >&3
exec 3>&-
