#pragma once

#include <string>

// The one way the tests make a folder of their own: a fresh empty folder in
// the temporary folder (TMPDIR, or /tmp), under a name no other test, process
// or build can take, removed with all it holds when it goes. Made `cd_into`
// (the default) it is also the current directory for its life, so the game's
// relative paths (Option/, data/) land in it; made `no_cd` it leaves the
// current directory alone, for files a test names by their full paths.
class TempWorkFolder {
public:
    enum Cd { cd_into, no_cd };
    explicit TempWorkFolder(Cd cd = cd_into);
    ~TempWorkFolder();
    TempWorkFolder(const TempWorkFolder&) = delete;
    TempWorkFolder& operator=(const TempWorkFolder&) = delete;

    const std::string& path() const { return path_; }
    // The full path of a file or folder relative to the folder.
    std::string file(const std::string& relative) const;
    // Writes a new file (parents created) relative to the folder, in place
    // of any file or link of that name; returns its full path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::string path_;
    std::string previous_;   // the current directory it replaced; empty when made no_cd
};
