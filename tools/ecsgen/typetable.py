"""The field types of the catalogues and how each maps to C++ and to the JSON forms.

Grammar: a primitive (bool, int, float, double, string), DateTime, T? (optional), a value type, a
named type of the table below, list<T>, array<T> or map<K,V>. A collection held directly by a
component field is shared (std::shared_ptr, may be absent); collections nested in it are values.
"""
import re


class TypeError_(Exception):
    pass


PRIMITIVES = {"bool": "bool", "int": "int", "float": "float", "double": "double", "string": "std::string"}
VALUE_TYPES = {"Vector2", "Vector3", "Vector2Int", "Vector3Int", "Bounds"}

# name -> (C++ spelling, how it is held, its JSON form); the header that declares each is named by
# the catalogue's types.json.
#   held: value | shared (std::shared_ptr) | pointer (not owned)
#   json: json (the JSON rules read and write it) | entity (written as its creation index) | none (written as null)
NAMED = {
    "StatType": ("StatType", "value", "json"),
    "Easing::EaseType": ("Easing::EaseType", "value", "json"),
    "ItemRarity": ("ItemRarity", "value", "json"),
    "ContextUIData": ("ContextUIData", "value", "json"),
    "TimerData": ("TimerData", "shared", "json"),
    "MinMax": ("MinMax", "shared", "json"),
    "PlayerMetricsData": ("PlayerMetricsData", "shared", "json"),
    "IObjectGridView": ("IObjectGridView", "shared", "none"),
    "CronExpression": ("cron::CronExpression", "shared", "none"),
    "ScriptFunction": ("AbstractOrvelScriptFunction", "shared", "none"),
    "ContextUIObject": ("ContextUIObject", "pointer", "none"),
    "ICameraController": ("ICameraController", "pointer", "none"),
    "ViewController": ("ViewController", "pointer", "none"),
    "GameEntity": ("GameEntity", "pointer", "entity"),
}

# Types nested in a component class: the class name -> [(nested name, hand-written type)].
NESTED = {
    "AssignedContextUIsComponent": [("ContextUIData", "ContextUIData")],
}

# The catalogue's own records (tools/ecsgen/records.py) join both tables while a catalogue is read.
_HAND_WRITTEN_NAMED = dict(NAMED)
_HAND_WRITTEN_NESTED = {k: list(v) for k, v in NESTED.items()}


def set_records(records):
    """Makes the named types the hand-written ones plus `records` (each a records.Record)."""
    NAMED.clear()
    NAMED.update(_HAND_WRITTEN_NAMED)
    NESTED.clear()
    NESTED.update({k: list(v) for k, v in _HAND_WRITTEN_NESTED.items()})
    for r in records:
        NAMED[r.type_name] = (r.class_name, "value", "json")
        NESTED.setdefault(r.owner, []).append((r.name, r.class_name))


def is_record(name):
    """Whether `name` is one of the catalogue's records (declared by the generated Records.gen.h)."""
    return name in NAMED and name not in _HAND_WRITTEN_NAMED


LISTENER_INTERFACE = re.compile(r"I[A-Za-z]+Listener")


class Type:
    def __init__(self, kind, name=None, args=()):
        self.kind = kind          # prim | datetime | optional | value | list | array | map | named | listener
        self.name = name
        self.args = list(args)

    def cpp(self, top=True):
        k = self.kind
        if k == "prim":
            return PRIMITIVES[self.name]
        if k == "datetime":
            return "engine::DateTime"
        if k == "optional":
            return "std::optional<%s>" % self.args[0].cpp(top=False)
        if k == "value":
            return self.name
        if k in ("list", "array"):
            inner = "std::vector<%s>" % self.args[0].cpp(top=False)
            return "std::shared_ptr<%s>" % inner if top else inner
        if k == "map":
            inner = "OrderedMap<%s, %s>" % (self.args[0].cpp(top=False), self.args[1].cpp(top=False))
            return "std::shared_ptr<%s>" % inner if top else inner
        if k == "listener":
            return self.name + "*"
        spelling, held, _ = NAMED[self.name]
        if held == "shared":
            return "std::shared_ptr<%s>" % spelling
        if held == "pointer":
            return spelling + "*"
        return spelling

    def json_form(self):
        """json, entity or none: how a field of this type is read from and written to JSON."""
        k = self.kind
        if k in ("prim", "datetime", "value"):
            return "json"
        if k == "listener":
            return "none"
        if k == "named":
            return NAMED[self.name][2]
        forms = [a.json_form() for a in self.args]
        return "json" if all(f == "json" for f in forms) else "none"

    def by_value(self):
        """Whether accessor arguments of this type are passed by value (small, trivially copied)."""
        k = self.kind
        if k == "prim":
            return self.name != "string"
        if k in ("value", "listener"):
            return True
        if k == "named":
            spelling, held, _ = NAMED[self.name]
            return held == "pointer" or self.name in ("StatType", "Easing::EaseType", "ItemRarity")
        return False

    def param(self, top=True):
        t = self.cpp(top)
        return t if self.by_value() else "const %s&" % t

    def mentions(self):
        """Every named type this type refers to."""
        out = [self.name] if self.kind in ("named", "listener") else []
        for a in self.args:
            out += a.mentions()
        return out


def _split_args(text):
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    parts.append(cur.strip())
    return parts


def parse_type(text):
    if not isinstance(text, str) or not text.strip():
        raise TypeError_("a field type must be a non-empty text")
    t = text.strip()
    if t.endswith("?"):
        return Type("optional", args=[parse_type(t[:-1])])
    m = re.fullmatch(r"(list|array|map)<(.*)>", t)
    if m:
        args = [parse_type(a) for a in _split_args(m.group(2))]
        if m.group(1) == "map":
            if len(args) != 2:
                raise TypeError_("map takes a key and a value type: %s" % text)
            if not (args[0].kind == "prim" and args[0].name in ("int", "string")) and \
                    not (args[0].kind == "named" and NAMED[args[0].name][1] == "value"):
                raise TypeError_("a map key is an int, a string or an enumeration: %s" % text)
        elif len(args) != 1:
            raise TypeError_("%s takes one element type: %s" % (m.group(1), text))
        return Type(m.group(1), args=args)
    if t in PRIMITIVES:
        return Type("prim", t)
    if t == "DateTime":
        return Type("datetime")
    if t in VALUE_TYPES:
        return Type("value", t)
    if t in NAMED:
        return Type("named", t)
    if LISTENER_INTERFACE.fullmatch(t):
        return Type("listener", t)
    raise TypeError_("unknown field type %s" % t)
