// The lazy DFA's unit classes (TREDfaAlphabet); see lazydfa_alphabet.h.
#include "lazydfa_alphabet.h"

#include "codes.h"
#include "folding.h"
#include "utf16.h"
#include "velregexp.h"

namespace matchwright::engine {

// One zero byte per possible unit means "no class yet", so the first ClassOf of a unit falls
// through to SlowClassOf.
TREDfaAlphabet::TREDfaAlphabet() : FTable(0x10000, 0) {}

int TREDfaAlphabet::AddCodeTest(const TRECode* ACode) {
    // The key is the code's address, not its content: two equal codes at different addresses get
    // two tests. The leading 'c' or 'u' keeps code keys and unit keys apart in the one map.
    const auto address = reinterpret_cast<std::uintptr_t>(ACode);
    std::string key(1, 'c');
    key.append(reinterpret_cast<const char*>(&address), sizeof address);
    // TestCount() is read before the push, so the number stored is the index the new test takes in
    // FTests.
    auto [it, added] = FTestOfKey.try_emplace(key, TestCount());
    if (added) FTests.push_back({ACode, 0, {}});
    return it->second;
}

int TREDfaAlphabet::AddUnitTest(char16_t AUnit, TRECompareOptions AOptions) {
    const std::uint64_t bits = AOptions.Bits();
    std::string key(1, 'u');
    key.append(reinterpret_cast<const char*>(&AUnit), sizeof AUnit);
    key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    auto [it, added] = FTestOfKey.try_emplace(key, TestCount());
    if (added) FTests.push_back({nullptr, AUnit, AOptions});
    return it->second;
}

bool TREDfaAlphabet::Evaluate(const TTest& ATest, char16_t AUnit) const {
    if (ATest.Code != nullptr) return AcceptsAlone(*ATest.Code, AUnit);
    if (ATest.Options.Empty()) return AUnit == ATest.Unit;
    // The literal's own comparison over one unit of each side; the NUL
    // after each is the lookahead unit the comparison may read.
    const char16_t text[2] = {AUnit, 0};
    const char16_t pattern[2] = {ATest.Unit, 0};
    return CompareTextWithOptions(text, pattern, 1, ATest.Options) == 0;
}

int TREDfaAlphabet::SlowClassOf(char16_t AUnit) {
    // This comes before the table is touched, so a surrogate's entry stays 0 and the unit comes
    // back here each time.
    if (IsSurrogate(AUnit)) return kSurrogate;
    const std::uint8_t mark = FTable[AUnit];
    if (mark != 0) return mark - 1;  // a class beyond the fast path's range cannot exist
    // One word more than the tests need: the info bits, when assertions
    // read them.
    std::vector<std::uint64_t> signature((FTests.size() + 63) / 64 + 1, 0);
    // Test t is bit t % 64 of word t / 64, the split Accepts reads back: test 70 is bit 6 of word
    // 1. A signature covers only the tests known now, so add the tests before classing any unit.
    for (std::size_t t = 0; t < FTests.size(); ++t)
        if (Evaluate(FTests[t], AUnit)) signature[t >> 6] |= std::uint64_t{1} << (t & 63);
    std::uint8_t info = 0;
    if (FUseInfo) {
        const char16_t unit[2] = {AUnit, 0};
        if (TVelRegExp::IsLineBreak(unit)) info |= kLineBreak;
        if (IsWordChar(AUnit, false)) info |= kWord;
        if (IsWordChar(AUnit, true)) info |= kWordLegacy;
        // With the info bits in the last word, two units that pass the same tests but differ, say,
        // in being a word character get different classes.
        signature.back() = info;
    }
    const int cls = ClassOfSignature(std::move(signature), info);
    // On overflow the table keeps its 0, so the unit is worked out again whenever it is met.
    if (cls < 0) return cls;
    // Class numbers end at 249, so the mark is at most 250 and fits the byte.
    FTable[AUnit] = static_cast<std::uint8_t>(cls + 1);
    if (AUnit < 256) ++FLatinMarked;
    return cls;
}

int TREDfaAlphabet::ClassOfSignature(std::vector<std::uint64_t> ASignature, std::uint8_t AInfo) {
    const std::string key(reinterpret_cast<const char*>(ASignature.data()),
                          ASignature.size() * sizeof(std::uint64_t));
    // Known signatures are looked up before the limit is checked, so a full alphabet still classes
    // units that behave like earlier ones.
    if (auto it = FClassOfSignature.find(key); it != FClassOfSignature.end()) return it->second;
    if (ClassCount() >= kMaxClasses) return kOverflow;
    const int cls = ClassCount();
    // FSignatures and FInfo grow together, because the class number indexes both.
    FSignatures.push_back(std::move(ASignature));
    FInfo.push_back(AInfo);
    FClassOfSignature.emplace(key, cls);
    return cls;
}

int TREDfaAlphabet::FinalClassOf(char16_t AUnit) {
    const int cls = ClassOf(AUnit);
    if (cls < 0 || !FUseFinalBreak) return cls;
    const std::uint8_t info = FInfo[static_cast<std::size_t>(cls)];
    if ((info & kLineBreak) == 0) return cls;
    // The signature is copied, leaving the plain class as it was. The twin is not entered in
    // FTable, so the same unit elsewhere in the text keeps its plain class. A break with info 2
    // gets a twin with info 18, which takes up one of the kMaxClasses numbers.
    std::vector<std::uint64_t> signature = FSignatures[static_cast<std::size_t>(cls)];
    signature.back() = info | kFinalBreak;
    return ClassOfSignature(std::move(signature), static_cast<std::uint8_t>(info | kFinalBreak));
}

std::size_t TREDfaAlphabet::Bytes() const {
    std::size_t bytes = FTable.size() + FTests.size() * sizeof(TTest);
    // Each signature is held twice, in FSignatures and as a map key; 64 is a flat allowance per
    // class.
    for (const auto& s : FSignatures) bytes += 2 * s.size() * sizeof(std::uint64_t) + 64;
    return bytes;
}

}  // namespace matchwright::engine
