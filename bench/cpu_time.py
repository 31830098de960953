#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The least process time (user + system of the child, in seconds) of each
# command over RUNS runs, the commands taken in turn so that a change in the
# machine's load falls on all of them alike:
#   cpu_time.py RUNS COMMAND [ARGS...] [:: COMMAND [ARGS...]]...
# Prints one figure a line, in the order given; exits 1 when a command fails.
import os
import sys


def main():
    runs = int(sys.argv[1])
    commands, current = [], []
    for word in sys.argv[2:]:
        if word == "::":
            commands.append(current)
            current = []
        else:
            current.append(word)
    commands.append(current)
    null = os.open(os.devnull, os.O_RDWR)
    quiet = [(os.POSIX_SPAWN_DUP2, null, 1), (os.POSIX_SPAWN_DUP2, null, 2)]
    least = [None] * len(commands)
    for _ in range(runs):
        for i, command in enumerate(commands):
            pid = os.posix_spawnp(command[0], command, os.environ, file_actions=quiet)
            _, status, usage = os.wait4(pid, 0)
            if os.waitstatus_to_exitcode(status) != 0:
                sys.exit(f"cpu_time: {' '.join(command)} failed")
            seconds = usage.ru_utime + usage.ru_stime
            least[i] = seconds if least[i] is None else min(least[i], seconds)
    for seconds in least:
        print(f"{seconds:.6f}")


main()
