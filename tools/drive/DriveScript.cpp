/*
 * Turns a script text into commands, line by line: the comment is cut off, the rest split at
 * blanks, and the first word picks the shape the arguments must have. An accepted line becomes a
 * DriveCommand whose names and count of numbers fit its verb, which lets the player index them
 * without checks. A rejected line adds an error and parsing goes on, so one pass reports all the
 * bad lines.
 */
#include "DriveScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace drive {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> number(const std::string& s) {
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be a number: "12" and "-3.5" pass, "12px" and "+5" do not.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// The text after the verb, trimmed, with an optional trailing frame count split off.
void textAndMax(const std::vector<std::string>& w, DriveCommand& c) {
    std::size_t end = w.size();
    // A count is split off only if some text remains: "until-log 42" looks for "42", while
    // "until-log level 42" looks for "level" during at most 42 frames.
    if (end > 2) {
        if (auto n = number(w.back())) {
            c.numbers.push_back(*n);
            --end;
        }
    }
    // The words are joined again with single blanks, so wider gaps in the script are not kept.
    for (std::size_t i = 1; i < end; ++i) c.name += (i > 1 ? " " : "") + w[i];
}

}  // namespace

DriveScript DriveScript::parse(const std::string& text) {
    DriveScript script;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        // Without a "#", find gives npos and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = words(line);
        if (w.empty()) continue;
        DriveCommand c;
        c.verb = w[0];
        c.line = lineNo;
        c.text = raw;
        auto bad = [&](const std::string& why) {
            script.errors.push_back("line " + std::to_string(lineNo) + ": " + why + ": " + raw);
        };
        // Numbers expected after the verb, by verb.
        auto numbersOnly = [&](std::size_t from, std::size_t count) {
            // The count must match exactly, so surplus words are refused as well as missing ones.
            if (w.size() != from + count) return false;
            for (std::size_t i = from; i < w.size(); ++i) {
                auto n = number(w[i]);
                if (!n) return false;
                c.numbers.push_back(*n);
            }
            return true;
        };
        bool ok = true;
        // The order matters: numbers[0] exists only once numbersOnly has succeeded.
        if (c.verb == "wait") ok = numbersOnly(1, 1) && c.numbers[0] >= 0;
        else if (c.verb == "tap") ok = numbersOnly(1, 2);
        else if (c.verb == "drag") ok = numbersOnly(1, 5) && c.numbers[4] >= 0;
        else if (c.verb == "down" || c.verb == "move" || c.verb == "up") {
            // "K X Y", or "K NAME [DX DY]": at the item's centre, moved by DX, DY.
            ok = numbersOnly(1, 3);
            // The third word must not be a number, so an item with a numeric name cannot be used
            // here. "down 0 door 5 -3" gives name "door" and numbers {0, 5, -3}.
            if (!ok && (w.size() == 3 || w.size() == 5) && number(w[1]) && !number(w[2])) {
                // The zeros stand for a missing offset, so these verbs carry three numbers in
                // either form.
                c.numbers = {*number(w[1]), 0, 0};
                c.name = w[2];
                ok = w.size() == 3 || (number(w[3]) && number(w[4]));
                if (ok && w.size() == 5) c.numbers = {c.numbers[0], *number(w[3]), *number(w[4])};
            }
        }
        else if (c.verb == "tap-item" || c.verb == "shot") {
            ok = w.size() == 2;
            if (ok) c.name = w[1];
        } else if (c.verb == "drag-item") {
            // "drag-item key 300 120" ends at a position, "drag-item key lock" at an item, and
            // "drag-item key lock 0 -8" beside that item. An empty name2 tells the player which
            // case it has.
            if (w.size() == 4 && number(w[2]) && number(w[3])) {
                c.name = w[1];
                c.numbers = {*number(w[2]), *number(w[3])};
            } else if (w.size() == 3 || (w.size() == 5 && number(w[3]) && number(w[4]))) {
                c.name = w[1];
                c.name2 = w[2];
                if (w.size() == 5) c.numbers = {*number(w[3]), *number(w[4])};  // an offset from NAME2's centre
            } else {
                ok = false;
            }
        } else if (c.verb == "until-screen" || c.verb == "until-left") {
            ok = w.size() == 2 || (w.size() == 3 && number(w[2]));
            if (ok) {
                c.name = w[1];
                if (w.size() == 3) c.numbers.push_back(*number(w[2]));
            }
        } else if (c.verb == "until-log") {
            ok = w.size() >= 2;
            if (ok) textAndMax(w, c);
        } else if (c.verb == "background" || c.verb == "foreground" || c.verb == "memory") {
            ok = w.size() == 1;
        } else {
            // Leaves the loop body here so that the line is not reported a second time for its
            // arguments.
            bad("unknown command");
            continue;
        }
        if (!ok) {
            bad("bad arguments");
            continue;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<DriveScript> DriveScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // No value means an unreadable file; mistakes in the script itself are found in the errors of
    // the result.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

}  // namespace drive
