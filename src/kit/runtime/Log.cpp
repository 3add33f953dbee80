/*
 * Formats numbers for the log and hands each line to a bounded tail in memory, to stderr and to a
 * listener, with one mutex guarding the tail and the listener.
 */
#include "kit/runtime/Log.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace kit {

std::string fmtNum(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Catches -0.0 as well, which would otherwise print as "-0".
    if (value == 0) return "0";
    // Whole numbers below 1e15 print in full; the rest keep 15 significant digits, so 0.1 + 0.2
    // prints as 0.3.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

Log& Log::inst() {
    static Log log;
    return log;
}

void Log::write(const std::string& line) {
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard lock(_mutex);
        _lines.push_back(line);
        if (_lines.size() > TAIL_LINES) _lines.pop_front();
        // Copied so the call happens after the lock is released: a listener may then use lines()
        // or setListener() without deadlocking.
        listener = _listener;
    }
    if (_echo) std::cerr << line << '\n';
    if (listener) listener(line);
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& l : _lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

void Log::setListener(std::function<void(const std::string&)> fn) {
    std::lock_guard lock(_mutex);
    _listener = std::move(fn);
}

}  // namespace kit
