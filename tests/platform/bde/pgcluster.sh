#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests, in a temporary folder, reached only by its local socket.
#   pgcluster.sh start STATE   makes and starts one; STATE receives its folder (the socket is <folder>/socket)
#   pgcluster.sh stop STATE    stops it and removes the folder
# The server refuses to run as root: then the cluster belongs to the unprivileged user postgres (or nobody).
set -euo pipefail
command="$1"
state="$2"
bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    echo "PostgreSQL is not installed (no initdb under /usr/lib/postgresql): run scripts/setup.sh" >&2
    exit 1
fi
owner=""
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    getent passwd postgres >/dev/null || owner=nobody
fi
as_owner() {
    if [ -n "$owner" ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}
case "$command" in
start)
    dir="$(mktemp -d "${TMPDIR:-/tmp}/valdora-pg.XXXXXX")"
    mkdir -p "$dir/socket"
    chmod 755 "$dir"
    [ -n "$owner" ] && chown -R "$owner" "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust --locale=C --encoding=UTF8 -N \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; rm -rf "$dir"; exit 1; }
    # Throw-away data: no flush to disk; the server's own behaviour is unchanged.
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-k $dir/socket -c listen_addresses= -p 5432 -c fsync=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null || { cat "$dir/server.log" >&2; rm -rf "$dir"; exit 1; }
    echo "$dir" >"$state"
    ;;
stop)
    [ -f "$state" ] || exit 0
    dir="$(cat "$state")"
    if [ -d "$dir/data" ]; then as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null || true; fi
    case "$dir" in */valdora-pg.*) rm -rf "$dir" ;; esac
    rm -f "$state"
    ;;
*)
    echo "usage: $0 start|stop STATE" >&2
    exit 2
    ;;
esac
