#include "tools/lib/source_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

bool read_source_file(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + (std::filesystem::exists(path) ? ": cannot be read" : ": missing");
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return true;
}

std::vector<std::string> split_source_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
