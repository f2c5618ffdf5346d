#!/usr/bin/env python3
"""Checks that every link between the project's targets runs down the tiers of the README.

    check_layering.py --readme README.md --graph <build dir>/layering/targets.txt

The tiers come from the table under the README heading "## Layering", one row per tier, bottom
first; the targets of a tier are the backticked names of its "Targets" column, where a name may
end or begin with "*" (`battle_*`, `*_fuzz`). A target's tier is that of its exact name; else, for
a test program `X_tests`, the tier of `X`; else that of the longest pattern it matches. The graph
file has one line per target: "<target>|<folder>|<linked target>,...". A target may link targets
of its own tier and of lower ones; a test program may also link a testing target (`X_testing`) of
any tier. Fails (exit status 1) on a link that runs up, on a target that
no row places, and on a name in the table that is no target, printing one line for each.
"""
import argparse
import fnmatch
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


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--readme", required=True)
    parser.add_argument("--graph", required=True)
    args = parser.parse_args(argv)
    try:
        with open(args.readme, encoding="utf-8") as fh:
            tiers = read_tiers(fh.read())
        with open(args.graph, encoding="utf-8") as fh:
            graph = read_graph(fh.read())
    except (OSError, LayeringError) as e:
        sys.stderr.write("layering: %s\n" % e)
        return 1
    faults = check(tiers, graph)
    for fault in faults:
        sys.stderr.write("layering: %s\n" % fault)
    if faults:
        return 1
    edges = sum(len(linked) for _, linked in graph.values())
    print("layering: %d targets in %d tiers, %d links, every link runs down" % (len(graph), len(tiers.rows), edges))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
