"""The layering check on a tiny tier table and fake graphs: a graph whose links run down passes, and
each kind of fault fails with a line that names it."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import check_layering  # noqa: E402

README = """# A project

## Layering

| Tier | Folders | Targets | Why here |
|---|---|---|---|
| platform | `platform/` | `engine`, `json` | no game rule |
| core | `core/` | `core_logging`, `core_startup_types` | |
| game | `meta/`, `battle/` | `meta_*`, `battle_*` | they use each other |
| programs | `app/` | `game`, `*_fuzz` | |

## Builds
"""

GOOD = """engine|platform/engine|
json|platform/json|engine
engine_tests|platform/engine/tests|engine
core_logging|core/logging|engine,json
core_startup_types|startup/types|
meta_currency|meta/currency|core_logging,battle_timers
battle_timers|battle/timers|meta_currency
meta_currency_tests|meta/currency/tests|meta_currency,engine
core_logging_fuzz|core/logging/fuzz|core_logging,meta_currency
game|app|meta_currency,core_logging
"""


# A small tree for the include check: paths to texts. battle_timers links meta_currency, which
# links core_logging; meta_currency_tests is meta_currency's test program.
TREE = {
    "core/logging/Log.h": "#pragma once\n",
    "core/logging/Log.cpp": '#include "core/logging/Log.h"\n#include <vector>\n',
    "platform/engine/Engine.h": "#pragma once\n",
    "battle/timers/Timer.h": '#pragma once\n#include "core/logging/Log.h"\n',
    "battle/timers/Timer.cpp": '#include "battle/timers/Timer.h"\n#include "Local.h"\n',
    "battle/timers/Local.h": "#pragma once\n",
    "meta/currency/Wallet.h": '#pragma once\n#include "ecs/gen/GameApi.gen.h"\n',
    "meta/currency/Wallet.cpp": '#include "meta/currency/Wallet.h"\n',
    "meta/currency/tests/Fixture.h": '#pragma once\n#include "platform/engine/Engine.h"\n',
    "meta/currency/tests/WalletTest.cpp": '#include "meta/currency/tests/Fixture.h"\n',
}
SOURCES = """core_logging|core/logging/Log.cpp
battle_timers|battle/timers/Timer.cpp
meta_currency|meta/currency/Wallet.cpp
meta_currency_tests|meta/currency/tests/WalletTest.cpp
engine|
"""
INCLUDE_GRAPH = """engine|platform/engine|
ecs|ecs|engine
core_logging|core/logging|
meta_currency|meta/currency|core_logging,ecs
battle_timers|battle/timers|meta_currency
meta_currency_tests|meta/currency/tests|meta_currency,engine
"""


class LayeringCheck(unittest.TestCase):
    def faults(self, graph_text, readme=README):
        return check_layering.check(check_layering.read_tiers(readme), check_layering.read_graph(graph_text))

    def test_links_within_a_tier_and_down_pass(self):
        self.assertEqual(self.faults(GOOD), [])

    def test_tiers_of_exact_names_tests_and_patterns(self):
        tiers = check_layering.read_tiers(README)
        cases = [("json", 0), ("engine_tests", 0), ("core_startup_types", 1), ("core_startup_types_tests", 1),
                 ("meta_currency", 2), ("battle_timers_tests", 2), ("core_logging_fuzz", 3), ("game", 3),
                 ("core_config", None), ("game_tool", None)]
        for target, tier in cases:
            with self.subTest(target):
                self.assertEqual(tiers.of(target), tier)

    def test_each_fault_is_named(self):
        cases = [
            ("a link up the tiers", GOOD + "json|platform/json|core_logging\n",
             'json (platform/json, tier "platform") links core_logging (tier "core"): a link runs up the tiers'),
            ("a test program that reaches up", GOOD.replace("engine_tests|platform/engine/tests|engine",
                                                            "engine_tests|platform/engine/tests|engine,meta_currency"),
             'engine_tests (platform/engine/tests, tier "platform") links meta_currency (tier "game"): a link runs up the tiers'),
            ("a target no row places", GOOD + "ui_easing|ui/easing|\n",
             "ui_easing (ui/easing) has no tier: add it to the tier table of README.md"),
            ("a stale name in the table", GOOD.replace("core_startup_types|startup/types|\n", ""),
             "the tier table names core_startup_types, which is no target"),
        ]
        for what, graph, message in cases:
            with self.subTest(what):
                self.assertEqual(self.faults(graph), [message])

    def test_a_table_that_cannot_be_read_is_refused(self):
        cases = [
            ("no heading", README.replace("## Layering", "## Tiers"), "no heading \"## Layering\""),
            ("no table", "## Layering\n\nText only.\n", "no tier table"),
            ("a name twice", README.replace("`game`, ", "`game`, `json`, "), "names json twice"),
            ("a short row", README.replace("| no game rule |", ""), "has 3 cells, not 4"),
        ]
        for what, readme, message in cases:
            with self.subTest(what):
                with self.assertRaises(check_layering.LayeringError) as raised:
                    check_layering.read_tiers(readme)
                self.assertIn(message, str(raised.exception))

    def include_faults(self, tree, graph=INCLUDE_GRAPH, sources=SOURCES):
        return check_layering.check_includes(check_layering.read_graph(graph), check_layering.read_sources(sources),
                                             tree.get, lambda: [p for p in tree if p.endswith(".h")])

    def test_includes_of_linked_targets_pass(self):
        # Through a link of a link, a generated header under a target's folder, a header beside the
        # source, a test program's own fixture.
        self.assertEqual(self.include_faults(TREE), [])

    def test_an_include_without_a_link_is_named(self):
        cases = [
            ("a source reaching down without a link", {"core/logging/Log.cpp": '#include "platform/engine/Engine.h"\n'},
             "core/logging/Log.cpp (of core_logging) includes platform/engine/Engine.h (of engine), which it does not link"),
            ("a header of a higher target, from a header", {"meta/currency/Wallet.h": '#include "battle/timers/Timer.h"\n'},
             "meta/currency/Wallet.h (of meta_currency) includes battle/timers/Timer.h (of battle_timers), which it does not link"),
            ("a test program's fixture from another library", {"core/logging/Log.cpp": '#include "meta/currency/tests/Fixture.h"\n'},
             "core/logging/Log.cpp (of core_logging) includes meta/currency/tests/Fixture.h (of meta_currency), which it does not link"),
            ("a generated header", {"core/logging/Log.h": '#include "ecs/gen/GameApi.gen.h"\n'},
             "core/logging/Log.h (of core_logging) includes ecs/gen/GameApi.gen.h (of ecs), which it does not link"),
        ]
        for what, change, message in cases:
            with self.subTest(what):
                self.assertEqual(self.include_faults({**TREE, **change}), [message])

    def test_headers_outside_every_target_and_system_headers_are_left_alone(self):
        tree = {**TREE, "core/logging/Log.cpp": '#include <platform/engine/Engine.h>\n#include "gtest/gtest.h"\n'}
        self.assertEqual(self.include_faults(tree), [])
        # A folder that builds no target in this configuration is not the top level's, even where
        # the top level has a target of its own (the precompiled headers).
        unbuilt = {**TREE, "bench/common/Boot.h": '#pragma once\n#include "battle/timers/Timer.h"\n'}
        self.assertEqual(self.include_faults(unbuilt, graph=INCLUDE_GRAPH + "game_pch||\n"), [])

    def test_the_command_fails_with_every_fault_and_passes_a_clean_graph(self):
        with tempfile.TemporaryDirectory() as folder:
            readme, graph = os.path.join(folder, "README.md"), os.path.join(folder, "targets.txt")
            with open(readme, "w", encoding="utf-8") as fh:
                fh.write(README)
            for text, status, out in [(GOOD, 0, "10 targets in 4 tiers, 13 links, every link runs down"),
                                      (GOOD + "json|platform/json|game\nui|ui|\n", 1, "links game")]:
                with open(graph, "w", encoding="utf-8") as fh:
                    fh.write(text)
                result = subprocess.run([sys.executable, os.path.join(HERE, "..", "check_layering.py"),
                                         "--readme", readme, "--graph", graph], capture_output=True, text=True)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(out, result.stdout + result.stderr)
            self.assertIn("ui (ui) has no tier", result.stderr)

    def test_the_command_reads_the_tree_for_includes(self):
        with tempfile.TemporaryDirectory() as folder:
            readme, graph, sources = (os.path.join(folder, n) for n in ("README.md", "targets.txt", "sources.txt"))
            root = os.path.join(folder, "src")
            for path, text in {**TREE, "core/logging/Log.cpp": '#include "battle/timers/Timer.h"\n'}.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as fh:
                    fh.write(text)
            for path, text in [(readme, README), (graph, INCLUDE_GRAPH), (sources, SOURCES)]:
                with open(path, "w", encoding="utf-8") as fh:
                    fh.write(text)
            command = [sys.executable, os.path.join(HERE, "..", "check_layering.py"), "--readme", readme,
                       "--graph", graph, "--sources", sources, "--root", root]
            result = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("core/logging/Log.cpp (of core_logging) includes battle/timers/Timer.h (of battle_timers)",
                          result.stderr)


if __name__ == "__main__":
    unittest.main()
