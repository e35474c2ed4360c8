#!/usr/bin/env bash
# server/scripts/start-local beside another server on its port: it says who holds the port, takes
# a free one, keeps its own server on later calls (also with the pid file lost), restarts it when
# its build has been replaced, and stops only its own. $FETELUNE_SERVER is the built server.
set -euo pipefail
start_local="$(cd "$(dirname "$0")/../.." && pwd)/server/scripts/start-local"
tmp="$(mktemp -d)"
failed=0
stranger=""
cleanup() {
  "$start_local" --stop "$tmp/ours" >/dev/null 2>&1 || true
  [[ -z "$stranger" ]] || kill "$stranger" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

check() {  # check WHAT COMMAND...: runs the command, reports WHAT when it fails
  local what="$1"
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failed=1
  fi
}
contains() { [[ "$1" == *"$2"* ]]; }
answers() {  # answers PORT: the server on PORT says ok to /healthz
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'GET /healthz HTTP/1.0\r\n\r\n' >&3
  local answer
  answer="$(cat <&3)"
  exec 3<&-
  [[ "$answer" == *$'\r\n\r\nok' ]]
}
alive() { kill -0 "$1" 2>/dev/null; }

# Our server runs from a copy of the executable, so that the test can replace it as a build does.
mkdir -p "$tmp/bin"
cp "$FETELUNE_SERVER" "$tmp/bin/fetelune-server"
export FETELUNE_SERVER="$tmp/bin/fetelune-server"

# Someone else's server on a free port, which becomes the port start-local wants.
exec 4< <(exec "$tmp/bin/fetelune-server" --data "$tmp/other" --port 0 --listen 127.0.0.1 2>/dev/null)
stranger=$!
read -r first <&4
exec 4<&-
held="$(sed -n 's/^fetelune-server listening on 127.0.0.1:\([0-9]*\) .*/\1/p' <<<"$first")"
export FETELUNE_LOCAL_PORT="$held"

url="$("$start_local" "$tmp/ours" 2>"$tmp/said")"
said="$(cat "$tmp/said")"
port="${url##*:}"
pid="$(cat "$tmp/ours/server.pid")"
check "names who holds the port: $said" contains "$said" "port $held is held by pid $stranger ($tmp/bin/fetelune-server --data $tmp/other"
check "takes another port: $url" test "$port" != "$held"
check "prints only the address on standard output: $url" test "$url" = "http://127.0.0.1:$port"
check "its server answers at the address" answers "$port"
check "says how to stop it: $said" contains "$said" "it keeps running until: server/scripts/start-local --stop $tmp/ours"

again="$("$start_local" "$tmp/ours" 2>"$tmp/said")"
check "keeps its running server: $(cat "$tmp/said")" test "$again" = "$url" -a "$(cat "$tmp/ours/server.pid")" = "$pid"
check "says it keeps it" contains "$(cat "$tmp/said")" "already running for $tmp/ours at $url (pid $pid)"

rm "$tmp/ours/server.pid"
again="$("$start_local" "$tmp/ours" 2>/dev/null)"
check "finds its server without the pid file" test "$again" = "$url" -a "$(cat "$tmp/ours/server.pid")" = "$pid"

cp "$tmp/bin/fetelune-server" "$tmp/bin/rebuilt" && mv "$tmp/bin/rebuilt" "$tmp/bin/fetelune-server"
again="$("$start_local" "$tmp/ours" 2>"$tmp/said")"
restarted="$(cat "$tmp/ours/server.pid")"
check "restarts a server whose build was replaced: $(cat "$tmp/said")" contains "$(cat "$tmp/said")" "runs a build replaced since"
check "the old one is gone" bash -c "! kill -0 $pid 2>/dev/null"
check "the new one answers" answers "${again##*:}"

"$start_local" --stop "$tmp/ours" 2>"$tmp/said"
check "stops its own server: $(cat "$tmp/said")" contains "$(cat "$tmp/said")" "stopped fetelune-server (pid $restarted)"
check "which is gone" bash -c "! kill -0 $restarted 2>/dev/null"
check "and leaves the other one alone" alive "$stranger"
"$start_local" --stop "$tmp/ours" 2>"$tmp/said"
check "a second stop finds nothing" contains "$(cat "$tmp/said")" "no fetelune-server was running for $tmp/ours"

kill "$stranger"
wait "$stranger" 2>/dev/null || true
stranger=""
url="$("$start_local" "$tmp/ours" 2>/dev/null)"
check "takes the port it wants once that is free: $url" test "$url" = "http://127.0.0.1:$held"

exit "$failed"
