// TREParser turns the token stream of TRELex into a syntax tree: interior
// nodes are TREBinCode objects with a TREOperator, leaves are TRECode
// primitives. While parsing it numbers and registers the capturing groups,
// registers verb names, builds character classes and records the references
// it can only check once the whole pattern is read.
//
// Ownership: every node goes into the engine object's FBinCodeList and every
// leaf into its FCodeList as soon as it is created; the parser owns neither.
// Nodes do not own their children. The nodes serve only the NFA compiler and
// are released after it; the leaves live as long as the compiled pattern.
//
// Trees can be deep: alternations and concatenations nest to the left, one
// level per item, so code that walks a tree must not recurse along FLeft of
// opConcat and opUnion chains. Bracket nesting is limited (kMaxNestingDepth)
// so that parsing, which recurses per bracket, never exhausts the stack.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codes.h"
#include "loopkind.h"
#include "tokenizer.h"
#include "velregexp.h"

namespace matchwright::engine {

enum class TREOperator : std::uint8_t {
    opEmply,          // an empty alternative or pattern; (?)
    opConcat,         // FLeft then FRight
    opUnion,          // FLeft or FRight
    opGroup,          // capturing group: FLeft body, FGroupIndex, FGroupName
    opLHead,          // not produced by the parser
    opLTail,          // not produced by the parser
    opQuest,          // greedy ?: FLeft
    opPlus,           // greedy + on a leaf: FLeft, FMin 1, FMax unbounded
    opStar,           // greedy * on a leaf: FLeft, FMin 0, FMax unbounded, FMatchKind
    opBound,          // greedy {n,m} on a leaf: FLeft, FMin, FMax
    opLoop,           // every other repeat: FLeft, FMin, FMax, FMatchKind
    opNoBackTrack,    // (?>...): FLeft
    opKeepPattern,    // \K: FLeft is the rest of the enclosing group
    opAheadMatch,     // (?=...): FLeft
    opAheadNoMatch,   // (?!...): FLeft
    opBehindMatch,    // (?<=...): FLeft
    opBehindNoMatch,  // (?<!...): FLeft
    opGoSub,          // call: FGroupIndex (0 whole pattern, -1 by name), FGroupName
    opIfMatch,        // conditional: FLeft condition, FRight an opIfThen
    opIfThen,         // FLeft yes-branch, FRight no-branch or null
    opDefine,         // (?(DEFINE)...): FLeft an opIfThen whose FLeft is the body
    opFail,           // (?!), (*FAIL)
    opPrune,          // FGroupIndex: verb-name index or -1
    opSkip,           // FGroupIndex: verb-name index or -1
    opMark,           // FGroupIndex: verb-name index
    opThen,           // FGroupIndex: verb-name index or -1
    opCommint,        // (*COMMIT); FGroupIndex: verb-name index or -1
    opAccept,         // (*ACCEPT)
};
using enum TREOperator;

// An interior node of the syntax tree. It overrides none of TRECode's
// operations; the NFA compiler reads its fields.
class TREBinCode : public TRECode {
public:
    static constexpr bool OfKind(TRECodeKind AKind) { return AKind == ckBin; }

    TREBinCode(TVelRegExp* ARegExp, TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin,
               int AMax)
        : TRECode(ARegExp, ckBin), FOp(AOp), FLeft(ALeft), FRight(ARight), FMin(AMin), FMax(AMax) {}

    TREOperator Op() const { return FOp; }
    TRECode* Left() const { return FLeft; }
    TRECode* Right() const { return FRight; }
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    TREMemoUse MemoUse() const override { return muPlain; }  // the compiler's transitions decide

    TREOperator FOp;
    TRECode* FLeft;   // not owned
    TRECode* FRight;  // not owned; null where the operator has one operand
    int FGroupIndex = 0;
    int FMin;
    int FMax;
    TRELoopKind FMatchKind = lkGreedy;
    std::u16string FGroupName;
};

// A reference whose target is tested after the whole pattern is read.
struct TREReferenceErrorRec {
    int Position = 0;                       // GetCompileErrorPos when the reference was read
    TRENamedReferenceCode* Code = nullptr;  // named back-reference to fix up, or null
    bool IsRelative = false;                // a relative call; ResolvedNumber is the one tested
    int Number = -1;                        // the number as written; -1 for names
    int ResolvedNumber = 0;
    std::u16string Name;  // empty for numbers
};

// What a parse leaves for tools that show a pattern (patterntree.cpp) and
// the tree itself cannot hold: the brackets that make no node, and the
// options in force where each construct begins. The compiler needs neither,
// so the parser only writes them when asked.
struct TREParseNotes {
    // How a bracket without a node of its own wraps the code it returns.
    enum class TBracketKind : std::uint8_t {
        bkNonCapturing,  // (?:...) and (?flags:...)
        bkBranchReset,   // (?|...)
        bkOptions,       // (?flags) and the rest of the enclosing group after it
    };
    struct TBracket {
        const TRECode* Body = nullptr;  // the code the bracket returned
        TBracketKind Kind = TBracketKind::bkNonCapturing;
        int Start = 0;  // span of the bracket with its body, as in TRECode
        int End = 0;
        TREOptions Options;  // in force inside the bracket
    };
    // In the order the brackets closed: an inner bracket before the one
    // around it, so several brackets around one body come innermost first.
    std::vector<TBracket> Brackets;
    // Every code of the tree with the options in force where its text
    // begins (a bracket's options apply inside it).
    std::vector<std::pair<const TRECode*, TREOptions>> Options;
};

class TREParser {
public:
    // Brackets may nest this deep; deeper patterns are refused with a
    // compile error instead of exhausting the stack.
    static constexpr int kMaxNestingDepth = 1000;

    TREParser(TVelRegExp* ARegExp, const std::u16string& Expression);

    // Parses the whole pattern into FRegExp->FCode, the code and node lists,
    // the group collection and the verb-name list; raises EVelRegExpCompile
    // (EVelRegExpRuntime for a relative call before group 1).
    void Parse();
    // A subroutine call or recursion was parsed.
    bool HasGoSub() const { return FHasGoSub; }
    // Asks the next Parse to fill ANotes (not owned; null: nothing is noted).
    void SetNotes(TREParseNotes* ANotes) { FNotes = ANotes; }

private:
    TRECode* ParseUnion();
    TRECode* ParseConcat();
    TRECode* ParseRepeat();
    TRECode* ParseFactor();
    TRECode* ParseFactorBody();
    TRECode* ParseLiteralRun();
    TRECode* ParseCharClass(bool ANegative);
    TRECode* ParseCapturingGroup();
    TRECode* ParseBranchReset();
    TRECode* ParseConditional();
    TRECode* ParseGroupBody(TREOperator AOp);
    TRECode* ParseSubroutineCall();
    TRECode* ParseReference();
    TRECode* ParseVerb(TREOperator AOp);
    // (*FAIL) and (*ACCEPT) (AOp), with a mark before them when named.
    TRECode* ParseNamedEnd(TREOperator AOp);
    // The index of verb name AName in the engine's list (added when new;
    // names compare without regard to case).
    int VerbNameIndex(const std::u16string& AName);
    // A leaf for a shorthand, POSIX or property token, or null for any other
    // token; used for factors and for class members.
    std::unique_ptr<TRECode> NewShorthandCode(TREToken AToken);

    TREBinCode* NewBinCode(TREOperator AOp, TRECode* ALeft, TRECode* ARight, int AMin = 0,
                           int AMax = 0);
    // Hands ACode to the engine object's code list; answers it.
    template <typename T>
    T* AddCode(std::unique_ptr<T> ACode);
    // Gives ACode the span from AStart to the end of the token just read,
    // unless it has one already (a bracket that makes no node hands on its
    // body's span); notes the options in force at AStart.
    void SetSpan(TRECode* ACode, int AStart, TREOptions AOptions);
    void NoteBracket(const TRECode* ABody, TREParseNotes::TBracketKind AKind, int AStart,
                     TREOptions AOptions);
    void SetJoinMatchGroup(int Index);
    void ExpectRightPar();
    void EnterNesting();

    void CheckAheadRepeat(TRECode* ACode);
    void CheckZeroLengthRepeat(TRECode* ACode);
    void CheckBehindLength(TRECode* ACode);
    void CheckRecursion(TRECode* ACode);
    void CheckReferences();

    TVelRegExp* FRegExp;  // not owned
    TRELex FLex;
    int FCurrentGroup = 0;
    int FGroupLevel = 0;
    int FGroupCount = 0;
    bool FHasRecursion = false;
    std::vector<TREReferenceErrorRec> FReferenceErrorList;
    std::vector<TREReferenceErrorRec> FGoSubErrorList;
    std::vector<int> FGroupStack;
    std::vector<bool> FJoinMatchGroup;  // by group number: the group is referred to
    bool FHasGoSub = false;
    int FNestingDepth = 0;            // open brackets of every kind at the current token
    TREParseNotes* FNotes = nullptr;  // not owned
};

template <typename T>
T* TREParser::AddCode(std::unique_ptr<T> ACode) {
    T* code = ACode.get();
    FRegExp->FCodeList.push_back(std::move(ACode));
    return code;
}

}  // namespace matchwright::engine
