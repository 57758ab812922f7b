#!/usr/bin/env python3
"""The cold drawing-file comparison run by bench/compare.sh (standard library only).

Every measurement is one operation in a fresh process, timed by wall clock: the host
(cadhost --open, and rebar_file_driver for saves and in-process times), dxflib, ezdxf and the
raw file floor, in interleaved rounds (A B C ... C A B ...: each round in its own order,
fixed by its number) on the same file. It prints the median and the spread (min-max) per row,
the ratio of the project's time to each row's, and the peak resident memory while opening
against the file's size. A second project build
(--baseline) runs in the same rounds, so one run shows before and after side by side. The warm
Google Benchmark figures of DrawingFileBench follow as a second table.
"""
import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import List, Optional

HERE = Path(__file__).resolve().parent
TIME = "/usr/bin/time"


@dataclass
class Job:
    operation: str  # "DXF open", "DXF save", ...
    tool: str
    argv: List[str]
    counts_process: bool  # the figure is the whole process (opens) or the operation alone (saves)
    file_bytes: int = 0  # the file opened, for the memory ratio; 0 when not an open
    expect_entities: Optional[int] = None  # what the program must report having read
    ours: bool = False  # the project's own row the ratios of this operation refer to
    process: List[float] = field(default_factory=list)
    inside: List[float] = field(default_factory=list)
    rss_kb: List[int] = field(default_factory=list)

    def figure(self) -> List[float]:
        return self.process if self.counts_process else self.inside


class Failure(Exception):
    pass


def run(job: Job, record: bool) -> None:
    """Runs the job once in a fresh process: wall time around it, peak RSS by /usr/bin/time."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as rss:
        command = ([TIME, "-f", "%M", "-o", rss.name] if os.access(TIME, os.X_OK) else []) + job.argv
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        seconds = time.perf_counter() - start
        if done.returncode != 0:
            raise Failure(f"{job.operation} / {job.tool} failed ({done.returncode}): {' '.join(job.argv)}\n"
                          f"{done.stdout}{done.stderr}")
        rss_text = rss.read().strip().splitlines()
    lines = done.stdout.strip().splitlines()
    inside = None
    if lines and job.argv[0].endswith("cadhost"):
        if not lines[-1].endswith(": ok"):
            raise Failure(f"{job.tool}: {lines[-1]}")
    elif lines:
        words = lines[-1].split()
        inside = float(words[0])
        if job.expect_entities is not None and int(words[-1]) != job.expect_entities:
            raise Failure(f"{job.operation} / {job.tool} read {words[-1]} entities, not {job.expect_entities}")
    if not record:
        return
    job.process.append(seconds)
    if inside is not None:
        job.inside.append(inside)
    if rss_text and rss_text[-1].isdigit():
        job.rss_kb.append(int(rss_text[-1]))


def python_with_ezdxf() -> Optional[str]:
    for python in ("/usr/bin/python3", shutil.which("python3")):
        if python and subprocess.run([python, "-c", "import ezdxf"], capture_output=True).returncode == 0:
            return python
    return None


@dataclass
class Build:
    label: str
    folder: Path

    def program(self, name: str) -> Optional[str]:
        path = self.folder / "bin" / name
        return str(path) if os.access(path, os.X_OK) else None


def make_jobs(builds: List[Build], work: Path, entities: int, ezdxf_python: Optional[str], dxflib: Optional[str],
              raw: str, files: dict, growth_from: Optional[int] = None) -> List[Job]:
    dxf, dwg = files["dxf"], files["dwg"]
    dxf_size, dwg_size = dxf.stat().st_size, dwg.stat().st_size
    out = work / "out"
    jobs: List[Job] = []

    # One row per project build; the first build's row is the one the operation's ratios refer to.
    def project(operation, make, ours=True, **kw):
        for i, build in enumerate(builds):
            made = make(build)
            if made is not None:
                jobs.append(Job(operation, made[0], made[1], ours=ours and i == 0, **kw))

    def cadhost_open(path):
        return lambda b: (f"{b.label} cadhost --open", [b.program("cadhost"), "--open", str(path)]) \
            if b.program("cadhost") else None

    def driver(operation, path, *rest):
        return lambda b: (f"{b.label} driver {operation}", [b.program("rebar_file_driver"), operation, str(path), *rest]) \
            if b.program("rebar_file_driver") else None

    # Start-up alone: what a fresh process costs before it does anything.
    project("start-up", lambda b: (f"{b.label} cadhost (no steps)", [b.program("cadhost")]) if b.program("cadhost")
            else None, counts_process=True)
    # What cadhost holds once its libraries are in and a drawing is open: the floor of the opens' memory.
    project("start-up", lambda b: (f"{b.label} cadhost --open (empty drawing)", [b.program("cadhost"), "--open",
                                                                                 str(files["empty"])])
            if b.program("cadhost") else None, counts_process=True)
    if ezdxf_python:
        jobs.append(Job("start-up", "python3 + import ezdxf", [ezdxf_python, "-c", "import ezdxf"], True))

    project("DXF open", cadhost_open(dxf), counts_process=True, file_bytes=dxf_size)
    if growth_from:
        # The same open of the smaller drawing, for the open's growth exponent (whole process).
        small = files["small"]
        project(f"DXF open {growth_from}", cadhost_open(small), counts_process=True, file_bytes=small.stat().st_size,
                ours=False)
    project("DXF open", driver("open-dxf", dxf), counts_process=True, file_bytes=dxf_size, expect_entities=entities,
            ours=False)
    if dxflib:
        jobs.append(Job("DXF open", "dxflib (keeps entities)", [dxflib, str(dxf)], True, dxf_size, entities))
    if ezdxf_python:
        jobs.append(Job("DXF open", "ezdxf readfile", [ezdxf_python, str(HERE / "ezdxf_open.py"), str(dxf)], True,
                        dxf_size, entities))
    jobs.append(Job("DXF open", "raw read (floor)", [raw, "read", str(dxf)], True, dxf_size))

    project("DXF save", driver("save-dxf", out / "rebar.dxf", str(entities)), counts_process=False)
    if ezdxf_python:
        jobs.append(Job("DXF save", "ezdxf saveas", [ezdxf_python, str(HERE / "ezdxf_save.py"),
                                                     str(out / "ezdxf.dxf"), str(entities)], False))
    jobs.append(Job("DXF save", "raw write (floor)", [raw, "write", str(out / "raw.dxf"), str(dxf_size)], False))

    project("binary open", cadhost_open(dwg), counts_process=True, file_bytes=dwg_size)
    project("binary open", driver("open-bin", dwg), counts_process=True, file_bytes=dwg_size,
            expect_entities=entities, ours=False)
    jobs.append(Job("binary open", "raw read (floor)", [raw, "read", str(dwg)], True, dwg_size))

    project("binary save", driver("save-bin", out / "rebar.dwg", str(entities)), counts_process=False)
    jobs.append(Job("binary save", "raw write (floor)", [raw, "write", str(out / "raw.dwg"), str(dwg_size)], False))
    return jobs


def spread(values: List[float]) -> str:
    return f"{min(values):.3f}-{max(values):.3f}" if values else "-"


def table(rows: List[List[str]], header: List[str]) -> str:
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(c.ljust(w) if i < 2 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths)))
    return "\n".join([line(header), line(["-" * w for w in widths])] + [line(r) for r in rows])


def cold_table(jobs: List[Job]) -> str:
    ours = {j.operation: statistics.median(j.figure()) for j in jobs if j.ours and j.figure()}
    # What cadhost holds before it opens anything, per build: the start-up rows' peak.
    idle = {j.tool.split(" ")[0]: statistics.median(j.rss_kb) for j in jobs
            if j.operation == "start-up" and j.tool.endswith("(empty drawing)") and j.rss_kb}
    rows = []
    for j in jobs:
        figure = j.figure()
        median = statistics.median(figure) if figure else None
        ratio = "-"
        if not j.ours and median and j.operation in ours and j.operation != "start-up":
            ratio = f"{ours[j.operation] / median:.2f}"
        rss = statistics.median(j.rss_kb) if j.rss_kb else None
        base = idle.get(j.tool.split(" ")[0]) if j.tool.endswith("cadhost --open") else None
        rows.append([
            j.operation, j.tool,
            f"{median:.3f}" if median is not None else "-", spread(figure), ratio,
            f"{statistics.median(j.inside):.3f}" if j.inside else "-",
            f"{rss / 1024:.0f}" if rss else "-",
            f"{rss * 1024 / j.file_bytes:.1f}" if rss and j.file_bytes else "-",
            f"{(rss - base) * 1024 / j.file_bytes:.1f}" if rss and base and j.file_bytes else "-",
        ])
    return table(rows, ["operation", "tool", "median s", "min-max s", "ours/row", "in-op s", "RSS MB", "RSS/file",
                        "open/file"])


def growth_lines(jobs: List[Job], entities: int, growth_from: int) -> List[str]:
    """The open's growth exponent per build: the slope of log(time) over log(entities) between the two sizes,
    of the whole process (start-up included) by median wall time."""
    import math
    small = {j.tool: statistics.median(j.process) for j in jobs if j.operation == f"DXF open {growth_from}" and j.process}
    large = {j.tool: statistics.median(j.process) for j in jobs if j.operation == "DXF open" and j.tool in small
             and j.process}
    return [f"growth {tool} (DXF, whole process): exponent {math.log(large[tool] / small[tool]) / math.log(entities / growth_from):.2f}"
            f" ({small[tool]:.3f} s .. {large[tool]:.3f} s) over N = {growth_from} .. {entities}"
            for tool in large]


def warm_table(builds: List[Build]) -> Optional[str]:
    rows = []
    for build in builds:
        bench = build.program("rebar_bench")
        if not bench:
            continue
        done = subprocess.run([bench, "--benchmark_filter=^BM_(DxfSave|DxfOpen|BinarySave|BinaryOpen|DxflibOpen)$",
                               "--benchmark_format=json"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if done.returncode != 0:
            continue
        for b in json.loads(done.stdout)["benchmarks"]:
            heap = b.get("peak_heap_per_file_byte")
            to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            rows.append([b["name"], build.label, f"{b['real_time'] * to_ms:.1f}", f"{b['cpu_time'] * to_ms:.1f}",
                         str(b["iterations"]), f"{b.get('items_per_second', 0) / 1e6:.2f}",
                         f"{heap:.1f}" if heap is not None else "-"])
    if not rows:
        return None
    return table(rows, ["benchmark", "build", "wall ms", "CPU ms", "iterations", "M entities/s", "heap/file"])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/bench", help="the project build (its bin/ and app/)")
    parser.add_argument("--baseline", help="a second project build (its bin/ and app/), run in the same rounds")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--warmup", type=int, default=1, help="rounds run first and not counted")
    parser.add_argument("--entities", type=int, default=100000)
    parser.add_argument("--dir", default=str(Path(tempfile.gettempdir()) / "rebar-cold-bench"),
                        help="where the files go")
    parser.add_argument("--no-warm", action="store_true", help="skip the warm Google Benchmark table")
    parser.add_argument("--growth-from", type=int,
                        help="also open a drawing of this many entities and print the open's growth exponent")
    parser.add_argument("--dxf-only", action="store_true",
                        help="DXF rows only (for a baseline whose binary form differs from this build's)")
    args = parser.parse_args()

    builds = [Build("rebar", Path(args.build).resolve())]
    if args.baseline:
        builds.append(Build("baseline", Path(args.baseline).resolve()))
    driver, raw = builds[0].program("rebar_file_driver"), builds[0].program("rebar_raw_file")
    if not driver or not raw or not builds[0].program("cadhost"):
        print(f"{builds[0].folder}/bin lacks cadhost, rebar_file_driver or rebar_raw_file: build the bench preset",
              file=sys.stderr)
        return 1
    work = Path(args.dir)
    (work / "out").mkdir(parents=True, exist_ok=True)
    ezdxf_python = python_with_ezdxf()
    dxflib = builds[0].program("rebar_dxflib_read")

    # The file every open reads, written once by the project.
    files = {"dxf": work / "drawing.dxf", "dwg": work / "drawing.dwg", "empty": work / "empty.dxf"}
    made = [("save-dxf", files["dxf"], args.entities), ("save-bin", files["dwg"], args.entities),
            ("save-dxf", files["empty"], 0)]
    if args.growth_from:
        files["small"] = work / f"drawing-{args.growth_from}.dxf"
        made.append(("save-dxf", files["small"], args.growth_from))
    for operation, path, count in made:
        subprocess.run([driver, operation, str(path), str(count)], check=True, stdout=subprocess.DEVNULL)

    jobs = make_jobs(builds, work, args.entities, ezdxf_python, dxflib, raw, files, args.growth_from)
    if args.dxf_only:
        jobs = [j for j in jobs if not j.operation.startswith("binary")]
    try:
        for round_number in range(args.warmup + args.rounds):
            # Each round in its own order (the same for every run): the process that follows a
            # large one (ezdxf's Python) pays for the memory that one left behind, and no row
            # should always be that one.
            order = list(jobs)
            random.Random(round_number).shuffle(order)
            for job in order:
                run(job, record=round_number >= args.warmup)
            print(f"round {round_number + 1}/{args.warmup + args.rounds} done", file=sys.stderr)
    except Failure as failure:
        print(failure, file=sys.stderr)
        return 1

    mb = lambda p: f"{p.stat().st_size / 1e6:.1f} MB"
    print(f"Cold drawing files: {args.entities} entities; DXF {mb(files['dxf'])}, binary {mb(files['dwg'])}"
          + (f", ezdxf's own DXF {mb(work / 'out' / 'ezdxf.dxf')}" if ezdxf_python else "") + ".")
    print(f"One operation per fresh process, {args.rounds} interleaved rounds after {args.warmup} warm-up round(s);"
          " files in the page cache.")
    print("median s / min-max s: opens and start-up = the whole process by wall clock (start, open, exit);")
    print("  saves = the save alone by wall clock inside the process (building the drawing is not counted).")
    print("ours/row: the project's median (first rebar row of the operation) divided by the row's.")
    print("in-op s: the operation alone, timed inside the process. RSS: peak resident set (/usr/bin/time %M),")
    print("  start-up included; RSS/file: that peak over the opened file's size; open/file: the peak less")
    print("  cadhost's with an empty drawing open, over the file's size: the memory the open itself takes.")
    if not dxflib:
        print("(dxflib rows skipped: libdxflib-dev not found when the bench preset was configured)")
    if not ezdxf_python:
        print("(ezdxf rows skipped: python3-ezdxf not installed)")
    print()
    print(cold_table(jobs))
    if args.growth_from:
        print()
        print("\n".join(growth_lines(jobs, args.entities, args.growth_from)))
    if not args.no_warm:
        warm = warm_table(builds)
        if warm:
            print()
            print("Warm/repeated (Google Benchmark, DrawingFileBench: the same operation repeated in one warmed-up")
            print("process; a throughput baseline, not what a user waits for):")
            print()
            print(warm)
    return 0


if __name__ == "__main__":
    sys.exit(main())
