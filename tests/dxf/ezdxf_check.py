"""What ezdxf finds in a DXF file, as JSON on standard output.

Usage: ezdxf_check.py FILE [--detail]

Prints {"errors": N, "messages": [...], "counts": {TYPE: N}, "blocks": N}
and with --detail also "entities": every entity with its block ("*Model_Space"
or the block's name), layer, colour, true colour and geometry. Exit status 3
when ezdxf is missing, 2 when the file cannot be read at all.
"""
import json
import sys

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    sys.exit(3)


def geometry(e):
    t = e.dxftype()
    d = e.dxf
    g = {}
    if t == "LINE":
        g = {"start": list(d.start)[:2], "end": list(d.end)[:2]}
    elif t in ("ARC", "ELLIPSE"):
        g = {"start": list(e.start_point)[:2], "end": list(e.end_point)[:2],
             "center": list(d.center)[:2]}
        if t == "ARC":
            g["radius"] = d.radius
        else:
            g["ratio"] = d.ratio
    elif t == "CIRCLE":
        g = {"center": list(d.center)[:2], "radius": d.radius}
    elif t == "POINT":
        g = {"at": list(d.location)[:2]}
    elif t == "TEXT":
        g = {"at": list(d.insert)[:2], "height": d.height, "text": d.text,
             "plain": e.plain_text(), "width": d.get("width", 1.0),
             "rotation": d.get("rotation", 0.0), "halign": d.get("halign", 0)}
        if d.hasattr("align_point"):
            g["align"] = list(d.align_point)[:2]
    elif t == "SOLID":
        g = {"corners": [list(d.get(v))[:2] for v in ("vtx0", "vtx1", "vtx2", "vtx3")]}
    elif t == "HATCH":
        g = {"paths": [[list(v)[:2] for v in p.vertices] for p in e.paths]}
    elif t == "INSERT":
        g = {"name": d.name, "at": list(d.insert)[:2], "xscale": d.get("xscale", 1.0),
             "yscale": d.get("yscale", 1.0), "rotation": d.get("rotation", 0.0)}
    return g


def main():
    path = sys.argv[1]
    detail = "--detail" in sys.argv[2:]
    try:
        doc, auditor = recover.readfile(path)
    except Exception as exc:  # noqa: BLE001 - any failure is the answer
        print(json.dumps({"errors": 1, "messages": [str(exc)]}))
        return 2
    auditor = doc.audit()
    out = {"errors": len(auditor.errors),
           "messages": [str(m.message) for m in auditor.errors],
           "version": doc.dxfversion, "counts": {}, "blocks": 0, "layers": {}}
    entities = []
    for block in doc.blocks:
        if block.name.lower() == "*paper_space":
            continue
        if block.name.lower() != "*model_space":
            out["blocks"] += 1
        for e in block:
            t = e.dxftype()
            out["counts"][t] = out["counts"].get(t, 0) + 1
            if detail:
                item = {"type": t, "block": block.name, "layer": e.dxf.layer,
                        "color": e.dxf.get("color", 256),
                        "true_color": e.dxf.get("true_color", -1),
                        "linetype": e.dxf.get("linetype", "BYLAYER")}
                item.update(geometry(e))
                entities.append(item)
    for layer in doc.layers:
        out["layers"][layer.dxf.name] = {"on": layer.is_on(), "locked": layer.is_locked()}
    if detail:
        out["entities"] = entities
    print(json.dumps(out, ensure_ascii=False))
    return 0


sys.exit(main())
