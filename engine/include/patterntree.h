// The pattern as a syntax tree, for tools that explain or draw a pattern:
// the engine's own parser reads it, so a tool shows exactly the structure
// the engine will match with, and no caller needs a parser of its own.
//
// This file's external interface is BuildPatternTree and the node record;
// the parser it drives stays private to the engine. The tree is flat (a
// vector of nodes that name their children by index), so walking it needs
// no recursion however deep or long the pattern is: alternations and
// sequences of any length are one node with many children.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velregexpbase.h"

namespace matchwright::engine {

// What a node stands for.
enum class TPatternNodeKind : std::uint8_t {
    pnkEmpty,           // an empty pattern or alternative
    pnkSequence,        // children one after the other (two or more)
    pnkAlternation,     // one of the children (two or more)
    pnkLiteral,         // Text: the characters (one or more)
    pnkAnyChar,         // .
    pnkClass,           // [...] or [^...] (Negated); Text: its source
    pnkShorthand,       // \w \d \s \h \v \R \X, [:posix:], \p{...}; Detail, Negated
    pnkAnchor,          // ^ $ \A \Z \z \G; Detail
    pnkWordBoundary,    // \b, or \B (Negated)
    pnkBackReference,   // GroupIndex, GroupName (by name)
    pnkGroup,           // capturing group: GroupIndex, GroupName; one child
    pnkNonCapturing,    // (?:...) and (?flags:...); one child
    pnkBranchReset,     // (?|...); one child
    pnkInlineOptions,   // (?flags) with the rest of its group as the one child
    pnkAtomic,          // (?>...); one child
    pnkLookAhead,       // (?=...), (?!...) (Negated); one child
    pnkLookBehind,      // (?<=...), (?<!...) (Negated); one child
    pnkRepeat,          // Min, Max, Greed; one child
    pnkKeep,            // \K with the rest of its group as the one child
    pnkSubroutineCall,  // (?1) (?R) (?&name): GroupIndex (0 the whole pattern), GroupName
    // (?(cond)yes|no): children the condition (a pnkCondition, a look-around
    // or a callout), the yes branch and, if written, the no branch.
    pnkConditional,
    pnkCondition,  // a reference condition: Detail, GroupIndex or GroupName
    pnkDefine,     // (?(DEFINE)...); one child
    pnkVerb,       // (*PRUNE) (*SKIP) (*MARK) (*THEN) (*COMMIT) (*ACCEPT) (*FAIL); Detail
    pnkCallout,    // (?C) (?Cn) and automatic callouts: Min holds the number
};
using enum TPatternNodeKind;

// How a repeat treats what it took.
enum class TPatternGreed : std::uint8_t {
    pgGreedy,      // as much as possible, giving back when the rest fails
    pgLazy,        // as little as possible, taking more when the rest fails
    pgPossessive,  // as much as possible, never giving back
};
using enum TPatternGreed;

// The finer kind of shorthands, anchors, conditions and verbs.
enum class TPatternDetail : std::uint8_t {
    pdNone,
    pdWord,                // \w
    pdDigit,               // \d
    pdSpace,               // \s
    pdHorizontalSpace,     // \h
    pdVerticalSpace,       // \v
    pdLineBreak,           // \R
    pdPosixClass,          // [:name:]; Text: its source
    pdProperty,            // \p{...}; Text: its source
    pdGrapheme,            // \X
    pdLineStart,           // ^
    pdLineEnd,             // $
    pdTextStart,           // \A
    pdTextEndOrLineBreak,  // \Z
    pdTextEnd,             // \z
    pdSearchStart,         // \G
    pdGroupMatched,        // condition (n) or (<name>)
    pdInRecursion,         // condition (R), (Rn) or (R&name)
    pdPrune,
    pdSkip,
    pdMark,
    pdThen,
    pdCommit,
    pdAccept,
    pdFail,
};
using enum TPatternDetail;

// One node. Start..End is the construct's text in the pattern: 0-based
// UTF-16 indexes, half-open, blanks around it under free spacing and
// comments before or after it not included.
struct TPatternNode {
    TPatternNodeKind Kind = pnkEmpty;
    TPatternDetail Detail = pdNone;
    int Start = 0;
    int End = 0;
    int Parent = -1;            // index of the parent node; -1 for the root
    std::vector<int> Children;  // indexes, in pattern order
    int GroupIndex = 0;         // groups, references, calls, conditions; -1 by an unknown name
    std::u16string GroupName;   // empty when unnamed or given by number
    int Min = 0;                // pnkRepeat; the callout number for pnkCallout
    int Max = 0;                // pnkRepeat: -1 for no upper limit
    TPatternGreed Greed = pgGreedy;
    bool Negated = false;
    // pnkLiteral: the characters as written when no folding option is in
    // force, else the source text; pnkClass and pnkShorthand: the source;
    // verbs: the name given, if any.
    std::u16string Text;
    TREOptions Options;  // in force where the construct begins
};

// The tree of one pattern: Nodes[0] is the root (when the pattern parses).
struct TPatternTree {
    std::vector<TPatternNode> Nodes;
    int GroupCount = 0;  // capturing groups, group 0 not counted
    TREOptions Options;  // the options the pattern was parsed under

    // The node a caret at APos stands in: the innermost node that holds the
    // character after the caret or the one before it (so a caret just after
    // a construct still points at it); -1 when none does.
    int NodeAt(int APos) const;
};

// Parses APattern under AOptions as compiling would and returns its tree.
// A pattern that does not compile raises what compiling it raises
// (EVelRegExpCompile with the marked pattern, for nearly every fault).
TPatternTree BuildPatternTree(const std::u16string& APattern, TREOptions AOptions);

}  // namespace matchwright::engine
