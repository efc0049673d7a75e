#!/usr/bin/env python3
"""Writes unicode/unicodetables.cpp from the Unicode Character Database 6.2.0.

Reads GeneralCategory.txt, Scripts.txt, Blocks.txt and CaseMapping.txt (plain
"range ; value" lines, '#' starts a comment) and the member list of
TUnicodeProperty in unicodeprop.h, which fixes the order of categories,
scripts and blocks. Writes the three-level lookup table (stage 1 by Ch >> 7,
stage 2 of 128 record numbers per distinct block, shared 8-byte records), the
block ranges and the property names in member order.

The output is committed; building the project needs neither this script nor
the data. The unicode tests run it again and compare, so the output must
depend on the inputs alone (no dates, no dictionary-order accidents).

Usage: gen_tables.py [--ucd DIR] [--header FILE] [--output FILE]
Defaults: ../shared/ucd-6.2.0 beside the repository, unicode/unicodeprop.h,
unicode/unicodetables.cpp.
"""

import argparse
import os
import re
import sys

MAX_CODE_POINT = 0x10FFFF
CODE_POINTS = MAX_CODE_POINT + 1
BLOCK_SHIFT = 7
BLOCK_SIZE = 1 << BLOCK_SHIFT

# Ordinals fixed by the interface of unicodeprop.h.
FIRST_CATEGORY = 7
CATEGORY_COUNT = 31
UNKNOWN_SCRIPT = 38
FIRST_BLOCK = 142
PROPERTY_COUNT = 362
BLOCK_COUNT = PROPERTY_COUNT - FIRST_BLOCK


class DataError(Exception):
    pass


def fold_name(name):
    """The key under which data names and member names meet: no spaces,
    hyphens or underscores, lower case ("Latin 1 Supplement" and
    "InLatin1Supplement" share "latin1supplement" after the prefix)."""
    return re.sub(r"[ _\-]", "", name).lower()


def read_ranges(path):
    """Yields (first, last, value) for every data line of a UCD export."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [x.strip() for x in line.split(";")]
            if len(fields) < 2:
                raise DataError(f"{path}:{number}: expected 'range ; value'")
            bounds = fields[0].split("..")
            first = int(bounds[0], 16)
            last = int(bounds[-1], 16)
            if first > last or last > MAX_CODE_POINT:
                raise DataError(f"{path}:{number}: bad range {fields[0]}")
            yield first, last, fields[1:] if len(fields) > 2 else fields[1]


def read_members(header):
    with open(header, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"enum class TUnicodeProperty\s*:\s*std::uint16_t\s*\{(.*?)\};", text, re.S)
    if not m:
        raise DataError(f"{header}: no TUnicodeProperty enumeration")
    body = re.sub(r"//[^\n]*", "", m.group(1))
    members = [x.strip() for x in body.split(",") if x.strip()]
    if len(members) != PROPERTY_COUNT:
        raise DataError(f"{header}: {len(members)} members, expected {PROPERTY_COUNT}")
    for member in members:
        if not member.startswith("up"):
            raise DataError(f"{header}: member {member} lacks the prefix 'up'")
    expected = {FIRST_CATEGORY: "upCc", UNKNOWN_SCRIPT: "upunKnown", FIRST_BLOCK: "upInBasicLatin"}
    for ordinal, name in expected.items():
        if members[ordinal] != name:
            raise DataError(f"{header}: ordinal {ordinal} is {members[ordinal]}, expected {name}")
    return [x[2:] for x in members]


def build(ucd, names):
    categories = {n: i for i, n in enumerate(names[FIRST_CATEGORY:FIRST_CATEGORY + CATEGORY_COUNT])}
    scripts = {fold_name(n): i for i, n in enumerate(names[UNKNOWN_SCRIPT:FIRST_BLOCK])}

    category = [None] * CODE_POINTS
    for first, last, value in read_ranges(os.path.join(ucd, "GeneralCategory.txt")):
        if value not in categories or value == "LC":
            raise DataError(f"GeneralCategory.txt: unknown category {value}")
        for ch in range(first, last + 1):
            if category[ch] is not None:
                raise DataError(f"GeneralCategory.txt: U+{ch:04X} listed twice")
            category[ch] = categories[value]
    if None in category:
        raise DataError(f"GeneralCategory.txt: U+{category.index(None):04X} not listed")

    script = [0] * CODE_POINTS
    for first, last, value in read_ranges(os.path.join(ucd, "Scripts.txt")):
        key = fold_name(value)
        if key not in scripts or scripts[key] == 0:
            raise DataError(f"Scripts.txt: script {value} is no member")
        for ch in range(first, last + 1):
            script[ch] = scripts[key]

    ll, lu = categories["Ll"], categories["Lu"]
    delta = [0] * CODE_POINTS
    for first, last, (upper, lower) in read_ranges(os.path.join(ucd, "CaseMapping.txt")):
        for ch in range(first, last + 1):
            # Only Ll maps to upper case and only Lu to lower case; mappings of
            # other categories (Lt, Mn, Nl, So) are left out on purpose.
            if category[ch] == ll and upper:
                delta[ch] = ch - int(upper, 16)
            elif category[ch] == lu and lower:
                delta[ch] = ch - int(lower, 16)
            if (category[ch] == ll and lower) or (category[ch] == lu and upper):
                raise DataError(f"CaseMapping.txt: U+{ch:04X} maps within its own case")

    blocks = []
    for first, last, value in read_ranges(os.path.join(ucd, "Blocks.txt")):
        index = len(blocks)
        if index >= BLOCK_COUNT:
            raise DataError(f"Blocks.txt: more than {BLOCK_COUNT} blocks")
        if fold_name("In" + value) != fold_name(names[FIRST_BLOCK + index]):
            raise DataError(f"Blocks.txt: block {value} stands where member "
                            f"up{names[FIRST_BLOCK + index]} is")
        if blocks and first <= blocks[-1][1]:
            raise DataError(f"Blocks.txt: block {value} is out of order")
        blocks.append((first, last))
    if len(blocks) != BLOCK_COUNT:
        raise DataError(f"Blocks.txt: {len(blocks)} blocks, expected {BLOCK_COUNT}")

    records, record_of = [], {}
    stage1, stage2, chunk_of = [], [], {}
    for base in range(0, CODE_POINTS, BLOCK_SIZE):
        chunk = []
        for ch in range(base, base + BLOCK_SIZE):
            record = (script[ch], category[ch], delta[ch])
            if record not in record_of:
                record_of[record] = len(records)
                records.append(record)
            chunk.append(record_of[record])
        chunk = tuple(chunk)
        if chunk not in chunk_of:
            chunk_of[chunk] = len(stage2)
            stage2.append(chunk)
        stage1.append(chunk_of[chunk])
    if len(stage2) > 256:
        raise DataError(f"{len(stage2)} distinct stage-2 blocks do not fit stage 1's bytes")
    if len(records) > 65536:
        raise DataError(f"{len(records)} records do not fit stage 2's 16-bit entries")
    return stage1, stage2, records, blocks


def rows(values, per_row, indent="    "):
    items = [str(v) for v in values]
    return "\n".join(indent + ", ".join(items[i:i + per_row]) + ","
                     for i in range(0, len(items), per_row))


def render(names, stage1, stage2, records, blocks):
    out = []
    out.append("// The Unicode 6.2.0 property tables: the three-level per-code-point table and")
    out.append("// the block ranges, and the property names in TUnicodeProperty order.")
    out.append("//")
    out.append("// Generated by unicode/gen_tables.py from the Unicode Character Database 6.2.0")
    out.append("// (GeneralCategory.txt, Scripts.txt, Blocks.txt, CaseMapping.txt). Do not edit:")
    out.append("// change the generator and run it again. Declared in unicodetables.h.")
    out.append("")
    out.append("// clang-format off")
    out.append('#include "unicodetables.h"')
    out.append("")
    out.append("namespace matchwright::unicode::tables {")
    out.append("")
    out.append(f"// Indexed by Ch >> {BLOCK_SHIFT}; {len(stage2)} distinct blocks of {BLOCK_SIZE}.")
    out.append("const std::uint8_t Stage1[Stage1Size] = {")
    out.append(rows(stage1, 16))
    out.append("};")
    out.append("")
    out.append("const std::uint16_t Stage2[] = {")
    for number, chunk in enumerate(stage2):
        out.append(f"    // {number}")
        out.append(rows(chunk, 16))
    out.append("};")
    out.append("")
    out.append("// {script index, category index, {0, 0}, case delta}")
    out.append("const TUnicodeRecord Records[] = {")
    for s, c, d in records:
        out.append(f"    {{{s}, {c}, {{0, 0}}, {d}}},")
    out.append("};")
    out.append("")
    out.append("const TBlockRange BlockRanges[UnicodeBlockCount] = {")
    for (first, last), name in zip(blocks, names[FIRST_BLOCK:]):
        out.append(f"    {{0x{first:04X}, 0x{last:04X}}},  // up{name}")
    out.append("};")
    out.append("")
    out.append("const char16_t* const PropertyNames[UnicodePropertyCount] = {")
    out.append(rows([f'u"{n}"' for n in names], 6))
    out.append("};")
    out.append("")
    out.append(f"static_assert(sizeof(Stage2) / sizeof(Stage2[0]) == {len(stage2)} * {BLOCK_SIZE});")
    out.append(f"static_assert(sizeof(Records) / sizeof(Records[0]) == {len(records)});")
    out.append("")
    out.append("}  // namespace matchwright::unicode::tables")
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ucd", default=os.path.join(os.path.dirname(root), "shared", "ucd-6.2.0"))
    parser.add_argument("--header", default=os.path.join(here, "unicodeprop.h"))
    parser.add_argument("--output", default=os.path.join(here, "unicodetables.cpp"))
    args = parser.parse_args()
    try:
        names = read_members(args.header)
        stage1, stage2, records, blocks = build(args.ucd, names)
    except (DataError, OSError) as e:
        print(f"gen_tables.py: {e}", file=sys.stderr)
        return 1
    text = render(names, stage1, stage2, records, blocks)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"{args.output}: {len(stage2)} blocks, {len(records)} records")
    return 0


if __name__ == "__main__":
    sys.exit(main())
