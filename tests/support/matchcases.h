// The shared table of end-to-end cases: pattern, options and subject, with
// every match the search finds (Exec, then ExecNext until it answers false),
// each written as "index,length" per group from 0 to GroupCount, groups
// separated by spaces and matches by " | ". The matcher's tests run it as it
// stands; the prefilter tests run it again under every optimisation level.
#pragma once

#include <string>
#include <vector>

#include "groups.h"
#include "velregexp.h"

namespace matchwright::engine::testing {

struct TMatchCase {
    std::u16string Pattern;
    std::u16string Subject;
    std::string Matches;  // "" for no match
    TREOptions Options = {};
};

// All matches of APattern in ASubject in the table's notation.
inline std::string AllMatches(const std::u16string& APattern, const std::u16string& ASubject,
                              TREOptions AOptions = {}, TOptimizeKind AOptimize = opBoth) {
    TVelRegExp re;
    re.SetOptionsDirect(AOptions);
    re.SetOptimizeKind(AOptimize);
    re.SetExpression(APattern);
    std::string out;
    int guard = 0;
    for (bool ok = re.Exec(ASubject); ok && guard < 1000; ok = re.ExecNext(), ++guard) {
        if (!out.empty()) out += " | ";
        for (int g = 0; g <= re.GroupCount(); ++g) {
            if (g > 0) out += ' ';
            out += std::to_string(re.Groups()->Items(g).Index()) + "," +
                   std::to_string(re.Groups()->Items(g).Length());
        }
    }
    return out;
}

// Cases that exercise every transition kind, loop kind and verb.
const std::vector<TMatchCase>& MatchCases();

}  // namespace matchwright::engine::testing
