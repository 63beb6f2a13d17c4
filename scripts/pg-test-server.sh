#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests of sets kept on a server.
#   eval "$(scripts/pg-test-server.sh start)"   starts one in a temporary folder, listening on
#                                               127.0.0.1 at a free port, and prints the
#                                               exports the tests read (KOLBRIX_TEST_PG).
#   scripts/pg-test-server.sh stop              stops it and removes its folder.
# The server trusts every local connection: it is for tests on this machine only. PostgreSQL
# refuses to run as root, so as root it runs as the unprivileged user kolbrix-pg.
set -euo pipefail

bindir="${KOLBRIX_PG_BINDIR:-}"
if [ -z "$bindir" ]; then
  for d in /usr/lib/postgresql/*/bin; do
    [ -x "$d/initdb" ] && bindir="$d"
  done
fi
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "pg-test-server: no PostgreSQL server found (install the postgresql package)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u kolbrix-pg -- "$@"
  else
    "$@"
  fi
}

port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

case "${1:-}" in
start)
  if [ "$(id -u)" -eq 0 ] && ! id kolbrix-pg > /dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin kolbrix-pg
  fi
  dir="$(mktemp -d "${TMPDIR:-/tmp}/kolbrix-pg.XXXXXX")"
  [ "$(id -u)" -eq 0 ] && chown kolbrix-pg "$dir"
  chmod 700 "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -U kolbrix --auth=trust --encoding=UTF8 \
    --locale=C.UTF-8 > "$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    exit 1
  }
  started=""
  for _ in 1 2 3 4 5 6 7 8; do
    port=$((20000 + RANDOM % 30000))
    port_free "$port" || continue
    # Nothing here needs to survive a crash of the machine.
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c full_page_writes=off -c max_connections=200" \
      start > /dev/null 2>&1; then
      started=1
      break
    fi
  done
  if [ -z "$started" ]; then
    echo "pg-test-server: the server did not start" >&2
    cat "$dir/server.log" >&2 2> /dev/null || true
    rm -rf "$dir"
    exit 1
  fi
  echo "export KOLBRIX_PG_TEST_DIR='$dir'"
  echo "export KOLBRIX_TEST_PG='host=127.0.0.1 port=$port dbname=postgres user=kolbrix'"
  ;;
stop)
  dir="${KOLBRIX_PG_TEST_DIR:-}"
  if [ -n "$dir" ] && [ -d "$dir/data" ]; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop > /dev/null 2>&1 || true
    case "$dir" in
    */kolbrix-pg.*) rm -rf "$dir" ;;
    esac
  fi
  ;;
*)
  echo "usage: $0 start|stop" >&2
  exit 2
  ;;
esac
