"""Drawings as other software writes them, for the drawing-file tests (run with a Python that
has ezdxf, e.g. Debian's /usr/bin/python3 with python3-ezdxf).

  foreign_drawings.py write FOLDER
      writes empty_<version>.dxf and realistic_<version>.dxf for R12 ... R2018
  foreign_drawings.py write-layouts FOLDER
      writes drawings of several paper spaces: r12_paper_space0.dxf (R12 with a second paper
      space block, *Paper_Space0, which R12 has no layout records for) and
      two_layouts_<version>.dxf for R2000 and R2018 (a second paper layout "X"), and two
      damaged ones: layout_astray_R2000.dxf (the LAYOUT "X" names a block record handle no
      record has) and extra_layout_R2000.dxf (a third LAYOUT "Y" naming such a handle)
  foreign_drawings.py layouts SAVED
      reads the file, audits it and prints its audit's errors and fixes, then its layouts'
      names in tab order and each layout's entities by type
  foreign_drawings.py layout-entries SAVED
      reads the file without auditing it and prints each entry of the ACAD_LAYOUT dictionary
      (key, handle, the LAYOUT's name and its block record's name), then each layout block
      record's name and the handle of the LAYOUT it names
  foreign_drawings.py compare ORIGINAL SAVED [--types-only]
      reads both, audits the saved one and prints "audit errors N", then "same" when the
      saved drawing holds what the original held (entities by handle and type, extended
      data, block base points, texts, layers, extension dictionaries), else the differences
"""
import os
import sys

import ezdxf

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def write_empty(version, path):
    ezdxf.new(version).saveas(path)


def write_realistic(version, path):
    doc = ezdxf.new(version)
    doc.linetypes.add("DASHED", pattern=[0.6, 0.5, -0.1], description="Dashed __ __ __")
    doc.layers.add("Walls", color=3, linetype="DASHED")
    doc.layers.add("Bars", color=1)
    doc.appids.new("REBAR_TEST")
    r12 = version == "R12"
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Walls"})
    line.set_xdata("REBAR_TEST", [(1000, "position 12"), (1040, 3.5), (1070, 7), (1010, (1, 2, 3))])
    msp.add_circle((5, 5), 2.5, dxfattribs={"layer": "Bars"})
    msp.add_arc((1, 1), 3, 10, 120)
    msp.add_point((2, 3))
    # Text beyond ASCII: UTF-8 from R2007 on, before in the code page the header names
    # (ezdxf's ANSI_1252: "\u00d8" is the byte 0xD8).
    msp.add_text("Bar \u00d8 12", dxfattribs={"height": 2.5}).set_placement((1, 8))
    msp.add_polyline2d([(0, 0), (3, 0), (3, 3)], close=True).set_xdata("REBAR_TEST", [(1000, "outline")])
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 3)])
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    if not r12:
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0), (4, 4)], format="xyseb", close=True)
        msp.add_ellipse((10, 10), major_axis=(4, 0), ratio=0.5)
        msp.add_spline([(0, 0), (2, 3), (5, 1), (7, 4)])
        msp.add_mtext("Multi line", dxfattribs={"char_height": 1.0})
        hatch = msp.add_hatch(color=2)
        hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)], is_closed=True)
        xdict = line.new_extension_dict()
        xdict.add_xrecord("REBAR_TEST_DATA").reset([(1, "payload"), (40, 2.5)])
    block = doc.blocks.new("MARK", base_point=(1, 2, 0))
    block.add_circle((1, 2), 0.5)
    block.add_line((0, 2), (2, 2))
    msp.add_blockref("MARK", (20, 20))
    msp.add_linear_dim(base=(0, -3), p1=(0, 0), p2=(10, 0)).render()
    doc.layout("Layout1").add_text("Paper", dxfattribs={"height": 1.0})
    doc.saveas(path)


def write_r12_paper_space0(path):
    doc = ezdxf.new("R12")
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.blocks.new("DRAWBLK").add_circle((0, 0), 5)
    doc.modelspace().add_blockref("DRAWBLK", (20, 20))
    doc.saveas(path)
    # R12 knows no layouts: the second paper space is a block of its own, written by hand
    # before the end of BLOCKS.
    with open(path) as f:
        text = f.read()
    block = ("  0\nBLOCK\n  8\n0\n  2\n*Paper_Space0\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
             "  3\n*Paper_Space0\n  1\n\n  0\nCIRCLE\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n1.0\n"
             "  0\nENDBLK\n  8\n0\n")
    blocks_end = text.index("  0\nENDSEC\n", text.index("BLOCKS"))
    with open(path, "w") as f:
        f.write(text[:blocks_end] + block + text[blocks_end:])


def write_two_layouts(version, path):
    doc = ezdxf.new(version)
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.layouts.new("X").add_circle((1, 1), 1)
    doc.saveas(path)


def write_layout_astray(path):
    write_two_layouts("R2000", path)
    with open(path) as f:
        text = f.read()
    name = text.index("100\nAcDbLayout\n  1\nX\n")
    owner = text.index("330\n", name)
    value_end = text.index("\n", owner + 4)
    with open(path, "w") as f:
        f.write(text[:owner] + "330\nFFF" + text[value_end:])


def write_extra_layout(path):
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.layouts.new("X").add_circle((1, 1), 1)
    layouts = doc.rootdict["ACAD_LAYOUT"]
    extra = doc.objects.new_entity(
        "LAYOUT", dxfattribs={"name": "Y", "owner": layouts.dxf.handle, "block_record_handle": "FFF", "taborder": 3})
    layouts["Y"] = extra
    doc.saveas(path)


def print_layouts(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("error", error.code, error.message)
    for fix in auditor.fixes:
        print("fix", fix.code, fix.message)
    print("layouts", " ".join(doc.layouts.names_in_taborder()))
    for name in doc.layouts.names_in_taborder():
        print(name + ":", " ".join(e.dxftype() for e in doc.layout(name)))


def print_layout_entries(path):
    doc = ezdxf.readfile(path)
    for key, layout in doc.rootdict["ACAD_LAYOUT"].items():
        if isinstance(layout, str):
            print(key, layout, "missing")
            continue
        record = doc.entitydb.get(layout.dxf.get("block_record_handle"))
        print(key, layout.dxf.handle, layout.dxf.get("name"), record.dxf.name if record is not None else "none")
    for record in doc.block_records:
        if record.dxf.name.lower() == "*model_space" or record.dxf.name.lower().startswith("*paper_space"):
            print(record.dxf.name, record.dxf.get("layout"))


def describe(doc, types_only):
    lines = []
    for layout in doc.layouts:
        for e in layout:
            lines.append(f"{layout.name}: {'' if types_only else e.dxf.handle + ' '}{e.dxftype()}")
    for block in doc.blocks:
        if block.name.lower() in ("*model_space", "*paper_space") or block.name.startswith("*"):
            continue
        lines.append(f"block {block.name} base {tuple(round(v, 9) for v in block.block.dxf.base_point)}")
        lines.extend(f"block {block.name}: {e.dxftype()}" for e in block)
    for layout in doc.layouts:
        for e in layout:
            where = e.dxftype() if types_only else e.dxf.handle
            if e.xdata is not None:
                for app in sorted(e.xdata.data):
                    lines.append(f"xdata {where} {app} {[tuple(t) for t in e.xdata.get(app)]}")
            if e.dxftype() == "TEXT":
                lines.append(f"text {where} {e.dxf.text!r}")
            if e.dxftype() == "MTEXT":
                lines.append(f"mtext {where} {e.text!r}")
            if e.has_extension_dict:
                xdict = e.get_extension_dict()
                lines.append(f"xdict {where} {sorted(xdict.keys())}")
    for layer in doc.layers:
        lines.append(f"layer {layer.dxf.name} {layer.color} {layer.dxf.linetype}")
    return lines


def compare(original_path, saved_path, types_only):
    original = ezdxf.readfile(original_path)
    saved = ezdxf.readfile(saved_path)
    auditor = saved.audit()
    for error in auditor.errors:
        print("error", error.code, error.message)
    print("audit errors", len(auditor.errors))
    before, after = describe(original, types_only), describe(saved, types_only)
    if before == after:
        print("same")
        return
    for line in before:
        if line not in after:
            print("lost", line)
    for line in after:
        if line not in before:
            print("new", line)


def main(argv):
    if len(argv) >= 3 and argv[1] == "write":
        os.makedirs(argv[2], exist_ok=True)
        for version in VERSIONS:
            write_empty(version, os.path.join(argv[2], f"empty_{version}.dxf"))
            write_realistic(version, os.path.join(argv[2], f"realistic_{version}.dxf"))
        return 0
    if len(argv) >= 3 and argv[1] == "write-layouts":
        os.makedirs(argv[2], exist_ok=True)
        write_r12_paper_space0(os.path.join(argv[2], "r12_paper_space0.dxf"))
        for version in ("R2000", "R2018"):
            write_two_layouts(version, os.path.join(argv[2], f"two_layouts_{version}.dxf"))
        write_layout_astray(os.path.join(argv[2], "layout_astray_R2000.dxf"))
        write_extra_layout(os.path.join(argv[2], "extra_layout_R2000.dxf"))
        return 0
    if len(argv) >= 3 and argv[1] == "layouts":
        print_layouts(argv[2])
        return 0
    if len(argv) >= 3 and argv[1] == "layout-entries":
        print_layout_entries(argv[2])
        return 0
    if len(argv) >= 4 and argv[1] == "compare":
        compare(argv[2], argv[3], "--types-only" in argv[4:])
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
