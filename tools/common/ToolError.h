#pragma once
// The one error an asset tool raises: its text names the file and the reason, and main() prints it.
#include <stdexcept>
#include <string>

namespace tools {

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tools
