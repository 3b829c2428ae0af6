#pragma once

#include <filesystem>

// A folder of its own under the system's temporary folder, named afresh for
// each benchmark run, so two builds' benchmarks running side by side never
// write or remove each other's files; entered while it lives if asked, and
// removed with all it holds at its end. ok() is false when none could be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* label, bool enter = false);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
