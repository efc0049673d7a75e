#!/usr/bin/env python3
"""Writes unicode/unicodetables.cpp from the Unicode Character Database 6.2.0.

Reads GeneralCategory.txt, Scripts.txt, Blocks.txt, CaseMapping.txt,
CaseFolding.txt, BinaryProperties.txt and ScriptExtensions.txt (plain
"range ; value" lines, '#' starts a comment) and the member list of
TUnicodeProperty in unicodeprop.h, which fixes the order of categories,
scripts and blocks. Writes the three-level lookup table (stage 1 by Ch >> 7,
stage 2 of 128 record numbers per distinct block, shared 8-byte records), the
simple case-folding deltas and the fold sets, the block ranges, the property
names in member order, and the range sets of the binary properties and of
each script's Script_Extensions with the names that find them.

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
FOLD_SET_MAX = 4  # TCaseFoldSet's capacity in unicodeprop.h

# Binary properties left out: the contributory Other_* properties and the
# deprecated Expands_On_* ones, which neither Perl nor PCRE2 offers.
SKIPPED_BINARY = re.compile(r"^(Other_|Expands_On_)")

# The short names of PropertyAliases.txt (Unicode 6.2) for the binary
# properties, and Perl's Space for White_Space.
BINARY_ALIASES = {
    "AHex": "ASCII_Hex_Digit", "Alpha": "Alphabetic", "Bidi_C": "Bidi_Control",
    "Bidi_M": "Bidi_Mirrored", "CE": "Composition_Exclusion", "CI": "Case_Ignorable",
    "Comp_Ex": "Full_Composition_Exclusion", "CWCF": "Changes_When_Casefolded",
    "CWCM": "Changes_When_Casemapped", "CWKCF": "Changes_When_NFKC_Casefolded",
    "CWL": "Changes_When_Lowercased", "CWT": "Changes_When_Titlecased",
    "CWU": "Changes_When_Uppercased", "Dep": "Deprecated", "DI": "Default_Ignorable_Code_Point",
    "Dia": "Diacritic", "Ext": "Extender", "Gr_Base": "Grapheme_Base",
    "Gr_Ext": "Grapheme_Extend", "Gr_Link": "Grapheme_Link", "Hex": "Hex_Digit",
    "IDC": "ID_Continue", "IDS": "ID_Start", "IDSB": "IDS_Binary_Operator",
    "IDST": "IDS_Trinary_Operator", "Ideo": "Ideographic", "Join_C": "Join_Control",
    "LOE": "Logical_Order_Exception", "Lower": "Lowercase", "NChar": "Noncharacter_Code_Point",
    "Pat_Syn": "Pattern_Syntax", "Pat_WS": "Pattern_White_Space", "QMark": "Quotation_Mark",
    "SD": "Soft_Dotted", "Term": "Terminal_Punctuation", "UIdeo": "Unified_Ideograph",
    "Upper": "Uppercase", "VS": "Variation_Selector", "WSpace": "White_Space",
    "Space": "White_Space",
}


def to_ranges(points):
    """Sorted code points as (first, last) runs."""
    out = []
    for ch in points:
        if out and out[-1][1] + 1 == ch:
            out[-1][1] = ch
        else:
            out.append([ch, ch])
    return [tuple(r) for r in out]


def build_range_sets(ucd, names, script):
    """The binary properties in file order, then one Script_Extensions set
    per script member; each (name, ranges). And the names that find the
    binary properties, folded, with their set numbers."""
    binary = {}
    for first, last, value in read_ranges(os.path.join(ucd, "BinaryProperties.txt")):
        if SKIPPED_BINARY.match(value):
            continue
        binary.setdefault(value, set()).update(range(first, last + 1))
    sets = [(name, to_ranges(sorted(points))) for name, points in binary.items()]
    keys = {}
    for number, (name, _) in enumerate(sets):
        keys[fold_name(name)] = number
    for alias, name in BINARY_ALIASES.items():
        if name not in binary:
            raise DataError(f"alias {alias}: no binary property {name}")
        keys.setdefault(fold_name(alias), list(binary).index(name))

    script_names = names[UNKNOWN_SCRIPT:FIRST_BLOCK]
    scripts = {fold_name(n): i for i, n in enumerate(script_names)}
    listed = {}
    for first, last, value in read_ranges(os.path.join(ucd, "ScriptExtensions.txt")):
        key = fold_name(value)
        if key not in scripts:
            raise DataError(f"ScriptExtensions.txt: script {value} is no member")
        for ch in range(first, last + 1):
            listed.setdefault(ch, set()).add(scripts[key])
    members = [[] for _ in script_names]
    for ch in range(CODE_POINTS):
        for s in (listed[ch] if ch in listed else (script[ch],)):
            members[s].append(ch)
    for number, name in enumerate(script_names):
        sets.append(("scx=" + name, to_ranges(members[number])))
    return sets, sorted(keys.items())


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

    # Simple case folding (statuses C and S). A record names its fold delta
    # by index into a short table; the sets are listed as (fold, member)
    # pairs for every member that is not its own fold.
    fold = list(range(CODE_POINTS))
    for first, last, value in read_ranges(os.path.join(ucd, "CaseFolding.txt")):
        if not isinstance(value, list) or len(value) != 2:
            raise DataError("CaseFolding.txt: expected 'code ; status ; mapping'")
        status, mapping = value
        if status not in ("C", "S"):
            continue
        for ch in range(first, last + 1):
            fold[ch] = int(mapping, 16)
    fold_deltas = sorted({ch - fold[ch] for ch in range(CODE_POINTS)}, key=lambda d: (d != 0, d))
    if len(fold_deltas) > 256:
        raise DataError(f"{len(fold_deltas)} fold deltas do not fit a byte")
    fold_index = {d: i for i, d in enumerate(fold_deltas)}
    fold_pairs = sorted((fold[ch], ch) for ch in range(CODE_POINTS) if fold[ch] != ch)
    for target, _ in fold_pairs:
        if fold[target] != target:
            raise DataError(f"CaseFolding.txt: U+{target:04X} is a fold that folds again")
        if sum(1 for t, _ in fold_pairs if t == target) + 1 > FOLD_SET_MAX:
            raise DataError(f"CaseFolding.txt: the set of U+{target:04X} exceeds {FOLD_SET_MAX}")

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
            record = (script[ch], category[ch], fold_index[ch - fold[ch]], delta[ch])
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
    range_sets, range_keys = build_range_sets(ucd, names, script)
    return stage1, stage2, records, blocks, fold_deltas, fold_pairs, range_sets, range_keys


def rows(values, per_row, indent="    "):
    items = [str(v) for v in values]
    return "\n".join(indent + ", ".join(items[i:i + per_row]) + ","
                     for i in range(0, len(items), per_row))


def render(names, stage1, stage2, records, blocks, fold_deltas, fold_pairs, range_sets,
           range_keys):
    out = []
    out.append("// The Unicode 6.2.0 property tables: the three-level per-code-point table and")
    out.append("// the block ranges, and the property names in TUnicodeProperty order.")
    out.append("//")
    out.append("// Generated by unicode/gen_tables.py from the Unicode Character Database 6.2.0")
    out.append("// (GeneralCategory.txt, Scripts.txt, Blocks.txt, CaseMapping.txt, CaseFolding.txt).")
    out.append("// Do not edit: change the generator and run it again. Declared in unicodetables.h.")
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
    out.append("// {script index, category index, {fold delta index, 0}, case delta}")
    out.append("const TUnicodeRecord Records[] = {")
    for s, c, f, d in records:
        out.append(f"    {{{s}, {c}, {{{f}, 0}}, {d}}},")
    out.append("};")
    out.append("")
    out.append("// Ch minus its simple case folding, by the index a record holds.")
    out.append("const std::int32_t FoldDeltas[FoldDeltaCount] = {")
    out.append(rows(fold_deltas, 12))
    out.append("};")
    out.append("")
    out.append("// (fold, member) for every code point that is not its own fold, by fold.")
    out.append("const TFoldPair FoldPairs[FoldPairCount] = {")
    out.append(rows([f"{{0x{t:04X}, 0x{m:04X}}}" for t, m in fold_pairs], 6))
    out.append("};")
    out.append("")
    out.append("// The binary properties, then Script_Extensions per script in member order:")
    out.append("// {first range, range count}, the ranges ascending in CodeRanges.")
    out.append("const TRangeSet RangeSets[RangeSetCount] = {")
    all_ranges = []
    for name, ranges in range_sets:
        out.append(f"    {{{len(all_ranges)}, {len(ranges)}}},  // {name}")
        all_ranges.extend(ranges)
    out.append("};")
    out.append("")
    out.append("const TBlockRange CodeRanges[CodeRangeCount] = {")
    out.append(rows([f"{{0x{a:04X}, 0x{b:04X}}}" for a, b in all_ranges], 6))
    out.append("};")
    out.append("")
    out.append("// The binary property names and aliases, folded, sorted, with their set.")
    out.append("const TRangeKey RangeKeys[RangeKeyCount] = {")
    out.append(rows([f'{{u"{k}", {n}}}' for k, n in range_keys], 4))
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
    out.append(f"static_assert(FoldDeltaCount == {len(fold_deltas)} && FoldPairCount == {len(fold_pairs)});")
    out.append(f"static_assert(RangeSetCount == {len(range_sets)} && CodeRangeCount == "
               f"{len(all_ranges)} && RangeKeyCount == {len(range_keys)});")
    out.append(f"static_assert(BinaryPropertyCount == {len(range_sets) - (FIRST_BLOCK - UNKNOWN_SCRIPT)});")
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
        tables = build(args.ucd, names)
    except (DataError, OSError) as e:
        print(f"gen_tables.py: {e}", file=sys.stderr)
        return 1
    text = render(names, *tables)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"{args.output}: {len(tables[1])} blocks, {len(tables[2])} records")
    return 0


if __name__ == "__main__":
    sys.exit(main())
