# After every test run, the tests that skipped and the reason each gave, so
# that the summary says why and not only the log. A test skips by printing a
# line that its SKIP_REGULAR_EXPRESSION finds: GoogleTest's "[  SKIPPED ]",
# after "file:line: Skipped" and the reason, or a script's "SKIP: reason".
# Reads ctest's log of the run, Testing/Temporary/LastTest.log, which is still
# LastTest.log.tmp while ctest runs this.
BEGIN {
  if ((getline probe < (ARGV[1] ".tmp")) >= 0) ARGV[1] = ARGV[1] ".tmp"
  else if ((getline probe < ARGV[1]) < 0) exit
}
/^[0-9]+\/[0-9]+ Test: / {
  name = $0
  sub(/^[0-9]+\/[0-9]+ Test: /, "", name)
  reason = ""
  skipped = 0
  next
}
reason_next { reason = $0; reason_next = 0; next }
/: Skipped$/ && reason == "" { reason_next = 1; next }
/^SKIP: / && reason == "" { reason = substr($0, 7); next }
/^Skip regular expression found in output/ { skipped = 1; next }
/^"[^"]*" end time: / && skipped {
  if (reason == "") reason = "(no reason given)"
  why[++count] = name ": " reason
  skipped = 0
}
END {
  if (count == 0) exit
  print "Why they skipped:"
  for (i = 1; i <= count; i++) print "\t" why[i]
}
