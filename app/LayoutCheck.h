#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `velluto --check-layout FILE...`: loads each layout file in full (tree, pictures, sounds,
// timeline) and prints every problem as "FILE: PLACE: what", or "FILE: ok".
class LayoutCheck {
public:
    // Pictures and sounds are looked up as the game looks them up, under `resourceDirectory`.
    // Returns the exit status: 0 when every file is good, 1 otherwise.
    static int run(const std::vector<std::string>& files, const std::string& resourceDirectory, std::ostream& out);
};
