#!/usr/bin/env bash
# oa-host --serve --tcp-port: the private server answers on the loopback port for oa_tcp with the
# password of its owner-only file, the host's database filled; a TERM ends the host, which stops
# the server it started and removes the password file.
#   serve_over_tcp.sh <oa-host program>
source "$(dirname "$0")/../../scripts/common.sh"
HOST=$1
TMP=$(mktemp -d /tmp/vote-serve.XXXXXX)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$TMP"' EXIT
fail() { echo "FAIL: $*"; cat "$TMP/serve.log"; exit 1; }

for try in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 30000))
  "$HOST" --serve --tcp-port "$port" --data-dir "$TMP/oa" >"$TMP/serve.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do
    grep -q 'the private server answers on' "$TMP/serve.log" && break 2
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  wait "$pid" 2>/dev/null; pid=
done
[ -n "$pid" ] || fail "oa-host --serve did not come up"
grep -q "answers on 127.0.0.1:$port as oa_tcp, database oa_host, password in $TMP/oa/tcp.password" "$TMP/serve.log" ||
  fail "unexpected announcement"

password_file=$TMP/oa/tcp.password
[ "$(stat -c %a "$password_file")" = 600 ] || fail "the password file's mode is $(stat -c %a "$password_file")"
[ "$(stat -c %u "$password_file")" = "$(id -u)" ] || fail "the password file belongs to someone else"
# The client reads the password from a defaults file, never from its command line.
client() {
  mariadb --defaults-file="$TMP/client.cnf" -h127.0.0.1 -P"$port" -uoa_tcp --batch --skip-column-names "$@"
}
(umask 077 && printf '[client]\npassword=%s\n' "$(head -1 "$password_file")" >"$TMP/client.cnf")
[ "$(client -e 'SELECT CURRENT_USER()')" = oa_tcp@127.0.0.1 ] || fail "oa_tcp cannot log in over TCP"
employees=$(client oa_host -e 'SELECT COUNT(*) FROM personnel_file')
[ "${employees:-0}" -gt 0 ] || fail "the host's database has no employees over TCP"
(umask 077 && printf '[client]\npassword=%s\n' "not-$(head -1 "$password_file")" >"$TMP/client.cnf")
client -e 'SELECT 1' >/dev/null 2>&1 && fail "a wrong password was let in"

kill -TERM "$pid"
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "oa-host --serve did not end on TERM"
wait "$pid" 2>/dev/null; pid=
[ ! -e "$password_file" ] || fail "the password file outlived the server"
[ ! -e "$TMP/oa/server.pid" ] || fail "the private server still runs"
echo "served on 127.0.0.1:$port, stopped on TERM"
