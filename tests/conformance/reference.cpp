// Runs one case on both engines (see reference.h). The reference is compiled
// with UTF and UCP, so that it decodes surrogate pairs and classifies
// characters by their Unicode properties as this engine does; the
// differences that remain are written out by known_differences.cpp.
#include "reference.h"

#include <pcre2.h>

#include "groups.h"
#include "platform.h"
#include "velregexp.h"

namespace matchwright::conformance {

using namespace matchwright::engine;

TRunResult RunEngine(const TGeneratedCase& ACase) {
    TRunResult r;
    TVelRegExp re;
    TREOptions options;
    if (ACase.Options.I) options.Include(roIgnoreCase);
    if (ACase.Options.M) options.Include(roMultiLine);
    if (ACase.Options.S) options.Include(roSingleLine);
    if (ACase.Options.X) options.Include(roExtended);
    re.SetOptionsDirect(options);
    re.SetOptimizeKind(ACase.Optimize);
    re.SetExpression(ACase.Pattern);
    try {
        re.Compile();
    } catch (const EVelRegExp& e) {
        r.Error = Utf16ToUtf8(e.Message());
        return r;
    }
    r.Compiled = true;
    r.GroupCount = re.GroupCount();
    try {
        for (bool ok = re.Exec(ACase.Subject);
             ok && static_cast<int>(r.Matches.size()) < kMaxMatches; ok = re.ExecNext()) {
            TMatchSpans m;
            for (int g = 0; g <= re.GroupCount(); ++g)
                m.push_back({re.Groups()->Items(g).Index(), re.Groups()->Items(g).Length()});
            r.Matches.push_back(m);
        }
    } catch (const Exception& e) {
        r.RunError = true;
        r.Error = Utf16ToUtf8(e.Message());
    }
    return r;
}

namespace {

std::string ReferenceError(int ACode) {
    PCRE2_UCHAR buf[256];
    pcre2_get_error_message(ACode, buf, 256);
    std::string s;
    for (int i = 0; buf[i] != 0; ++i) s += static_cast<char>(buf[i]);
    return s;
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

TRunResult RunReference(const TGeneratedCase& ACase) {
    TRunResult r;
    std::uint32_t flags = PCRE2_UTF | PCRE2_UCP;
    if (ACase.Options.I) flags |= PCRE2_CASELESS;
    if (ACase.Options.M) flags |= PCRE2_MULTILINE;
    if (ACase.Options.S) flags |= PCRE2_DOTALL;
    if (ACase.Options.X) flags |= PCRE2_EXTENDED;
    // The reference's plain semantics: its start-of-match optimisations and
    // automatic possessification are left out (they change what verbs do, and
    // in rare cases what a caseless match finds).
    flags |= PCRE2_NO_START_OPTIMIZE | PCRE2_NO_AUTO_POSSESS | PCRE2_NO_DOTSTAR_ANCHOR;
    pcre2_compile_context* cctx = pcre2_compile_context_create(nullptr);
    // LF only: every line-break meaning is spelled out in the reference text
    // (known_differences.cpp), and a CR LF convention would make the reference
    // skip the start between CR and LF after a failed attempt.
    pcre2_set_newline(cctx, PCRE2_NEWLINE_LF);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    const auto* pattern = reinterpret_cast<PCRE2_SPTR>(ACase.RefPattern.data());
    pcre2_code* code =
        pcre2_compile(pattern, ACase.RefPattern.size(), flags, &errorCode, &errorOffset, cctx);
    pcre2_compile_context_free(cctx);
    if (code == nullptr) {
        r.Error = ReferenceError(errorCode);
        return r;
    }
    r.Compiled = true;
    std::uint32_t captures = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    r.GroupCount = static_cast<int>(captures);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    pcre2_match_context* mctx = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(mctx, 5'000'000);
    const std::u16string& s = ACase.Subject;
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(s.data());
    std::size_t start = 0;
    while (static_cast<int>(r.Matches.size()) < kMaxMatches) {
        const int rc = pcre2_match(code, subject, s.size(), start, 0, data, mctx);
        if (rc == PCRE2_ERROR_NOMATCH) break;
        if (rc < 0) {
            r.RunError = true;
            r.Error = ReferenceError(rc);
            break;
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data);
        TMatchSpans m;
        for (std::uint32_t g = 0; g <= captures; ++g) {
            const PCRE2_SIZE b = ov[2 * g], e = ov[2 * g + 1];
            if (b == PCRE2_UNSET || static_cast<int>(g) >= rc)
                m.push_back({0, 0});
            else
                m.push_back({static_cast<int>(b) + 1, e > b ? static_cast<int>(e - b) : 0});
        }
        r.Matches.push_back(m);
        std::size_t next = ov[1];
        if (ov[1] <= ov[0]) {
            // Rule "\G after an empty match": the rest cannot be compared.
            if (ACase.StopAfterEmptyMatch) {
                r.Cut = true;
                break;
            }
            next = ov[1] + 1;
            // Rule "next search after an empty match": this engine would go
            // on inside a surrogate pair.
            if (next < s.size() && IsHigh(s[next - 1]) && IsLow(s[next])) {
                r.Cut = true;
                break;
            }
        }
        if (next > s.size()) break;
        start = next;
    }
    pcre2_match_context_free(mctx);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    return r;
}

}  // namespace matchwright::conformance
