#!/usr/bin/env bash
# savetool_test.sh SAVETOOL — runs each command as a user would and checks
# the output and exit codes.
set -uo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

expect() {  # expect NAME WANTED_EXIT ACTUAL_EXIT OUTPUT PATTERN
  if [[ $3 -ne $2 ]] || ! grep -qF -- "$5" <<<"$4"; then
    echo "FAIL $1: exit $3 (wanted $2), output: $4"
    failures=$((failures + 1))
  fi
}

cat >"$dir/record.json" <<'JSON'
{
  "Coins": 150,
  "RabitCoins": 2,
  "ChickenCoins": -3,
  "Stars": 0,
  "currentLevelPanel": 1,
  "Levelunlocked": 3,
  "LastSelecteditemIndex": 1,
  "LevelSkipCoinMultiplier": 2,
  "CurrentLevelStars": [
    3,
    1,
    0
  ],
  "IsUnlocked_Shopitem": [
    true,
    true,
    false
  ]
}
JSON

out=$("$tool" write "$dir/record.json" "$dir/Player.dat" 2>&1); expect "write" 0 $? "$out" ""
out=$("$tool" dump "$dir/Player.dat" 2>&1); code=$?
expect "dump" 0 $code "$out" '"Coins": 150'
if [[ "$out" != "$(cat "$dir/record.json")" ]]; then
  echo "FAIL dump gives back other JSON: $out"; failures=$((failures + 1))
fi
out=$("$tool" check "$dir/Player.dat" 2>&1); expect "check" 0 $? "$out" "Player.dat loads"

out=$(sed 's/"Coins": 150/"Coins": null/' "$dir/record.json" | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write a wrong type" 1 $? "$out" "Coins must be a 32-bit integer"
out=$(sed 's/"Stars": 0,//' "$dir/record.json" | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write a missing field" 1 $? "$out" "missing field Stars"
out=$(sed 's/"Stars": 0,/"Stars": 0, "Star": 1,/' "$dir/record.json" | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write an unknown field" 1 $? "$out" "unknown field Star"
out=$(sed 's/"Levelunlocked": 3/"Levelunlocked": 4/' "$dir/record.json" | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write a record that breaks a rule" 1 $? "$out" "CurrentLevelStars has 3 entries but Levelunlocked is 4"
out=$(echo '{"Coins": 1,' | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write broken JSON" 1 $? "$out" "is not valid JSON"
out=$(echo '{"Coins": 1e400}' | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write a number too large" 1 $? "$out" "number overflow parsing '1e400'"
# The largest and smallest 32-bit counts are written as they are; one past
# them, up to 2^32 - 1, is refused rather than wrapped round.
for coins in 2147483647 -2147483648; do
  out=$(sed "s/\"Coins\": 150/\"Coins\": $coins/" "$dir/record.json" | "$tool" write - "$dir/Edge.dat" 2>&1)
  expect "write coins $coins" 0 $? "$out" ""
  out=$("$tool" dump "$dir/Edge.dat" 2>&1); expect "dump coins $coins" 0 $? "$out" "\"Coins\": $coins,"
  rm -f "$dir/Edge.dat"
done
for coins in 2147483648 4294967295 -2147483649; do
  out=$(sed "s/\"Coins\": 150/\"Coins\": $coins/" "$dir/record.json" | "$tool" write - "$dir/Other.dat" 2>&1)
  expect "write coins $coins" 1 $? "$out" "Coins must be a 32-bit integer"
done
out=$(sed 's/^    3,$/    4294967295,/' "$dir/record.json" | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write a star count past 2^31" 1 $? "$out" "CurrentLevelStars[0] must be a 32-bit integer"
out=$({ printf '{"Coins": '; head -c 70000 /dev/zero | tr '\0' '['; } | "$tool" write - "$dir/Other.dat" 2>&1)
expect "write deeply nested JSON" 1 $? "$out" "nested deeper than 64 levels"
mkfifo "$dir/pipe.json"
out=$(timeout 10 "$tool" write "$dir/pipe.json" "$dir/Other.dat" 2>&1)
expect "write from a named pipe" 1 $? "$out" "it is a named pipe, not a file"
[[ -e "$dir/Other.dat" ]] && { echo "FAIL a refused write left a file"; failures=$((failures + 1)); }

out=$("$tool" check "$dir/Missing.dat" 2>&1); expect "check a missing file" 1 $? "$out" "there is no such file"
head -c 300 "$dir/Player.dat" >"$dir/Torn.dat"
out=$("$tool" check "$dir/Torn.dat" 2>&1); expect "check a torn file" 1 $? "$out" "the save is damaged: stream ends early"
out=$("$tool" dump "$dir/Torn.dat" 2>&1); expect "dump a torn file" 1 $? "$out" "does not load"
# Levelunlocked is the sixth integer after the fixed class record, at byte 562.
cp "$dir/Player.dat" "$dir/Rule.dat"
printf '\x09' | dd of="$dir/Rule.dat" bs=1 seek=562 conv=notrunc status=none
out=$("$tool" check "$dir/Rule.dat" 2>&1)
expect "check a file that breaks a rule" 3 $? "$out" "loads, but the record breaks a rule: CurrentLevelStars has 3 entries but Levelunlocked is 9"

out=$("$tool" 2>&1); expect "no command" 2 $? "$out" "usage: savetool"
out=$("$tool" dump 2>&1); expect "missing file argument" 2 $? "$out" "usage: savetool"

[[ $failures -eq 0 ]] && echo "savetool: all commands behave"
exit $((failures > 0))
