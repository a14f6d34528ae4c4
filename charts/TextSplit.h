#pragma once
// Splits a text at every separator, keeping empty pieces (as the chart formats count them).
#include <string_view>
#include <vector>

namespace zanvel {

struct TextSplit {
    static std::vector<std::string_view> At(std::string_view text, char separator) {
        std::vector<std::string_view> pieces;
        size_t start = 0;
        for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
            pieces.push_back(text.substr(start, end - start));
        pieces.push_back(text.substr(start));
        return pieces;
    }
};

}  // namespace zanvel
