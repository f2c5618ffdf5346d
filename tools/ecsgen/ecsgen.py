#!/usr/bin/env python3
"""Generates the entity API of the five contexts from the component catalogues.

    ecsgen.py --catalogue ecs/catalogue --out <build dir>/ecs/gen
    ecsgen.py --events --catalogue ecs/catalogue --out <build dir>/ecs/events/gen

The first form writes the entity API and the catalogue's records; with --events it writes the
context wiring instead (event systems, cleanup systems, entity-index registration and lookups). Writes the *.gen.h / *.gen.cpp files into the output folder (a file whose text is unchanged is not
touched, so its dependants are not rebuilt). A catalogue that disagrees with itself or with the
index rule stops the generator with a message and exit status 1.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # the build runs this from the source tree: leave it clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import emit       # noqa: E402
import emit_events  # noqa: E402
import emit_records  # noqa: E402


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as fh:
            if fh.read() == text:
                return False
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)
    return True


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue", required=True, help="folder of the catalogue files")
    parser.add_argument("--out", help="folder of the generated files")
    parser.add_argument("--list", action="store_true", help="print the names of the generated files and stop")
    parser.add_argument("--events", action="store_true", help="write the context wiring instead of the entity API")
    args = parser.parse_args(argv)
    emitters = [emit_events] if args.events else [emit, emit_records]

    if args.list:
        print(";".join(name for e in emitters for name in e.output_names()))
        return 0
    if not args.out:
        parser.error("--out is required")
    try:
        contexts = catalogue.load(args.catalogue)
        files = {}
        for e in emitters:
            files.update(e.generate(contexts))
    except catalogue.CatalogueError as e:
        sys.stderr.write("ecsgen: catalogue error: %s\n" % e)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        write_if_changed(os.path.join(args.out, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
