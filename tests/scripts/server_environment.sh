#!/usr/bin/env bash
# The throwaway server of the test command starts with a clean environment: the password of
# a configured host (OA_HOST_PASSWORD) and other secrets of the session stay out of it.
source "$(dirname "$0")/../../scripts/common.sh"
TMP=$(mktemp -d /tmp/vote-env.XXXXXX)
SOCK=$TMP/mysql.sock
trap 'stop_private_server "$TMP"; rm -rf "$TMP"' EXIT
export OA_HOST_PASSWORD=geheim-7f3a OTHER_SECRET=geheim-9c1d
start_private_server "$TMP"
# The pid kept is the server's own, so a kill of it reaches the server.
[ "$(cat "/proc/$SERVER_PID/comm")" = mariadbd ] || { echo "FAIL: pid $SERVER_PID is not mariadbd"; exit 1; }
environment=$(tr '\0' '\n' <"/proc/$SERVER_PID/environ")
grep -q '^PATH=' <<<"$environment" || { echo "FAIL: the server got no PATH"; exit 1; }
if grep -q 'geheim\|OA_HOST_PASSWORD' <<<"$environment"; then
  echo "FAIL: the server inherited a secret:"; echo "$environment"; exit 1
fi
echo "the server's environment: $(cut -d= -f1 <<<"$environment" | tr '\n' ' ')"
