#!/usr/bin/env python3
"""Writes the store reader's seed corpus: small saved games (512-byte pages) of the states the
game meets, honest and hostile, in the store's own table. Run again after changing a state.

With --import [DIR] it writes instead the files only a picked file for import can be (default
corpus/store_import): tables of entries whose expressions would each build a gigabyte of text
when evaluated, which the import refuses before evaluating anything."""

import os
import sqlite3
import sys

NOW = 1773144000
KINDS = 61
SLOTS = 30
INT_MIN, INT_MAX = -2**31, 2**31 - 1
INT64_MIN, INT64_MAX = -2**63, 2**63 - 1


def returning_player():
    rows = [("FIRST_TIME", "int", 1), ("EVENT_MONTH", "int", 2), ("POSSESS_COIN", "int", 1234),
            ("EXIT_TIME", "int64", NOW - 3 * 3600), ("BAIT_END_TIME", "int64", NOW + 1800),
            ("EFFECTIVE_BAIT_KIND", "int", 2), ("BAIT_ICON_PATH", "text", "Image/Bait/Bait_3.png")]
    for slot in range(SLOTS):
        kind = (slot * 7) % 20 if slot < 12 else -1
        rows.append((f"WF{slot}_EXISTANCE_KEY", "int", kind))
        rows.append((f"WF{slot}_ROT", "int64", NOW + 600 * slot))
    for kind in range(0, KINDS, 4):
        rows += [(f"WF{kind}_REGISTER", "bool", 1), (f"WF{kind}_REGISTER_DAY", "int64", NOW - 86400 * kind),
                 (f"WF{kind}_REGISTER_NUM", "int", kind * 3)]
    for family in range(4):
        rows.append((f"Item{family}_ESTABLISH", "int", family))
        rows.append((f"Item{family}_{family}_PURCHASE", "bool", 1))
    return rows


def extremes(low, extreme_times):
    whole, time = (INT_MIN, INT64_MIN) if low else (INT_MAX, INT64_MAX)
    if not extreme_times:
        time = NOW - 86400 * 365 * 40 if low else NOW + 86400 * 365 * 40
    rows = [("FIRST_TIME", "int", 1), ("EVENT_MONTH", "int", whole), ("POSSESS_COIN", "int", whole),
            ("EXIT_TIME", "int64", time), ("BAIT_END_TIME", "int64", time),
            ("EFFECTIVE_BAIT_KIND", "int", whole),
            ("BAIT_ICON_PATH", "text", "../../etc/passwd" if low else "/Image/Bait/Bait_1.png")]
    for slot in range(0, SLOTS, 3):
        rows += [(f"WF{slot}_EXISTANCE_KEY", "int", whole if slot % 2 else KINDS + slot),
                 (f"WF{slot}_ROT", "int64", time)]
    for kind in (0, 1, 30, 60):
        rows += [(f"WF{kind}_REGISTER", "bool", 1), (f"WF{kind}_REGISTER_DAY", "int64", time),
                 (f"WF{kind}_REGISTER_NUM", "int", whole), (f"WF{kind}_PROBABILITY", "int", whole)]
    for family in range(4):
        rows += [(f"Item{family}_ESTABLISH", "int", whole), (f"Item{family}_0_PURCHASE", "bool", 1)]
    return rows


def times_as_int():
    """The 32-bit types the first phones wrote."""
    rows = [("FIRST_TIME", "int", 1), ("EVENT_MONTH", "int", 2), ("POSSESS_COIN", "int", 50),
            ("EXIT_TIME", "int", NOW - 7200), ("BAIT_END_TIME", "int", NOW + 600),
            ("EFFECTIVE_BAIT_KIND", "int", 4)]
    for slot in range(5):
        rows += [(f"WF{slot}_EXISTANCE_KEY", "int", slot), (f"WF{slot}_ROT", "int", NOW + 100)]
    rows += [("WF3_REGISTER", "bool", 1), ("WF3_REGISTER_DAY", "int", NOW - 86400)]
    return rows


def wrong_types():
    return [("FIRST_TIME", "text", "1"), ("EVENT_MONTH", "float", 2.5), ("POSSESS_COIN", "int64", 5000),
            ("EXIT_TIME", "int", None), ("BAIT_END_TIME", "bool", 7), ("EFFECTIVE_BAIT_KIND", "text", b"\x00\xff"),
            ("BAIT_ICON_PATH", "int", 3), ("WF0_EXISTANCE_KEY", "float", float("inf")),
            ("WF0_ROT", "text", "soon"), ("WF1_EXISTANCE_KEY", "blob", 1), ("WF2_REGISTER", "bool", 2),
            ("WF2_REGISTER_NUM", "float", -1e300), ("", "int", 1), ("\u307f\u3058\u3093\u3053", "text", "\u2603" * 40)]


def first_run_with_coins():
    return [("FIRST_TIME", "int", 0), ("POSSESS_COIN", "int", 999999), ("EVENT_MONTH", "int", -1),
            ("BAIT_ICON_PATH", "text", "Image/Bait/" + "x" * 600 + ".png")]


def write_store(path, rows, schema="key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value"):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size=512")
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(f"CREATE TABLE entries({schema}) WITHOUT ROWID")
    db.executemany("INSERT OR REPLACE INTO entries VALUES(?, ?, ?)", rows)
    db.commit()
    db.close()


# The rows go in while the expressions build one character; then the schema says a billion.
HUGE = "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, ', 1,', ', 1000000000,')"


def write_costly(path, schema):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size=512")
    db.executescript(schema + "; INSERT INTO entries(key, type, value) VALUES ('POSSESS_COIN', 'int', 5), "
                     "('FIRST_TIME', 'int', 1); " + HUGE)
    db.commit()
    db.close()


def import_seeds(out):
    os.makedirs(out, exist_ok=True)
    plain = "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value"
    write_costly(os.path.join(out, "computed-column.sqlite3"),
                 f"CREATE TABLE entries({plain}, pad TEXT GENERATED ALWAYS AS (printf('%.*c', 1, 'x')) VIRTUAL) "
                 "WITHOUT ROWID")
    write_costly(os.path.join(out, "expression-index.sqlite3"),
                 f"CREATE TABLE entries({plain}) WITHOUT ROWID; CREATE INDEX pad ON entries(printf('%.*c', 1, key))")
    write_costly(os.path.join(out, "costly-check.sqlite3"),
                 "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                 "value CHECK (length(printf('%.*c', 1, 'x')) > 0)) WITHOUT ROWID")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--import":
        import_seeds(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "corpus",
                                                                         "store_import"))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "store_reader")
    os.makedirs(out, exist_ok=True)
    stores = {"fresh": [], "returning": returning_player(), "highest": extremes(False, False),
              "lowest": extremes(True, False), "highest-times": extremes(False, True),
              "lowest-times": extremes(True, True), "times-as-int": times_as_int(), "wrong-types": wrong_types(),
              "first-run": first_run_with_coins(),
              "exit-time-int64-max": [("FIRST_TIME", "int", 1), ("EXIT_TIME", "int64", INT64_MAX)],
              "bait-end-int64-min": [("FIRST_TIME", "int", 1), ("BAIT_END_TIME", "int64", INT64_MIN)]}
    for name, rows in stores.items():
        write_store(os.path.join(out, name + ".sqlite3"), rows)
    # The right table name with other columns, and a file cut short in the middle of a page.
    write_store(os.path.join(out, "other-columns.sqlite3"), [("POSSESS_COIN", "int", 5)],
                schema="key TEXT PRIMARY KEY NOT NULL, kind TEXT, value")
    with open(os.path.join(out, "returning.sqlite3"), "rb") as whole:
        data = whole.read()
    with open(os.path.join(out, "cut-short.sqlite3"), "wb") as cut:
        cut.write(data[: len(data) // 2 + 100])
    with open(os.path.join(out, "not-a-database.txt"), "wb") as text:
        text.write(b"POSSESS_COIN\tint\t12\n")


if __name__ == "__main__":
    main()
