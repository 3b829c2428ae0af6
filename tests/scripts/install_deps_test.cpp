// scripts/install-deps.sh, which play.sh and test.sh run on every start: it
// asks the package manager once which of its packages are installed and
// installs only the others. Each case runs the script over stand-in dpkg-query,
// apt-get and sudo on PATH that record how they were called.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "support/build_paths.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

// Answers as dpkg-query does: a line for each package it knows, with the
// status the test gave it (installed when none), and exit 1 when it was asked
// about a package it has never heard of.
const char* const stand_in_dpkg_query = R"(#!/bin/sh
printf "%s\n" "$*" >>"$STAND_IN_LOG/dpkg-query"
shift 2
unknown=0
for p; do
    case " $UNKNOWN " in *" $p "*) unknown=1; echo "dpkg-query: no packages found matching $p" >&2; continue ;; esac
    case " $NOT_INSTALLED " in
        *" $p "*) echo "$p deinstall ok config-files" ;;
        *) echo "$p install ok installed" ;;
    esac
done
exit $unknown
)";
const char* const stand_in_apt_get = "#!/bin/sh\necho \"$*\" >>\"$STAND_IN_LOG/apt-get\"\n";
const char* const stand_in_sudo = "#!/bin/sh\nexec \"$@\"\n";

int count_lines(const std::string& text)
{
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

TEST(InstallDeps, AsksOnceAndInstallsOnlyThePackagesNotInstalled)
{
    struct Case {
        const char* what;
        const char* not_installed;   // known to dpkg, removed
        const char* unknown;         // never heard of
        const char* installs;        // apt-get's install line's packages; "" none
    };
    const Case cases[] = {
        {"every package installed", "", "", ""},
        {"one removed, its configuration kept", "xvfb", "", "xvfb"},
        {"one never installed here, another removed", "gdb", "openbox", "openbox gdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkFolder folder{TempWorkFolder::no_cd};
        for (auto [name, text] : {std::pair{"dpkg-query", stand_in_dpkg_query}, std::pair{"apt-get", stand_in_apt_get},
                                  std::pair{"sudo", stand_in_sudo}}) {
            chmod(folder.write(std::string("bin/") + name, text).c_str(), 0755);
        }
        folder.write("log/.keep", "");
        ToolRun run = run_command("PATH=" + in_quotes(folder.file("bin")) + ":\"$PATH\" STAND_IN_LOG=" +
                                  in_quotes(folder.file("log")) + " NOT_INSTALLED='" + c.not_installed +
                                  "' UNKNOWN='" + c.unknown + "' bash " + in_quotes(scripts_folder()) +
                                  "/install-deps.sh");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(count_lines(folder.read("log/dpkg-query")), 1) << "dpkg-query asked once for all";
        std::string apt = folder.read("log/apt-get");
        if (*c.installs) {
            EXPECT_EQ(run.output, std::string("Installing: ") + c.installs + "\n");
            EXPECT_NE(apt.find("update"), std::string::npos) << apt;
            EXPECT_NE(apt.find(std::string("--no-install-recommends ") + c.installs + "\n"), std::string::npos)
                << apt;
        } else {
            EXPECT_EQ(run.output, "");
            EXPECT_EQ(apt, "");
        }
    }
}
