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

// A path the user gave, made absolute from the working folder: for a tool
// that goes on in a folder of its own. Empty, with `error` saying why as
// current_working_folder does, when a relative one cannot be (the working
// folder was removed).
std::string absolute_path(const std::string& path, std::string* error);

// Leaves and removes the folder this process entered last, if it is still
// there: for a process that ends with _exit, which runs no destructor (the
// search's first process does, once the run it let go on has ended, or
// when none went on).
void remove_entered_work_folder();

// From now on SIGINT, SIGTERM and SIGHUP (one the process was started
// ignoring stays ignored) remove the folder the process entered last, then
// end the process by the signal as they would have: a tool stopped with
// Ctrl-C leaves nothing in the temporary folder. Only for a process that
// forks no other, which would take the handlers and the folder with it.
void remove_work_folder_on_stop_signals();
