#pragma once
// The error log: plain lines, kept in order for the driver's dump and
// echoed to standard error as they come.

#include <string>
#include <vector>

namespace sprout::game {

class ErrorLog {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool echo = true;

private:
    std::vector<std::string> lines_;
};

}  // namespace sprout::game
