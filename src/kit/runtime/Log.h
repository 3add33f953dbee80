#pragma once
// The debug log: one line per trace call, to stderr, to a listener, and to a bounded tail of recent lines
// that tests read.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kit {

// Formats a number as the game's log prints it: 210, 0.5, -3.25 (no trailing zeros, up to 15 digits).
std::string fmtNum(double value);

class Log {
public:
    // The most lines kept in memory: older ones are dropped (the listener still receives every line).
    static constexpr std::size_t TAIL_LINES = 20000;

    static Log& inst();
    void write(const std::string& line);
    std::vector<std::string> lines() const;       // the lines written since the last clear (the last TAIL_LINES)
    bool contains(std::string_view text) const;  // any line containing text
    void clear();
    void setEcho(bool echo) { _echo = echo; }      // stderr on or off (tests may silence it)
    // An extra receiver of every line (the headless driver's log file); empty to remove.
    void setListener(std::function<void(const std::string&)> fn);
private:
    Log() = default;
    mutable std::mutex _mutex;
    std::deque<std::string> _lines;
    std::function<void(const std::string&)> _listener;
    bool _echo = true;
};

namespace detail {
template <typename T>
void appendPiece(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        out += fmtNum(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else {
        std::ostringstream s;
        s << value;
        out += s.str();
    }
}
}  // namespace detail

// trace("ScreenMgr ERROR - invalid screen id: ", id) writes the pieces joined with nothing between.
template <typename... Args>
void trace(const Args&... args) {
    std::string line;
    (detail::appendPiece(line, args), ...);
    Log::inst().write(line);
}

}  // namespace kit
