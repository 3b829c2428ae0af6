#!/usr/bin/env bash
# Writes tests/part_times.txt from the timings ctest kept of the last
# ./test.sh run (build-tests, where it runs both builds' parts together):
# what each part of each test program took on the clock, in the normal
# build and the sanitized one. ctest starts the longest parts first (their
# COST), so that no long part is left to run alone at the end while the
# other cores stand idle; a fresh clone has no timings of its own to go by.
# Run it after a whole ./test.sh on a quiet machine when the tests' weights
# have shifted (a long test added, moved or made shorter).
#
#   scripts/measure-part-times.sh [FOLDER]   (default: build-tests)
set -euo pipefail
cd "$(dirname "$0")/.."
costs=${1:-build-tests}/Testing/Temporary/CTestCostData.txt
if [ ! -f "$costs" ]; then
    echo "measure-part-times.sh: no timings in $costs (run ./test.sh first)" >&2
    exit 1
fi
# "test_flow.part1of8 1 145.42" and "sanitized.test_flow.part1of8 1 402.7"
# -> "test_flow 1 145.4 402.7"; the lines after "---" name failed tests
table=$(awk '
    $0 == "---" { exit }
    {
        name = $1; build = 1
        if (sub(/^sanitized\./, "", name)) build = 2
        if (!match(name, /\.part[0-9]+of8$/)) next
        part = substr(name, RSTART + 5); sub(/of8$/, "", part)
        program = substr(name, 1, RSTART - 1)
        time[program " " part, build] = $3; parts[program " " part] = 1
    }
    END {
        for (p in parts)
            if ((p, 1) in time && (p, 2) in time) printf "%s %.1f %.1f\n", p, time[p, 1], time[p, 2]
    }' "$costs" | sort -k1,1 -k2,2n)
if [ -z "$table" ]; then
    echo "measure-part-times.sh: $costs times no part of 8 in both builds" >&2
    exit 1
fi
{
    echo "# What each part of each test program took on the clock, in seconds, in"
    echo "# a whole ./test.sh run on a quiet machine (each program in 8 parts):"
    echo "# program, part, the normal build's, the sanitized build's. ctest starts"
    echo "# the longest first. Written by scripts/measure-part-times.sh."
    echo "$table"
} >tests/part_times.txt
echo "tests/part_times.txt: $(echo "$table" | wc -l) parts"
