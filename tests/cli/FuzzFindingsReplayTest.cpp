// What fuzzing found, kept in tests/fixtures/hostile as
// "<harness>-<kind>-<hash>", replayed through the harness that found it,
// in this process: a sanitizer build of the suite reports any fault it
// still causes. Each replay must also end within a few seconds.
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

// The harnesses, each under its own name.
#include "FuzzSupport.cpp"
#define LLVMFuzzerTestOneInput replayCurves
#include "fuzz_curves.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayArmorial
#include "fuzz_armorial.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayRegisters
#include "fuzz_registers.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayPalettes
#include "fuzz_palettes.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replaySeme
#include "fuzz_seme.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayElements
#include "fuzz_elements.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayFilters
#include "fuzz_filters.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayBlazon
#include "fuzz_blazon.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayRetouch
#include "fuzz_retouch.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayDrawing
#include "fuzz_drawing.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayZip
#include "fuzz_zip.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayLanguage
#include "fuzz_language.cpp"
#undef LLVMFuzzerTestOneInput

namespace {

using Harness = int (*)(const uint8_t*, size_t);

const std::map<std::string, Harness>& harnesses()
{
    static const std::map<std::string, Harness> all = {
        {"fuzz_curves", replayCurves},
        {"fuzz_armorial", replayArmorial},
        {"fuzz_registers", replayRegisters},
        {"fuzz_palettes", replayPalettes},
        {"fuzz_seme", replaySeme},
        {"fuzz_elements", replayElements},
        {"fuzz_filters", replayFilters},
        {"fuzz_blazon", replayBlazon},
        {"fuzz_retouch", replayRetouch},
        {"fuzz_drawing", replayDrawing},
        {"fuzz_zip", replayZip},
        {"fuzz_language", replayLanguage},
    };
    return all;
}

} // namespace

TEST(FuzzFindings, EachIsReplayedThroughItsHarness)
{
    const QDir found(qiro::test::fixture("hostile"));
    for (const QString& name : found.entryList(QDir::Files)) {
        const std::string harness = name.section('-', 0, 0).toStdString();
        const auto it = harnesses().find(harness);
        // The picture decoders' findings are replayed as thumbnails by the
        // hostile corpus.
        if (it == harnesses().end()) continue;
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = qiro::test::readAll(found.filePath(name));
        QElapsedTimer timer;
        timer.start();
        it->second(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        EXPECT_LT(timer.elapsed(), 20000);
    }
}
