// The lazy DFA's alphabet: the character tests of a pattern's automaton and
// the equivalence classes of UTF-16 units they induce.
//
// The DFA walks the text one unit at a time, and only over units that are
// characters of their own (a surrogate unit makes it give up, see
// lazydfa.h). Every character test the automaton makes is then a predicate
// on one unit: whether a one-character code accepts the unit alone, or
// whether a unit of a literal equals it under the literal's case folding.
// Two units that every test answers alike are interchangeable; the DFA's
// transitions are indexed by the class of the unit, not the unit.
//
// Classes are found lazily: a unit's class is worked out (every test asked)
// the first time the unit is met, so a pattern pays only for the units its
// texts hold. The unit table takes 64 KiB once the first search runs.
//
// This file's interface is TREDfaAlphabet; the implementation is
// lazydfa_alphabet.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "velregexpbase.h"

namespace matchwright::engine {

class TRECode;

class TREDfaAlphabet {
public:
    // A test that accepts every unit (the unanchored search's restart).
    static constexpr int kAnyTest = -1;
    // ClassOf's answers besides a class: the unit is a surrogate; the
    // classes ran out (more than kMaxClasses distinct answers).
    static constexpr int kSurrogate = -1;
    static constexpr int kOverflow = -2;
    static constexpr int kMaxClasses = 250;

    // What the assertions read of the unit on either side of a position
    // (TREDfaInfo bits): the region's edge, a line-break unit, a word
    // character (Unicode, and the legacy ASCII set).
    static constexpr std::uint8_t kEdge = 1;
    static constexpr std::uint8_t kLineBreak = 2;
    static constexpr std::uint8_t kWord = 4;
    static constexpr std::uint8_t kWordLegacy = 8;
    // The line break that is the region's last unit ($ without multi-line
    // holds before it): only the twin classes of FinalClassOf carry it.
    static constexpr std::uint8_t kFinalBreak = 16;

    TREDfaAlphabet();

    // The pattern holds assertions: units that differ in their info bits
    // fall in different classes. Call before the first ClassOf.
    void UseInfo() { FUseInfo = true; }
    bool UsesInfo() const { return FUseInfo; }
    // An assertion reads whether a line break is the region's last unit.
    void UseFinalBreak() { FUseFinalBreak = true; }
    bool UsesFinalBreak() const { return FUseFinalBreak; }
    // The class of AUnit standing as the region's last unit: for a line
    // break (with UseFinalBreak) the twin of its class that differs only in
    // kFinalBreak, else its class; kSurrogate or kOverflow as ClassOf.
    int FinalClassOf(char16_t AUnit);
    // The info bits of the units of class AClass (0 unless UseInfo).
    std::uint8_t ClassInfo(int AClass) const { return FInfo[static_cast<std::size_t>(AClass)]; }

    // The test "ACode accepts the unit alone" (a code that tests one
    // character and reads nothing but the text); the same code gives the
    // same test number.
    int AddCodeTest(const TRECode* ACode);
    // The test "the unit equals AUnit under AOptions" (no width or kana
    // folding); the same unit and options give the same test number.
    int AddUnitTest(char16_t AUnit, TRECompareOptions AOptions);
    int TestCount() const { return static_cast<int>(FTests.size()); }

    // The class of AUnit, made on first sight; kSurrogate or kOverflow.
    int ClassOf(char16_t AUnit) {
        const unsigned c = FTable[AUnit];
        if (c - 1u < kMaxClasses) return static_cast<int>(c) - 1;
        return SlowClassOf(AUnit);
    }
    int ClassCount() const { return static_cast<int>(FSignatures.size()); }
    // Whether test ATest (or kAnyTest) accepts the units of class AClass.
    bool Accepts(int ATest, int AClass) const {
        if (ATest < 0) return true;
        const auto& s = FSignatures[static_cast<std::size_t>(AClass)];
        return ((s[static_cast<std::size_t>(ATest) >> 6] >> (ATest & 63)) & 1u) != 0;
    }
    // Bytes held (the unit table and the classes).
    std::size_t Bytes() const;

    // The unit table itself, for scans and walks that test many units:
    // per unit 0 (not met yet, or a surrogate, which never gets a class)
    // or 1 + its class, so a mark is at most kMaxClasses. Valid as long as
    // the alphabet; entries only ever go from 0 to a class.
    const std::uint8_t* UnitMarks() const { return FTable.data(); }
    // How many Latin-1 units have been given a class so far (their part
    // of the table changed when this did).
    int LatinMarked() const { return FLatinMarked; }

private:
    struct TTest {
        const TRECode* Code;  // null for a unit test; not owned
        char16_t Unit;
        TRECompareOptions Options;
    };
    int SlowClassOf(char16_t AUnit);
    // The class of ASignature (its last word the info bits), made when new.
    int ClassOfSignature(std::vector<std::uint64_t> ASignature, std::uint8_t AInfo);
    bool Evaluate(const TTest& ATest, char16_t AUnit) const;

    std::vector<TTest> FTests;
    // Per unit: 0 unknown or a surrogate, else 1 + class.
    std::vector<std::uint8_t> FTable;
    int FLatinMarked = 0;
    // Per class: one bit per test, set when the test accepts the class.
    std::vector<std::vector<std::uint64_t>> FSignatures;
    std::vector<std::uint8_t> FInfo;  // per class
    bool FUseInfo = false;
    bool FUseFinalBreak = false;
    std::unordered_map<std::string, int> FClassOfSignature;
    std::unordered_map<std::string, int> FTestOfKey;  // dedup of AddCodeTest/AddUnitTest
};

}  // namespace matchwright::engine
