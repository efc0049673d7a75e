// The code-run strategy: the pattern is one greedy repetition of a
// one-character code (\w+, \p{L}+, [a-z]{2,}), so each run of characters
// the code accepts holds the matches, and no attempt needs to run.
#include <array>
#include <cstdint>
#include <memory>

#include "codes.h"
#include "strategy.h"
#include "utf16.h"

namespace matchwright::engine {

namespace {

// lcmSimple: every match is found by the scan. A greedy repetition from the
// first accepted character takes the run up to its maximum count; a run
// shorter than the minimum holds no match at any of its starts (each is a
// shorter run), so the scan passes it.
class TCodeRunStrategy final : public TREStrategy {
public:
    TCodeRunStrategy(const TRECode* ACode, int AMin, int AMax)
        : TREStrategy(lcmSimple), FCode(ACode), FMin(AMin), FMax(AMax) {}
    const char* Name() const override { return "code-run"; }

protected:
    bool Scan(TREMatchEngine& E, PWideChar AStr) override {
        // The debugger follows the backtracker's steps: attempts as the
        // first-code scan would make them.
        const bool traced = Traced(E);
        const PWideChar end = RegionEnd(E);
        PWideChar p = AStr;
        while (true) {
            p = FindAccepted(p, end);
            if (p >= end) return false;
            if (traced) {
                if (Attempt(E, p)) return true;
                if (!NextStart(E, p)) return false;
                continue;
            }
            int count = 0;
            const PWideChar q = RunEnd(p, end, count);
            if (count >= FMin) {
                ReportMatch(E, p, q);
                return true;
            }
            p = q;
        }
    }

private:
    using TPage = std::array<std::uint8_t, 256>;

    // The code tests one code point alone, so the answer for a unit that is
    // a whole character is the same wherever it stands: it is asked once,
    // for a page of 256 units at a time, when the text first shows one of
    // them. Null for the surrogates' pages (a pair is one character).
    const TPage* PageOf(char16_t AUnit) {
        const unsigned page = AUnit >> 8;
        if (page >= 0xD8 && page <= 0xDF) return nullptr;
        std::unique_ptr<TPage>& slot = FPages[page];
        if (slot == nullptr) {
            slot = std::make_unique<TPage>();
            for (unsigned i = 0; i < 256; ++i)
                (*slot)[i] = AcceptsAlone(*FCode, (page << 8) | i) ? 1 : 0;
        }
        return slot.get();
    }
    // The first character from P on that the code accepts (AEnd: none).
    PWideChar FindAccepted(PWideChar P, PWideChar AEnd) {
        int len = 0;
        while (P < AEnd) {
            if (const TPage* page = PageOf(*P)) {
                if ((*page)[*P & 0xFF] != 0) return P;
                ++P;
            } else {
                if (FCode->IsEqual(P, len)) return P;
                P = NextChar(P, AEnd);
            }
        }
        return AEnd;
    }
    // The end of the run of at most FMax accepted characters from P;
    // ACount: their number.
    PWideChar RunEnd(PWideChar P, PWideChar AEnd, int& ACount) {
        int count = 0;
        int len = 0;
        while (count < FMax && P < AEnd) {
            if (const TPage* page = PageOf(*P)) {
                if ((*page)[*P & 0xFF] == 0) break;
                ++P;
            } else {
                if (!FCode->IsEqual(P, len)) break;
                P += len;
            }
            ++count;
        }
        ACount = count;
        return P;
    }

    const TRECode* FCode;  // one of the pattern's codes; not owned
    int FMin;
    int FMax;
    std::array<std::unique_ptr<TPage>, 256> FPages;
};

}  // namespace

std::unique_ptr<TREStrategy> NewCodeRunStrategy(const TRECode* ACode, int AMin, int AMax) {
    return std::make_unique<TCodeRunStrategy>(ACode, AMin, AMax);
}

}  // namespace matchwright::engine
