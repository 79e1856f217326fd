#!/usr/bin/env python3
"""Runs the native program on a pseudo-terminal, types keys into it, and prints on standard
output, in hexadecimal, every byte it wrote (the terminal's CR LF read back as LF, the
program's own "\\n").

Usage: native_session.py BINARY FOLDER KEYS_HEX [OPTION...]
The keys are typed at once, then ESC alone after the escape time; the program must end."""
import os
import pty
import select
import sys
import time


def run_on_pty(binary, folder, argv, keys, env=None, key_pause=None, settle=0.4, wait_end=1.5):
    """The program started in `folder` on a pseudo-terminal with `argv`, the keys typed (all
    at once, or one by one `key_pause` seconds apart), then ESC alone; every byte it wrote.
    A program still running after `wait_end` seconds is killed."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        if env:
            os.environ.update(env)
        os.execv(binary, [binary, *argv])
    out = bytearray()

    def read_for(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([fd], [], [], 0.02)
            if ready:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    return False
                if not chunk:
                    return False
                out.extend(chunk)
        return True

    read_for(0.3)  # the first screen
    if key_pause is None:
        if keys:
            os.write(fd, keys)
            read_for(settle)
    else:
        for key in keys:
            os.write(fd, bytes([key]))
            read_for(key_pause)
        read_for(settle)
    os.write(fd, b"\x1b")  # alone: ESC once the escape time has passed
    if read_for(wait_end):
        os.kill(pid, 9)
    os.waitpid(pid, 0)
    return bytes(out)


def main():
    binary, folder, keys_hex, *options = sys.argv[1:]
    out = run_on_pty(binary, folder, options, bytes.fromhex(keys_hex))
    sys.stdout.write(out.replace(b"\r\n", b"\n").hex())


if __name__ == "__main__":
    main()
