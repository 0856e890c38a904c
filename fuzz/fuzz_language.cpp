// libFuzzer harness: the language-table reader on any bytes, then every
// message in every language.
#include "FuzzSupport.h"

#include "LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    LanguageTable table;
    if (!table.loadData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) return 0;
    for (int language = 0; language <= 9; ++language) {
        table.setLanguage(language);
        for (int n = -1; n < 40; ++n)
            (void)table.message(n);
    }
    return 0;
}
