#pragma once
// A program folder for the shell's tests: a fresh folder holding the built
// data packages, made the working folder for the test's duration.

#include "LanguageTable.h"
#include "MemoryStatus.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "app/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{" << l.join("\", \"").prepend('"').append('"').toStdString() << "}";
}

namespace qiro::test {

class ProgramFolderFixture {
public:
    // copyPackages: put the built ezx*.zip packages into the folder.
    explicit ProgramFolderFixture(bool copyPackages = true) : previous_(QDir::currentPath())
    {
        if (copyPackages)
            for (const QString& p : packages())
                QFile::copy(builtPackagesFolder() + "/" + p, dir_.file(p));
        QDir::setCurrent(dir_.path());
        // Plenty of memory: no warning interferes with the questions a test
        // expects.
        MemoryStatus::setSource([] {
            return std::optional<MemoryFigures>(MemoryFigures{8LL << 30, 4LL << 30});
        });
    }
    ~ProgramFolderFixture()
    {
        MemoryStatus::setSource({});
        QDir::setCurrent(previous_);
    }

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.file(relative); }
    static QStringList packages()
    {
        return QDir(builtPackagesFolder()).entryList({"ezx*.zip"}, QDir::Files, QDir::Name);
    }

private:
    TempDir dir_;
    QString previous_;
};

// A main window started in the current folder; language chosen: 1.
inline std::unique_ptr<MainWindow> startedWindow(bool* ok = nullptr, int language = 1)
{
    auto w = std::make_unique<MainWindow>();
    w->languageChooser = [language](int) { return language; };
    const bool started = w->startUp();
    if (ok) *ok = started;
    return w;
}

// A test that starts from a main window started on a fresh program folder,
// with the questions of the start-up forgotten.
class StartedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bool ok = false;
        main = startedWindow(&ok);
        ASSERT_TRUE(ok) << prompter->texts().join("\n").toStdString();
        prompter->asked.clear();
    }

    ProgramFolderFixture program;
    ScopedPrompter prompter;
    std::unique_ptr<MainWindow> main;
};

} // namespace qiro::test
