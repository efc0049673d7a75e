// regex-probe: a line-oriented test driver for the engine. Other programs
// (test suites, comparisons with reference engines) talk to it through pipes.
//
// It reads one JSON object per line on standard input and writes exactly one
// JSON object per line on standard output, in order, flushing after each, so
// a caller may wait for each answer before sending the next request. A line
// that is not a well-formed request is answered with an error of class
// "request", and the probe goes on with the next line.
//
// Requests ("op" selects; every text field may be a JSON string or an array
// of UTF-16 code units, so that lone surrogates can be sent):
//   match       pattern, subject [, options, optimize, start, length, all, explain]
//               -> {"matches": [{"groups": [[index, length], ...]}, ...],
//                   "names": [...], "mark": ..., "error_mark": ...
//                   [, "explain": {lead_mode, pre_match_mode, strategy, reason,
//                                  min_length, max_length, memo, memo_reason,
//                                  memo_slots, memo_peak_bytes, dfa}]}
//               strategy: the search strategy's short name; reason: why
//               it was chosen. dfa: "used" when the lazy DFA serves the
//               searches, else why it does not.
//               memo: whether the failure memo bounds the search (memo_reason
//               says why or why not); memo_slots and memo_peak_bytes: what
//               it held for the last search.
//   replace     pattern, subject, replacement [, count, offset, options, optimize]
//               -> {"result": text}
//   split       pattern, subject [, count, offset, options, optimize] -> {"pieces": [...]}
//   substitute  pattern, subject, template [, options, optimize] -> {"result": text}
//   escape      kind ("decode" | "encode" | "regexchars"), text -> {"result": text}
//   facade-escape   text [, wildcards] -> {"result": text}
//   facade-result   pattern, subject, template [, options] -> {"result": text}
//   facade-matches  pattern, subject [, options, start]
//               -> {"matches": [{"index", "length", "value"}, ...]}
// Engine option letters: i m n s x w k, and L for DefinedCharClassLegacy.
// Facade option letters: i m n s x, and c for roCompiled.
// Errors of the engine answer {"error": {"class": C, "message": M}} with C the
// exception class: EVelRegExpCompile, EVelRegExpRuntime, EVelRegExp or
// Exception ("internal" for anything else that escapes, which is a fault).
// Unknown fields are refused, so that a misspelt field does not go
// unnoticed.
//
// Texts in answers are JSON strings when they are valid UTF-16, and arrays of
// code units when they are not.
#include <climits>
#include <initializer_list>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "groups.h"
#include "matcher.h"
#include "utf16.h"
#include "velregexp.h"
#include "velregularexpressions.h"

namespace {

// Answers keep their fields in the order written here.
using json = nlohmann::ordered_json;
using namespace matchwright;
using namespace matchwright::engine;

// A request the probe cannot carry out as written.
class ERequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// At most this many matches are reported for "all": true.
constexpr int kMaxMatches = 100'000;

bool IsValidUtf16(std::u16string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (IsHighSurrogate(c)) {
            if (i + 1 == s.size() || !IsLowSurrogate(s[i + 1])) return false;
            ++i;
        } else if (IsLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

json TextValue(const std::u16string& s) {
    if (IsValidUtf16(s)) return Utf16ToUtf8(s);
    json units = json::array();
    for (char16_t c : s) units.push_back(static_cast<unsigned>(c));
    return units;
}

json TextList(const std::vector<std::u16string>& list) {
    json out = json::array();
    for (const std::u16string& s : list) out.push_back(TextValue(s));
    return out;
}

// One request object and the fields its operation allows.
class TRequest {
public:
    TRequest(const json& AObject, std::initializer_list<const char*> AFields) : FObject(AObject) {
        for (const auto& [key, value] : FObject.items()) {
            bool known = key == "op";
            for (const char* f : AFields) known = known || key == f;
            if (!known) throw ERequest("unknown field \"" + key + "\"");
        }
    }

    std::u16string Text(const char* AName) const {
        const json* v = Find(AName);
        if (!v) throw ERequest(std::string("missing field \"") + AName + "\"");
        return ToText(*v, AName);
    }
    std::u16string Text(const char* AName, const std::u16string& ADefault) const {
        const json* v = Find(AName);
        return v ? ToText(*v, AName) : ADefault;
    }
    int Int(const char* AName, int ADefault) const {
        const json* v = Find(AName);
        if (!v) return ADefault;
        if (!v->is_number_integer())
            throw ERequest(std::string("field \"") + AName + "\" must be an integer");
        if (v->is_number_unsigned()
                ? v->get<unsigned long long>() > INT_MAX
                : (v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX))
            throw ERequest(std::string("field \"") + AName + "\" is out of range");
        return static_cast<int>(v->get<long long>());
    }
    bool Bool(const char* AName, bool ADefault) const {
        const json* v = Find(AName);
        if (!v) return ADefault;
        if (!v->is_boolean())
            throw ERequest(std::string("field \"") + AName + "\" must be true or false");
        return v->get<bool>();
    }
    bool Has(const char* AName) const { return Find(AName) != nullptr; }

private:
    const json* Find(const char* AName) const {
        auto it = FObject.find(AName);
        return it == FObject.end() ? nullptr : &*it;
    }
    static std::u16string ToText(const json& v, const char* AName) {
        if (v.is_string()) return Utf8ToUtf16(v.get_ref<const std::string&>());
        if (v.is_array()) {
            std::u16string s;
            for (const json& unit : v) {
                if (!unit.is_number_integer() || unit.get<long long>() < 0 ||
                    unit.get<long long>() > 0xFFFF)
                    throw ERequest(std::string("field \"") + AName +
                                   "\" holds something other than a code unit 0..65535");
                s += static_cast<char16_t>(unit.get<long long>());
            }
            return s;
        }
        throw ERequest(std::string("field \"") + AName +
                       "\" must be a string or an array of UTF-16 code units");
    }

    const json& FObject;
};

TREOptions EngineOptions(const std::u16string& ALetters) {
    TREOptions options;
    for (char16_t c : ALetters) {
        switch (c) {
            case u'i': options.Include(roIgnoreCase); break;
            case u'm': options.Include(roMultiLine); break;
            case u'n': options.Include(roNamedGroupOnly); break;
            case u's': options.Include(roSingleLine); break;
            case u'x': options.Include(roExtended); break;
            case u'w': options.Include(roIgnoreWidth); break;
            case u'k': options.Include(roIgnoreKana); break;
            case u'L': options.Include(roDefinedCharClassLegacy); break;
            default:
                throw ERequest("unknown option letter \"" + Utf16ToUtf8(std::u16string(1, c)) +
                               "\"; the letters are i m n s x w k L");
        }
    }
    return options;
}

TOptimizeKind OptimizeKindOf(const std::u16string& AName) {
    if (AName == u"none") return opNone;
    if (AName == u"compile") return opCompileOnly;
    if (AName == u"runtime") return opRuntimeOnly;
    if (AName == u"both") return opBoth;
    throw ERequest("\"optimize\" must be none, compile, runtime or both");
}

// An engine object set up from the fields every engine operation shares. The
// pattern is compiled here, so that group names and the prefilter facts are
// there to report even when the run itself tries nothing (a start below 1).
void SetUpEngine(TVelRegExp& re, const TRequest& req) {
    const TREOptions options = EngineOptions(req.Text("options", u""));
    const TOptimizeKind optimize = OptimizeKindOf(req.Text("optimize", u"both"));
    const std::u16string pattern = req.Text("pattern");
    re.SetOptionsDirect(options);
    re.SetOptimizeKind(optimize);
    re.SetExpression(pattern);
    re.Compile();
}

const char* LeadModeName(TRELeadCharMode AMode) {
    switch (AMode) {
        case lcmNone: return "lcmNone";
        case lcmFirstLiteral: return "lcmFirstLiteral";
        case lcmSimple: return "lcmSimple";
        case lcmTextTop: return "lcmTextTop";
        case lcmLineTop: return "lcmLineTop";
        case lcmHasLead: return "lcmHasLead";
        case lcmMap: return "lcmMap";
        case lcmAnchor: return "lcmAnchor";
    }
    return "?";
}

const char* PreMatchModeName(TREPreMatchMode AMode) {
    switch (AMode) {
        case pmNone: return "pmNone";
        case pmTail: return "pmTail";
        case pmExitst: return "pmExitst";
        case pmBranch: return "pmBranch";
    }
    return "?";
}

json GroupsOf(const TVelRegExp& re) {
    json groups = json::array();
    for (int g = 0; g <= re.GroupCount(); ++g) {
        const TGroup& group = re.Groups()->Items(g);
        groups.push_back(json::array({group.Index(), group.Length()}));
    }
    return json{{"groups", groups}};
}

json OpMatch(const json& AObject) {
    const TRequest req(AObject, {"pattern", "subject", "options", "optimize", "start", "length",
                                 "all", "explain"});
    const std::u16string subject = req.Text("subject");
    const int start = req.Int("start", 1);
    const int length = req.Int("length", 0);
    const bool all = req.Bool("all", false);
    const bool explain = req.Bool("explain", false);
    TVelRegExp re;
    SetUpEngine(re, req);

    json matches = json::array();
    bool found;
    if (start == 1 && length == 0) {
        found = re.Exec(subject);
    } else {
        re.SetInputString(subject);
        found = re.ExecPos(start, length);
    }
    while (found) {
        matches.push_back(GroupsOf(re));
        if (!all || matches.size() >= kMaxMatches) break;
        found = re.ExecNext();
    }

    json names = json::array();
    for (int g = 0; g <= re.GroupCount(); ++g)
        names.push_back(TextValue(re.GetGroupNameFromIndex(g)));
    json answer{{"matches", matches},
                {"names", names},
                {"mark", TextValue(re.RegMark())},
                {"error_mark", TextValue(re.RegError())}};
    if (explain) {
        answer["explain"] = {
            {"lead_mode", LeadModeName(re.FMatchEngine->LeadCharMode())},
            {"pre_match_mode", PreMatchModeName(re.FMatchEngine->PreMatchMode())},
            {"strategy", re.FMatchEngine->StrategyName()},
            {"reason", re.FMatchEngine->StrategyReason()},
            {"min_length", re.FMinMatchLength},
            {"max_length", re.FMaxMatchLength},
            {"memo", re.FMatchEngine->GuardOn()},
            {"memo_reason", re.FMatchEngine->MemoReason()},
            {"memo_slots", re.FMatchExplosionState->SlotCount()},
            {"memo_peak_bytes", re.FMatchExplosionState->PeakPageBytes()},
            {"dfa", re.FMatchEngine->FStrategy->DfaStatus(*re.FMatchEngine)},
            {"dfa_reject", re.FMatchEngine->FStrategy->RejecterStatus(*re.FMatchEngine)},
        };
    }
    return answer;
}

json OpReplace(const json& AObject) {
    const TRequest req(
        AObject, {"pattern", "subject", "options", "optimize", "replacement", "count", "offset"});
    const std::u16string subject = req.Text("subject");
    const std::u16string replacement = req.Text("replacement");
    const int count = req.Int("count", 0);
    const int offset = req.Int("offset", 1);
    TVelRegExp re;
    SetUpEngine(re, req);
    return json{{"result", TextValue(re.Replace(subject, replacement, count, offset))}};
}

json OpSplit(const json& AObject) {
    const TRequest req(AObject, {"pattern", "subject", "options", "optimize", "count", "offset"});
    const std::u16string subject = req.Text("subject");
    const int count = req.Int("count", 0);
    const int offset = req.Int("offset", 1);
    TVelRegExp re;
    SetUpEngine(re, req);
    std::vector<std::u16string> pieces;
    re.Split(subject, pieces, count, offset);
    return json{{"pieces", TextList(pieces)}};
}

json OpSubstitute(const json& AObject) {
    const TRequest req(AObject, {"pattern", "subject", "options", "optimize", "template"});
    const std::u16string subject = req.Text("subject");
    const std::u16string templ = req.Text("template");
    TVelRegExp re;
    SetUpEngine(re, req);
    re.Exec(subject);
    return json{{"result", TextValue(re.Substitute(templ))}};
}

json OpEscape(const json& AObject) {
    const TRequest req(AObject, {"kind", "text"});
    const std::u16string kind = req.Text("kind");
    const std::u16string text = req.Text("text");
    if (kind == u"decode") return json{{"result", TextValue(TVelRegExp::DecodeEscape(text))}};
    if (kind == u"encode") return json{{"result", TextValue(TVelRegExp::EncodeEscape(text))}};
    if (kind == u"regexchars")
        return json{{"result", TextValue(TVelRegExp::EscapeRegExChars(text))}};
    throw ERequest("\"kind\" must be decode, encode or regexchars");
}

// ---- The facade -------------------------------------------------------------

facade::TRegExOptions FacadeOptions(const std::u16string& ALetters) {
    facade::TRegExOptions options;
    for (char16_t c : ALetters) {
        switch (c) {
            case u'i': options.Include(facade::roIgnoreCase); break;
            case u'm': options.Include(facade::roMultiLine); break;
            case u'n': options.Include(facade::roExplicitCapture); break;
            case u's': options.Include(facade::roSingleLine); break;
            case u'x': options.Include(facade::roIgnorePatternSpace); break;
            case u'c': options.Include(facade::roCompiled); break;
            default:
                throw ERequest("unknown option letter \"" + Utf16ToUtf8(std::u16string(1, c)) +
                               "\"; the letters are i m n s x c");
        }
    }
    return options;
}

json OpFacadeEscape(const json& AObject) {
    const TRequest req(AObject, {"text", "wildcards"});
    const std::u16string text = req.Text("text");
    const bool wildcards = req.Bool("wildcards", false);
    return json{{"result", TextValue(facade::TRegEx::Escape(text, wildcards))}};
}

json OpFacadeResult(const json& AObject) {
    const TRequest req(AObject, {"pattern", "subject", "template", "options"});
    const std::u16string pattern = req.Text("pattern");
    const std::u16string subject = req.Text("subject");
    const std::u16string templ = req.Text("template");
    const facade::TRegExOptions options = FacadeOptions(req.Text("options", u""));
    const facade::TMatch match = facade::TRegEx::Match(subject, pattern, options);
    return json{{"result", TextValue(match.Result(templ))}};
}

json OpFacadeMatches(const json& AObject) {
    const TRequest req(AObject, {"pattern", "subject", "options", "start"});
    const std::u16string pattern = req.Text("pattern");
    const std::u16string subject = req.Text("subject");
    const facade::TRegExOptions options = FacadeOptions(req.Text("options", u""));
    const int start = req.Int("start", 1);
    const facade::TRegEx regex(pattern, options);
    json matches = json::array();
    for (const facade::TMatch& m : regex.Matches(subject, start))
        matches.push_back(
            json{{"index", m.Index()}, {"length", m.Length()}, {"value", TextValue(m.Value())}});
    return json{{"matches", matches}};
}

// ---- The loop ---------------------------------------------------------------

json ErrorAnswer(const char* AClass, const json& AMessage) {
    return json{{"error", {{"class", AClass}, {"message", AMessage}}}};
}

json Answer(const std::string& ALine) {
    const json request = json::parse(ALine, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) return ErrorAnswer("request", "not a well-formed JSON text");
    try {
        if (!request.is_object()) throw ERequest("a request is a JSON object");
        auto op = request.find("op");
        if (op == request.end() || !op->is_string())
            throw ERequest("missing field \"op\" (a string)");
        const std::string& name = op->get_ref<const std::string&>();
        if (name == "match") return OpMatch(request);
        if (name == "replace") return OpReplace(request);
        if (name == "split") return OpSplit(request);
        if (name == "substitute") return OpSubstitute(request);
        if (name == "escape") return OpEscape(request);
        if (name == "facade-escape") return OpFacadeEscape(request);
        if (name == "facade-result") return OpFacadeResult(request);
        if (name == "facade-matches") return OpFacadeMatches(request);
        throw ERequest("unknown op \"" + name + "\"");
    } catch (const ERequest& e) {
        return ErrorAnswer("request", e.what());
    } catch (const EVelRegExpCompile& e) {
        return ErrorAnswer("EVelRegExpCompile", TextValue(e.Message()));
    } catch (const EVelRegExpRuntime& e) {
        return ErrorAnswer("EVelRegExpRuntime", TextValue(e.Message()));
    } catch (const EVelRegExp& e) {
        return ErrorAnswer("EVelRegExp", TextValue(e.Message()));
    } catch (const Exception& e) {
        return ErrorAnswer("Exception", TextValue(e.Message()));
    } catch (const std::exception& e) {
        // Nothing of the engine's own: a fault worth reporting, not a reason
        // to stop answering.
        return ErrorAnswer("internal", e.what());
    }
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << Answer(line).dump() << '\n' << std::flush;
    }
    return 0;
}
