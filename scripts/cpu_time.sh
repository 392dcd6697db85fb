#!/usr/bin/env bash
# Compile and link launcher: runs the command given after the log file and
# appends "<CPU seconds> <output file>" to that log (user + system time of the
# command and everything it started). scripts/build_report.sh reads it.
log=$1
shift

TIMEFORMAT='%3U %3S'
exec 3>&2 4>&1
t=$({ time "$@" 1>&4 2>&3 3>&- 4>&-; } 2>&1)
rc=$?
exec 3>&- 4>&-

out=
prev=
for arg in "$@"; do
	if [ "$prev" = "-o" ]; then
		out=$arg
	fi
	prev=$arg
done
read -r user sys <<<"$t"
echo "$user $sys ${out:-?}" >>"$log"
exit $rc
