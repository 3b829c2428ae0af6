// The tools' work folder: a fresh folder under the system's temporary one,
// linking to whichever of data/, data_noenc/ and data.DXA the data folder
// holds, entered while it lives; left and removed at its end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/golden_trace/work_folder.h"

namespace {

namespace fs = std::filesystem;

// TMPDIR pointed at a folder for the test's life.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const std::string& path)
    {
        const char* old = getenv("TMPDIR");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~TemporaryFolderAt()
    {
        if (had_) setenv("TMPDIR", old_.c_str(), 1);
        else unsetenv("TMPDIR");
    }

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(WorkFolder, LinksTheDataItFindsAndIsGoneAtItsEnd)
{
    struct Case {
        std::vector<std::string> held;   // by the data folder
    };
    const Case cases[] = {
        {{"data", "data_noenc"}},
        {{"data", "data_noenc", "data.DXA"}},
        {{"data.DXA"}},
        {{}},
    };
    for (const Case& c : cases) {
        std::string held;
        for (const std::string& name : c.held) held += name + " ";
        SCOPED_TRACE(held);
        TempWorkFolder folder;
        fs::create_directory(folder.path() + "/tmp");
        TemporaryFolderAt temporary(folder.path() + "/tmp");
        for (const std::string& name : c.held) {
            if (name == "data.DXA") folder.write("set/" + name, "archive");
            else folder.write("set/" + name + "/x.txt", name);
        }
        std::string entered;
        {
            WorkFolder work;
            ASSERT_TRUE(work.enter("set"));
            entered = work.path;
            EXPECT_EQ(fs::path(work.path).parent_path(), fs::path(folder.path() + "/tmp"));
            EXPECT_EQ(fs::path(work.path).filename().string().rfind("marlingrove-run-", 0), 0u) << work.path;
            EXPECT_EQ(fs::current_path(), fs::path(work.path));
            EXPECT_EQ(work.previous, folder.path());
            for (const char* name : {"data", "data_noenc", "data.DXA"}) {
                bool linked = std::find(c.held.begin(), c.held.end(), name) != c.held.end();
                EXPECT_EQ(fs::is_symlink(name), linked) << name;
                if (linked) {
                    EXPECT_EQ(fs::read_symlink(name), fs::path(folder.path() + "/set/" + name)) << name;
                }
            }
        }
        EXPECT_EQ(fs::current_path(), fs::path(folder.path()));
        EXPECT_FALSE(fs::exists(entered));
        // the data it linked to is left as it was
        for (const std::string& name : c.held) EXPECT_TRUE(fs::exists(folder.path() + "/set/" + name)) << name;
    }
}
