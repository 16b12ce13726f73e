#pragma once

#include <string>

namespace engine {

// A node that shows a text (labels, UI texts); lets tools and scripts read what it shows.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string getTextString() const = 0;
};

} // namespace engine
