// Lookups over the generated Unicode 6.2.0 tables (unicodetables.cpp) and the
// property name list. Interface: unicodeprop.h.
//
// Category, script and case mapping are one table walk each; the block test
// is a binary search over the 220 ranges; the name lookup is a binary search
// over the sorted name list, which is built once per process.
#include "unicodeprop.h"

#include <algorithm>

#include "unicodetables.h"

namespace matchwright::unicode {

namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
// Records store the category as an offset from upCc, so these constants are offsets too and
// compare directly with a record's Category field. In the order of the table below, Ll is 6 and Lu
// is 10.
constexpr int CategoryLl = static_cast<int>(upLl) - static_cast<int>(upCc);
constexpr int CategoryLu = static_cast<int>(upLu) - static_cast<int>(upCc);

// What a code point above U+10FFFF answers: unknown script, Cn.
constexpr TUnicodeRecord OutOfRangeRecord{
    0, static_cast<std::uint8_t>(upCn) - static_cast<std::uint8_t>(upCc), {0, 0}, 0};

// Indexed by category property - upCc.
constexpr TUnicodeProperty MajorCategories[31] = {
    upC, upC, upC, upC, upC,            // Cc Cf Cn Co Cs
    upL, upL, upL, upL, upL, upL,       // LC Ll Lm Lo Lt Lu
    upM, upM, upM,                      // Mc Me Mn
    upN, upN, upN,                      // Nd Nl No
    upP, upP, upP, upP, upP, upP, upP,  // Pc Pd Pe Pf Pi Po Ps
    upS, upS, upS, upS,                 // Sc Sk Sm So
    upZ, upZ, upZ,                      // Zl Zp Zs
};
// Zs is the last category, so this ties the end of the table to the enum. A category range that
// grows past 31 entries no longer compiles.
static_assert(MajorCategories[static_cast<int>(upZs) - static_cast<int>(upCc)] == upZ);

constexpr TUnicodeProperty Property(int AOrdinal) {
    return static_cast<TUnicodeProperty>(AOrdinal);
}

constexpr int Ordinal(TUnicodeProperty AProperty) {
    return static_cast<int>(AProperty);
}

// Property names are ASCII; only ASCII letters fold, so a non-ASCII letter
// never matches an ASCII one (U+0131 is not "i").
constexpr char16_t UpperAscii(char16_t C) {
    return C >= u'a' && C <= u'z' ? C - 32 : C;
}

// Three-way comparison by code unit after ASCII folding; a name that is a prefix of another sorts
// first. BuildNames sorts with it and FindUnicodeProperty searches with it, so both must keep
// using the same order.
int CompareIgnoreAsciiCase(std::u16string_view A, std::u16string_view B) {
    const std::size_t n = std::min(A.size(), B.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t a = UpperAscii(A[i]);
        const char16_t b = UpperAscii(B[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (A.size() == B.size()) return 0;
    return A.size() < B.size() ? -1 : 1;
}

// The index into PropertyNames doubles as the property's ordinal, so that list must stay in enum
// order. Sorting happens only after each name is paired with its property.
std::vector<std::pair<std::u16string, TUnicodeProperty>> BuildNames() {
    std::vector<std::pair<std::u16string, TUnicodeProperty>> names;
    names.reserve(UnicodePropertyCount + 1);
    for (int i = 0; i < UnicodePropertyCount; ++i)
        names.emplace_back(tables::PropertyNames[i], Property(i));
    // An alias: L& and LC lead to the same property. It is the extra entry reserved above.
    names.emplace_back(u"L&", upLC);
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return CompareIgnoreAsciiCase(a.first, b.first) < 0;
    });
    return names;
}

}  // namespace

// The high bits of Ch pick a block number in Stage1; that number and the low bits together index
// Stage2, which holds the record number. The range check comes first because Stage1 is indexed
// without any other bound.
const TUnicodeRecord& GetUnicodeRecord(char32_t Ch) {
    if (Ch > MaxCodePoint) return OutOfRangeRecord;
    const unsigned block = tables::Stage1[Ch >> tables::BlockShift];
    return tables::Records[tables::Stage2[(block << tables::BlockShift) +
                                          (Ch & tables::BlockMask)]];
}

TUnicodeProperty GetCategoryProperty(char32_t Ch) {
    return Property(Ordinal(upCc) + GetUnicodeRecord(Ch).Category);
}

TUnicodeProperty GetScriptProperty(char32_t Ch) {
    return Property(Ordinal(upunKnown) + GetUnicodeRecord(Ch).Script);
}

TUnicodeProperty MajorCategory(TUnicodeProperty ACategory) {
    if (ACategory < upCc || ACategory > upZs) return ACategory;
    return MajorCategories[Ordinal(ACategory) - Ordinal(upCc)];
}

// Delta is subtracted, and one field serves both directions because the category decides which
// applies. For "a", 97 - 32 gives 65; ToLowerCodePoint takes "A" back with a Delta of -32.
// Anything but Ll, titlecase letters included, comes back unchanged.
char32_t ToUpperCodePoint(char32_t Ch) {
    const TUnicodeRecord& r = GetUnicodeRecord(Ch);
    return r.Category == CategoryLl ? static_cast<char32_t>(static_cast<std::int32_t>(Ch) - r.Delta)
                                    : Ch;
}

char32_t ToLowerCodePoint(char32_t Ch) {
    const TUnicodeRecord& r = GetUnicodeRecord(Ch);
    return r.Category == CategoryLu ? static_cast<char32_t>(static_cast<std::int32_t>(Ch) - r.Delta)
                                    : Ch;
}

// Unlike the two case mappings, this does not look at the category: the record's first Fold entry
// is an index into FoldDeltas, and the delta found there is subtracted.
char32_t SimpleCaseFold(char32_t Ch) {
    const TUnicodeRecord& r = GetUnicodeRecord(Ch);
    return static_cast<char32_t>(static_cast<std::int32_t>(Ch) - tables::FoldDeltas[r.Fold[0]]);
}

// The fold itself is member 0, followed by the code points paired with it. FoldPairs must be
// sorted by Fold, so that the binary search lands on the first pair and the rest follow it
// directly. Ch is not added separately.
TCaseFoldSet CaseFoldSet(char32_t Ch) {
    TCaseFoldSet result{{SimpleCaseFold(Ch)}, 1};
    const char32_t fold = result.Members[0];
    const tables::TFoldPair* first = tables::FoldPairs;
    const tables::TFoldPair* last = tables::FoldPairs + tables::FoldPairCount;
    const tables::TFoldPair* p = std::lower_bound(
        first, last, fold, [](const tables::TFoldPair& a, char32_t f) { return a.Fold < f; });
    // The generator guarantees at most three members besides the fold.
    for (; p != last && p->Fold == fold && result.Count < 4; ++p)
        result.Members[result.Count++] = p->Member;
    return result;
}

TUnicodeProperty FindBlockProperty(char32_t Ch) {
    int lo = 0;
    int hi = UnicodeBlockCount - 1;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        const tables::TBlockRange& range = tables::BlockRanges[mid];
        // Block properties must follow the order of BlockRanges, since the range index is added
        // straight to upInBasicLatin.
        if (range.First <= Ch && Ch <= range.Last) return Property(Ordinal(upInBasicLatin) + mid);
        // Ch is known to lie outside this range, so being below Last means being below First.
        if (Ch < range.Last)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return upInBasicLatin;
}

namespace {

// Finds the first range that starts after Ch; only the one before it can contain Ch. With ranges
// 10-20 and 30-40, 25 stops at the second, and the first ends at 20, so the answer is false. The
// ranges of a set must be sorted and disjoint. An empty set, or a Ch before the first range, gives
// p == first.
bool InRangeSet(char32_t Ch, int ASet) {
    const tables::TRangeSet& set = tables::RangeSets[ASet];
    const tables::TBlockRange* first = tables::CodeRanges + set.First;
    const tables::TBlockRange* last = first + set.Count;
    const tables::TBlockRange* p = std::upper_bound(
        first, last, Ch, [](char32_t c, const tables::TBlockRange& r) { return c < r.First; });
    return p != first && Ch <= (p - 1)->Last;
}

}  // namespace

// Matches loosely: spaces, underscores and hyphens are dropped and ASCII capitals lowered, so
// "White_Space" is looked up as "whitespace". The names in RangeKeys must already have that form
// and be sorted by code unit. AProperty is left untouched when nothing is found.
bool FindBinaryProperty(std::u16string_view AName, TUnicodeProperty& AProperty) {
    std::u16string key;
    for (char16_t c : AName) {
        if (c == u' ' || c == u'_' || c == u'-') continue;
        key += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    }
    const tables::TRangeKey* first = tables::RangeKeys;
    const tables::TRangeKey* last = first + tables::RangeKeyCount;
    const tables::TRangeKey* p = std::lower_bound(
        first, last, key,
        [](const tables::TRangeKey& k, const std::u16string& name) { return k.Name < name; });
    if (p == last || p->Name != key) return false;
    // Range sets are numbered from UnicodePropertyCount upwards, past the ordinary properties;
    // IsUnicodeProperty subtracts the same base to get the set back.
    AProperty = Property(UnicodePropertyCount + p->Set);
    return true;
}

// The script extension sets come after the binary property sets, in script order. AScript must be
// a script property, as its offset is not checked.
TUnicodeProperty ScriptExtensionsProperty(TUnicodeProperty AScript) {
    return Property(UnicodePropertyCount + tables::BinaryPropertyCount + Ordinal(AScript) -
                    Ordinal(upunKnown));
}

// The tests run from the highest ordinals down and rely on the enum order: major categories,
// categories, scripts, blocks, then range sets. Each test assumes the ones above it have failed.
bool IsUnicodeProperty(char32_t Ch, TUnicodeProperty AProperty) {
    if (Ordinal(AProperty) >= UnicodePropertyCount)
        return InRangeSet(Ch, Ordinal(AProperty) - UnicodePropertyCount);
    if (AProperty >= upInBasicLatin) return FindBlockProperty(Ch) == AProperty;
    if (AProperty >= upunKnown) return GetScriptProperty(Ch) == AProperty;
    const TUnicodeProperty category = GetCategoryProperty(Ch);
    // LC stands for three categories at once, so it must be handled before the plain equality test
    // below.
    if (AProperty == upLC) return category == upLl || category == upLt || category == upLu;
    if (AProperty >= upCc) return category == AProperty;
    return MajorCategory(category) == AProperty;
}

const std::vector<std::pair<std::u16string, TUnicodeProperty>>& UnicodePropertyNames() {
    static const std::vector<std::pair<std::u16string, TUnicodeProperty>> names = BuildNames();
    return names;
}

// Only ASCII case is ignored here; spaces, underscores and hyphens count, unlike in
// FindBinaryProperty.
bool FindUnicodeProperty(std::u16string_view AName, TUnicodeProperty& AProperty) {
    const auto& names = UnicodePropertyNames();
    const auto it = std::lower_bound(names.begin(), names.end(), AName,
                                     [](const auto& entry, std::u16string_view name) {
                                         return CompareIgnoreAsciiCase(entry.first, name) < 0;
                                     });
    // The search returns the first name not less than AName, which may be a different, later one,
    // hence the equality check. On failure AProperty keeps its value.
    if (it == names.end() || CompareIgnoreAsciiCase(it->first, AName) != 0) return false;
    AProperty = it->second;
    return true;
}

}  // namespace matchwright::unicode
