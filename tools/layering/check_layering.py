#!/usr/bin/env python3
"""Checks that every link between the project's targets runs down the tiers of the README.

    check_layering.py --readme README.md --graph <build dir>/layering/targets.txt
                      [--sources <build dir>/layering/sources.txt --root <source dir>]

The tiers come from the table under the README heading "## Layering", one row per tier, bottom
first; the targets of a tier are the backticked names of its "Targets" column, where a name may
end or begin with "*" (`battle_*`, `*_fuzz`). A target's tier is that of its exact name; else, for
a test program `X_tests`, the tier of `X`; else that of the longest pattern it matches. The graph
file has one line per target: "<target>|<folder>|<linked target>,...". A target may link targets
of its own tier and of lower ones; a test program may also link a testing target (`X_testing`) of
any tier. Fails (exit status 1) on a link that runs up, on a target that
no row places, and on a name in the table that is no target, printing one line for each.

With --sources (one line per target: "<target>|<source>,...", paths relative to --root) it also
reads the `#include "..."` lines of every source and header: an include of a header that belongs to
a target which the including file's target neither is nor links (directly or through the targets
it links) fails too. A header belongs to the target that builds the source of the same name beside
it; else to the targets of its folder; else to those of the nearest folder above it (so generated
headers under ecs/gen/ are ecs's), short of the top level, whose targets hold only its own headers. A header of a test program `X_tests` counts as X's.
"""
import argparse
import fnmatch
import os
import re
import sys

HEADING = "## Layering"


class LayeringError(Exception):
    pass


class Tiers:
    def __init__(self, rows):
        self.rows = rows                      # [(tier name, [target names and patterns])], bottom first
        self.exact = {}
        self.patterns = []
        for number, (name, targets) in enumerate(rows):
            for target in targets:
                if target in self.exact or any(p == target for p, _ in self.patterns):
                    raise LayeringError("the tier table names %s twice" % target)
                if "*" in target:
                    self.patterns.append((target, number))
                else:
                    self.exact[target] = number

    def name(self, number):
        return "tier \"%s\"" % self.rows[number][0]

    def of(self, target):
        """The tier number of a target, or None when no row places it."""
        if target in self.exact:
            return self.exact[target]
        if target.endswith("_tests"):
            tested = self.of(target[:-len("_tests")])
            if tested is not None:
                return tested
        matches = [(len(p), number) for p, number in self.patterns if fnmatch.fnmatchcase(target, p)]
        return max(matches)[1] if matches else None


def _cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def read_tiers(readme_text):
    """The tier table of the README: the first table after the heading "## Layering"."""
    lines = readme_text.splitlines()
    try:
        start = lines.index(HEADING)
    except ValueError:
        raise LayeringError("the README has no heading \"%s\" with the tier table" % HEADING)
    table = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if line.startswith("|"):
            table.append(_cells(line))
        elif table:
            break
    if len(table) < 3:
        raise LayeringError("no tier table under \"%s\"" % HEADING)
    header = [h.lower() for h in table[0]]
    if "tier" not in header or "targets" not in header:
        raise LayeringError("the tier table needs the columns Tier and Targets")
    tier_column, target_column = header.index("tier"), header.index("targets")
    rows = []
    for cells in table[2:]:
        if len(cells) != len(header):
            raise LayeringError("a row of the tier table has %d cells, not %d: %s" % (len(cells), len(header), " | ".join(cells)))
        rows.append((cells[tier_column], re.findall(r"`([^`]+)`", cells[target_column])))
    return Tiers(rows)


def read_graph(graph_text):
    """{target: (folder, [linked targets])} from the graph file."""
    graph = {}
    for number, line in enumerate(graph_text.splitlines(), 1):
        if not line.strip():
            continue
        parts = line.split("|")
        if len(parts) != 3 or not parts[0]:
            raise LayeringError("graph line %d is not \"target|folder|linked,...\": %s" % (number, line))
        graph[parts[0]] = (parts[1], [t for t in parts[2].split(",") if t])
    if not graph:
        raise LayeringError("the target graph is empty")
    return graph


def check(tiers, graph):
    """The faults of the graph against the tiers, one text each (none: every edge runs down)."""
    faults = []
    for target in sorted(graph):
        folder, _ = graph[target]
        if tiers.of(target) is None:
            faults.append("%s (%s) has no tier: add it to the tier table of README.md" % (target, folder or "."))
    for target in sorted(graph):
        folder, linked = graph[target]
        own = tiers.of(target)
        for other in linked:
            theirs = tiers.of(other)
            if own is None or theirs is None or theirs <= own:
                continue
            if target.endswith("_tests") and other.endswith("_testing"):
                continue  # test support, such as the composition's services for tests
            faults.append("%s (%s, %s) links %s (%s): a link runs up the tiers"
                          % (target, folder or ".", tiers.name(own), other, tiers.name(theirs)))
    for name in sorted(tiers.exact):
        if name not in graph:
            faults.append("the tier table names %s, which is no target" % name)
    return faults


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
HEADER_SUFFIXES = (".h", ".hpp", ".inl")


def read_sources(sources_text):
    """{target: [source paths relative to the source root]} from the sources file."""
    sources = {}
    for number, line in enumerate(sources_text.splitlines(), 1):
        if not line.strip():
            continue
        parts = line.split("|")
        if len(parts) != 2 or not parts[0]:
            raise LayeringError("sources line %d is not \"target|source,...\": %s" % (number, line))
        sources[parts[0]] = [s for s in parts[1].split(",") if s]
    return sources


class Owners:
    """Which targets a file of the source tree belongs to."""

    def __init__(self, graph, sources):
        self.graph = graph
        self.by_source = {}
        for target, files in sources.items():
            for path in files:
                self.by_source.setdefault(path, set()).add(target)
        self.by_folder = {}
        for target, (folder, _) in graph.items():
            self.by_folder.setdefault(folder, set()).add(target)

    def _as_library(self, targets):
        return {t[:-len("_tests")] if t.endswith("_tests") and t[:-len("_tests")] in self.graph else t for t in targets}

    def of_source(self, path):
        return self.by_source.get(path, set())

    def of_header(self, path):
        """The targets whose code a header is: its includes are checked against theirs."""
        if path in self.by_source:
            return self.by_source[path]
        stem = path.rsplit(".", 1)[0]
        for suffix in (".cpp", ".cc", ".c"):
            if stem + suffix in self.by_source:
                return self.by_source[stem + suffix]
        folder = path.rsplit("/", 1)[0] if "/" in path else ""
        while True:
            # The top level's own targets hold only the top level's headers: a header below it in a
            # folder that builds no target in this configuration (bench/ in a build without the
            # benchmarks) belongs to nothing here.
            if folder in self.by_folder and (folder or "/" not in path):
                return self.by_folder[folder]
            if not folder:
                return set()
            folder = folder.rsplit("/", 1)[0] if "/" in folder else ""

    def holding(self, path):
        """The targets one of which a file including the header must be or link."""
        return self._as_library(self.of_header(path))


def reach(graph):
    """{target: every target it links, directly or through others, and itself}."""
    memo = {}

    def visit(target, path):
        if target in memo:
            return memo[target]
        found = {target}
        for other in graph.get(target, ("", []))[1]:
            if other not in path:
                found |= visit(other, path | {other})
        memo[target] = found
        return found

    return {target: visit(target, {target}) for target in graph}


def check_includes(graph, sources, read_file, list_headers):
    """The includes that reach a target not linked, one text each. `read_file(path)` gives a file's
    text (None when it cannot be read); `list_headers()` the headers of the source tree."""
    owners = Owners(graph, sources)
    reached = reach(graph)
    files = {}
    for target, paths in sources.items():
        for path in paths:
            files.setdefault(path, set()).add(target)
    for header in list_headers():
        if header not in files:
            files[header] = owners.of_header(header)
    faults = []
    for path in sorted(files):
        includers = files[path]
        if not includers:
            continue
        text = read_file(path)
        if text is None:
            continue
        for included in INCLUDE.findall(text):
            if "/" not in included and "/" in path:
                included = path.rsplit("/", 1)[0] + "/" + included
            holders = owners.holding(included)
            if not holders or holders & includers:
                continue
            if any(holders & reached.get(t, {t}) for t in includers):
                continue
            faults.append("%s (of %s) includes %s (of %s), which it does not link"
                          % (path, ", ".join(sorted(includers)), included, ", ".join(sorted(holders))))
    return faults


def _tree_reader(root):
    def read_file(path):
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as fh:
                return fh.read()
        except OSError:
            return None

    def list_headers():
        found = []
        for folder, subfolders, names in os.walk(root):
            rel = os.path.relpath(folder, root)
            subfolders[:] = [d for d in subfolders if not d.startswith(".") and not (rel == "." and d == "build")]
            for name in names:
                if name.endswith(HEADER_SUFFIXES):
                    found.append(name if rel == "." else rel.replace(os.sep, "/") + "/" + name)
        return found

    return read_file, list_headers


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--readme", required=True)
    parser.add_argument("--graph", required=True)
    parser.add_argument("--sources")
    parser.add_argument("--root")
    args = parser.parse_args(argv)
    if (args.sources is None) != (args.root is None):
        sys.stderr.write("layering: --sources and --root go together\n")
        return 2
    try:
        with open(args.readme, encoding="utf-8") as fh:
            tiers = read_tiers(fh.read())
        with open(args.graph, encoding="utf-8") as fh:
            graph = read_graph(fh.read())
        sources = None
        if args.sources is not None:
            with open(args.sources, encoding="utf-8") as fh:
                sources = read_sources(fh.read())
    except (OSError, LayeringError) as e:
        sys.stderr.write("layering: %s\n" % e)
        return 1
    faults = check(tiers, graph)
    if sources is not None:
        faults += check_includes(graph, sources, *_tree_reader(args.root))
    for fault in faults:
        sys.stderr.write("layering: %s\n" % fault)
    if faults:
        return 1
    edges = sum(len(linked) for _, linked in graph.values())
    print("layering: %d targets in %d tiers, %d links, every link runs down%s"
          % (len(graph), len(tiers.rows), edges, "" if sources is None else ", every include reaches a linked target"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
