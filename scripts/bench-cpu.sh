# Processor time of one process, for the bench scripts (sourced): from each thread's own
# counter in nanoseconds (/proc/PID/task/*/schedstat), or from utime + stime of
# /proc/PID/stat, in hundredths of a second, when a thread ended between the two readings.

# The process's utime + stime, then thread:nanoseconds for each of its threads.
cpu_counters() {
  local line thread
  line=$(awk '{print $14 + $15}' "/proc/$1/stat")
  for thread in /proc/"$1"/task/*; do
    line+=" ${thread##*/}:$(awk '{print $1}' "$thread/schedstat" 2>/dev/null || echo 0)"
  done
  echo "$line"
}
# used BEFORE AFTER SECONDS: percent of one core between two cpu_counters readings.
used() {
  awk -v before="$1" -v after="$2" -v seconds="$3" -v hz="$(getconf CLK_TCK)" 'BEGIN {
      n = split(before, a, " "); m = split(after, b, " ")
      for (i = 2; i <= n; i++) { split(a[i], p, ":"); start[p[1]] = p[2] }
      for (i = 2; i <= m; i++) {
        split(b[i], p, ":"); alive[p[1]] = 1
        ns += p[2] - ((p[1] in start) ? start[p[1]] : 0)
      }
      for (t in start) if (!(t in alive)) ended = 1
      used = ended ? (b[1] - a[1]) / hz : ns / 1e9
      printf "%.2f", used / seconds * 100
    }'
}
