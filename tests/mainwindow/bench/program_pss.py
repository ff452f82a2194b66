#!/usr/bin/env python3
"""The memory of one program's processes as if nothing else ran on the machine.

The kernel's PSS shares a library's pages out among every process that maps them, so a program's
file-backed PSS falls and rises as other programs using the same libraries (another WebKit
browser, a test) start and end: on a shared machine it moves by tens of megabytes in a minute.
Here those pages are shared out among the given processes alone (a page mapped by n of them counts
1/n to each), read from the page tables (/proc/PID/pagemap, page frame numbers need root).
Anonymous and shared-memory PSS are the kernel's: those pages are the program's own (shared memory
also the X server's).

    program_pss.py PID...    prints "pid pss anon file shmem kernel-pss" in kB for each process
                             still running: the first four counted so, the last the kernel's
"""
import struct
import sys

PAGE = 4096
PRESENT = 1 << 63
FILE_OR_SHARED = 1 << 61
FRAME = (1 << 55) - 1
# Mappings of a path that are shared memory, not files: counted by the kernel's Pss_Shmem.
NOT_FILES = ("/memfd:", "/dev/", "/SYSV", "/drm mm object")


def rollup(pid):
    fields = {}
    with open("/proc/%d/smaps_rollup" % pid) as rollup_file:
        for line in rollup_file:
            name, _, rest = line.partition(":")
            if name in ("Pss", "Pss_Anon", "Pss_Shmem"):
                fields[name] = int(rest.split()[0])
    return fields


def file_frames(pid):
    """The frames of the file pages process `pid` has in memory."""
    frames = []
    with open("/proc/%d/maps" % pid) as maps, open("/proc/%d/pagemap" % pid, "rb") as pagemap:
        for line in maps:
            parts = line.split(None, 5)
            path = parts[5].strip() if len(parts) == 6 else ""
            if not path.startswith("/") or path.startswith(NOT_FILES):
                continue
            start, end = (int(x, 16) for x in parts[0].split("-"))
            pagemap.seek(start // PAGE * 8)
            entries = pagemap.read((end - start) // PAGE * 8)
            for (entry,) in struct.iter_unpack("<Q", entries):
                # A private mapping's written pages are anonymous, counted by the kernel's Pss_Anon.
                if entry & PRESENT and entry & FILE_OR_SHARED:
                    frames.append(entry & FRAME)
    return frames


def main():
    frames_of, memory_of = {}, {}
    for pid in (int(arg) for arg in sys.argv[1:]):
        try:
            memory_of[pid] = rollup(pid)
            # A frame the process maps twice counts once.
            frames_of[pid] = set(file_frames(pid))
        except (FileNotFoundError, ProcessLookupError, PermissionError):
            memory_of.pop(pid, None)  # ended meanwhile, or not ours to read
    mappers = {}
    for frames in frames_of.values():
        for frame in frames:
            mappers[frame] = mappers.get(frame, 0) + 1
    for pid, frames in frames_of.items():
        file_kb = sum(1 / mappers[frame] for frame in frames) * PAGE / 1024
        anon, shmem = memory_of[pid].get("Pss_Anon", 0), memory_of[pid].get("Pss_Shmem", 0)
        print(pid, round(anon + file_kb + shmem), anon, round(file_kb), shmem, memory_of[pid].get("Pss", 0))


main()
