#!/usr/bin/env python3
"""tools/mutate's lists and its random picks, on lines of its own and a small tree of sources."""

import collections
import importlib.machinery
import importlib.util
import sys
import tempfile
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "mutate"
loader = importlib.machinery.SourceFileLoader("mutate", str(TOOL))
mutate = importlib.util.module_from_spec(importlib.util.spec_from_loader("mutate", loader))
loader.exec_module(mutate)

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


# Every verdict that --write gives reads back as itself, with the change unchanged; a tag of any
# other spelling is refused rather than pasted into the code.
change = mutate.Mutant("x", ["gps"], "src/gps/a.cpp", "if (a < b) return;", "", near=12)
for verdict, detail in [("caught", "gps/A.B gps/C.D"), ("survived", ""), ("broken", "")]:
    line = mutate.format_line(change, verdict, detail)
    back = mutate.parse_line(line)
    expect((back.path, back.near, back.old, back.new, back.verdict) ==
           (change.path, 12, change.old, "", (verdict, detail)), f"read back: {line}")
equivalent = mutate.Mutant("x", ["shell", "views"], "src/views/b.cpp", "x <= 1", "x < 1",
                           "the edge is never reached")
back = mutate.parse_line(mutate.format_line(equivalent))
expect((back.labels, back.equivalent) == (["shell", "views"], "the edge is never reached"),
       "an equivalent change read back")
for text in ["src/a.cpp: x ==> y ## equivalent in effect: close enough",
             "src/a.cpp: x ==> y  ## equivalent:",
             "src/a.cpp: x ==> y ## survive",
             "src/a.cpp x ==> y"]:
    try:
        mutate.parse_line(text)
        failures.append(f"took {text!r}")
    except ValueError:
        pass

# The random picks: the same seed gives the same changes, another seed others; every folder gets
# its share by its lines, one at least; and no change lands in a comment, a text or a directive.
SOURCE = """#include <vector>
// if (a < b) return 1;
int Pick(const std::vector<int>& v, int i) {
    const char* text = "a < b && c";
    if (!v.empty() && i < 3) return v[i];
    Log(text);
    return 0;
}
"""
with tempfile.TemporaryDirectory() as folder:
    top = Path(folder)
    for name, copies in [("big", 6), ("small", 1)]:
        (top / "src" / name).mkdir(parents=True)
        for number in range(copies):
            (top / "src" / name / f"f{number}.cpp").write_text(SOURCE)
    folders = mutate.sources_by_folder(top)
    sizes = {name: sum(len(p.read_text().splitlines()) for p in paths)
             for name, paths in folders.items()}
    expect(mutate.quotas(sizes, 10) == {"big": 9, "small": 1}, "shares by lines")
    expect(mutate.quotas({"a": 1, "b": 1000}, 3) == {"a": 1, "b": 2}, "one at least")

    def picks(seed):
        return [(m.path, m.near, m.new) for m in mutate.random_candidates(
            "big", folders["big"], seed, top)]

    first = picks(20261230)
    expect(first == picks(20261230), "the same seed, the same changes")
    expect(first != picks(1), "another seed, other changes")
    changed = collections.Counter(m.operator for m in mutate.random_candidates(
        "big", folders["big"], 5, top))
    expect(set(changed) == {"bound", "logic", "negation", "constant", "index", "statement",
                            "return", "check"}, f"kinds of change: {sorted(changed)}")
    lines = SOURCE.splitlines()
    for path, near, new in first:
        expect(near in (5, 6, 7), f"a change on line {near}: {new!r}")
        expect('"a < b && c"' in new or near != 4, f"a change inside the text: {new!r}")


# A change that does not compile is broken, not survived: also when the label's tests do not link
# its file, and when only the build of the whole suite meets it.
class Slot:
    """A planted "oops" does not compile, and fails a build that compiles the file: one that names
    it, or the whole tree, or a label's tests that link it. A planted "link" breaks only the whole
    tree, as a change that another program cannot link with."""

    def __init__(self, root, linked):
        self.root, self.linked = root, linked

    def build_labels(self, labels, jobs, source=None):
        text = (self.root / "src/a.cpp").read_text()
        compiled = source is not None or not labels or self.linked
        return not (compiled and "oops" in text) and not (not labels and "link" in text)

    def failing_tests(self, labels, jobs, skip=()):
        return None


with tempfile.TemporaryDirectory() as folder:
    (Path(folder) / "src").mkdir()
    (Path(folder) / "src/a.cpp").write_text("int A() { return 1; }\n")
    for linked, whole, new, verdict in [(False, False, "oops", "broken"),
                                        (True, True, "oops", "broken"),
                                        (True, True, "link", "broken"),
                                        (True, False, "link", "survived"),
                                        (False, True, "2", "survived")]:
        planted = mutate.Mutant("x", ["gps"], "src/a.cpp", "1", new)
        got = mutate.try_mutant(planted, Slot(Path(folder), linked), 1, whole)[0]
        expect(got == verdict, f"{new!r}, linked {linked}, whole {whole}: {got}")
    expect((Path(folder) / "src/a.cpp").read_text() == "int A() { return 1; }\n", "restored")

if failures:
    print("\n".join(failures))
    sys.exit(1)
