// The table behind the Quick reference pane: every construct the engine's
// tokenizer accepts, one entry each, with what it means and an example
// pattern that uses it. Plain data; the pane filters and shows it, and a test
// compiles every example with the engine, so an entry cannot promise a
// construct the engine refuses.
#pragma once

#include <span>
#include <string_view>

namespace matchwright::app {

struct TQuickRefEntry {
    std::u16string_view Category;   // "Escapes", "Groups", ...
    std::u16string_view Construct;  // as the list shows it
    std::u16string_view Meaning;
    std::u16string_view Example;  // a whole pattern that compiles
    // What a double-click puts into the pattern; empty: the construct itself.
    std::u16string_view Insert;

    std::u16string_view InsertText() const { return Insert.empty() ? Construct : Insert; }
};

// In the order the pane lists them, grouped by category.
std::span<const TQuickRefEntry> QuickRefEntries();

}  // namespace matchwright::app
