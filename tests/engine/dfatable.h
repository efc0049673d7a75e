// The shared table of match cases (matchcases.h) run with the lazy DFAs
// serving every pattern they take, for the tests of the exact DFA and of
// the relaxed one alike.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "matchcases.h"
#include "search/lazydfa.h"
#include "velregexp.h"

namespace matchwright::engine::testing {

// Checks every case's matches while ATurn(true) is in force (by default the
// DFAs serve every pattern they take), and answers how many of the table's
// patterns AServes (asked of the engine object after a search of the case's
// subject) says the DFA under test took: a caller checks that the table
// reaches it, not only the backtracker.
inline int SharedTableServed(
    const std::function<bool(TVelRegExp&)>& AServes,
    const std::function<void(bool)>& ATurn = TRELazyDFA::SetServeEverything) {
    ATurn(true);
    int served = 0;
    for (const auto& c : MatchCases()) {
        EXPECT_EQ(AllMatches(c.Pattern, c.Subject, c.Options), c.Matches)
            << Utf16ToUtf8(c.Pattern) << " on " << Utf16ToUtf8(c.Subject);
        TVelRegExp re;
        re.SetOptionsDirect(c.Options);
        re.SetExpression(c.Pattern);
        re.Compile();
        try {
            re.Exec(c.Subject);
        } catch (const EVelRegExp&) {
            // a case whose search raises: AllMatches checked the error
        }
        served += AServes(re) ? 1 : 0;
    }
    ATurn(false);
    return served;
}

}  // namespace matchwright::engine::testing
