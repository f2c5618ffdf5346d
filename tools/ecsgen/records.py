"""Reads and checks the records nested in component rows (the rows of configuration tables).

A row's "records" member declares the record types its fields hold: each is named
"<Class>::<name>" in field types and generated as the class <Class><name>, which the component
class aliases as <name>. The records are registered in the type table before any field is read,
so every row can name them; a record's own fields may name only the records declared before it.
"""
import re

import typetable
from typetable import TypeError_, parse_type

RECORD_KEYS = {"name", "fields", "afterRead", "notes"}
FIELD_KEYS = {"name", "type", "raw", "from"}


class RecordError(Exception):
    pass


class Field:
    """A field of a component row or of a record."""

    def __init__(self, name, type_text, raw, source):
        self.name = name
        self.type_text = type_text
        self.type = parse_type(type_text)
        self.raw = raw
        self.source = source  # the raw field this public field is filled from, or None

    @property
    def public(self):
        return not self.raw


class HasFields:
    """What a component row and a record share: the public and the raw ones of `self.fields`."""

    @property
    def public_fields(self):
        return [f for f in self.fields if f.public]

    @property
    def raw_fields(self):
        return [f for f in self.fields if f.raw]


class RecordField(Field):
    def cpp(self):
        """A list is shared (may be absent), as in a component; an array or map is held by value."""
        return self.type.cpp(top=self.type.kind == "list")


class Record(HasFields):
    def __init__(self, context, owner, name, fields, after_read, notes, where):
        self.context = context                # the context whose file declares it
        self.owner = owner                    # the component class that holds the record
        self.name = name
        self.fields = fields
        self.after_read = after_read
        self.notes = notes
        self.where = where

    @property
    def type_name(self):
        return "%s::%s" % (self.owner, self.name)

    @property
    def class_name(self):
        return self.owner + self.name

    @property
    def json_fields(self):
        """The fields read from and written to the data, in declaration order."""
        return [f for f in self.fields if f.source is None]


def _fail(where, message):
    raise RecordError("%s: %s" % (where, message))


def load(rows):
    """The records of the rows [(context, row, where)], in order, registered in the type table."""
    typetable.set_records([])
    records = []
    for context, row, where in rows:
        if not isinstance(row, dict) or "records" not in row:
            continue
        owner = row.get("class")
        entries = row["records"]
        if "sharedFrom" in row or not isinstance(owner, str):
            continue  # the row itself is refused by the catalogue's checks
        if not isinstance(entries, list) or not entries:
            _fail(where, "\"records\" must be a non-empty list of records")
        for entry in entries:
            record = _record(context, owner, entry, where)
            if any(r.type_name == record.type_name for r in records):
                _fail(where, "record %s is declared twice" % record.name)
            records.append(record)
            typetable.set_records(records)
    return records


def _record(context, owner, entry, where):
    if not isinstance(entry, dict) or not isinstance(entry.get("name"), str) \
            or not re.fullmatch(r"[A-Z][A-Za-z0-9]*", entry["name"]):
        _fail(where, "a record needs a \"name\" that begins with a capital letter")
    where = "%s: record %s" % (where, entry["name"])
    extra = set(entry) - RECORD_KEYS
    if extra:
        _fail(where, "unknown member(s) %s" % ", ".join(sorted(extra)))
    fields = []
    raw_fields = entry.get("fields")
    if not isinstance(raw_fields, list) or not raw_fields:
        _fail(where, "a record needs fields")
    for f in raw_fields:
        if not isinstance(f, dict) or not isinstance(f.get("name"), str) or "type" not in f:
            _fail(where, "every field needs a \"name\" and a \"type\"")
        extra = set(f) - FIELD_KEYS
        if extra:
            _fail(where, "field %s: unknown member(s) %s" % (f["name"], ", ".join(sorted(extra))))
        if not re.fullmatch(r"[a-z][A-Za-z0-9]*", f["name"]):
            _fail(where, "field %s: a field name begins with a lower-case letter" % f["name"])
        try:
            fields.append(RecordField(f["name"], f["type"], bool(f.get("raw")), f.get("from")))
        except TypeError_ as e:
            _fail(where, "field %s: %s (a record names only the records declared before it)" % (f["name"], e))
    names = [f.name for f in fields]
    if len(set(names)) != len(names):
        _fail(where, "a field name is given twice")
    for f in fields:
        if f.source is not None:
            src = next((g for g in fields if g.name == f.source), None)
            if src is None or not src.raw:
                _fail(where, "field %s is filled from %s, which is no raw field of the record" % (f.name, f.source))
        elif f.type.json_form() != "json":
            _fail(where, "field %s: a %s has no JSON form, so only a field filled after reading holds it"
                  % (f.name, f.type_text))
    record = Record(context, owner, entry["name"], fields, entry.get("afterRead"), entry.get("notes", ""), where)
    if record.raw_fields and not record.after_read:
        _fail(where, "has raw fields but no \"afterRead\" step")
    if record.after_read and not record.raw_fields:
        _fail(where, "has an \"afterRead\" step but no raw field")
    if not record.json_fields:
        _fail(where, "has no field read from the data")
    return record
