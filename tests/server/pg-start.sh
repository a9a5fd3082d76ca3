#!/usr/bin/env bash
# Starts a throwaway PostgreSQL cluster for the tests: a temporary folder with the data, a
# unix socket in that folder, and 127.0.0.1 on a free port, with password login for TCP.
# Writes the libpq connection string to $1/conninfo and the password to $1/password (0600).
# PostgreSQL refuses to run as root, so as root it runs as the postgres system user.
# When the cluster cannot be started the tests that need it fail under CI=true and skip
# elsewhere; this script fails only under CI=true.
set -euo pipefail
state="$1"
bin=/usr/lib/postgresql/15/bin
mkdir -p "$state"
rm -f "$state/conninfo" "$state/password" "$state/cluster"

give_up() {
    echo "pg-start: $1" >&2
    echo "$1" > "$state/unavailable"
    if [ "${CI:-}" = "true" ]; then exit 1; fi
    exit 0
}

[ -x "$bin/initdb" ] || give_up "PostgreSQL 15 is not installed (Debian package postgresql)"

as_pg=()
if [ "$(id -u)" -eq 0 ]; then
    id postgres >/dev/null 2>&1 || give_up "running as root and there is no postgres user"
    as_pg=(runuser -u postgres --)
fi

tmp=$(mktemp -d /tmp/kw-pg.XXXXXX)
chmod 755 "$tmp"
echo "$tmp" > "$state/cluster"
password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
printf '%s\n' "$password" > "$tmp/pwfile"
if [ "${#as_pg[@]}" -gt 0 ]; then chown -R postgres: "$tmp"; fi
chmod 600 "$tmp/pwfile"

"${as_pg[@]}" "$bin/initdb" -D "$tmp/data" -U kwtest --pwfile="$tmp/pwfile" -E UTF8 \
    --locale=C --no-sync --auth-local=trust --auth-host=scram-sha-256 >"$tmp/initdb.log" 2>&1 \
    || give_up "initdb failed: $(tail -3 "$tmp/initdb.log")"
rm -f "$tmp/pwfile"

started=""
for attempt in 1 2 3; do
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
    if "${as_pg[@]}" "$bin/pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $tmp -c fsync=off -c max_connections=300 -c shared_buffers=32MB" \
        start >/dev/null 2>&1; then
        started=yes
        break
    fi
done
[ -n "$started" ] || give_up "pg_ctl start failed: $(tail -3 "$tmp/server.log" 2>/dev/null)"

umask 077
printf '%s\n' "$password" > "$state/password"
printf 'host=127.0.0.1 port=%s user=kwtest dbname=postgres connect_timeout=10\n' "$port" > "$state/conninfo"
rm -f "$state/unavailable"
