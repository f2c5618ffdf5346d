#!/usr/bin/env python3
"""Checks the game's configuration data (resources/Data) against the config component catalogue.

The loader reads every data file listed in Data/Index and merges its records into the config
context; a mistake there shows up only as a component that silently stays at its defaults, a log
line at start-up, or a failure deep inside a system. This checker finds those mistakes first:

  - the index and the files: valid JSON, no member given twice, every listed file present;
  - components: known to the config catalogue, each given once per record across all files,
    UniqueId left to the loader;
  - fields: declared by the component (exact spelling), not one that is filled after reading,
    and of the declared type (int, float, double, string, bool, arrays, maps, nested rows);
  - script texts: calls in the script syntax whose bodies are JSON members, naming known
    functions with known parameters of the right types, granting currencies that exist;
  - references: enemy types, chests, shop categories and products, tasks, currencies and item
    chests named by id exist and carry the components their readers need;
  - the records the game reads by id, one record for each unique component, and the value
    ranges that the systems need (recharge durations, day pools, notification titles, ...).

Usage: check_config.py [--data DIR] [--catalogue DIR] [--resources DIR]
With --resources, every template path ("Prefabs/...") must also exist there as a .json file.
Prints one line per problem and exits 1 when there is an error (warnings alone exit 0).
Python 3 standard library only.
"""
import argparse
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True  # leave no compiled files beside the generator's sources
sys.path.insert(0, os.path.join(ROOT, "tools", "ecsgen"))
import typetable  # noqa: E402  (the catalogue's field-type grammar)

INT32 = (-2 ** 31, 2 ** 31 - 1)
FLT_MAX = 3.4028234663852886e38

# Rows nested in component fields, field by field as the data writes them. Script-bearing text
# fields are marked with the kind of text they hold.
NESTED = {
    "PlayerLevelConfigComponent::Data": [
        ("requiredXp", "int"), ("healthReward", "int"), ("reward", "string", "grant")],
    "StageConfigComponent::Data": [
        ("requiredWave", "int"), ("rewardChestId", "string"), ("enemyDamage", "double"),
        ("enemyHealth", "double"), ("warEnemyDamage", "double"), ("warEnemyHealth", "double"),
        ("collectableDrop", "double"), ("collectTimer", "float")],
    "WaveConfigComponent::Data": [
        ("gridNumber", "int"), ("enemyTypes", "array<string>"), ("enemyAmounts", "array<int>"),
        ("enemyDamageMultiplier", "double"), ("enemyHealthMultiplier", "double"), ("xpGain", "double"),
        ("isBossBattle", "bool"), ("waveTitle", "string")],
    "TasksConfigComponent::RewardData": [("requiredPoint", "int"), ("rewardScript", "string", "grant")],
    "CurrencyShopProductConfig::CostData": [("currencyId", "string"), ("currencyAmount", "double")],
}
VALUE_FIELDS = {
    "Vector2": [("x", "float"), ("y", "float")],
    "Vector3": [("x", "float"), ("y", "float"), ("z", "float")],
    "Vector2Int": [("x", "int"), ("y", "int")],
    "Vector3Int": [("x", "int"), ("y", "int"), ("z", "int")],
}

# Text fields of components that hold script calls: "grant" texts are run to give the player
# something, "task" texts hold the one call that creates a task, "trigger" texts list products.
# Elements of the daily pools are checked one text at a time.
SCRIPT_FIELDS = {
    ("ChestConfig", "content"): "grant",
    ("ShopProductConfig", "content"): "grant",
    ("ShopProductConfig", "trigger"): "trigger",
    ("TaskConfig", "script"): "task",
    ("TaskConfig", "rewardScript"): "grant",
    ("DailyRewardConfig", "chestRewardPool"): "grant",
    ("DailyRewardConfig", "dayRewardPool"): "grant",
}
CRON_FIELDS = {("TimedShopProductConfig", "refreshCron"), ("TasksConfig", "expireCron")}
# Components whose after-reading step cannot run without its raw field.
RAW_REQUIRED = {"CurrencyShopProductConfig", "DailyRewardConfig", "ItemChestConfig", "Tag"}

# Script functions: parameters (name -> type; "prop:" marks a script property, which may hold a
# nested call) and the type of the value a call returns. Only the first group is registered at
# start-up; the second names the game's other functions as the data calls them: they parse to no
# function in this build, and are checked all the same so they work once registered.
REGISTERED = {
    "Print": ({"text": "prop:string"}, "other"),
    "RandomNumber": ({"min": "prop:float", "max": "prop:float"}, "float"),
    "WeightedRandom": ({"elements": "map<string,float>"}, "string"),
    "AddCurrency": ({"currency": "prop:string", "amount": "prop:int"}, "pair"),
    "AddInfiniteCurrency": ({"currency": "prop:string", "time": "prop:float"}, "pair"),
}
UNREGISTERED = {
    "EarnCurrencyTask": ({"currency": "prop:string", "amount": "prop:double"}, "task"),
    "SpendCurrencyTask": ({"currency": "prop:string", "amount": "prop:double"}, "task"),
    "LevelUpTask": ({"amount": "prop:double"}, "task"),
    "OpenGameTask": ({"amount": "prop:double"}, "task"),
    "LoginTask": ({"amount": "prop:double"}, "task"),
    "ReachLevelTask": ({"level": "prop:double"}, "task"),
    "TaskChainAdd": ({"baseValue": "prop:double", "increase": "prop:double"}, "double"),
    "TaskChainMul": ({"baseValue": "prop:double", "increase": "prop:double"}, "double"),
    "GetTaskChestAmount": ({"modifier": "prop:double", "baseValue": "prop:double"}, "double"),
    "GetItemChestRarity": ({"definition": "prop:string"}, "rarity"),
}
GRANTING = {"AddCurrency", "AddInfiniteCurrency"}
PLACEHOLDER = "Func#"

RARITIES = ["Common", "Uncommon", "Rare", "Epic", "Legendary", "Epic2", "Epic3", "Epic4", "Epic5",
            "Legendary2", "Legendary3", "Legendary4", "Legendary5"]
CURRENCY_IDS = ["gold", "diamond", "xp", "energy", "star", "normal_key", "golden_key"]
# Records the game reads by id, with the components it reads from them.
REQUIRED_RECORDS = dict(
    [(cid, ["CurrencyConfig", "Info"]) for cid in CURRENCY_IDS] + [
        ("player_level_data", ["PlayerLevelConfig"]),
        ("stage_data", ["StageConfig"]),
        ("wave_data", ["WaveConfig"]),
        ("chest_1", ["ChestConfig"]),
        ("energy", ["CurrencyConfig", "CurrencyRechargeConfig"]),
    ])
CRON_FIELD = re.compile(r"^[0-9*,/\-?LW#A-Za-z]+$")
INT_TEXT = re.compile(r"^[+-]?[0-9]+$")
FLOAT_TEXT = re.compile(r"^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$")


class DuplicateMember(ValueError):
    pass


def _no_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise DuplicateMember('member "%s" is given twice' % key)
        seen[key] = value
    return seen


def _no_constants(name):
    raise ValueError("%s is not JSON" % name)


def load_json(text):
    return json.loads(text, object_pairs_hook=_no_duplicates, parse_constant=_no_constants)


class Report:
    def __init__(self):
        self.lines = []
        self.errors = 0
        self.warnings = 0

    def error(self, where, message):
        self.errors += 1
        self.lines.append("error: %s: %s" % (where, message))

    def warning(self, where, message):
        self.warnings += 1
        self.lines.append("warning: %s: %s" % (where, message))


# ---------------------------------------------------------------------------------------------
# Catalogue


def component_name(cls):
    return cls[:-len("Component")] if cls.endswith("Component") else cls


def load_catalogue(directory):
    """Component name -> {"fields": [(name, Type, raw, from)], "unique": bool}."""
    with open(os.path.join(directory, "config.json")) as f:
        config = json.load(f)
    others = {}
    components = {}
    for row in config["components"]:
        full = row
        if "sharedFrom" in row:
            stem = row["sharedFrom"].lower()
            if stem not in others:
                with open(os.path.join(directory, stem + ".json")) as f:
                    others[stem] = {r["class"]: r for r in json.load(f)["components"]}
            full = others[stem][row["class"]]
        fields = [(fd["name"], typetable.parse_type(fd["type"]), bool(fd.get("raw")), fd.get("from"))
                  for fd in full.get("fields", [])]
        components[component_name(row["class"])] = {"fields": fields, "unique": bool(full.get("unique"))}
    return components


# ---------------------------------------------------------------------------------------------
# Script texts


def find_calls(text):
    """The calls of a script text, left to right: (start, end, name, body)."""
    close = [None] * len(text)
    stack = []
    for i, ch in enumerate(text):
        if ch == "(":
            stack.append(i)
        elif ch == ")" and stack:
            close[stack.pop()] = i
    calls = []
    i = 0
    while i < len(text):
        if text[i] == "#":
            j = i + 1
            while j < len(text) and (text[j].isascii() and (text[j].isalnum() or text[j] == "_")):
                j += 1
            if j > i + 1 and j < len(text) and text[j] == "(" and close[j] is not None:
                k = close[j]
                calls.append((i, k + 1, text[i + 1:j], text[j + 1:k]))
                i = k + 1
                continue
        i += 1
    return calls


class ScriptChecker:
    def __init__(self, report, currencies, records):
        self.report = report
        self.currencies = currencies
        self.records = records
        self.unregistered_used = {}

    def check_text(self, where, text, kind):
        if text is None or text.strip() == "":
            return
        calls = find_calls(text)
        if not calls:
            self.report.error(where, "no script call in %s" % json.dumps(text))
            return
        rest, pos = "", 0
        for start, end, _, _ in calls:
            rest += text[pos:start] + " "
            pos = end
        rest += text[pos:]
        if rest.strip():
            self.report.error(where, "text outside the calls is ignored by the script language: %s"
                              % json.dumps(rest.strip()))
        if kind == "task" and len(calls) != 1:
            self.report.error(where, "a task script holds exactly one call (only the first is read)")
        names = [self.check_call(where, name, body) for _, _, name, body in calls]
        if kind == "grant" and not any(n in GRANTING for n in names):
            self.report.error(where, "grants nothing: no #AddCurrency or #AddInfiniteCurrency call")

    def check_call(self, where, name, body):
        """Checks one call and its nested calls; returns the name, or None when unknown."""
        where = "%s: #%s" % (where, name)
        if name in REGISTERED:
            params, _ = REGISTERED[name]
        elif name in UNREGISTERED:
            params, _ = UNREGISTERED[name]
            self.unregistered_used[name] = self.unregistered_used.get(name, 0) + 1
        else:
            self.report.error(where, "names no script function (the call yields none)")
            return None
        nested = {}
        text, pos = "", 0
        for start, end, inner, inner_body in find_calls(body):
            key = "%s%d" % (PLACEHOLDER, len(nested))
            nested[key] = inner if self.check_call(where, inner, inner_body) else None
            text += body[pos:start] + json.dumps(key)
            pos = end
        text += body[pos:]
        try:
            members = load_json("{" + text + "}")
        except (ValueError, DuplicateMember) as e:
            self.report.error(where, "the body is not JSON object members: %s" % e)
            return name
        for member, value in members.items():
            if member not in params:
                self.report.error(where, 'has no parameter "%s" (parameters: %s)'
                                  % (member, ", ".join(params)))
                continue
            self.check_argument(where + "." + member, params[member], value, nested)
        self.check_argument_references(where, name, members, nested)
        return name

    def check_argument(self, where, declared, value, nested):
        is_property = declared.startswith("prop:")
        type_name = declared[len("prop:"):] if is_property else declared
        if isinstance(value, str) and value in nested:
            inner = nested[value]
            if not is_property:
                self.report.error(where, "takes no nested call (it is not a script property)")
            elif inner is not None:
                result = (REGISTERED.get(inner) or UNREGISTERED[inner])[1]
                if type_name != "string" and result != type_name:
                    self.report.error(where, "#%s gives %s where the parameter reads %s (no conversion is made)"
                                      % (inner, result, type_name))
            return
        if isinstance(value, str) and value.strip().startswith(PLACEHOLDER):
            self.report.error(where, 'a text beginning "%s" is taken for a nested call' % PLACEHOLDER)
            return
        if is_property and isinstance(value, (dict, list)):
            self.report.error(where, "a script property takes a string, a number or a nested call")
            return
        problem = type_problem(typetable.parse_type(type_name), value)
        if problem:
            self.report.error(where, problem)

    def check_argument_references(self, where, name, members, nested):
        currency = members.get("currency")
        if name in ("AddCurrency", "AddInfiniteCurrency", "EarnCurrencyTask", "SpendCurrencyTask") \
                and isinstance(currency, str) and currency not in nested and currency not in self.currencies:
            self.report.error(where, 'currency "%s" has no record with CurrencyConfig' % currency)
        if name == "WeightedRandom" and isinstance(members.get("elements"), dict):
            if not members["elements"]:
                self.report.error(where, "WeightedRandom has no elements to choose from")
        if name == "GetItemChestRarity":
            definition = members.get("definition")
            if isinstance(definition, str) and definition not in nested and \
                    "ItemChestConfig" not in self.records.get(definition, {}):
                self.report.error(where, 'definition "%s" has no record with ItemChestConfig' % definition)
        for member in ("amount", "time"):
            value = members.get(member)
            if isinstance(value, (int, float)) and not isinstance(value, bool) and value <= 0 and name in GRANTING:
                self.report.warning(where, "%s %s grants nothing" % (member, value))


# ---------------------------------------------------------------------------------------------
# Field values


def type_problem(t, value):
    """None when `value` reads as type `t`, else what is wrong."""
    k = t.kind
    if k == "optional":
        return None if value is None else type_problem(t.args[0], value)
    if k == "prim":
        if t.name == "bool":
            return None if isinstance(value, bool) else "expected true or false, found %s" % json.dumps(value)
        if t.name == "string":
            return None if isinstance(value, str) else "expected a string, found %s" % json.dumps(value)
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            return "expected a number, found %s" % json.dumps(value)
        if t.name == "int":
            if not isinstance(value, int):
                return "expected a whole number (an int field), found %s" % json.dumps(value)
            if not INT32[0] <= value <= INT32[1]:
                return "%d is out of the int range" % value
            return None
        if not math.isfinite(value):
            return "not a finite number"
        if t.name == "float" and abs(value) > FLT_MAX:
            return "%s is out of the float range" % value
        return None
    if k in ("list", "array"):
        if not isinstance(value, list):
            return "expected an array, found %s" % json.dumps(value)
        for i, item in enumerate(value):
            problem = type_problem(t.args[0], item)
            if problem:
                return "[%d]: %s" % (i, problem)
        return None
    if k == "map":
        if not isinstance(value, dict):
            return "expected an object, found %s" % json.dumps(value)
        for key, item in value.items():
            if t.args[0].kind == "prim" and t.args[0].name == "int":
                if not INT_TEXT.match(key) or not INT32[0] <= int(key) <= INT32[1]:
                    return 'member name "%s" is not a whole-number key' % key
            problem = type_problem(t.args[1], item)
            if problem:
                return '"%s": %s' % (key, problem)
        return None
    if k == "value" or (k == "named" and t.name in NESTED):
        fields = VALUE_FIELDS[t.name] if k == "value" else NESTED[t.name]
        if not isinstance(value, dict):
            return "expected an object, found %s" % json.dumps(value)
        names = [f[0] for f in fields]
        for member in value:
            if member not in names:
                return 'no field "%s" (fields: %s)' % (member, ", ".join(names))
        for field in fields:
            if field[0] not in value:
                return 'field "%s" is missing' % field[0]
            problem = type_problem(typetable.parse_type(field[1]), value[field[0]])
            if problem:
                return "%s: %s" % (field[0], problem)
        return None
    if k == "named" and t.name in ("ItemRarity", "StatType", "Easing::EaseType"):
        return type_problem(typetable.parse_type("int"), value)
    return "a %s field is not read from the data" % t.name


# ---------------------------------------------------------------------------------------------
# The data set


class DataSet:
    def __init__(self, data_dir, catalogue, report):
        self.data_dir = data_dir
        self.catalogue = catalogue
        self.report = report
        self.records = {}   # record id -> {component name: value}
        self.origin = {}    # (record id, component) -> file name
        self.files = []

    def load(self):
        index_path = os.path.join(self.data_dir, "Index.json")
        try:
            with open(index_path) as f:
                index = load_json(f.read())
        except OSError:
            self.report.error("Index.json", "missing: the loader finds no data at all")
            return
        except (ValueError, DuplicateMember) as e:
            self.report.error("Index.json", "not valid JSON: %s" % e)
            return
        if not isinstance(index, list) or not all(isinstance(n, str) for n in index):
            self.report.error("Index.json", "must be an array of file names")
            return
        seen = set()
        for name in index:
            if name in seen:
                self.report.error("Index.json", '"%s" is listed twice (its records would be read twice)' % name)
                continue
            seen.add(name)
            if name == "" or name.startswith("/") or ".." in name.split("/") or name.endswith(".json"):
                self.report.error("Index.json", '"%s" is not a resource name under Data/ (no extension, no "..")'
                                  % name)
                continue
            self.load_file(name)

    def load_file(self, name):
        where = name + ".json"
        try:
            with open(os.path.join(self.data_dir, where)) as f:
                data = load_json(f.read())
        except OSError:
            self.report.error(where, "listed in Index.json but missing")
            return
        except (ValueError, DuplicateMember) as e:
            self.report.error(where, "not valid JSON: %s" % e)
            return
        self.files.append(name)
        if not isinstance(data, dict):
            self.report.error(where, "must be an object of records")
            return
        for record_id, components in data.items():
            at = "%s: %s" % (where, record_id)
            if not isinstance(components, dict):
                self.report.error(at, "a record is an object of components")
                continue
            record = self.records.setdefault(record_id, {})
            for component, value in components.items():
                if component not in self.catalogue:
                    self.report.error(at, 'no config component "%s" (the loader skips it)' % component)
                    continue
                if component == "UniqueId":
                    self.report.error(at, "UniqueId is added by the loader from the record id")
                    continue
                if value is None:
                    self.report.warning(at, "%s is null and yields no component" % component)
                    continue
                if component in record:
                    self.report.error(at, "%s is already given in %s.json (the first one is kept)"
                                      % (component, self.origin[(record_id, component)]))
                    continue
                if self.check_component("%s.%s" % (at, component), component, value):
                    record[component] = value
                    self.origin[(record_id, component)] = name

    def check_component(self, at, component, value):
        fields = self.catalogue[component]["fields"]
        if not fields:
            if value not in ({}, True):
                self.report.error(at, "a flag takes {}")
            return True
        if not isinstance(value, dict):
            self.report.error(at, "a component is an object of fields")
            return False
        readable = {name: (t, raw) for name, t, raw, src in fields if src is None}
        derived = {name: src for name, t, raw, src in fields if src is not None}
        ok = True
        for member, item in value.items():
            if member in derived:
                self.report.error(at, '"%s" is filled from "%s" after reading; it is not read from the data'
                                  % (member, derived[member]))
                continue
            if member not in readable:
                close = [n for n in readable if n.lower() == member.lower()]
                hint = ' (write "%s")' % close[0] if close else " (fields: %s)" % ", ".join(readable)
                self.report.error(at, 'no field "%s"%s' % (member, hint))
                continue
            problem = type_problem(readable[member][0], item)
            if problem:
                self.report.error("%s.%s" % (at, member), problem)
                ok = False
        for name, (t, raw) in readable.items():
            if name not in value:
                if raw and component in RAW_REQUIRED:
                    self.report.error(at, '"%s" is missing: the component cannot be read without it' % name)
                    ok = False
                else:
                    self.report.warning(at, '"%s" is missing and keeps its default' % name)
        return ok


# ---------------------------------------------------------------------------------------------
# Rules across records


class Rules:
    def __init__(self, data, report, resources):
        self.data = data
        self.records = data.records
        self.report = report
        self.resources = resources
        self.currencies = {rid for rid, r in self.records.items() if "CurrencyConfig" in r}
        self.scripts = ScriptChecker(report, self.currencies, self.records)

    def has(self, record_id, component):
        return component in self.records.get(record_id, {})

    def where(self, record_id, component, field=None):
        name = self.data.origin.get((record_id, component), "?")
        return "%s.json: %s.%s%s" % (name, record_id, component, "." + field if field else "")

    def run(self):
        self.check_unique_and_required()
        for record_id, record in self.records.items():
            for component, value in record.items():
                check = getattr(self, "check_" + component, None)
                if check:
                    check(record_id, value)
                self.check_scripts_and_crons(record_id, component, value)
            if "Prefab" in record:
                self.check_path(self.where(record_id, "Prefab", "path"), record["Prefab"].get("path"))

    def check_unique_and_required(self):
        for component, info in sorted(self.data.catalogue.items()):
            if not info["unique"]:
                continue
            holders = [rid for rid, r in self.records.items() if component in r]
            if len(holders) != 1:
                self.report.error("data set", "%d records hold the unique %s (exactly one is read)%s"
                                  % (len(holders), component, ": " + ", ".join(holders) if holders else ""))
        for record_id, components in REQUIRED_RECORDS.items():
            for component in components:
                if not self.has(record_id, component):
                    self.report.error("data set", 'record "%s" needs %s' % (record_id, component))

    def check_scripts_and_crons(self, record_id, component, value):
        for (comp, field), kind in SCRIPT_FIELDS.items():
            if comp != component or field not in value:
                continue
            at = self.where(record_id, component, field)
            texts = value[field]
            if isinstance(texts, str):
                self.scripts.check_text(at, texts, kind)
            elif isinstance(texts, list):
                for i, text in enumerate(texts):
                    if not text.strip():
                        self.report.warning("%s[%d]" % (at, i), "an empty entry grants nothing when picked")
                    self.scripts.check_text("%s[%d]" % (at, i), text, kind)
            elif isinstance(texts, dict):
                for key, items in texts.items():
                    for i, text in enumerate(items):
                        if text not in ("", "-"):
                            self.scripts.check_text('%s["%s"][%d]' % (at, key, i), text, kind)
        for comp, field in CRON_FIELDS:
            text = value.get(field) if comp == component else None
            if isinstance(text, str) and text.strip():
                parts = text.split()
                if len(parts) != 5 or not all(CRON_FIELD.match(p) for p in parts):
                    self.report.error(self.where(record_id, component, field),
                                      '"%s" is not a cron expression of five fields' % text)

    def check_path(self, at, path):
        if not isinstance(path, str) or not path:
            self.report.error(at, "a template path is needed")
            return
        if path.startswith("/") or ".." in path.split("/") or path.endswith(".json"):
            self.report.error(at, '"%s" is not a resource path (no leading "/", no "..", no extension)' % path)
            return
        if not path.startswith("Prefabs/"):
            self.report.warning(at, '"%s" lies outside Prefabs/' % path)
        if self.resources and not os.path.exists(os.path.join(self.resources, path + ".json")):
            self.report.error(at, '"%s" has no template under %s' % (path, self.resources))

    def need(self, at, record_id, components, what):
        missing = [c for c in components if not self.has(record_id, c)]
        if record_id not in self.records:
            self.report.error(at, '%s "%s" has no record' % (what, record_id))
        elif missing:
            self.report.error(at, '%s "%s" has no %s' % (what, record_id, " or ".join(missing)))

    # One method per component; each sees one record's component.

    def check_CurrencyConfig(self, rid, c):
        at = self.where(rid, "CurrencyConfig")
        if c.get("shopCategory"):
            self.need(at + ".shopCategory", c["shopCategory"], ["ShopCategory"], "shop category")
        self.check_path(at + ".floatingImageAsset", c.get("floatingImageAsset"))
        if not c.get("floatingImageTarget"):
            self.report.warning(at, "floatingImageTarget is empty: its coins fly nowhere")

    def check_CurrencyRechargeConfig(self, rid, c):
        at = self.where(rid, "CurrencyRechargeConfig")
        self.need(at, rid, ["CurrencyConfig"], "recharged currency")
        if c.get("duration", 0) <= 0:
            self.report.error(at + ".duration", "must be above 0 (a recharge of duration %s adds nothing)"
                              % c.get("duration"))
        if c.get("max", 0) <= 0:
            self.report.warning(at + ".max", "a cap of %s never recharges" % c.get("max"))

    def check_ExtraRechargeLimitConfig(self, rid, c):
        self.need(self.where(rid, "ExtraRechargeLimitConfig"), rid, ["CurrencyRechargeConfig"], "recharged currency")

    def check_InfiniteCurrencyConfig(self, rid, c):
        at = self.where(rid, "InfiniteCurrencyConfig")
        self.need(at, rid, ["CurrencyConfig"], "currency")
        self.check_path(at + ".flyingObjectAsset", c.get("flyingObjectAsset"))

    def check_EnergyConfig(self, rid, c):
        at = self.where(rid, "EnergyConfig", "refillCostCurrency")
        if c.get("refillCostCurrency") and c["refillCostCurrency"] not in self.currencies:
            self.report.error(at, 'currency "%s" has no record with CurrencyConfig' % c["refillCostCurrency"])

    def check_ShopCostConfig(self, rid, c):
        at = self.where(rid, "ShopCostConfig", "currencyId")
        if c.get("currencyId") not in self.currencies:
            self.report.error(at, 'currency "%s" has no record with CurrencyConfig' % c.get("currencyId"))

    def check_EnemyTypeConfig(self, rid, c):
        at = self.where(rid, "EnemyTypeConfig")
        self.need(at, rid, ["Prefab"], "enemy type")
        if c.get("health", 0) <= 0:
            self.report.error(at + ".health", "an enemy with health %s dies at once" % c.get("health"))

    def check_WaveConfig(self, rid, c):
        at = self.where(rid, "WaveConfig", "waves")
        waves = c.get("waves") or []
        if not waves:
            self.report.error(at, "the wave table is empty")
            return
        for i, row in enumerate(waves):
            here = "%s[%d] (wave %d)" % (at, i, i + 1)
            types, amounts = row["enemyTypes"], row["enemyAmounts"]
            if len(types) != len(amounts):
                self.report.error(here, "enemyTypes and enemyAmounts differ in length")
            if not types:
                self.report.error(here, "spawns no enemy: the wave never ends")
            if len(set(types)) != len(types):
                self.report.error(here, "names an enemy type twice")
            for t in types:
                self.need(here, t, ["EnemyTypeConfig", "Prefab"], "enemy type")
            if any(a <= 0 for a in amounts):
                self.report.warning(here, "an amount below 1 spawns nothing of that type")
            if row["enemyHealthMultiplier"] <= 0 or row["enemyDamageMultiplier"] <= 0:
                self.report.error(here, "multipliers must be above 0")
            if row["gridNumber"] < 0:
                self.report.error(here, "gridNumber must be 0 or more")
        if waves[-1]["isBossBattle"]:
            self.report.warning("%s[%d]" % (at, len(waves) - 1),
                                "the last row repeats for every later wave, so each of them is a boss battle")

    def check_StageConfig(self, rid, c):
        at = self.where(rid, "StageConfig", "stages")
        stages = c.get("stages") or []
        if not stages:
            self.report.error(at, "the stage table is empty")
        for i, row in enumerate(stages):
            here = "%s[%d] (stage %d)" % (at, i, i + 1)
            if row["rewardChestId"]:
                self.need(here, row["rewardChestId"], ["ChestConfig"], "reward chest")
            if row["collectTimer"] <= 0:
                self.report.warning(here, "a raid time of %s ends the war at once" % row["collectTimer"])
            if row["collectableDrop"] < 0:
                self.report.error(here, "collectableDrop must be 0 or more")

    def check_PlayerLevelConfig(self, rid, c):
        at = self.where(rid, "PlayerLevelConfig", "levels")
        levels = c.get("levels") or []
        if not levels:
            self.report.error(at, "the level table is empty")
        for i, row in enumerate(levels):
            here = "%s[%d] (level %d)" % (at, i, i + 1)
            if row["requiredXp"] <= 0:
                self.report.error(here, "requiredXp must be above 0")
            self.scripts.check_text(here + ".reward", row["reward"], "grant")

    def check_SkillsConfig(self, rid, c):
        levels = self.records.get("player_level_data", {}).get("PlayerLevelConfig", {}).get("levels") or []
        for field in ("slamUnlockLevel", "leapUnlockLevel", "cloneUnlockLevel", "fireballUnlockLevel"):
            if levels and c.get(field, 0) > len(levels):
                self.report.warning(self.where(rid, "SkillsConfig", field),
                                    "level %s is past the level table (%d levels): never unlocked"
                                    % (c[field], len(levels)))

    def check_ChestConfig(self, rid, c):
        if not c.get("content"):
            self.report.warning(self.where(rid, "ChestConfig", "content"), "an empty chest grants nothing")

    def check_ShopCategory(self, rid, c):
        at = self.where(rid, "ShopCategory", "bundles")
        self.need(self.where(rid, "ShopCategory"), rid, ["Info", "Prefab"], "shop category")
        for product in c.get("bundles") or []:
            self.need(at, product, ["ShopProductConfig"], "product")

    def check_ShopProductConfig(self, rid, c):
        if c.get("content") and not self.has(rid, "Prefab"):
            self.report.warning(self.where(rid, "ShopProductConfig"), "a listed product needs a Prefab template")
        if self.has(rid, "FreeShopProductConfig") and not self.has(rid, "CurrencyShopProductConfig"):
            self.report.error(self.where(rid, "FreeShopProductConfig"),
                              "a free product needs a price table (its purchase reads an option)")

    def check_CurrencyShopProductConfig(self, rid, c):
        at = self.where(rid, "CurrencyShopProductConfig", "cost")
        self.need(self.where(rid, "CurrencyShopProductConfig"), rid, ["ShopProductConfig"], "priced product")
        keys = set()
        for i, entry in enumerate(c.get("cost") or []):
            here = "%s[%d]" % (at, i)
            pieces = entry.split(":")
            if len(pieces) < 2 or not INT_TEXT.match(pieces[0].strip()):
                self.report.error(here, '"%s" is not units ":" price options' % entry)
                continue
            units = int(pieces[0].strip())
            if units in keys:
                self.report.error(here, "the unit count %d is given twice" % units)
            keys.add(units)
            for option in pieces[1].split(","):
                parts = option.split("+")
                if len(parts) < 2 or not FLOAT_TEXT.match(parts[0].strip()):
                    self.report.error(here, '"%s" is not price "+" currency' % option)
                elif parts[1].strip() not in self.currencies:
                    self.report.error(here, 'currency "%s" has no record with CurrencyConfig' % parts[1].strip())

    def check_TimedShopProductConfig(self, rid, c):
        at = self.where(rid, "TimedShopProductConfig")
        self.need(at, rid, ["ShopProductConfig"], "timed product")
        if c.get("duration", 0) <= 0 and not (c.get("refreshCron") or "").strip():
            self.report.warning(at, "neither a time limit nor a refresh schedule")

    def check_FreeShopProductConfig(self, rid, c):
        if not (self.records[rid].get("TimedShopProductConfig", {}).get("refreshCron") or "").strip():
            self.report.warning(self.where(rid, "FreeShopProductConfig"),
                                "free purchases are refilled only by a refresh schedule (refreshCron)")

    def check_ItemChestConfig(self, rid, c):
        at = self.where(rid, "ItemChestConfig", "weights")
        weights = c.get("weights") or {}
        rarities = weights.get("rarities")
        if rarities is None:
            self.report.error(at, 'needs "rarities"')
            return
        for name in rarities:
            if name not in RARITIES:
                self.report.error(at, '"%s" is no item rarity' % name)
        tables = [k for k in weights if k != "rarities"]
        if not tables:
            self.report.error(at, "has no weight table")
        for key in tables:
            if not INT_TEXT.match(key):
                self.report.error(at, 'table key "%s" is not a whole number' % key)
            texts = weights[key]
            if len(texts) > len(rarities):
                self.report.error(at, 'table "%s" has more weights than rarities' % key)
            for text in texts:
                if not FLOAT_TEXT.match(text.strip()) or float(text) < 0:
                    self.report.error(at, 'table "%s": "%s" is not a weight' % (key, text))

    def check_Info(self, rid, c):
        image = c.get("image") or ""
        if image and (len(image.split("#")) != 2 or not all(image.split("#"))):
            self.report.error(self.where(rid, "Info", "image"), '"%s" is not an atlas name, "#" and a sprite name' % image)

    def check_Tag(self, rid, c):
        tags = [t.strip() for t in (c.get("tags") or "").strip().split(",")]
        if "" in tags:
            self.report.warning(self.where(rid, "Tag", "tags"), "holds an empty tag")

    def check_DailyRewardConfig(self, rid, c):
        at = self.where(rid, "DailyRewardConfig")
        if c.get("chestDayInterval", 0) <= 0:
            self.report.error(at + ".chestDayInterval", "must be above 0 (no chest is ever earned)")
        if not c.get("chestRewardPool"):
            self.report.error(at + ".chestRewardPool", "an empty pool cannot be picked from")
        pools = c.get("dayRewardPool") or {}
        for day in range(1, 8):
            entries = [t for t in pools.get(str(day), []) if t not in ("", "-")]
            if not entries:
                self.report.error(at + ".dayRewardPool", "day %d has no reward to pick" % day)
        extra = [k for k in pools if k not in [str(d) for d in range(1, 8)]]
        if extra:
            self.report.warning(at + ".dayRewardPool", "keys %s are no day of the week (1 to 7)" % ", ".join(extra))

    def check_TasksConfig(self, rid, c):
        at = self.where(rid, "TasksConfig")
        for task in c.get("tasks") or []:
            self.need(at + ".tasks", task, ["TaskConfig"], "task")
        for i, row in enumerate(c.get("rewards") or []):
            self.scripts.check_text("%s.rewards[%d].rewardScript" % (at, i), row["rewardScript"], "grant")

    def check_NotificationConfig(self, rid, c):
        at = self.where(rid, "NotificationConfig")
        if not c.get("titles"):
            self.report.error(at + ".titles", "needs at least one title")
        if c.get("duration", 0) <= 60:
            self.report.warning(at + ".duration", "60 seconds or less is never scheduled")


def check(data_dir, catalogue_dir, resources_dir=None):
    report = Report()
    catalogue = load_catalogue(catalogue_dir)
    data = DataSet(data_dir, catalogue, report)
    data.load()
    rules = Rules(data, report, resources_dir)
    if data.files:
        rules.run()
    return report, data, rules


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--data", default=os.path.join(ROOT, "resources", "Data"))
    parser.add_argument("--catalogue", default=os.path.join(ROOT, "ecs", "catalogue"))
    parser.add_argument("--resources", default=None, help="also require every template under this folder")
    args = parser.parse_args(argv)
    report, data, rules = check(args.data, args.catalogue, args.resources)
    for line in report.lines:
        print(line)
    if rules.scripts.unregistered_used:
        print("note: calls of functions that start-up does not register (they parse to no function): "
              + ", ".join("%s x%d" % kv for kv in sorted(rules.scripts.unregistered_used.items())))
    print("config data: %d records in %d files, %d errors, %d warnings"
          % (len(data.records), len(data.files), report.errors, report.warnings))
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main())
