#!/usr/bin/env bash
# A short mail game between two drives in a shared folder, set up with truv-reg,
# started with truv-mail new, each turn a truv-headless run, the turns carried by
# truv-mail relay, each record looked at with truv-mail show and check. The nine
# moves are the shortest game there is: ANN wipes BOB out.
set -u
build=$(cd "$1" && pwd)
export PATH="$build:$PATH"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.sh"
cd "$work"
expect_line() {  # expect_line NAME FILE LINE: the file holds the line exactly
  grep -qxF -- "$3" "$2" || { fail "$1: no line [$3] in:"; cat "$2"; }
}
expect_text() {  # expect_text NAME FILE TEXT: some line of the file holds the text
  grep -qF -- "$3" "$2" || { fail "$1: no [$3] in:"; cat "$2"; }
}

truv-art ann >/dev/null && truv-art bob >/dev/null || { echo "FAIL truv-art"; exit 1; }
reg() {
  truv-reg "$@" >/dev/null || fail "truv-reg $*"
}
reg --drive ann set-local ANN
reg --drive ann add-player BOB
reg --drive ann set-picture-dir 'C:\'
reg --drive ann add-board E SHARED FOLDER ABC - - "Our shared folder"
reg --drive bob set-local BOB
reg --drive bob add-player ANN
reg --drive bob set-picture-dir 'C:\'

truv-mail --drive ann new --sender ANN --text "ANN AND BOB" >"$work/new" || fail "new"
truv-mail --drive ann check >"$work/check" || fail "check of the new game"
expect_line "new game check" "$work/check" 'ready: the next run sets up a new game for "ANN"'

relay() {
  truv-mail relay --history "$work/history" ann bob >"$work/relay" 2>&1
  echo $? >"$work/relay.rc"
}

# The cursor starts on row 1, column 1 at every turn.
cursor_keys() {
  local row=$1 col=$2 keys=""
  for ((i = 1; i < row; i++)); do keys+=" Down"; done
  for ((i = 1; i < col; i++)); do keys+=" Right"; done
  echo "$keys"
}

moves=("3 5" "3 4" "2 3" "2 6" "2 5" "3 6" "5 3" "2 4" "2 7")
for turn in $(seq 1 ${#moves[@]}); do
  if ((turn % 2 == 1)); then mover=ann name=ANN other=bob other_name=BOB
  else mover=bob name=BOB other=ann other_name=ANN; fi
  set -- ${moves[turn - 1]}
  # The first turn sets the new game up: two players, the first listed opponent and
  # board; every later one starts at the received messages.
  opening=$([ "$turn" = 1 ] && echo "Enter Enter Enter" || echo "Enter")
  truv-mail --drive $mover check >"$work/check" || { fail "turn $turn: check"; cat "$work/check"; }
  truv-headless --drive $mover --keys "$opening Space $(cursor_keys "$1" "$2") Enter Space N" \
    --text-log "$work/turn$turn.log" -- 'C:\' 2>"$work/err" || { fail "turn $turn run"; cat "$work/err"; }

  truv-mail --drive $mover show >"$work/show"
  if ((turn < ${#moves[@]})); then
    expect_line "turn $turn outgoing" "$work/show" "  ModeFlag      \"P\": the game goes on: \"$other_name\" moves next"
  else
    expect_line "last outgoing" "$work/show" '  ModeFlag      "R": this turn ended the game: the players see the results'
  fi
  expect_text "turn $turn last move" "$work/show" "last move     line 83: placed at $1,$2"

  relay
  expect_text "turn $turn taken" "$work/relay" "took #$turn from \"$name\""
  expect_line "turn $turn delivered" "$work/relay" "delivered #$turn to \"$other_name\" in $work/$other"
  relay
  expect_line "turn $turn relayed again" "$work/relay" "nothing new"
done

truv-mail --drive bob check >"$work/check" || fail "check of the result"
expect_text "result check" "$work/check" "ready: the run shows the results of game"
truv-mail --drive bob show >"$work/show"
expect_text "wiped out" "$work/show" '2  "BOB"                       entered Y   0 counters'
cp bob/TRUV/TRUV-OUT.DAT "$work/bob-out-before"
truv-headless --drive bob --keys "Enter Space" --text-log "$work/result.log" -- 'C:\' 2>"$work/err" ||
  { fail "result run"; cat "$work/err"; }
expect_line "result shown" "$work/result.log" "9 11 10 R E S U L T"
cmp -s bob/TRUV/TRUV-OUT.DAT "$work/bob-out-before" || fail "BOB wrote a record after the game had ended"

# The history holds every turn, each delivered once.
check_count() {
  [ "$2" = "$3" ] || fail "$1: expected $2, got $3"
}
check_count "kept records" 9 "$(ls "$work/history" | grep -c '\.OUT$')"
check_count "deliveries" 9 "$(cat "$work"/history/*.LOG | grep -c '^delivered=')"

# The winner starts the next game at once: the last game needs no more turns.
truv-mail --drive ann new --sender ANN --text "REVENGE" >"$work/new" || { fail "second new game"; cat "$work/new"; }

[ "$failures" -eq 0 ] && echo "tools mail game: all checks passed"
exit "$failures"
