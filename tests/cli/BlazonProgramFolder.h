#pragma once
// The program folder that qiro-cli blazon-draw needs: the built catalogue,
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

} // namespace qiro::test
