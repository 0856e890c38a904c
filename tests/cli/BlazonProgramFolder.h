#pragma once
// The program folder that qiro-cli blazon draw needs: the built catalogue,
// languages, palettes and blazon vocabulary, extracted once per test suite.
#include "TestFiles.h"

#include "ZipArchive.h"

#include <gtest/gtest.h>

namespace qiro::test {

inline void extractBlazonPackages(const QString& folder)
{
    for (const char* package : {"ezxelem.zip", "ezxlang.zip", "ezxpal.zip", "ezxblaz.zip"}) {
        ZipArchive zip(builtPackagesFolder() + "/" + package);
        ASSERT_TRUE(zip.extractAll(folder, ZipArchive::Folders::KeepFolders)) << package;
    }
}

// A test suite sharing one such folder, made before its first test and
// removed after its last.
class BlazonFolderSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new TempDir;
        extractBlazonPackages(folder->path());
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static inline TempDir* folder = nullptr;
};

} // namespace qiro::test
