#!/usr/bin/env bash
# Stops the cluster that pg-start.sh started and removes its folder.
set -uo pipefail
state="$1"
[ -f "$state/cluster" ] || exit 0
tmp=$(cat "$state/cluster")
as_pg=()
if [ "$(id -u)" -eq 0 ]; then as_pg=(runuser -u postgres --); fi
if [ -d "$tmp/data" ]; then
    "${as_pg[@]}" /usr/lib/postgresql/15/bin/pg_ctl -D "$tmp/data" -m fast -w -t 60 stop >/dev/null 2>&1 \
        || "${as_pg[@]}" /usr/lib/postgresql/15/bin/pg_ctl -D "$tmp/data" -m immediate stop >/dev/null 2>&1
fi
case "$tmp" in /tmp/kw-pg.*) rm -rf "$tmp" ;; esac
rm -f "$state/cluster" "$state/conninfo" "$state/password"
exit 0
