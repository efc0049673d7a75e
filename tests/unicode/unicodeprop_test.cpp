// Tests of the Unicode property database: every code point against the
// database files themselves (when ../shared/ucd-6.2.0 is present), the case
// mappings against CaseMapping.txt, the property name list, and the edge
// cases the rest of the engine leans on.
#include "unicodeprop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ucddata.h"

namespace matchwright::unicode {
namespace {

using testing::ReadUcdFile;
using testing::SquashName;
using testing::UcdDirectory;

// The ordinals other subsystems compute with.
static_assert(static_cast<int>(upZ) == 6);
// The whole range matters, not just its ends: MajorCategoryOfEveryCategory loops from upCc to
// upZs, and the category sweep steps to the next category by adding one to the ordinal. A member
// inserted between 7 and 37 shifts everything after it and stops the build here.
static_assert(static_cast<int>(upCc) == 7 && static_cast<int>(upZs) == 37);
static_assert(static_cast<int>(upunKnown) == 38 && static_cast<int>(upArabic) == 39);
static_assert(static_cast<int>(upInherited) == 140 && static_cast<int>(upCommon) == 141);
static_assert(static_cast<int>(upInBasicLatin) == 142);
// Blocks are computed as upInBasicLatin plus a position in Blocks.txt, so 142 to 361 gives 220
// consecutive ordinals, one for each block.
static_assert(static_cast<int>(upInSupplementaryPrivateUseAreaB) == 361);

// One past U+10FFFF, so a vector of this size can be indexed by code point, and a loop below it
// visits surrogates and unassigned code points too.
constexpr char32_t CodePointCount = 0x110000;

std::string Hex(char32_t ch) {
    char buf[16];
    // At least four digits, more when needed: 0x41 prints as U+0041 and 0x10FFFF as U+10FFFF. The
    // longest value passed, 0xFFFFFFFF, takes ten characters and the terminator, which fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(ch));
    return buf;
}

// Property names and test names are ASCII; anything else prints as '?'.
std::string Narrow(std::u16string_view s) {
    std::string result;
    for (char16_t c : s) result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return result;
}

TUnicodeProperty Named(const std::string& name) {
    TUnicodeProperty p{};
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
    // function returns one. An unknown name is therefore recorded as a failure and the caller goes
    // on with the zero ordinal that p started with.
    EXPECT_TRUE(FindUnicodeProperty(std::u16string(name.begin(), name.end()), p)) << name;
    return p;
}

std::string NameOf(TUnicodeProperty p) {
    // Two names lead to upLC, "L&" and "LC"; skipping the first makes the answer "LC" wherever it
    // stands in the list. The linear walk is acceptable because sweeps ask for names only when
    // they report a mismatch.
    for (const auto& [name, property] : UnicodePropertyNames())
        if (property == p && name != u"L&") return Narrow(name);
    return "?";
}

// Collects mismatches over a whole sweep and reports the first few, so that a
// broken table does not print a million lines.
class TMismatches {
public:
    // The texts are only built for a mismatch: the sweeps make millions of
    // checks.
    void Same(TUnicodeProperty actual, TUnicodeProperty expected, char32_t ch, const char* what) {
        if (actual != expected)
            Report(ch, std::string(what) + " " + NameOf(actual) + ", data " + NameOf(expected));
    }
    void Same(char32_t actual, char32_t expected, char32_t ch, const char* what) {
        if (actual != expected)
            Report(ch, std::string(what) + " " + Hex(actual) + ", data " + Hex(expected));
    }
    void True(bool ok, char32_t ch, const char* what) {
        if (!ok) Report(ch, what);
    }
    int Count() const { return FCount; }

private:
    void Report(char32_t ch, const std::string& what) {
        // The counter runs on after the tenth report, so Count() still gives the full number of
        // mismatches to the check that ends each sweep.
        if (++FCount <= 10) ADD_FAILURE() << Hex(ch) << ": " << what;
    }
    int FCount = 0;
};

// The database expanded to one entry per code point.
struct TUcd {
    // Indexed by code point, like the other vectors except BlockNames, whose index is the position
    // of a line in Blocks.txt.
    std::vector<TUnicodeProperty> Category;
    std::vector<TUnicodeProperty> Script;
    std::vector<TUnicodeProperty> Block;  // upInBasicLatin outside every block
    std::vector<char32_t> Upper, Lower;   // the code point itself when unmapped
    std::vector<std::string> BlockNames;
};

// Expands the files once, at the first call, and shares the result between tests. It must be
// called only when UcdDirectory() is not empty: ReadUcdFile returns no lines for a file it cannot
// open, so without the data every entry would silently keep its default. The UnicodeDataTest
// fixture guarantees this by skipping first.
const TUcd& Ucd() {
    static const TUcd ucd = [] {
        TUcd d;
        const auto dir = UcdDirectory();
        // The files need not list every code point, so the defaults go in first and the data lines
        // overwrite them: unassigned for the category, unknown for the script.
        d.Category.assign(CodePointCount, upCn);
        d.Script.assign(CodePointCount, upunKnown);
        d.Block.assign(CodePointCount, upInBasicLatin);
        d.Upper.resize(CodePointCount);
        d.Lower.resize(CodePointCount);
        // Every code point starts out mapped to itself, so one without a line in CaseMapping.txt,
        // or with an empty field there, compares as unmapped.
        for (char32_t ch = 0; ch < CodePointCount; ++ch) d.Upper[ch] = d.Lower[ch] = ch;

        std::map<std::string, TUnicodeProperty> names;
        // Remembers each name after its first lookup, as the same few names recur on many lines.
        // An unknown name is also reported once instead of once per line.
        auto lookup = [&names](const std::string& name) {
            auto it = names.find(name);
            if (it == names.end()) it = names.emplace(name, Named(name)).first;
            return it->second;
        };
        // Data ranges include their last code point while std::fill stops before its end, hence
        // the + 1: a line for 0041..005A fills 26 entries.
        for (const auto& line : ReadUcdFile(dir / "GeneralCategory.txt"))
            std::fill(d.Category.begin() + line.First, d.Category.begin() + line.Last + 1,
                      lookup(line.Fields.at(0)));
        for (const auto& line : ReadUcdFile(dir / "Scripts.txt"))
            std::fill(d.Script.begin() + line.First, d.Script.begin() + line.Last + 1,
                      lookup(SquashName(line.Fields.at(0))));
        int block = 0;
        // The property comes from the position of the line, not from its name: the first line
        // gives ordinal 142, the second 143. This holds only while the enum follows the order of
        // the file, which BlocksAreTheMembersInOrder checks by name.
        for (const auto& line : ReadUcdFile(dir / "Blocks.txt")) {
            d.BlockNames.push_back(line.Fields.at(0));
            std::fill(d.Block.begin() + line.First, d.Block.begin() + line.Last + 1,
                      static_cast<TUnicodeProperty>(static_cast<int>(upInBasicLatin) + block++));
        }
        // Field 0 is the upper case and field 1 the lower case, and either may be empty. A line
        // such as "0061 ; 0041 ;" still has a field 1, because ReadUcdFile appends an empty field
        // after a trailing semicolon; otherwise at(1) would throw.
        for (const auto& line : ReadUcdFile(dir / "CaseMapping.txt")) {
            if (!line.Fields.at(0).empty())
                d.Upper[line.First] =
                    static_cast<char32_t>(std::stoul(line.Fields[0], nullptr, 16));
            if (!line.Fields.at(1).empty())
                d.Lower[line.First] =
                    static_cast<char32_t>(std::stoul(line.Fields[1], nullptr, 16));
        }
        return d;
    }();
    return ucd;
}

class UnicodeDataTest : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so the tests of this fixture can use Ucd()
    // and the data files without checking for them again.
    void SetUp() override {
        if (UcdDirectory().empty()) GTEST_SKIP() << "../shared/ucd-6.2.0 is not present";
    }
};

TEST_F(UnicodeDataTest, BlocksAreTheMembersInOrder) {
    const TUcd& ucd = Ucd();
    // An ASSERT, since the loop below indexes BlockNames up to UnicodeBlockCount and would read
    // past the end of a shorter list.
    ASSERT_EQ(ucd.BlockNames.size(), static_cast<std::size_t>(UnicodeBlockCount));
    for (int i = 0; i < UnicodeBlockCount; ++i)
        EXPECT_EQ(Named("In" + SquashName(ucd.BlockNames[i])),
                  static_cast<TUnicodeProperty>(static_cast<int>(upInBasicLatin) + i))
            << ucd.BlockNames[i];
}

TEST_F(UnicodeDataTest, EveryCodePointHasTheCategoryScriptAndBlockOfTheData) {
    const TUcd& ucd = Ucd();
    TMismatches bad;
    for (char32_t ch = 0; ch < CodePointCount; ++ch) {
        const TUnicodeProperty category = ucd.Category[ch];
        const TUnicodeProperty script = ucd.Script[ch];
        const TUnicodeProperty block = ucd.Block[ch];
        bad.Same(GetCategoryProperty(ch), category, ch, "category");
        bad.Same(GetScriptProperty(ch), script, ch, "script");
        bad.Same(FindBlockProperty(ch), block, ch, "block");
        // The same facts through IsUnicodeProperty, and one property that
        // must not hold (the next category).
        bad.True(IsUnicodeProperty(ch, category) && IsUnicodeProperty(ch, script) &&
                     IsUnicodeProperty(ch, block) && IsUnicodeProperty(ch, MajorCategory(category)),
                 ch, "IsUnicodeProperty denies one of its own properties");
        // The next ordinal is the next category, except after upZs (37), where 38 is upunKnown, a
        // script. Wrapping round to upCc (7) keeps the question among the categories.
        const auto other = static_cast<TUnicodeProperty>(
            category == upZs ? static_cast<int>(upCc) : static_cast<int>(category) + 1);
        bad.True(!IsUnicodeProperty(ch, other), ch, "IsUnicodeProperty grants the next category");
        const bool cased = category == upLl || category == upLt || category == upLu;
        bad.True(IsUnicodeProperty(ch, upLC) == cased, ch, "L& disagrees with Ll/Lt/Lu");
    }
    EXPECT_EQ(bad.Count(), 0);
}

// Only Ll maps to upper case and only Lu to lower case; the data's mappings
// for titlecase letters, U+0345, Roman numerals and circled letters are left
// out on purpose.
TEST_F(UnicodeDataTest, CaseMappingFollowsTheDataForLlAndLuOnly) {
    const TUcd& ucd = Ucd();
    TMismatches bad;
    int mapped = 0;
    for (char32_t ch = 0; ch < CodePointCount; ++ch) {
        const TUnicodeProperty category = ucd.Category[ch];
        const char32_t upper = category == upLl ? ucd.Upper[ch] : ch;
        const char32_t lower = category == upLu ? ucd.Lower[ch] : ch;
        // Adds one for a code point that changes in either direction, as the comparison yields 0
        // or 1.
        mapped += upper != ch || lower != ch;
        bad.Same(ToUpperCodePoint(ch), upper, ch, "upper case");
        bad.Same(ToLowerCodePoint(ch), lower, ch, "lower case");
    }
    EXPECT_EQ(bad.Count(), 0);
    EXPECT_GT(mapped, 1500);  // guards against a data file that read as empty
}

// Simple case folding is CaseFolding.txt's C and S lines; a fold set is every
// code point with the same fold.
TEST_F(UnicodeDataTest, SimpleCaseFoldingFollowsTheData) {
    std::vector<char32_t> fold(CodePointCount);
    for (char32_t ch = 0; ch < CodePointCount; ++ch) fold[ch] = ch;
    // Lines with other statuses are passed over. The full folds (F) may give several characters,
    // as for U+00DF, and stoul would take only the first of them; with no C or S line, U+00DF
    // stays its own fold.
    for (const auto& line : ReadUcdFile(UcdDirectory() / "CaseFolding.txt"))
        if (line.Fields.at(0) == "C" || line.Fields.at(0) == "S")
            fold[line.First] = static_cast<char32_t>(std::stoul(line.Fields.at(1), nullptr, 16));
    TMismatches bad;
    for (char32_t ch = 0; ch < CodePointCount; ++ch) {
        bad.Same(SimpleCaseFold(ch), fold[ch], ch, "simple case fold");
        // Each set must contain the character itself, hold only characters with its fold, and
        // begin with the fold. For U+004B the fold is U+006B, so Members[0] has to be U+006B. An
        // empty set leaves self false, and the check then fails without reading Members[0].
        const TCaseFoldSet set = CaseFoldSet(ch);
        bool self = false;
        for (int i = 0; i < set.Count; ++i) {
            self = self || set.Members[i] == ch;
            bad.Same(fold[set.Members[i]], fold[ch], ch, "fold set member");
        }
        bad.True(self && set.Members[0] == fold[ch], ch, "fold set without the character");
    }
    EXPECT_EQ(bad.Count(), 0);
    const TCaseFoldSet k = CaseFoldSet(U'K');
    EXPECT_EQ(k.Count, 3);  // k, K and the Kelvin sign
}

// The binary properties and the Script_Extensions sets hold exactly the code
// points the data lists (a script's set: those listing it, and those of the
// script that list none).
TEST_F(UnicodeDataTest, BinaryPropertiesAndScriptExtensionsFollowTheData) {
    std::vector<bool> space(CodePointCount), greek(CodePointCount), listed(CodePointCount);
    for (const auto& line : ReadUcdFile(UcdDirectory() / "BinaryProperties.txt"))
        if (line.Fields.at(0) == "White_Space")
            for (char32_t ch = line.First; ch <= line.Last; ++ch) space[ch] = true;
    // A code point may appear on several lines, one script on each. Any line marks it as listed,
    // but only a Greek line puts it in the Greek set.
    for (const auto& line : ReadUcdFile(UcdDirectory() / "ScriptExtensions.txt"))
        for (char32_t ch = line.First; ch <= line.Last; ++ch) {
            listed[ch] = true;
            if (line.Fields.at(0) == "Greek") greek[ch] = true;
        }
    TUnicodeProperty whiteSpace, wspace;
    // ASSERT because both variables are uninitialised until a lookup succeeds, and they are read
    // right after. The short alias must lead to the same property as the long name.
    ASSERT_TRUE(FindBinaryProperty(u"White_Space", whiteSpace));
    ASSERT_TRUE(FindBinaryProperty(u"wspace", wspace));
    EXPECT_EQ(whiteSpace, wspace);
    const TUnicodeProperty scxGreek = ScriptExtensionsProperty(upGreek);
    TMismatches bad;
    for (char32_t ch = 0; ch < CodePointCount; ++ch) {
        bad.True(IsUnicodeProperty(ch, whiteSpace) == space[ch], ch, "White_Space");
        // An explicit list replaces the script: a listed code point counts only if Greek is among
        // its lines, even when its own script is Greek. One without a list falls back to its
        // script.
        const bool inGreek = listed[ch] ? greek[ch] : GetScriptProperty(ch) == upGreek;
        bad.True(IsUnicodeProperty(ch, scxGreek) == inGreek, ch, "scx=Greek");
    }
    EXPECT_EQ(bad.Count(), 0);
    TUnicodeProperty p;
    EXPECT_FALSE(FindBinaryProperty(u"Other_Alphabetic", p));  // contributory: left out
    EXPECT_FALSE(FindBinaryProperty(u"NoSuchProperty", p));
}

// The expected values are written out here, so these facts are checked even where the data folder
// is absent and the sweeps skip. The rows above U+10FFFF require the lookups to accept any 32-bit
// value, answering unassigned, unknown and unmapped.
TEST(UnicodePropTest, CodePointFacts) {
    struct Case {
        char32_t Ch;
        TUnicodeProperty Category, Script;
        char32_t Upper, Lower;
    } cases[] = {
        {0x0041, upLu, upLatin, 0x0041, 0x0061},
        {0x0061, upLl, upLatin, 0x0041, 0x0061},
        {0x0130, upLu, upLatin, 0x0130, 0x0069},  // dotted capital I
        {0x0131, upLl, upLatin, 0x0049, 0x0131},  // dotless small i
        {0x00DF, upLl, upLatin, 0x00DF, 0x00DF},  // sharp s has no simple upper case
        {0x01C5, upLt, upLatin, 0x01C5, 0x01C5},  // titlecase: neither mapping applies
        {0x10428, upLl, upDeseret, 0x10400, 0x10428},
        {0x10400, upLu, upDeseret, 0x10400, 0x10428},
        {0x0378, upCn, upunKnown, 0x0378, 0x0378},
        {0x20BA, upSc, upCommon, 0x20BA, 0x20BA},   // added in 6.2
        {0x2066, upCn, upunKnown, 0x2066, 0x2066},  // added in 6.3
        {0x061C, upCn, upunKnown, 0x061C, 0x061C},  // added in 6.3
        {0x180E, upZs, upMongolian, 0x180E, 0x180E},
        {0x0022, upPo, upCommon, 0x0022, 0x0022},
        {0x0080, upCc, upCommon, 0x0080, 0x0080},
        {0x00A3, upSc, upCommon, 0x00A3, 0x00A3},
        {0x0250, upLl, upLatin, 0x2C6F, 0x0250},
        {0x0301, upMn, upInherited, 0x0301, 0x0301},
        {0x2160, upNl, upLatin, 0x2160, 0x2160},  // has a lower case in the data, not here
        {0x3042, upLo, upHiragana, 0x3042, 0x3042},
        {0x30A2, upLo, upKatakana, 0x30A2, 0x30A2},
        {0xD800, upCs, upunKnown, 0xD800, 0xD800},
        {0xE000, upCo, upunKnown, 0xE000, 0xE000},
        {0x10FFFF, upCn, upunKnown, 0x10FFFF, 0x10FFFF},
        {0x110000, upCn, upunKnown, 0x110000, 0x110000},  // beyond Unicode
        {0xFFFFFFFF, upCn, upunKnown, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        // Names the code point in any failure below, as the expectations themselves do not print
        // it.
        SCOPED_TRACE(Hex(c.Ch));
        EXPECT_EQ(GetCategoryProperty(c.Ch), c.Category);
        EXPECT_EQ(GetScriptProperty(c.Ch), c.Script);
        EXPECT_EQ(ToUpperCodePoint(c.Ch), c.Upper);
        EXPECT_EQ(ToLowerCodePoint(c.Ch), c.Lower);
        // Must be zero for every row, including U+00DF and U+0130, whose full case folding has two
        // characters.
        EXPECT_EQ(GetUnicodeRecord(c.Ch).Fold[1], 0);
    }
}

// upInBasicLatin is also the answer for code points in no block, so U+2FFFF and U+110000 report
// the same block as U+0000, and IsUnicodeProperty grants it to them too. The rows around U+08A0
// pin the exact edge where a gap ends.
TEST(UnicodePropTest, BlocksAndTheGapsBetweenThem) {
    struct Case {
        char32_t Ch;
        TUnicodeProperty Block;
    } cases[] = {
        {0x0000, upInBasicLatin},
        {0x007F, upInBasicLatin},
        {0x0080, upInLatin1Supplement},
        {0x0870, upInBasicLatin},  // between Mandaic and Arabic Extended-A
        {0x089F, upInBasicLatin},
        {0x08A0, upInArabicExtendedA},
        {0x3042, upInHiragana},
        {0xFFFF, upInSpecials},
        {0x10000, upInLinearBSyllabary},
        {0x2FFFF, upInBasicLatin},
        {0xE0000, upInTags},
        {0x10FFFF, upInSupplementaryPrivateUseAreaB},
        {0x110000, upInBasicLatin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindBlockProperty(c.Ch), c.Block) << Hex(c.Ch);
        EXPECT_TRUE(IsUnicodeProperty(c.Ch, c.Block)) << Hex(c.Ch);
    }
}

// Puts scripts, single and major categories, L& and blocks through the one function.
// upKatakanaOrHiragana is a script value of its own, not the union of the two, so the Katakana
// letter U+30A2 is denied it.
TEST(UnicodePropTest, IsUnicodePropertyFamilies) {
    struct Case {
        char32_t Ch;
        TUnicodeProperty Property;
        bool Expected;
    } cases[] = {
        {0x3042, upHiragana, true},
        {0x30A2, upKatakana, true},
        {0x0030, upCommon, true},
        {0x3042, upKatakana, false},
        {0x30A2, upKatakanaOrHiragana, false},
        {0x0378, upunKnown, true},
        {0x0041, upunKnown, false},
        {0x0041, upL, true},
        {0x0041, upLu, true},
        {0x0041, upLC, true},
        {0x01C5, upLC, true},
        {0x02B0, upLC, false},  // Lm is not cased
        {0x0041, upN, false},
        {0x0663, upN, true},
        {0x0663, upNd, true},
        {0x0378, upC, true},
        {0x0378, upCn, true},
        {0x2028, upZ, true},
        {0x0041, upInBasicLatin, true},
        {0x00C0, upInBasicLatin, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUnicodeProperty(c.Ch, c.Property), c.Expected)
            << Hex(c.Ch) << " " << NameOf(c.Property);
}

TEST(UnicodePropTest, MajorCategoryOfEveryCategory) {
    // The position of a letter is the ordinal of its major category, C being 0 and Z being 6. For
    // upNd the name is "Nd", N is at position 3, and so the result must be the property with
    // ordinal 3.
    const std::string letters = "CLMNPSZ";
    for (int p = static_cast<int>(upCc); p <= static_cast<int>(upZs); ++p) {
        const auto category = static_cast<TUnicodeProperty>(p);
        const std::string name = NameOf(category);
        EXPECT_EQ(MajorCategory(category), static_cast<TUnicodeProperty>(letters.find(name[0])))
            << name;
    }
    // Values that are not two-letter categories come back unchanged, be it a major category or a
    // script.
    EXPECT_EQ(MajorCategory(upL), upL);
    EXPECT_EQ(MajorCategory(upLatin), upLatin);
}

TEST(UnicodePropTest, NameListHoldsEveryMemberOnceSorted) {
    const auto& names = UnicodePropertyNames();
    // One name for each of the ordinals 0 to 361, and one more because upLC is listed under two.
    ASSERT_EQ(names.size(), 363u);
    std::vector<int> seen(UnicodePropertyCount, 0);
    for (const auto& entry : names) ++seen[static_cast<int>(entry.second)];
    for (int p = 0; p < UnicodePropertyCount; ++p)
        EXPECT_EQ(seen[p], p == static_cast<int>(upLC) ? 2 : 1) << p;
    // The list is ordered without regard to ASCII case, so names are raised before comparing. A
    // plain comparison would want "InTags" before "Inherited", since T sorts below h; raised, H
    // comes before T. The strict less-than also rules out two names that differ only in case.
    auto upper = [](const std::u16string& s) {
        std::u16string u(s);
        for (auto& c : u)
            if (c >= u'a' && c <= u'z') c -= 32;
        return u;
    };
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(upper(names[i - 1].first), upper(names[i].first))
            << Narrow(names[i - 1].first) << " / " << Narrow(names[i].first);
    EXPECT_EQ(&names, &UnicodePropertyNames());  // built once
}

TEST(UnicodePropTest, FindUnicodePropertyIgnoresCaseOnly) {
    struct Case {
        const char16_t* Name;
        bool Found;
        TUnicodeProperty Property;
    } cases[] = {
        {u"Lu", true, upLu},
        {u"lu", true, upLu},
        {u"LU", true, upLu},
        {u"L&", true, upLC},
        {u"LC", true, upLC},
        {u"l", true, upL},
        {u"unknown", true, upunKnown},
        {u"InGreekAndCoptic", true, upInGreekandCoptic},
        {u"inphagspa", true, upInPhagspa},
        {u"Common", true, upCommon},
        {u"InSupplementaryPrivateUseAreaB", true, upInSupplementaryPrivateUseAreaB},
        {u"C", true, upC},
        {u"", false, upC},
        {u"upLu", false, upC},
        {u"Lux", false, upC},
        {u"L", true, upL},
        {u"Greek And Coptic", false, upC},
        {u"IsAlpha", false, upC},
        {u"Latın", false, upC},  // U+0131 is not an ASCII i
    };
    for (const Case& c : cases) {
        TUnicodeProperty p = upZs;  // left alone when nothing is found
        EXPECT_EQ(FindUnicodeProperty(c.Name, p), c.Found) << Narrow(c.Name);
        // No row expects upZs, so finding it afterwards shows that a failed lookup wrote nothing.
        // The Property column is ignored in rows that are not found.
        EXPECT_EQ(p, c.Found ? c.Property : upZs) << Narrow(c.Name);
    }
    TUnicodeProperty p = upZs;  // the name is the whole view, not up to a U+0000
    // The length is given explicitly because a view built from the literal alone would end at the
    // U+0000 and look up "L", which exists.
    EXPECT_FALSE(FindUnicodeProperty(std::u16string_view(u"L\0", 2), p));
}

}  // namespace
}  // namespace matchwright::unicode
