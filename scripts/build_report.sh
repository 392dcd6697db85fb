#!/usr/bin/env bash
# Where the last build spent its time: the total CPU time and the slowest files.
# Reads <build>/.ninja_log (which files the last ninja run built, and how long
# each job took) and <build>/cpu_times.log (CPU seconds of each job, written by
# scripts/cpu_time.sh). Usage: scripts/build_report.sh [build dir] [count]
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-${VOREL_BUILD_DIR:-build}}
count=${2:-20}
if [ ! -f "$build_dir/.ninja_log" ]; then
	echo "No build log in $build_dir (build first, e.g. scripts/build.sh)." >&2
	exit 1
fi

cpu_log=$build_dir/cpu_times.log
[ -f "$cpu_log" ] || cpu_log=/dev/null

awk -v count="$count" -v cpu_log="$cpu_log" '
	# The ninja log appends one line per output as jobs finish; end times restart
	# from zero with each run, so the last run starts where they last drop.
	FNR == 1 && FILENAME != cpu_log { next }
	FILENAME == cpu_log { cpu[$3] = $1 + $2; next }
	{
		if (n > 0 && $2 + 0 < last_end) { n = 0 }
		last_end = $2 + 0
		n++
		start[n] = $1; end[n] = $2; out[n] = $4
	}
	END {
		if (n == 0) { print "The last build ran no jobs."; exit }
		wall = 0; jobs = 0; total = 0; measured = 0
		for (i = 1; i <= n; i++) {
			if (out[i] ~ /cmake\.verify_globs$|build\.ninja$/) { continue }
			jobs++
			d = (end[i] - start[i]) / 1000
			if (end[i] / 1000 > wall) { wall = end[i] / 1000 }
			job_sum += d
			if (out[i] in cpu) { c = cpu[out[i]]; measured++ } else { c = d }
			total += c
			cost[jobs] = c; dur[jobs] = d; name[jobs] = out[i]
		}
		printf "Last build: %d jobs, %.1f s wall, %.1f s summed job time\n", jobs, wall, job_sum
		if (measured > 0) {
			printf "CPU time (user + system): %.1f s", total
			if (measured < jobs) { printf " (%d jobs without a CPU record counted by their job time)", jobs - measured }
			printf "\n"
		} else {
			printf "No CPU records (cpu_times.log); figures below are job times.\n"
		}
		# Selection of the slowest; the lists are short.
		printf "\n%-9s %-9s %s\n", "CPU s", "job s", "file"
		for (k = 1; k <= count && k <= jobs; k++) {
			best = 0
			for (i = 1; i <= jobs; i++) {
				if (!(i in taken) && (best == 0 || cost[i] > cost[best])) { best = i }
			}
			taken[best] = 1
			f = name[best]
			sub(/^tests\/CMakeFiles\/[^\/]*\.dir\//, "tests/", f)
			sub(/^.*CMakeFiles\/[^\/]*\.dir\//, "", f)
			sub(/\.o$/, "", f)
			printf "%-9.1f %-9.1f %s\n", cost[best], dur[best], f
		}
	}
' "$cpu_log" "$build_dir/.ninja_log"
