#pragma once

#include <string>

// A fresh empty folder that becomes the current directory for the test's
// life, so the game's relative paths (Option/, data/) land in it.
class TempWorkFolder {
public:
    TempWorkFolder();
    ~TempWorkFolder();
    const std::string& path() const { return path_; }
    // Writes a new file (parents created) relative to the folder, in place
    // of any file or link of that name.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;
};

// A pattern for mkstemp or mkdtemp in the temporary folder (TMPDIR, or
// /tmp): PREFIX_XXXXXX.
std::string temporary_name_pattern(const std::string& prefix);
