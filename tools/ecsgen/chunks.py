"""How the largest generated sources are split, so that their parts compile in parallel.

A context's per-component sources (components, entity, matchers and index table, event systems)
are written as SOURCE_CHUNKS[context] files of consecutive components. The counts are fixed here,
not taken from the catalogue, so the build knows the file names without reading a catalogue;
raise a count when a context's sources grow slow to compile (about 25 components a part).
"""

SOURCE_CHUNKS = {"Game": 6, "Meta": 3, "Config": 2, "Quest": 1, "Input": 1}


def count(ctx_name):
    return SOURCE_CHUNKS.get(ctx_name, 1)


def names(ctx_name, stem):
    """The file names of `stem`'s parts: "<stem>.gen.cpp" for one part, else "<stem>1.gen.cpp" ..."""
    n = count(ctx_name)
    if n == 1:
        return ["%s.gen.cpp" % stem]
    return ["%s%d.gen.cpp" % (stem, i + 1) for i in range(n)]


def split(ctx_name, items):
    """`items` in count(ctx_name) consecutive runs whose lengths differ by one at most (some may be empty)."""
    n = count(ctx_name)
    size, extra = divmod(len(items), n)
    out, start = [], 0
    for i in range(n):
        end = start + size + (1 if i < extra else 0)
        out.append(items[start:end])
        start = end
    return out
