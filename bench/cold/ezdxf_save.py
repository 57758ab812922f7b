#!/usr/bin/env python3
"""ezdxf's DXF save for the cold comparison (bench/compare.sh): one process builds the
standard drawing (lines, circles, texts and closed polylines in equal parts, as
bench/support/StandardDrawing.cpp does; not timed) and saves it once.

Usage: ezdxf_save.py OUT [N]
Prints one line "<seconds> save-dxf <file> <entities>" with the wall time of the save alone.
"""
import sys
import time

import ezdxf


def build(entities: int):
    doc = ezdxf.new("R2007")
    msp = doc.modelspace()
    for i in range(entities):
        x, y = (i % 1000) * 10.0, (i // 1000) * 10.0
        kind = i % 4
        if kind == 0:
            msp.add_line((x, y), (x + 7.25, y + 3.5))
        elif kind == 1:
            msp.add_circle((x, y), 2.5 + (i % 7))
        elif kind == 2:
            msp.add_text("Pos. 12 \u00d8 16", dxfattribs={"insert": (x, y), "height": 2.5})
        else:
            msp.add_lwpolyline([(x, y), (x + 5, y), (x + 5, y + 4), (x, y + 4)], close=True)
    return doc


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print("usage: ezdxf_save.py OUT [N]", file=sys.stderr)
        return 2
    path = sys.argv[1]
    entities = int(sys.argv[2]) if len(sys.argv) == 3 else 100000
    doc = build(entities)
    start = time.perf_counter()
    doc.saveas(path)
    seconds = time.perf_counter() - start
    print(f"{seconds:.6f} save-dxf {path} {entities}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
