// The command line of the desktop programs: files made absolute from the
// working folder at start, --help and --version, the screenshot options of
// the designer only, and one clear line for anything else.
#include "ProgramArguments.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

// The only field that differs in kind between the two programs is the last one, true here. The
// cases show that only the designer accepts `--screenshot` and `--action`, and that the third
// field appears in the help text.
const ProgramCommandLine kDesigner{"qiro", "The designer.", "drawings", true};
const ProgramCommandLine kRetoucher{"keldoran", "The retoucher.", "pictures", false};

using Action = ProgramArguments::Action;

// An empty `errorHas` means the parse must leave `error` empty; otherwise `error` must contain it.
struct Case {
    const char* name;
    bool designer;
    QStringList args;
    Action action;
    QStringList files;
    QString errorHas; // part of the error line
};

class ProgramArgumentsCases : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramArgumentsCases, Parses)
{
    const Case& c = GetParam();
    // "/home/u/work" is the working folder that relative file names are made absolute against.
    const ProgramArguments a =
        ProgramArguments::parse(c.designer ? kDesigner : kRetoucher, c.args, "/home/u/work");
    EXPECT_EQ(a.action, c.action) << a.error.toStdString();
    EXPECT_EQ(a.files, c.files);
    if (!c.errorHas.isEmpty())
        EXPECT_TRUE(a.error.contains(c.errorHas)) << a.error.toStdString();
    else
        EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
}

// Rules the cases show: "../" and "./" are resolved, and spaces are kept. Duplicates after
// resolving are listed once. "--" turns every later word into a file name. Help and version keep
// the files, but an error clears them. Help wins over version, and an unknown option beats both.
// "-" and "" are refused. Qt options that take a value, such as -platform or -display, are skipped
// along with that value, which is never a file.
const Case kCases[] = {
    {"Nothing", true, {}, Action::Run, {}, {}},
    {"RelativeAndAbsolute",
     true,
     {"a.ptg", "/tmp/b.jpg", "../c d.ptg"},
     Action::Run,
     {"/home/u/work/a.ptg", "/tmp/b.jpg", "/home/u/c d.ptg"},
     {}},
    {"SameFileOnce",
     true,
     {"a.ptg", "./a.ptg", "/home/u/work/a.ptg"},
     Action::Run,
     {"/home/u/work/a.ptg"},
     {}},
    {"DashDashEndsOptions",
     false,
     {"--", "-odd.bmp", "--help"},
     Action::Run,
     {"/home/u/work/-odd.bmp", "/home/u/work/--help"},
     {}},
    {"HelpLong", true, {"a.ptg", "--help"}, Action::Help, {"/home/u/work/a.ptg"}, {}},
    {"HelpShort", false, {"-h"}, Action::Help, {}, {}},
    {"VersionLong", false, {"--version"}, Action::Version, {}, {}},
    {"VersionShort", true, {"-v", "x.ptg"}, Action::Version, {"/home/u/work/x.ptg"}, {}},
    {"HelpWinsOverVersion", true, {"--version", "--help"}, Action::Help, {}, {}},
    {"UnknownLong", true, {"a.ptg", "--frobnicate"}, Action::Error, {}, "'--frobnicate'"},
    {"UnknownShort", false, {"-x"}, Action::Error, {}, "'-x'"},
    {"UnknownBeatsHelp", true, {"--help", "--nope"}, Action::Error, {}, "'--nope'"},
    {"StandardInput", true, {"-"}, Action::Error, {}, "standard input"},
    {"EmptyName", false, {""}, Action::Error, {}, "empty file name"},
    {"RetoucherHasNoScreenshot",
     false,
     {"--screenshot", "s.png"},
     Action::Error,
     {},
     "'--screenshot'"},
    {"ScreenshotWithoutFile", true, {"--screenshot"}, Action::Error, {}, "needs a file"},
    {"ScreenshotEmptyFile", true, {"--screenshot="}, Action::Error, {}, "needs a file"},
    {"ActionWithoutScreenshot",
     true,
     {"--action", "mnEC08"},
     Action::Error,
     {},
     "only used with --screenshot"},
    {"QtOptionsSkipped",
     true,
     {"-platform", "offscreen", "a.ptg", "--style", "Fusion", "-reverse", "b.ptg"},
     Action::Run,
     {"/home/u/work/a.ptg", "/home/u/work/b.ptg"},
     {}},
    {"QtOptionValueIsNoFile", false, {"-display", ":1"}, Action::Run, {}, {}},
    {"ActionWithoutName",
     true,
     {"--screenshot", "s.png", "--action"},
     Action::Error,
     {},
     "needs an action"},
};

// Each row's `name` becomes the test name, so names must be unique and usable as gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, ProgramArgumentsCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramArguments, ScreenshotAndActionsAreKept)
{
    // Both forms, "--opt=value" and "--opt value", are accepted. `--action` may repeat, and its
    // values keep their order around the file names. The screenshot path is made absolute from
    // "/w" like a file.
    const ProgramArguments a = ProgramArguments::parse(
        kDesigner,
        {"--screenshot=shots/main.png", "--action", "mnEC08", "d.ptg", "--action=mnAF01"}, "/w");
    ASSERT_EQ(a.action, Action::Run) << a.error.toStdString();
    EXPECT_EQ(a.screenshot, "/w/shots/main.png");
    EXPECT_EQ(a.actions, QStringList({"mnEC08", "mnAF01"}));
    EXPECT_EQ(a.files, QStringList({"/w/d.ptg"}));
}

TEST(ProgramArguments, HelpNamesTheOptionsOfEachProgram)
{
    const QString designer = ProgramArguments::helpText(kDesigner);
    // The usage line puts the program name first and must end with a newline.
    EXPECT_TRUE(designer.startsWith("Usage: qiro [OPTION...] [FILE...]\n"));
    for (const char* option :
         {"--help", "--version", "--screenshot FILE", "--action NAME", "drawings"})
        EXPECT_TRUE(designer.contains(option)) << option;
    const QString retoucher = ProgramArguments::helpText(kRetoucher);
    EXPECT_TRUE(retoucher.startsWith("Usage: keldoran [OPTION...] [FILE...]\n"));
    EXPECT_TRUE(retoucher.contains("pictures"));
    // The retoucher's help must not offer the designer-only screenshot option.
    EXPECT_FALSE(retoucher.contains("--screenshot"));
    // The version text is the program name, a space, the `QIRO_VERSION` macro and a newline.
    EXPECT_EQ(ProgramArguments::versionText(kRetoucher), "keldoran " QIRO_VERSION "\n");
}

} // namespace
