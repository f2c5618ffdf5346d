"""The generator's output for a small catalogue is the checked-in text, file for file.

golden/catalogue has three components: a data component with an event and a cleanup mark, its
listener, and a component that two contexts share, with an entity index. golden/entity_api.txt
and golden/events.txt hold every file that the two forms of the command line write, in name
order, each after a "==> name <==" line. After an intended change to the generator, rewrite them
and review the diff:

    python3 tools/ecsgen/tests/test_golden.py --regenerate
"""
import difflib
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "ecsgen.py")
GOLDEN = os.path.join(HERE, "golden")
FORMS = [("entity_api.txt", []), ("events.txt", ["--events"])]


def generate(options):
    """The generator's files for the fixture, as one text."""
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, GENERATOR, *options, "--catalogue", os.path.join(GOLDEN, "catalogue"),
                        "--out", out], check=True)
        parts = []
        for name in sorted(os.listdir(out)):
            with open(os.path.join(out, name), encoding="utf-8") as fh:
                parts.append("==> %s <==\n%s" % (name, fh.read()))
        return "".join(parts)


class GoldenOutput(unittest.TestCase):
    def test_the_output_is_the_checked_in_text(self):
        for golden, options in FORMS:
            with self.subTest(golden):
                with open(os.path.join(GOLDEN, golden), encoding="utf-8") as fh:
                    expected = fh.read()
                actual = generate(options)
                if actual != expected:
                    diff = "".join(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                                        golden, "generated", n=2))
                    self.fail("the generator's output differs from %s (regenerate with --regenerate if the change "
                              "is intended):\n%s" % (golden, diff[:6000]))


if __name__ == "__main__":
    if sys.argv[1:] == ["--regenerate"]:
        for golden, options in FORMS:
            with open(os.path.join(GOLDEN, golden), "w", encoding="utf-8") as fh:
                fh.write(generate(options))
        sys.exit(0)
    unittest.main()
