// Entry point of the trainer program. The window is still being built; until
// it arrives the program says so and shows the engine it will drive.
#include <iostream>

#include "velregexp.h"

int main() {
    using matchwright::engine::TVelRegExp;
    std::cout << "Matchwright (engine " << matchwright::Utf16ToUtf8(TVelRegExp::Version())
              << "): the window is not built yet.\n";
    return 0;
}
