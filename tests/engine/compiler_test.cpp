// The NFA builder and the optimisation facts: pattern -> compact dump of the
// automaton, pattern -> match lengths, pattern -> recorded facts, the three
// queries on parsed patterns and on hand-made fact lists, group links, deep
// trees and what a compilation leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codes.h"
#include "groups.h"
#include "nfa.h"
#include "optimizedata.h"
#include "parser.h"
#include "velregexp.h"
#include "velregexpconst.h"

namespace matchwright::engine {
namespace {

constexpr const char* kKindNames[] = {
    "Normal",   "Char",    "Empty",      "Star",         "Plus",        "Bound",         "Loop",
    "LoopExit", "LoopEnd", "GroupBegin", "GroupEnd",     "KeepPattern", "NoBackTrack",   "MatchEnd",
    "End",      "GoSub",   "AheadMatch", "AheadNoMatch", "BehindMatch", "BehindNoMatch", "IfMatch",
    "IfThen",   "Callout", "Define",     "Fail",         "Prune",       "Skip",          "Mark",
    "Then",     "Commit",  "Accept",
};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(nkAccept) + 1);
constexpr const char* kLoopKindNames[] = {"", " lazy", " simple", " poss", " any", " comb"};
constexpr const char* kFactKindNames[] = {"normal",   "lead",     "tail",    "linehead",
                                          "linetail", "texthead", "texttail"};

std::string CodeText(const TRECode* c) {
    if (auto* ch = As<TRECharCode>(c)) return Utf16ToUtf8(ch->FStrings);
    if (auto* lit = As<TRELiteralCode>(c)) return Utf16ToUtf8(lit->FStrings);
    if (As<TREAnyCharCode>(c)) return ".";
    if (As<TRELineHeadCode>(c)) return "^";
    if (As<TRELineTailCode>(c)) return "$";
    if (As<TRETextHeadCode>(c)) return "\\A";
    if (As<TRETextTailCode>(c)) return "\\Z";
    if (As<TRETextEndCode>(c)) return "\\z";
    if (As<TREBoundaryCode>(c)) return "\\b";
    if (As<TREDigitCharCode>(c)) return "\\d";
    if (As<TRECombiningSequence>(c)) return "\\X";
    if (As<TRECharClassCode>(c)) return "[]";
    if (auto* ref = As<TREReferenceCode>(c)) return "\\" + std::to_string(ref->FGroupIndex);
    if (auto* cond = As<TREIfThenReferenceCode>(c))
        return "(" + std::to_string(cond->FGroupIndex) + ")";
    if (auto* callout = As<TRECalloutCode>(c))
        return "C" + std::to_string(callout->FData.CalloutNumber);
    return "?";
}

// One transition: Kind(code)>target, then the extend target (x), the counts
// ({min,max}, * for unbounded) or the THEN count (#), the loop kind when not
// greedy, the group index (g) when not 0 and "br" for FInBranch; each only
// where the kind uses it.
std::string TransitionText(const TRENFAState& t) {
    std::string s = kKindNames[static_cast<int>(t.FKind)];
    if (t.FCode != nullptr) s += "(" + CodeText(t.FCode) + ")";
    s += ">" + std::to_string(t.FTransitTo);
    switch (t.FKind) {
        case nkStar:
        case nkPlus:
        case nkBound:
        case nkLoop:
        case nkBehindMatch:
        case nkBehindNoMatch:
            s += " x" + std::to_string(t.FExtendTo) + " {" + std::to_string(t.FMin) + "," +
                 (t.FMax == kUnboundedCount ? std::string("*") : std::to_string(t.FMax)) + "}";
            break;
        case nkNoBackTrack:
        case nkAheadMatch:
        case nkAheadNoMatch:
        case nkIfMatch:
        case nkDefine: s += " x" + std::to_string(t.FExtendTo); break;
        case nkThen: s += " x" + std::to_string(t.FExtendTo) + " #" + std::to_string(t.FMin); break;
        default: break;
    }
    s += kLoopKindNames[static_cast<int>(t.FMatchKind)];
    if (t.FGroupIndex != 0) s += " g" + std::to_string(t.FGroupIndex);
    if (t.FInBranch) s += " br";
    return s;
}

// Every state on a line of its own: "n: first | second | ...".
std::string Dump(const TVelRegExp& re) {
    std::string out;
    const TREStateList& states = *re.FStateList;
    for (int n = 0; n < states.Count(); ++n) {
        out += std::to_string(n) + ":";
        const char* sep = " ";
        for (const TRENFAState* t = states[n]; t != nullptr; t = t->FNext) {
            out += sep + TransitionText(*t);
            sep = " | ";
        }
        out += "\n";
    }
    return out;
}

std::string FactText(const TREOptimizeData& f) {
    return std::string(kFactKindNames[static_cast<int>(f.FKind)]) + "(" + CodeText(f.FCode) +
           ") L" + std::to_string(f.FBranchLevel) + " @" + std::to_string(f.FOffset);
}

std::string Facts(const TREOptimizeDataCollection& facts) {
    std::string out;
    for (int i = 0; i < facts.Count(); ++i) out += (i ? ", " : "") + FactText(*facts.GetItem(i));
    return out;
}

std::string Facts(const TREOptimizeDataList& facts) {
    std::string out;
    for (const TREOptimizeData* f : facts) out += (out.empty() ? "" : ", ") + FactText(*f);
    return out;
}

// A pattern compiled the way TVelRegExp::Compile does it: parse, build the
// automaton, keep the engine object (which owns the result) and the group
// lengths the builder worked out.
struct TCompiled {
    std::unique_ptr<TVelRegExp> re = std::make_unique<TVelRegExp>();
    std::vector<TREMatchLenStateRec> groupLen;
};

TCompiled Compile(const std::string& pattern, TOptimizeKind kind = opBoth) {
    TCompiled c;
    c.re->SetOptimizeKind(kind);
    c.re->SetExpression(Utf8ToUtf16(pattern));
    TREParser parser(c.re.get(), c.re->FExpression);
    parser.Parse();
    TRENFA nfa(c.re.get());
    nfa.Compile(parser.HasGoSub());
    c.groupLen = nfa.GroupMatchLen();
    return c;
}

// ---------------------------------------------------------------------------
// The automaton

struct AutomatonCase {
    const char* pattern;
    const char* dump;
    TOptimizeKind kind = opBoth;
};

const AutomatonCase kAutomatonCases[] = {
    // Leaves, concatenation, alternation, groups.
    {"", "0: Empty>1\n1: End>-1\n"},
    {"a.c", "0: Char(a)>3\n1: End>-1\n2: Char(c)>1\n3: Normal(.)>2\n"},
    {"a|b|c", "0: Char(a)>1 br | Char(b)>1 br | Char(c)>1 br\n1: End>-1\n"},
    {"(a)", "0: GroupBegin>2 g1\n1: End>-1\n2: Char(a)>3 g1\n3: GroupEnd>1 g1\n"},
    {"(?<n>a)|(?<n>b)",
     "0: GroupBegin>4 g1 br | GroupBegin>2 g2 br\n1: End>-1\n2: Char(b)>3 g2 br\n"
     "3: GroupEnd>1 g2 br\n4: Char(a)>5 g1 br\n5: GroupEnd>1 g1 br\n"},
    // An alternation that is a whole alternative is part of the outer one.
    {"x(?:a|(?:b|c))", "0: Char(x)>2\n1: End>-1\n2: Char(a)>1 br | Char(b)>1 br | Char(c)>1 br\n"},
    // Repeats: the skip of ? comes after the body; simple repeats carry
    // their exit as extend target; loops put LoopExit before the body.
    {"a?", "0: Char(a)>1 | Empty>1\n1: End>-1\n"},
    {"ab*", "0: Char(a)>2\n1: End>-1\n2: Star(b)>1 x1 {0,*}\n"},
    {"x+y", "0: Plus(x)>2 x2 {1,*}\n1: End>-1\n2: Char(y)>1\n"},
    {"a{2,3}", "0: Bound(a)>1 x1 {2,3}\n1: End>-1\n"},
    {".*", "0: Star(.)>1 x1 {0,*} any\n1: End>-1\n"},
    {"\\X*", "0: Star(\\X)>1 x1 {0,*} comb\n1: End>-1\n"},
    {"a*?b",
     "0: Loop>3 x4 {0,*} lazy\n1: End>-1\n2: Char(b)>1\n3: LoopExit>2 | Char(a)>4\n"
     "4: LoopEnd>3\n"},
    {"a++", "0: Loop>2 x3 {1,*} poss\n1: End>-1\n2: LoopExit>1 | Char(a)>3\n3: LoopEnd>2\n"},
    {"(ab)*",
     "0: Loop>2 x3 {0,*}\n1: End>-1\n2: LoopExit>1 | GroupBegin>4 g1\n3: LoopEnd>2\n"
     "4: Char(ab)>5 g1\n5: GroupEnd>3 g1\n"},
    {"(?:ab){2,}", "0: Loop>2 x3 {2,*}\n1: End>-1\n2: LoopExit>1 | Char(ab)>3\n3: LoopEnd>2\n",
     opNone},
    // Atomic group, \K, look-around.
    {"(?>a)b", "0: NoBackTrack>3 x4\n1: End>-1\n2: Char(b)>1\n3: Char(a)>4\n4: MatchEnd>2\n"},
    {"a\\Kb", "0: Char(a)>2\n1: End>-1\n2: KeepPattern>3\n3: Char(b)>1\n"},
    {"(?=abc)x", "0: AheadMatch>3 x4\n1: End>-1\n2: Char(x)>1\n3: Char(abc)>4\n4: MatchEnd>2\n"},
    {"(?!a)b", "0: AheadNoMatch>3 x4\n1: End>-1\n2: Char(b)>1\n3: Char(a)>4\n4: MatchEnd>2\n"},
    {"(?<=ab)c",
     "0: BehindMatch>3 x4 {2,2}\n1: End>-1\n2: Char(c)>1\n3: Char(ab)>4\n4: MatchEnd>2\n"},
    {"(?<!a|bc)d",
     "0: BehindNoMatch>3 x4 {1,2}\n1: End>-1\n2: Char(d)>1\n"
     "3: Char(a)>4 br | Char(bc)>4 br\n4: MatchEnd>2\n"},
    // The look-behind's length is its body's, also after an ACCEPT compiled
    // before it.
    {"(?<=ab)c|d(*ACCEPT)",
     "0: BehindMatch>4 x5 {2,2} br | Char(d)>2 br\n1: End>-1\n2: Accept>1 br\n"
     "3: Char(c)>1 br\n4: Char(ab)>5 br\n5: MatchEnd>3 br\n"},
    // Calls, back-references, callouts.
    {"(?1)(a)",
     "0: GoSub>2 g1\n1: End>-1\n2: GroupBegin>3 g1\n3: Char(a)>4 g1\n"
     "4: GroupEnd>1 g1\n"},
    {"a(?R)?b", "0: Char(a)>3\n1: End>-1\n2: Char(b)>1\n3: GoSub>2 | Empty>2\n"},
    {"(a)\\1",
     "0: GroupBegin>3 g1\n1: End>-1\n2: Normal(\\1)>1\n3: Char(a)>4 g1\n"
     "4: GroupEnd>2 g1\n"},
    {"(?C1)a", "0: Callout(C1)>2\n1: End>-1\n2: Char(a)>1\n"},
    // Conditionals: the condition ends at a state whose chain is MatchEnd,
    // then the yes-branch, then the no-branch (or the skip).
    {"(?(1)ab|c)(a)",
     "0: IfMatch>3 x4\n1: End>-1\n2: GroupBegin>7 g1\n3: Normal((1))>4\n"
     "4: MatchEnd>2 | IfThen>6 | IfThen>5\n5: Char(c)>2\n6: Char(ab)>2\n7: Char(a)>8 g1\n"
     "8: GroupEnd>1 g1\n"},
    {"(?(?=a)ab)",
     "0: IfMatch>2 x3\n1: End>-1\n2: AheadMatch>4 x5\n"
     "3: MatchEnd>1 | IfThen>6 | Empty>1\n4: Char(a)>5\n5: MatchEnd>3\n"
     "6: Char(ab)>1\n"},
    {"(?(DEFINE)(a))(?1)",
     "0: Define>3 x2\n1: End>-1\n2: GoSub>1 g1\n3: GroupBegin>5 g1\n"
     "4: MatchEnd>2\n5: Char(a)>6 g1\n6: GroupEnd>4 g1\n"},
    // Verbs: the name index rides in the group index (-1: no name).
    {"(*FAIL)", "0: Fail>1\n1: End>-1\n"},
    {"(*PRUNE)(*SKIP)(*MARK:m)(*COMMIT)",
     "0: Prune>4 g-1\n1: End>-1\n2: Commit>1 g-1\n3: Mark>2\n4: Skip>3 g-1\n"},
    {"a(*THEN)b|c",
     "0: Char(a)>3 br | Char(c)>1 br\n1: End>-1\n2: Char(b)>1 br\n3: Then>2 x0 #0 g-1 br\n"},
    // A nested alternation at the same entry shares the record: one THEN count.
    {"(?:x(*THEN)|y(*THEN:n))z|w",
     "0: Char(x)>4 br | Char(y)>3 br | Char(w)>1 br\n1: End>-1\n2: Char(z)>1 br\n"
     "3: Then>2 x0 #0 br\n4: Then>2 x0 #1 g-1 br\n"},
    {"(*THEN)x", "0: Then>2 x-1 #0 g-1\n1: End>-1\n2: Char(x)>1\n"},
    // ACCEPT goes to the pattern's exit, whatever the construct's exit.
    {"a(*ACCEPT)bc", "0: Char(a)>3\n1: End>-1\n2: Char(bc)>1\n3: Accept>1\n"},
    {"(a(*ACCEPT))",
     "0: GroupBegin>2 g1\n1: End>-1\n2: Char(a)>4 g1\n3: GroupEnd>1 g1\n4: Accept>1 g1\n"},
};

TEST(CompilerTest, AutomatonOfEveryConstruct) {
    for (const AutomatonCase& c : kAutomatonCases) {
        TCompiled compiled = Compile(c.pattern, c.kind);
        EXPECT_EQ(Dump(*compiled.re), c.dump) << "pattern: " << c.pattern;
        EXPECT_EQ(compiled.re->FEntryState, 0);
        EXPECT_EQ(compiled.re->FExitState, 1);
    }
}

TEST(CompilerTest, BranchCountCountsEveryAlternative) {
    struct Case {
        const char* pattern;
        int branchCount;
    };
    const Case cases[] = {
        {"abc", 0},
        {"a|b|c", 3},
        {"(?:a|b)(?:c|d)", 4},
        {"a|(?:b|c)x", 4},
        {"x(?:a|(?:b|c))", 3},
        // Alternations in optional pieces take no level.
        {"(?:a|b)?(?=c|d)(?<!e|f)", 0},
        {"(?:a|b)+", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compile(c.pattern).re->FBranchCount, c.branchCount) << "pattern: " << c.pattern;
}

TEST(CompilerTest, LoopListHoldsEveryRepeatTransitionInCompileOrder) {
    TCompiled c = Compile("a*b+c{2}(?:d)*?(e)+f?");
    std::string kinds;
    for (const TRENFAState* t : *c.re->FLooptList)
        kinds += kKindNames[static_cast<int>(t->FKind)] + std::string(" ");
    EXPECT_EQ(kinds, "Star Plus Bound Loop Loop ");
}

// ---------------------------------------------------------------------------
// Lengths

struct LengthCase {
    const char* pattern;
    int min, max;
    TOptimizeKind kind = opBoth;
};

const LengthCase kLengthCases[] = {
    {"", 0, 0},
    {"abc", 3, 3},
    {"a|bc", 1, 2},
    {"(?:ab|cd)e", 3, 3},
    {"(a)", 1, 1},
    {"a?", 0, 1},
    {"(?:ab)?c", 1, 3},
    {"a*", 0, -1},
    {"a+", 1, -1},
    {"a{2,3}", 2, 3},
    {"a{2,}", 2, -1},  // the open upper bound of a brace leaves the maximum open
    {"\\d{3}x", 4, 4},
    {"(?:ab){2,}", 4, -1, opNone},  // an open upper count is unbounded
    {"(?:ab){2,3}", 4, 6, opNone},
    {"^a$\\b\\z", 1, 1},  // anchors are zero-width
    {"(?=abc)x", 1, 1},   // look-around bodies count nothing
    {"(?<=ab)c", 1, 1},
    {"(?(DEFINE)(abc))x", 1, 1},
    {"(a)\\1", 1, -1},    // a back-reference leaves the minimum, opens the maximum
    {"(a)\\1+", -1, -1},  // ... but repeated it makes the minimum undetermined
    {"(?1)(a)", 2, 2},    // the pre-pass gives the call its group's length
    {"(a)(?1)", 2, 2},
    {"a(?R)?b", 2, -1},    // the whole pattern's length is open while it is compiled
    {"(a(?1)?b)", 2, -1},  // so is a group's inside itself
    // The pre-pass meets (?1) before group 1 and (?2) before group 2: both
    // unknown there, so group 1's maximum stays open.
    {"(?1)(a(?2))(bc)", 6, -1},
    // A conditional counts as an alternation of its branches.
    {"(?(1)ab|c)(a)", 2, 3},
    {"(?(?=x)abc)", 0, 3},
    // A match may end at an (*ACCEPT): the minimum is the shorter of the way
    // through and the way to an ACCEPT; the maximum counts the way through.
    {"a(*ACCEPT)bc", 1, 3},
    {"a(*ACCEPT)b{3}", 1, 4},
    {"a(*ACCEPT)(?1)(bcd)", 1, 7},
    {"(?:a(*ACCEPT)){3}", 1, 3},  // reached in the first iteration
    {"(?:a(*ACCEPT)|bcd)e", 1, 4},
    {"(?:bcd|a(*ACCEPT))e", 1, 4},  // the same, whichever alternative compiles first
    {"x(?=ab(*ACCEPT))", 1, 1},     // an ACCEPT in a look-ahead ends the match too
    // Inside a call an ACCEPT ends the call: the call counts the group from
    // 1 to 3 characters, and the group itself, reached directly, accepts.
    {"(?1)x(a(*ACCEPT)bc)", 3, 7},
    // Sums and products saturate instead of overflowing.
    {"(?:(?:(?:a{1000}){1000}){1000}){1000}", 2147483647, -1},
};

TEST(CompilerTest, MinimumAndMaximumLength) {
    for (const LengthCase& c : kLengthCases) {
        TCompiled compiled = Compile(c.pattern, c.kind);
        EXPECT_EQ(compiled.re->FMinMatchLength, c.min) << "pattern: " << c.pattern;
        EXPECT_EQ(compiled.re->FMaxMatchLength, c.max) << "pattern: " << c.pattern;
    }
}

// The searcher gives up on texts shorter than the minimum, look-behind tries
// the start positions its lengths allow, and the prefilter skips positions
// and texts by the facts: a minimum too large, a look-behind length too
// small, or a lead or anchor set that misses an alternative loses a match.
TEST(CompilerTest, LengthsAndFactsTheMatcherReliesOn) {
    struct Case {
        const char* pattern;
        const char16_t* subject;
        const char16_t* match;
    };
    const Case cases[] = {
        {"a(*ACCEPT)b{3}", u"a", u"a"},
        {"(?:a(*ACCEPT)){3}", u"a", u"a"},
        {"(?1)x(a(*ACCEPT)bc)", u"axa", u"axa"},
        {"(?<=ab)c|d(*ACCEPT)", u"abc", u"c"},
        {"(a)?(?<=(?(1)xa|b))c", u"bc", u"c"},
        // Levels shared between alternations would offer a, z, b as leads
        // and f, ab as anchors.
        {"(?:a|z|(?:.|b)c)", u"xc", u"xc"},
        {".(?:ab|c)(?:de|f)", u"xcde", u"xcde"},
    };
    for (const Case& c : cases) {
        TVelRegExp re;
        re.SetExpression(Utf8ToUtf16(c.pattern));
        ASSERT_TRUE(re.Exec(c.subject)) << "pattern: " << c.pattern;
        EXPECT_EQ(re.Groups()->Items(0).Strings(), c.match) << "pattern: " << c.pattern;
    }
}

TEST(CompilerTest, GroupLengths) {
    struct Case {
        const char* pattern;
        std::vector<std::pair<int, int>> lengths;  // groups 1, 2, ...
    };
    const Case cases[] = {
        {"(a)", {{1, 1}}},
        {"(a|bcd)(x*)", {{1, 3}, {0, -1}}},
        {"((a)b?)", {{1, 2}, {1, 1}}},
        {"(?(DEFINE)(abc))", {{3, 3}}},
        {"(?=(ab))", {{2, 2}}},
        // Branch reset: the number keeps the length of the group compiled
        // last, the first alternative's, which is also the one a call enters.
        {"(?|(a)|(bc))", {{1, 1}}},
    };
    for (const Case& c : cases) {
        TCompiled compiled = Compile(c.pattern);
        ASSERT_EQ(compiled.groupLen.size(), c.lengths.size() + 1) << "pattern: " << c.pattern;
        EXPECT_EQ(compiled.groupLen[0].Min, 0);
        EXPECT_EQ(compiled.groupLen[0].Max, -1);
        for (std::size_t g = 1; g < compiled.groupLen.size(); ++g) {
            EXPECT_EQ(compiled.groupLen[g].Min, c.lengths[g - 1].first)
                << "pattern: " << c.pattern << " group " << g;
            EXPECT_EQ(compiled.groupLen[g].Max, c.lengths[g - 1].second)
                << "pattern: " << c.pattern << " group " << g;
        }
    }
}

// ---------------------------------------------------------------------------
// Facts

struct FactCase {
    const char* pattern;
    const char* facts;  // in recording order
    TOptimizeKind kind = opBoth;
};

const FactCase kFactCases[] = {
    {"abc", "lead(abc) L0 @0"},
    {"a.c", "lead(a) L0 @0, tail(c) L0 @2"},
    {"x+y", "lead(x) L0 @0, tail(y) L0 @-1"},
    {"(?:ab|cd)e", "lead(cd) L1 @0, lead(ab) L2 @0, tail(e) L0 @2"},
    {"x(?:ab|c)y", "lead(x) L0 @0, normal(c) L1 @1, normal(ab) L2 @1, tail(y) L0 @-1"},
    {"ab(?:c|d)?e.f", "lead(ab) L0 @0, normal(e) L0 @-1, tail(f) L0 @-1"},
    // Anchors.
    {"^a", "lead(^) L0 @0, tail(a) L0 @0"},
    {"\\Aa", "lead(\\A) L0 @0, tail(a) L0 @0"},
    {"a$", "lead(a) L0 @0, linetail($) L0 @1"},
    {"\\Zx|\\z", "texttail(\\z) L1 @0, texttail(\\Z) L2 @0, tail(x) L2 @0"},
    {"\\bfoo", "lead(\\b) L0 @0, tail(foo) L0 @0"},
    {"[ab]c", "lead([]) L0 @0, tail(c) L0 @1"},
    {".x", "tail(x) L0 @1"},      // the dot is not anchored
    {"(?C1)a", "tail(a) L0 @0"},  // callouts give nothing, count nothing
    // Repeats: + and counted repeats with a minimum lead; the rest does not.
    {"\\d+x", "lead(\\d) L0 @0, tail(x) L0 @-1"},
    {"\\d{2}x", "lead(\\d) L0 @0, tail(x) L0 @2"},
    {"\\d{0,2}x", "tail(x) L0 @-1"},
    {".+x", "tail(x) L0 @-1"},
    {"a*b", "tail(b) L0 @-1"},
    {"(?:ab){2}c", "lead(ab) L0 @0, tail(c) L0 @4", opNone},
    {"x(?:ab){2}", "lead(x) L0 @0, tail(ab) L0 @1", opNone},
    // Optional pieces and bodies that run apart record nothing.
    {"(?:^)?a", "tail(a) L0 @-1"},
    {"(?=a)b", "tail(b) L0 @0"},
    {"(?<=a)b", "tail(b) L0 @0"},
    {"(?(DEFINE)(ab))x", "tail(x) L0 @0"},
    {"(?(1)ab|c)(d)", "tail(d) L0 @-1"},
    // Constructs that start or end the block pass that on to their inside.
    {"(a)|b", "lead(b) L1 @0, lead(a) L2 @0"},
    {"(?>ab)c", "lead(ab) L0 @0, tail(c) L0 @2"},
    {"a\\Kb", "lead(a) L0 @0, tail(b) L0 @1"},
    {"((?:b|x(c)))", "lead(x) L1 @0, tail(c) L1 @1, lead(b) L2 @0"},
    // Nothing after an (*ACCEPT).
    {"a(*ACCEPT)bc", "lead(a) L0 @0"},
    {"(?:a|b(*ACCEPT)|c)d", "lead(c) L1 @0, lead(b) L2 @0"},
};

TEST(CompilerTest, FactsRecordedWhileBuilding) {
    for (const FactCase& c : kFactCases) {
        TCompiled compiled = Compile(c.pattern, c.kind);
        EXPECT_EQ(Facts(*compiled.re->FOptimizeData), c.facts) << "pattern: " << c.pattern;
    }
}

// ---------------------------------------------------------------------------
// Queries on compiled patterns

struct QueryCase {
    const char* pattern;
    const char* leads;    // GetLeadCode
    const char* tail;     // GetTailCode; empty for none
    const char* anchors;  // GetAnchorCode
};

const QueryCase kQueryCases[] = {
    {"abc", "lead(abc) L0 @0", "", ""},
    {"a.c", "lead(a) L0 @0", "tail(c) L0 @2", ""},
    {"(?:ab|cd)e", "lead(cd) L1 @0, lead(ab) L2 @0", "tail(e) L0 @2", ""},
    // A dot leaves its alternative without a lead; \d does not.
    {"(?:ab|.)e", "", "tail(e) L0 @-1", ""},
    {"(?:ab|\\d)e", "lead(\\d) L1 @0, lead(ab) L2 @0", "tail(e) L0 @-1", ""},
    {"x(?:ab|.)", "lead(x) L0 @0", "", ""},
    {"(?:^)?a", "", "tail(a) L0 @-1", ""},
    {"x(?:ab|c)y", "lead(x) L0 @0", "tail(y) L0 @-1", "normal(c) L1 @1, normal(ab) L2 @1"},
    // One literal per level; a level without one drops the levels, but the
    // level-0 literal is still offered.
    {".x.(?:ab|c)", "", "", "tail(c) L1 @3, tail(ab) L2 @3, normal(x) L0 @1"},
    {".y(?:ab|.)x", "", "tail(x) L0 @-1", "normal(y) L0 @1"},
    // Alternations do not share levels: each match of these patterns
    // starts with one of the leads and holds one of the anchors offered.
    {"(?:a|z|(?:.|b)c)", "", "", ""},
    {".(?:ab|c)(?:de|f)", "", "",
     "normal(c) L1 @1, normal(ab) L2 @1, tail(f) L3 @-1, tail(de) L4 @-1"},
    {"(?:p|q)x(?:a|b)", "", "", "normal(x) L0 @1"},
};

TEST(CompilerTest, QueriesOnCompiledPatterns) {
    for (const QueryCase& c : kQueryCases) {
        TCompiled compiled = Compile(c.pattern);
        const TREOptimizeDataCollection& facts = *compiled.re->FOptimizeData;
        const int branches = compiled.re->FBranchCount;
        TREOptimizeDataList list;
        facts.GetLeadCode(branches, list);
        EXPECT_EQ(Facts(list), c.leads) << "pattern: " << c.pattern;
        TREOptimizeData* tail = nullptr;
        EXPECT_EQ(facts.GetTailCode(tail), *c.tail != 0) << "pattern: " << c.pattern;
        EXPECT_EQ(tail ? FactText(*tail) : "", c.tail) << "pattern: " << c.pattern;
        facts.GetAnchorCode(branches, list);
        EXPECT_EQ(Facts(list), c.anchors) << "pattern: " << c.pattern;
    }
}

// ---------------------------------------------------------------------------
// Queries on hand-made facts: the selection rules themselves

class QueryRulesTest : public ::testing::Test {
protected:
    TRECode* Char(char16_t c) {
        codes.push_back(std::make_unique<TRECharCode>(&re, c, TREOptions()));
        return codes.back().get();
    }
    TRECode* Literal(const std::u16string& s) {
        codes.push_back(std::make_unique<TRELiteralCode>(&re, s, TREOptions()));
        return codes.back().get();
    }
    TRECode* Dot() {
        codes.push_back(std::make_unique<TREAnyCharCode>(&re, TREOptions()));
        return codes.back().get();
    }

    TVelRegExp re;
    std::vector<std::unique_ptr<TRECode>> codes;
    TREOptimizeDataCollection facts;
    TREOptimizeDataList list;
};

TEST_F(QueryRulesTest, LeadsNeedALevelZeroLeadOrOneOnEveryLevel) {
    facts.Add(Char(u'a'), odkLead, 1, 0);
    facts.Add(Char(u'b'), odkLead, 3, 0);
    facts.Add(Char(u'c'), odkNormal, 2, 0);
    facts.GetLeadCode(3, list);
    EXPECT_EQ(list.Count(), 0) << "level 2 has no lead";
    facts.GetLeadCode(1, list);  // only level 1 is checked; level 3 comes along
    EXPECT_EQ(Facts(list), "lead(a) L1 @0, lead(b) L3 @0");
    facts.Add(Char(u'd'), odkLead, 0, 0);
    facts.GetLeadCode(3, list);
    EXPECT_EQ(Facts(list), "lead(a) L1 @0, lead(b) L3 @0, lead(d) L0 @0");
}

TEST_F(QueryRulesTest, TailIsTheLongestLevelZeroTailFirstAmongEquals) {
    TREOptimizeData* tail = reinterpret_cast<TREOptimizeData*>(1);
    EXPECT_FALSE(facts.GetTailCode(tail));
    EXPECT_EQ(tail, nullptr);
    facts.Add(Literal(u"xyz"), odkTail, 1, 0);  // inside an alternative: not a tail of every match
    facts.Add(Char(u'a'), odkTail, 0, 4);
    facts.Add(Literal(u"bc"), odkTail, 0, 5);
    facts.Add(Literal(u"de"), odkTail, 0, 6);
    facts.Add(Literal(u"fgh"), odkNormal, 0, 7);
    ASSERT_TRUE(facts.GetTailCode(tail));
    EXPECT_EQ(FactText(*tail), "tail(bc) L0 @5");
}

TEST_F(QueryRulesTest, AnchorSlotKeepsLastCharacterOrLongestLiteralRun) {
    // Level 1: a literal pushes out a character and a shorter literal, not
    // an equal one; a character pushes out anything.
    facts.Add(Char(u'a'), odkNormal, 1, 0);
    facts.Add(Literal(u"bc"), odkNormal, 1, 1);
    facts.Add(Literal(u"de"), odkNormal, 1, 3);
    facts.Add(Literal(u"fgh"), odkNormal, 1, 5);
    // Level 2: a character after a literal wins.
    facts.Add(Literal(u"ijk"), odkNormal, 2, 0);
    facts.Add(Char(u'l'), odkNormal, 2, 3);
    // Level 0: tails and leads are not anchors there.
    facts.Add(Char(u'm'), odkLead, 0, 0);
    facts.Add(Char(u'n'), odkTail, 0, 1);
    facts.GetAnchorCode(2, list);
    EXPECT_EQ(Facts(list), "normal(fgh) L1 @5, normal(l) L2 @3");
    facts.GetAnchorCode(0, list);
    EXPECT_EQ(list.Count(), 0);
    facts.Add(Char(u'o'), odkNormal, 0, 2);
    facts.GetAnchorCode(0, list);
    EXPECT_EQ(Facts(list), "normal(o) L0 @2");
    facts.GetAnchorCode(3, list);  // level 3 is empty: only level 0 is left
    EXPECT_EQ(Facts(list), "normal(o) L0 @2");
}

TEST_F(QueryRulesTest, CollectionAccess) {
    EXPECT_EQ(facts.Add(Char(u'a'), odkLead, 0, 0), 0);
    EXPECT_EQ(facts.Add(Dot(), odkNormal, 2, -1), 1);
    EXPECT_EQ(facts.Count(), 2);
    EXPECT_EQ(FactText(*facts.GetItem(1)), "normal(.) L2 @-1");
    EXPECT_THROW(facts.GetItem(2), EVelRegExpRuntime);
    EXPECT_THROW(facts.Delete(-1), EVelRegExpRuntime);
    facts.Delete(0);
    EXPECT_EQ(Facts(facts), "normal(.) L2 @-1");
    facts.Clear();
    EXPECT_EQ(facts.Count(), 0);
}

// ---------------------------------------------------------------------------
// Groups, ownership, recompilation, deep trees

TEST(CompilerTest, GroupTransitionsAndSameNamedGroups) {
    TCompiled c = Compile("(?<n>a)|(?<n>b)|(?<m>c)");
    const TGroupCollection& groups = *c.re->FGroups;
    const TREStateList& states = *c.re->FStateList;
    for (int g = 1; g <= 3; ++g) {
        const TGroup& group = groups.Items(g);
        ASSERT_NE(group.FGroupBegin, nullptr);
        ASSERT_NE(group.FGroupEnd, nullptr);
        EXPECT_EQ(group.FGroupBegin->FKind, nkGroupBegin);
        EXPECT_EQ(group.FGroupBegin->FGroupIndex, g);
        EXPECT_EQ(group.FGroupEnd->FKind, nkGroupEnd);
        EXPECT_EQ(group.FGroupEnd->FTransitTo, 1);
        // The group's body starts where its opening transition leads.
        EXPECT_EQ(states[group.FGroupBegin->FTransitTo]->FGroupIndex, g);
    }
    EXPECT_EQ(states[0], groups.Items(1).FGroupBegin);
    EXPECT_EQ(groups.Items(1).FSameGroup, 2);
    EXPECT_EQ(groups.Items(2).FSameGroup, 0);
    EXPECT_EQ(groups.Items(3).FSameGroup, 0);
}

TEST(CompilerTest, RecompilingReplacesTheAutomatonAndFreesNothingElse) {
    TCompiled c = Compile("(a)|b*");
    TVelRegExp& re = *c.re;
    const std::size_t codes = re.FCodeList.size();
    const std::size_t nodes = re.FBinCodeList.size();
    const std::string first = Dump(re);
    // The same tree again: the same automaton, nothing of the old one left.
    TRENFA nfa(&re);
    nfa.Compile(false);
    EXPECT_EQ(Dump(re), first);
    EXPECT_EQ(Facts(*re.FOptimizeData), "lead(a) L2 @0");
    EXPECT_EQ(re.FLooptList->Count(), 1);
    EXPECT_EQ(re.FCodeList.size(), codes);
    EXPECT_EQ(re.FBinCodeList.size(), nodes);

    // Another pattern in the same engine object, as TVelRegExp::Compile
    // does it: lists and groups emptied, parsed, built.
    re.FBinCodeList.clear();
    re.FCodeList.clear();
    re.FGroups->Clear();
    re.SetExpression(u"xy");
    TREParser parser(&re, re.FExpression);
    parser.Parse();
    TRENFA second(&re);
    second.Compile(parser.HasGoSub());
    EXPECT_EQ(Dump(re), "0: Char(xy)>1\n1: End>-1\n");
    EXPECT_EQ(Facts(*re.FOptimizeData), "lead(xy) L0 @0");
    EXPECT_EQ(re.FLooptList->Count(), 0);
    EXPECT_EQ(re.FBranchCount, 0);
    EXPECT_EQ(re.FMinMatchLength, 2);
}

// Transitions are set aside in blocks sized from the tree; every group makes
// two, so a pattern of nested groups outgrows the first block. Transitions
// of every block must stay where the groups and the chains point.
TEST(CompilerTest, TransitionsBeyondTheFirstBlockStayWhereTheyArePointedAt) {
    constexpr int n = 60;
    TVelRegExp re;
    re.SetExpression(std::u16string(n, u'(') + u"a?" + std::u16string(n, u')') + u"b");
    re.Compile();
    for (int g = 1; g <= n; ++g) {
        const TGroup& group = re.FGroups->Items(g);
        ASSERT_NE(group.FGroupBegin, nullptr) << g;
        EXPECT_EQ(group.FGroupBegin->FKind, nkGroupBegin) << g;
        EXPECT_EQ(group.FGroupBegin->FGroupIndex, g);
        EXPECT_EQ(group.FGroupEnd->FKind, nkGroupEnd) << g;
        EXPECT_EQ(group.FGroupEnd->FGroupIndex, g);
    }
    ASSERT_TRUE(re.Exec(u"xab"));
    EXPECT_EQ(re.MatchOffset(), 1);
    for (int g = 1; g <= n; ++g) EXPECT_EQ(re.Groups()->Items(g).Strings(), u"a") << g;
    ASSERT_TRUE(re.Exec(u"xb"));
    EXPECT_EQ(re.Groups()->Items(n).Strings(), u"");
}

TEST(CompilerTest, DeepAlternationAndConcatenation) {
    constexpr int n = 100000;
    std::string alternatives = "a";
    for (int i = 1; i < n; ++i) alternatives += "|a";
    {
        TCompiled c = Compile(alternatives);
        const TVelRegExp& re = *c.re;
        EXPECT_EQ(re.FStateList->Count(), 2);
        int chain = 0;
        for (const TRENFAState* t = (*re.FStateList)[0]; t != nullptr; t = t->FNext) ++chain;
        EXPECT_EQ(chain, n);
        EXPECT_EQ(re.FBranchCount, n);
        EXPECT_EQ(re.FMinMatchLength, 1);
        EXPECT_EQ(re.FMaxMatchLength, 1);
        TREOptimizeDataList leads;
        re.FOptimizeData->GetLeadCode(re.FBranchCount, leads);
        EXPECT_EQ(leads.Count(), n);
    }
    {
        std::string quests;
        for (int i = 0; i < n; ++i) quests += "a?";
        TCompiled c = Compile(quests);
        EXPECT_EQ(c.re->FStateList->Count(), n + 1);
        EXPECT_EQ(c.re->FMinMatchLength, 0);
        EXPECT_EQ(c.re->FMaxMatchLength, n);
        // The first piece runs from the entry to the innermost middle state.
        EXPECT_EQ((*c.re->FStateList)[0]->FTransitTo, n);
    }
    {
        // The pre-pass for calls walks the same chains.
        TCompiled c = Compile("(?1)(x)|" + alternatives);
        EXPECT_EQ(c.re->FMinMatchLength, 1);
        EXPECT_EQ(c.re->FMaxMatchLength, 2);
    }
}

// Hand-built trees for what the parser never produces.
class HandBuiltTreeTest : public ::testing::Test {
protected:
    TREBinCode* Node(TREOperator op, TRECode* left = nullptr, TRECode* right = nullptr) {
        re.FBinCodeList.push_back(std::make_unique<TREBinCode>(&re, op, left, right, 0, 0));
        return re.FBinCodeList.back().get();
    }
    TRECode* Char(char16_t c) {
        re.FCodeList.push_back(std::make_unique<TRECharCode>(&re, c, TREOptions()));
        return re.FCodeList.back().get();
    }

    TVelRegExp re;
};

TEST_F(HandBuiltTreeTest, CallOfAnUnknownGroupIsAnInternalError) {
    TREBinCode* call = Node(opGoSub);
    call->FGroupIndex = -1;
    call->FGroupName = u"nowhere";
    re.FCode = Node(opConcat, Char(u'a'), call);
    TRENFA nfa(&re);
    try {
        nfa.Compile(true);
        FAIL() << "no error";
    } catch (const EVelRegExpRuntime& e) {
        EXPECT_EQ(e.Message(), sBugNotDefineGroupIndex);
    }
}

TEST_F(HandBuiltTreeTest, NamedCallResolvesThroughTheGroupCollection) {
    re.FGroups->Add(u"g", nullptr, nullptr);
    TREBinCode* group = Node(opGroup, Char(u'b'));
    group->FGroupIndex = 1;
    TREBinCode* call = Node(opGoSub);
    call->FGroupIndex = -1;
    call->FGroupName = u"g";
    re.FCode = Node(opConcat, call, group);
    TRENFA nfa(&re);
    nfa.Compile(true);
    EXPECT_EQ((*re.FStateList)[0]->FKind, nkGoSub);
    EXPECT_EQ((*re.FStateList)[0]->FGroupIndex, 1);
    EXPECT_EQ(re.FMinMatchLength, 2);
}

TEST_F(HandBuiltTreeTest, MissingTreeAndOperandsCompileAsEmpty) {
    TRENFA nfa(&re);
    nfa.Compile(false);
    EXPECT_EQ(Dump(re), "0: Empty>1\n1: End>-1\n");
    // A repeat over a node (never built by the parser) becomes a loop.
    TREBinCode* star = Node(opStar, Node(opGroup, nullptr));
    star->FMax = kUnboundedCount;
    re.FCode = star;
    nfa.Compile(false);
    EXPECT_EQ(Dump(re),
              "0: Loop>2 x3 {0,*}\n1: End>-1\n2: LoopExit>1 | GroupBegin>4\n"
              "3: LoopEnd>2\n4: Empty>5\n5: GroupEnd>3\n");
}

}  // namespace
}  // namespace matchwright::engine
