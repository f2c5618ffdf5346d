"""Reads the component catalogues and checks them, indices included.

A catalogue error stops the generator (and so the build) with a message naming the file, the
component and what is wrong.
"""
import json
import os
import re

import records
from typetable import NAMED, TypeError_, is_record, parse_type

CONTEXT_FILES = ["game", "meta", "config", "quest", "input"]
TYPES_FILE = "types.json"  # the header of each named field type
EVENT_KINDS = ["self", "any", "removed", "anyRemoved"]
CLEANUP_KINDS = ["remove", "destroy"]
INDEX_KINDS = ["primary", "multi"]
ROW_KEYS = {"class", "index", "contexts", "kind", "fields", "unique", "events", "eventsLast", "listens", "cleanup",
            "entityIndices", "toString", "afterRead", "records", "notes"}
SHARED_REF_KEYS = {"class", "index", "sharedFrom", "notes"}
FIELD_KEYS = {"name", "type", "raw", "from"}


class CatalogueError(Exception):
    pass


def index_order_key(class_name):
    """The index rule: class names (suffix included) compared letter by letter, case folded."""
    return class_name.lower()


def listener_name(component, event):
    return {"self": component + "Listener", "any": "Any" + component + "Listener",
            "removed": component + "RemovedListener", "anyRemoved": "Any" + component + "RemovedListener"}[event]


def lower_first(name):
    return name[:1].lower() + name[1:]


def upper_first(name):
    return name[:1].upper() + name[1:]


class Field(records.Field):
    @property
    def arg(self):
        return "new" + upper_first(self.name)


class Component(records.HasFields):
    def __init__(self, row, home, where):
        self.class_name = row["class"]
        self.name = self.class_name[:-len("Component")] if self.class_name.endswith("Component") else self.class_name
        self.lower = lower_first(self.name)
        self.home = home                      # the context whose file holds the full row
        self.contexts = row.get("contexts", [home])
        self.kind = row.get("kind")
        self.fields = [Field(f["name"], f["type"], bool(f.get("raw")), f.get("from"))
                       for f in row.get("fields", [])]
        self.unique = bool(row.get("unique"))
        self.events = row.get("events", [])
        self.events_last = row.get("eventsLast", False)
        self.listens = row.get("listens")
        self.cleanup = row.get("cleanup")
        self.entity_indices = row.get("entityIndices", [])
        self.to_string = row.get("toString")
        self.after_read = row.get("afterRead")
        self.notes = row.get("notes", "")
        self.where = where
        self.index = {}                       # context name -> computed index
        self.headers = []                     # the headers of the named types its fields hold, after Load

    @property
    def is_flag(self):
        return self.kind == "flag"

    @property
    def is_listener(self):
        return self.kind == "listener"

    @property
    def shared(self):
        return len(self.contexts) > 1

    @property
    def interface(self):
        """The listener interface held by a listener component's list."""
        return "I" + self.name


class Context:
    def __init__(self, name, total, where):
        self.name = name
        self.total = total
        self.where = where
        self.components = []                  # in index order after Load
        self.records = []                     # the records its rows declare, in file order

    @property
    def lower(self):
        return lower_first(self.name)

    def component(self, name):
        for c in self.components:
            if c.name == name:
                return c
        return None


def _fail(where, message):
    raise CatalogueError("%s: %s" % (where, message))


def _read_json(path):
    try:
        with open(path, encoding="utf-8") as fh:
            return json.load(fh)
    except OSError as e:
        raise CatalogueError("%s: cannot be read (%s)" % (path, e.strerror))
    except json.JSONDecodeError as e:
        raise CatalogueError("%s:%d:%d: not valid JSON: %s" % (path, e.lineno, e.colno, e.msg))


def load(directory):
    """Reads the five catalogue files of `directory` and returns the contexts, checked, by name."""
    contexts = {}
    rows = {}        # context name -> list of (row, where)
    for stem in CONTEXT_FILES:
        path = os.path.join(directory, stem + ".json")
        data = _read_json(path)
        where = os.path.basename(path)
        if not isinstance(data, dict) or not isinstance(data.get("components"), list):
            _fail(where, "expected an object with a \"components\" list")
        name = data.get("context")
        if not isinstance(name, str) or name.lower() != stem:
            _fail(where, "\"context\" must be %r" % upper_first(stem))
        total = data.get("totalComponents")
        if not isinstance(total, int):
            _fail(where, "\"totalComponents\" must be a number")
        contexts[name] = Context(name, total, where)
        rows[name] = [(r, "%s: %s" % (where, r.get("class", "row %d" % i) if isinstance(r, dict) else "row %d" % i))
                      for i, r in enumerate(data["components"])]

    try:
        for record in records.load([(name, row, where) for name in rows for row, where in rows[name]]):
            contexts[record.context].records.append(record)
    except records.RecordError as e:
        raise CatalogueError(str(e))

    full = {}        # class name -> Component (full rows)
    refs = []        # (context, row, where)
    for ctx_name, ctx_rows in rows.items():
        for row, where in ctx_rows:
            if not isinstance(row, dict):
                _fail(where, "a row must be an object")
            cls = row.get("class")
            if not isinstance(cls, str) or not re.fullmatch(r"[A-Za-z]+", cls):
                _fail(where, "\"class\" must be a name of letters A-Z and a-z only")
            if not isinstance(row.get("index"), int):
                _fail(where, "\"index\" (the expected index) must be a number")
            if "sharedFrom" in row:
                extra = set(row) - SHARED_REF_KEYS
                if extra:
                    _fail(where, "a shared row takes only class, index, sharedFrom and notes, not %s" % ", ".join(sorted(extra)))
                refs.append((ctx_name, row, where))
                continue
            extra = set(row) - ROW_KEYS
            if extra:
                _fail(where, "unknown member(s) %s" % ", ".join(sorted(extra)))
            if cls in full:
                _fail(where, "has a full row in %s already" % full[cls].where)
            try:
                comp = Component(row, ctx_name, where)
            except TypeError_ as e:
                _fail(where, str(e))
            except (KeyError, TypeError, AttributeError):
                _fail(where, "malformed row (every field needs a \"name\" and a \"type\")")
            if comp.contexts[0] != ctx_name and ctx_name not in comp.contexts:
                _fail(where, "\"contexts\" must include %s, the context of its file" % ctx_name)
            full[cls] = comp
            for f in row.get("fields", []):
                extra = set(f) - FIELD_KEYS
                if extra:
                    _fail(where, "field %s: unknown member(s) %s" % (f.get("name"), ", ".join(sorted(extra))))
            contexts[ctx_name].components.append((comp, row["index"], where))

    for ctx_name, row, where in refs:
        comp = full.get(row["class"])
        if comp is None or comp.home != row["sharedFrom"]:
            _fail(where, "sharedFrom %s names no full row of that class there" % row["sharedFrom"])
        if ctx_name not in comp.contexts:
            _fail(where, "the full row in %s does not list %s among its contexts" % (comp.where, ctx_name))
        contexts[ctx_name].components.append((comp, row["index"], where))

    for comp in full.values():
        for ctx_name in comp.contexts:
            if ctx_name not in contexts:
                _fail(comp.where, "unknown context %s" % ctx_name)
            if not any(c is comp for c, _, _ in contexts[ctx_name].components):
                _fail(comp.where, "lists %s among its contexts, but %s has no row for it" % (ctx_name, contexts[ctx_name].where))

    headers = _load_type_headers(directory)
    for comp in full.values():
        comp.headers = _component_headers(comp, headers)

    for ctx in contexts.values():
        _check_context(ctx)
    return contexts


def _load_type_headers(directory):
    """The header of each named type listed in the types file (None: the generated code declares it)."""
    path = os.path.join(directory, TYPES_FILE)
    data = _read_json(path)
    if not isinstance(data, dict) or not isinstance(data.get("types"), list):
        _fail(TYPES_FILE, "expected an object with a \"types\" list")
    headers = {}
    for i, entry in enumerate(data["types"]):
        if not isinstance(entry, dict) or not isinstance(entry.get("name"), str) or "header" not in entry \
                or set(entry) - {"name", "header", "notes"}:
            _fail(TYPES_FILE, "entry %d: an entry has a \"name\" and a \"header\" (and optional \"notes\")" % i)
        name, header = entry["name"], entry["header"]
        where = "%s: %s" % (TYPES_FILE, name)
        if name not in NAMED:
            _fail(where, "no such named type in the generator's type table")
        if is_record(name):
            _fail(where, "a record of the catalogue needs no header entry")
        if name in headers:
            _fail(where, "listed twice")
        if header is not None and not (isinstance(header, str) and re.fullmatch(r"[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*\.h", header)):
            _fail(where, "the header is a path from the source root ending in .h, or null")
        headers[name] = header
    return headers


def _component_headers(comp, headers):
    out = set()
    for f in comp.fields:
        for name in f.type.mentions():
            if name not in NAMED or is_record(name):
                continue  # listener interfaces and records are generated
            if name not in headers:
                _fail(comp.where, "field %s: %s names no header for %s" % (f.name, TYPES_FILE, name))
            if headers[name] is not None:
                out.add(headers[name])
    return sorted(out)


def _check_context(ctx):
    entries = ctx.components
    seen = {}
    for comp, _, where in entries:
        key = index_order_key(comp.class_name)
        if key in seen:
            _fail(where, "the class name equals %s when case is ignored" % seen[key])
        seen[key] = comp.class_name
    if len(entries) != ctx.total:
        _fail(ctx.where, "TotalComponents is %d by the catalogue's expectation, but the file has %d components"
              % (ctx.total, len(entries)))

    ordered = sorted(entries, key=lambda e: index_order_key(e[0].class_name))
    for computed, (comp, expected, where) in enumerate(ordered):
        if computed != expected:
            _fail(where, "expected index %d, but the index rule (case-insensitive order of the class names) gives %d"
                  % (expected, computed))
        comp.index[ctx.name] = computed
    ctx.components = [e[0] for e in ordered]

    by_name = {c.name: c for c in ctx.components}
    for comp in ctx.components:
        _check_row(ctx, comp, by_name)
    _check_context_marks(ctx)


def _check_context_marks(ctx):
    """Marks that several rows of one context must agree on: cleanup places and index names."""
    places = {}
    for comp in ctx.components:
        if comp.cleanup is None:
            continue
        order = comp.cleanup["order"]
        if order in places:
            _fail(comp.where, "cleanup order %d is taken by %s" % (order, places[order].name))
        places[order] = comp
    if places and sorted(places) != list(range(1, len(places) + 1)):
        _fail(ctx.where, "the cleanup orders of %s are not 1 to %d" % (ctx.name, len(places)))
    indices = {}
    for comp in ctx.components:
        for ix in comp.entity_indices:
            seen = indices.get(ix["name"])
            if seen is None:
                indices[ix["name"]] = (comp, ix)
            elif not (ix.get("custom") and seen[1].get("custom") and ix["kind"] == seen[1]["kind"]):
                _fail(comp.where, "entity index %s is marked on %s already; only a custom index spans rows"
                      % (ix["name"], seen[0].name))


def _check_row(ctx, comp, by_name):
    where = comp.where
    if comp.kind not in ("data", "flag", "listener"):
        _fail(where, "\"kind\" must be data, flag or listener")
    if comp.is_flag and comp.fields:
        _fail(where, "a flag has no fields")
    if comp.kind == "data" and not comp.fields:
        _fail(where, "a data component needs fields (a component without fields is a flag)")
    names = [f.name for f in comp.fields]
    if len(set(names)) != len(names):
        _fail(where, "a field name is given twice")
    for f in comp.fields:
        if not re.fullmatch(r"[a-z][A-Za-z0-9]*", f.name):
            _fail(where, "field %s: a field name begins with a lower-case letter" % f.name)
        if f.source is not None:
            src = next((g for g in comp.fields if g.name == f.source), None)
            if src is None or not src.raw:
                _fail(where, "field %s is filled from %s, which is no raw field of the row" % (f.name, f.source))
    if comp.raw_fields and not comp.after_read:
        _fail(where, "has raw fields but no \"afterRead\" step")
    if comp.after_read and not comp.raw_fields:
        _fail(where, "has an \"afterRead\" step but no raw field")
    if comp.is_listener:
        if not comp.name.endswith("Listener"):
            _fail(where, "a listener component's name ends in Listener")
        if len(comp.fields) != 1 or comp.fields[0].name != "value" or comp.fields[0].type_text != "list<%s>" % comp.interface:
            _fail(where, "a listener component has one field, value, of type list<%s>" % comp.interface)
        if comp.unique:
            _fail(where, "a listener component is not unique")
        ls = comp.listens
        if not isinstance(ls, dict) or ls.get("event") not in EVENT_KINDS:
            _fail(where, "\"listens\" needs the listened component and an event (%s)" % ", ".join(EVENT_KINDS))
        target = by_name.get(ls.get("component"))
        if target is None:
            _fail(where, "listens to %s, which %s does not have" % (ls.get("component"), ctx.name))
        if listener_name(target.name, ls["event"]) != comp.name:
            _fail(where, "the %s listener of %s is named %s" % (ls["event"], target.name, listener_name(target.name, ls["event"])))
        if ls["event"] not in target.events:
            _fail(where, "listens to %s (%s), but %s's row has no %s event mark" % (target.name, ls["event"], target.name, ls["event"]))
    elif comp.listens is not None:
        _fail(where, "only a listener component has \"listens\"")
    for ev in comp.events:
        if ev not in EVENT_KINDS:
            _fail(where, "event mark %r is none of %s" % (ev, ", ".join(EVENT_KINDS)))
        lname = listener_name(comp.name, ev)
        if lname not in by_name or not by_name[lname].is_listener:
            _fail(where, "has the %s event mark, but %s has no listener component %s" % (ev, ctx.name, lname))
    if not isinstance(comp.events_last, bool):
        _fail(where, "\"eventsLast\" is true or false")
    if comp.events_last and not comp.events:
        _fail(where, "\"eventsLast\" needs event marks")
    if comp.cleanup is not None:
        if not isinstance(comp.cleanup, dict) or comp.cleanup.get("kind") not in CLEANUP_KINDS \
                or not isinstance(comp.cleanup.get("order"), int):
            _fail(where, "\"cleanup\" needs a kind (%s) and an order" % ", ".join(CLEANUP_KINDS))
    for ix in comp.entity_indices:
        if not isinstance(ix, dict) or not ix.get("name") or ix.get("kind") not in INDEX_KINDS or not ix.get("key"):
            _fail(where, "an entity index needs a name, a kind (%s) and a key" % ", ".join(INDEX_KINDS))
        if not ix.get("custom"):
            key = next((f for f in comp.public_fields if f.name == ix["key"]), None)
            if key is None:
                _fail(where, "entity index %s is keyed by %s, which is no field of the row" % (ix["name"], ix["key"]))
            if key.type.kind != "prim" or key.type.name not in ("int", "string"):
                _fail(where, "entity index %s is keyed by %s, which is no int or string" % (ix["name"], ix["key"]))
    if comp.to_string is not None:
        for placeholder in re.findall(r"\{(\w+)\}", comp.to_string):
            if placeholder not in [f.name for f in comp.fields]:
                _fail(where, "toString names {%s}, which is no field of the row" % placeholder)
    if comp.shared and comp.unique:
        _fail(where, "a shared component is not unique")
