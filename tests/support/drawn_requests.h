#pragma once
// What the front end asks the kit to draw, gathered a frame at a time, and
// the requests a bitmap text or number at a place makes, to find them in it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontend/common/bitmap_text.h"
#include "platform/testing/test_hooks.h"

// The lines of the frame being gathered, and those of the last one presented.
struct DrawnLines {
    std::vector<std::string> current, presented;
};

inline DrawnLines& drawn_lines()
{
    static DrawnLines lines;
    return lines;
}

inline void note_drawn_line(const char* line)
{
    DrawnLines& d = drawn_lines();
    if (std::string(line) == "present") {
        d.presented = std::move(d.current);
        d.current.clear();
    } else {
        d.current.push_back(line);
    }
}

// Gathers while it lives.
struct DrawnLinesRecord {
    DrawnLinesRecord()
    {
        drawn_lines() = {};
        test_set_draw_recorder(note_drawn_line);
    }
    ~DrawnLinesRecord() { test_set_draw_recorder(nullptr); }
    DrawnLinesRecord(const DrawnLinesRecord&) = delete;
    DrawnLinesRecord& operator=(const DrawnLinesRecord&) = delete;
};

// The requests one drawing call makes, the record kept as it was.
template <typename Draw>
std::vector<std::string> requests_of_call(Draw draw)
{
    DrawnLines kept = drawn_lines();
    drawn_lines() = {};
    test_set_draw_recorder(note_drawn_line);
    draw();
    std::vector<std::string> lines = drawn_lines().current;
    drawn_lines() = kept;
    return lines;
}

inline std::vector<std::string> text_requests(int x, int y, const char* text, uint8_t selected)
{
    std::vector<std::string> lines = requests_of_call([&] { draw_bitmap_text(x, y, text, selected); });
    return lines;
}

inline std::vector<std::string> number_requests(int x, int y, int value, int count, uint8_t selected, uint8_t zeros)
{
    return requests_of_call([&] { draw_bitmap_number(x, y, value, count, selected, zeros); });
}

// The frame holds these requests one after the other.
inline bool shows(const std::vector<std::string>& frame, const std::vector<std::string>& part)
{
    return !part.empty() && std::search(frame.begin(), frame.end(), part.begin(), part.end()) != frame.end();
}
