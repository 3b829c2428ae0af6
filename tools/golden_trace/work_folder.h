#pragma once

#include <string>

// A fresh temporary folder linking to a data folder's data/, data_noenc/
// and data.DXA, entered for the life of the object, so a headless run reads
// the data but never reads or writes an option or save file of anyone's.
// Left and removed on destruction.
struct WorkFolder {
    std::string path;       // absolute, so it can be removed from any folder
    std::string previous;
    std::string error;      // why enter() failed, in words for the user
    bool enter(const std::string& data);
    ~WorkFolder();
};

// The folder the process stands in; empty, with `error` saying why in
// words for the user, when it cannot be told (a folder removed while the
// process stood in it).
std::string current_working_folder(std::string* error);

// Leaves and removes the folder this process entered last, if it is still
// there: for a process that ends with _exit, which runs no destructor (the
// search's first process does, once the run it let go on has ended, or
// when none went on).
void remove_entered_work_folder();
