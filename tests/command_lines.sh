#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The one command-line convention of the four programs and of each command
# of ziruvazi-tool: --help on stdout with status 0, --version, "--" ending
# the options, and a bad option giving its line and the usage on stderr with
# status 2 and writing nothing.
# usage: command_lines.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
bin="$build/bin"
work="$(mktemp -d /tmp/ziruvazi-command-lines-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

programs=(ziruvazi-play ziruvazi-tool ziruvazi-export)
[[ -x "$bin/ziruvazi" ]] && programs+=(ziruvazi)
commands=(build-issue new-issue implode explode zip unzip png2gif gif2png export icon)

# run NAME ARGUMENTS...: the program (NAME "ziruvazi-tool zip" for a command)
# with no display, its status in $status, its output in out and err.
run() {
  local name=$1
  shift
  # shellcheck disable=SC2086
  env -u DISPLAY $bin/$name "$@" >out 2>err
  status=$?
}

for name in "${programs[@]}" "${commands[@]/#/ziruvazi-tool }"; do
  program=${name%% *}
  run "$name" --help
  [[ $status -eq 0 && ! -s err ]] || fail "$name --help: status $status, $(cat err)"
  grep -q "^usage: $name" out || fail "$name --help does not start with its usage: $(head -2 out)"
  grep -q -- "--version" out || fail "$name --help does not name --version"
  run "$name" -h
  [[ $status -eq 0 ]] && grep -q "^usage: $name" out || fail "$name -h: status $status"

  run "$name" --version
  [[ $status -eq 0 && ! -s err && $(wc -l <out) -eq 1 ]] || fail "$name --version: status $status, $(cat out err)"
  grep -q "^$program [0-9]*\.[0-9]*\.[0-9]*" out || fail "$name --version says $(cat out)"

  run "$name" --no-such-option
  [[ $status -eq 2 && ! -s out ]] || fail "$name --no-such-option: status $status, stdout $(cat out)"
  grep -q "^$name: unknown option --no-such-option$" err && grep -q "^usage: $name" err ||
    fail "$name --no-such-option says: $(cat err)"
done
echo "--help, --version and a bad option: every program and command"

# A bad option writes nothing, even with every operand in place.
echo "some bytes" >in.txt
for arguments in "zip --bogus out.zip in.txt" "implode --bogus in.txt out.bin" "png2gif --flags 2 in.png out.gif" \
                 "zip --flags 3 out.zip in.txt" "unzip --bogus in.zip folder"; do
  run ziruvazi-tool $arguments
  [[ $status -eq 2 ]] || fail "ziruvazi-tool $arguments: status $status"
  [[ ! -e out.zip && ! -e out.bin && ! -e out.gif && ! -e folder ]] || fail "ziruvazi-tool $arguments wrote $(ls)"
done
run ziruvazi-export --bogus out-folder
[[ $status -eq 2 && ! -e out-folder ]] || fail "ziruvazi-export --bogus out-folder: status $status, $(ls)"
echo "a bad option writes nothing"

# "--" ends the options: what follows is an operand even when it looks like one.
run ziruvazi-tool implode -- --help out.bin
[[ $status -eq 1 ]] && grep -q -- "--help: not a readable file" err || fail "implode -- --help: status $status, $(cat err)"
run ziruvazi-tool explode -- in.txt --version
[[ $status -eq 1 && ! -e ./--version ]] || fail "explode -- in.txt --version: status $status, $(cat err)"
run ziruvazi-play -- --version
[[ $status -eq 2 ]] && grep -q "unknown script token" err || fail "ziruvazi-play -- --version: status $status, $(cat err)"
if [[ -x "$bin/ziruvazi" ]]; then
  run ziruvazi -- --help
  [[ $status -eq 2 ]] && grep -q "unexpected operand --help" err || fail "ziruvazi -- --help: $(cat err)"
fi
echo "-- ends the options"

# Operands counted by the table, and the values the commands check.
while IFS='|' read -r arguments wanted; do
  run ziruvazi-tool $arguments
  [[ $status -eq 2 && ! -s out ]] || fail "ziruvazi-tool $arguments: status $status"
  grep -qF -- "$wanted" err && grep -q "^usage: ziruvazi-tool" err || fail "ziruvazi-tool $arguments says: $(cat err)"
done <<'CASES'
|needs COMMAND
no-such-command|unknown command no-such-command
build-issue only-one|needs SRC OUT
explode a b c|unexpected operand c
zip out.zip|needs OUT.zip FILES...
gif2png in.gif x out.png|OFFSET must be a number
icon in.png 1 2 0 out|SIZE at least 1
implode --flags|--flags needs a value (N)
implode --flags 5 in.txt out.bin|--flags must be 0, 2, 4 or 6
build-issue --strict=yes a b|--strict takes no value
CASES
run ziruvazi-play
[[ $status -eq 2 ]] && grep -q "needs a SCRIPT or --script-file" err || fail "ziruvazi-play alone: $(cat err)"
run ziruvazi-play --script-file in.txt Esc
[[ $status -eq 2 ]] && grep -q "not both" err || fail "ziruvazi-play with two scripts: $(cat err)"
echo "operands and values"

# The bash completions, written from the same tables.
completed() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  "_${1//-/_}" 2>/dev/null
  echo "${COMPREPLY[*]}"
}
for program in "${programs[@]}"; do
  # shellcheck disable=SC1090
  source "$build/generated/completions/$program" || fail "no completion for $program"
done
# The words typed so far; the last is the one completed ("_": nothing yet).
while IFS='|' read -r words wanted; do
  read -ra typed <<<"$words"
  [[ ${typed[-1]} == _ ]] && typed[-1]=""
  got=$(completed "${typed[@]}")
  [[ $got == "$wanted" ]] || fail "completing [$words]: [$got], not [$wanted]"
done <<'CASES'
ziruvazi-tool gif|gif2png
ziruvazi-tool implode --flags _|0 2 4 6
ziruvazi-tool zip --b|--best
ziruvazi-tool unzip --|--help --version
ziruvazi-play --e|--end-shot
ziruvazi-export --v|--version
CASES
if [[ -x "$bin/ziruvazi" ]]; then
  [[ $(completed ziruvazi --scale "") == "sharp integer" ]] || fail "completing ziruvazi --scale: $(completed ziruvazi --scale "")"
  [[ $(completed ziruvazi --us) == "--user-folder" ]] || fail "completing ziruvazi --us"
fi
echo "bash completion"
echo "PASS"
