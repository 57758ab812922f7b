#!/usr/bin/env python3
"""ezdxf's DXF open for the cold comparison (bench/compare.sh): one process reads one file.

Usage: ezdxf_open.py FILE
Prints one line "<seconds> open-dxf <file> <entities>" with the wall time of ezdxf.readfile
alone (the interpreter's start and the import of ezdxf are in the process's time only).
"""
import sys
import time

import ezdxf


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: ezdxf_open.py FILE", file=sys.stderr)
        return 2
    path = sys.argv[1]
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    seconds = time.perf_counter() - start
    print(f"{seconds:.6f} open-dxf {path} {len(doc.modelspace())}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
