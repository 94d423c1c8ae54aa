"""What the real-reader checks of the sketches read alike: the table of
adjusted points of a rigorous listing (Thlst_mnk.txt, Thlst_sys_mnk.txt),
and the page of a sketch (its scale bar, north arrow and texts); `check`
notes what fails in `failures`."""

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, what):
    """Notes a failed check and goes on, so that one run shows them all."""
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def point_table(path):
    """Name -> the numbers of its line in "Уравненные координаты и их
    точность": X, Y, mX, mY, M, a, b, Аз(a) (mm, degrees), then dX, dY."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\r\n")
    start = lines.index("Уравненные координаты и их точность")
    points = {}
    for line in lines[start + 4:]:
        if line.startswith("---"):
            break
        fields = line.split()
        points[fields[0]] = [float(v) for v in fields[1:] if v != "узловая"]
    return points


def check_page(root, scale, check):
    """The scale bar as long as its length at `scale` (page pixels a metre),
    a north arrow, and every text inside the page."""
    bar = next(g for g in root.iter(SVG + "g") if g.get("class") == "scale")
    width = sum(float(r.get("width")) for r in bar.iter(SVG + "rect"))
    check(abs(width - float(bar.get("data-metres")) * scale) < 0.2, "the scale bar at the scale")
    check(any(g.get("class") == "north" for g in root.iter(SVG + "g")), "a north arrow")
    page_height = float(root.get("viewBox").split()[3])
    check(all(0 < float(t.get("y")) < page_height for t in root.iter(SVG + "text")),
          "every text on the page")
