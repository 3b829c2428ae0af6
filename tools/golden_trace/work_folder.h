#pragma once

#include <string>

// A fresh temporary folder linking to a data folder's data/, data_noenc/
// and data.DXA, entered for the life of the object, so a headless run reads
// the data but never reads or writes an option or save file of anyone's.
// Left and removed on destruction.
struct WorkFolder {
    std::string path;
    std::string previous;
    bool enter(const std::string& data);
    ~WorkFolder();
};
